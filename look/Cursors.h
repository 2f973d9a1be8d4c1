// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QCursor>
#include <QString>

class QWidget;

namespace Cursors {

// A cursor from a Windows cursor file, with the hot spot the file gives (Qt's
// image reader reads the picture but not the hot spot). The arrow when the
// file cannot be read. Above a device pixel ratio of 1 the cursor drawn at
// twice the pixels (NAME@2x.cur), where there is one.
QCursor fromFile(const QString &path, qreal ratio = 1);

// Gives the widget the cursor from a file, drawn for the device pixel ratio
// of the screen its window is on, and draws it anew whenever the window
// moves to another screen.
void setFromFile(QWidget *widget, const QString &path);

} // namespace Cursors
