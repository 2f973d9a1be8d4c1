// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QPainter;
class QRect;
class QWidget;

namespace FocusMark {

// Asks the style to mark the keyboard focus along the inside of the
// rectangle, when the widget has the focus; the style decides whether the
// window shows it yet.
void paint(QPainter &painter, const QWidget *widget, const QRect &rect);

// Marks the window as worked by keyboard, as a Tab press does, for keys that
// change what is focused without moving the focus to another widget.
void keyboardUsed(QWidget *widget);

} // namespace FocusMark
