// SPDX-License-Identifier: LicenseRef-proprietary

#include "look/Style.h"

#include "look/Colours.h"
#include "look/DevicePixelText.h"

#include <QPainter>
#include <QStyleOption>

namespace {

// The button face that the pictures' transparent corners show.
constexpr QColor ButtonFace{239, 239, 239};
constexpr QColor White{255, 255, 255};
constexpr QColor Black{0, 0, 0};
constexpr QColor Midlight{202, 202, 202};
constexpr QColor Mid{184, 184, 184};
constexpr QColor Dark{159, 159, 159};
constexpr QColor Shadow{118, 118, 118};
constexpr QColor AlternateBase{247, 247, 247};
constexpr QColor ToolTipBase{255, 255, 220};
constexpr QColor PlaceholderText{0, 0, 0, 128};
// Windows' own selection blue since Windows 10: the program on Windows shows it.
constexpr QColor Highlight{0, 120, 215};
constexpr QColor LinkVisited{255, 0, 255};

constexpr QColor DisabledText{190, 190, 190};
constexpr QColor DisabledShadow{177, 177, 177};
constexpr QColor DisabledHighlight{145, 145, 145};

// Where a drop-down list's focus mark runs, in from its edges.
constexpr int ListMarkInset = 3;

// One pixel on, one off, whatever the scale.
void drawFocusMark(QPainter *painter, const QRect &rect)
{
    QPen dots(Qt::black, 0);
    dots.setDashPattern({1, 1});
    painter->save();
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

Style::Style() = default;

QPalette Style::standardPalette() const
{
    QPalette palette;
    const auto all = [&palette](QPalette::ColorRole role, const QColor &color) {
        palette.setColor(QPalette::All, role, color);
    };
    all(QPalette::WindowText, Black);
    all(QPalette::Button, ButtonFace);
    all(QPalette::Light, White);
    all(QPalette::Midlight, Midlight);
    all(QPalette::Dark, Dark);
    all(QPalette::Mid, Mid);
    all(QPalette::Text, Black);
    all(QPalette::BrightText, White);
    all(QPalette::ButtonText, Black);
    all(QPalette::Base, White);
    all(QPalette::Window, ButtonFace);
    all(QPalette::Shadow, Shadow);
    all(QPalette::Highlight, Highlight);
    all(QPalette::HighlightedText, White);
    all(QPalette::Link, Colours::Link);
    all(QPalette::LinkVisited, LinkVisited);
    all(QPalette::AlternateBase, AlternateBase);
    all(QPalette::NoRole, Black);
    all(QPalette::ToolTipBase, ToolTipBase);
    all(QPalette::ToolTipText, Black);
    all(QPalette::PlaceholderText, PlaceholderText);

    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, DisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Dark, DisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, ButtonFace);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, DisabledShadow);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, DisabledHighlight);
    return palette;
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                          const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        m_focusRectAsked = true;
        if (option->state & State_KeyboardFocusChange)
            drawFocusMark(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void Style::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                         bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    if (!enabled || text.isEmpty() || !DevicePixelText::isNeeded(painter)) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // As QStyle draws enabled text: in the role's colour.
    painter->save();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), painter->pen().widthF()));
    DevicePixelText::draw(painter, rect, flags, text);
    painter->restore();
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                               QPainter *painter, const QWidget *widget) const
{
    const bool focusedList = control == CC_ComboBox && (option->state & State_HasFocus);
    m_focusRectAsked = false;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Windows' styles ask for the focus rectangle around the list's text;
    // Fusion marks the list with a faint outline only, hard to see. The same
    // dotted mark there, as Windows places it (three pixels in from the
    // list's edges, up to the arrow), and only once the keyboard has moved
    // the focus: a list without it is drawn as the base draws it.
    if (focusedList && !m_focusRectAsked && (option->state & State_KeyboardFocusChange)) {
        QRect mark = option->rect.adjusted(ListMarkInset, ListMarkInset, -ListMarkInset,
                                           -ListMarkInset);
        const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        if (option->direction == Qt::RightToLeft)
            mark.setLeft(arrow.right() + ListMarkInset);
        else
            mark.setRight(arrow.left() - ListMarkInset);
        drawFocusMark(painter, mark);
    }
}
