// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

class QPainter;
class QRectF;
class QString;

// Text drawn in the screen's own pixels, with a font made at their size.
//
// On Windows the program's text goes through GDI, as in any Windows program.
// Above 100 % Qt draws a font made for the logical pixels under the scale:
// GDI then draws each glyph at the scaled size while Qt spaces them by the
// logical font's widths, which are rounded for another size, so words open
// gaps and glyphs lose strokes. Drawn in device pixels, glyphs and spacing
// come from one font, as in a Windows program that knows the screen's scale.
// Elsewhere, and at 100 %, Qt draws the text as it is.
namespace DevicePixelText {

// True when text painted with this painter is better drawn by draw().
bool isNeeded(const QPainter *painter);

// Draws as painter->drawText(rect, flags, text) would, with its pen and font,
// in device pixels.
void draw(QPainter *painter, const QRectF &rect, int flags, const QString &text);

} // namespace DevicePixelText
