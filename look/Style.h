// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QProxyStyle>

// The program's look over the platform's own style: the light system colours
// its pictures were drawn against, whatever the desktop's theme, and the
// dotted focus rectangle of classic Windows, which a window shows only once
// the keyboard has moved its focus, so the look with the mouse alone never
// changes. A drop-down list shows it around its text too, where the
// platform's style marks the list's focus some other way (Fusion: a faint
// outline), or not at all.
class Style : public QProxyStyle
{
    Q_OBJECT

public:
    Style();

    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    // Labels' and captions' text, in device pixels where the platform's font
    // engine draws scaled text badly (DevicePixelText).
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;

private:
    // Whether the base style asked for a focus rectangle while drawing one
    // control; the style is only ever drawn with from the GUI thread.
    mutable bool m_focusRectAsked = false;
};
