#pragma once

#include "Twips.h"

#include <QMouseEvent>

// Mouse arguments in the program's own vocabulary: buttons and shift keys as
// bit masks, positions in twips.
namespace Mouse {

inline constexpr short LeftButton = 1;
inline constexpr short RightButton = 2;
inline constexpr short MiddleButton = 4;

inline constexpr short ShiftMask = 1;
inline constexpr short CtrlMask = 2;
inline constexpr short AltMask = 4;

struct Args
{
    short button = 0;
    short shift = 0;
    float x = 0.0f;
    float y = 0.0f;
};

inline short buttonMask(Qt::MouseButtons buttons)
{
    short mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= LeftButton;
    if (buttons & Qt::RightButton)
        mask |= RightButton;
    if (buttons & Qt::MiddleButton)
        mask |= MiddleButton;
    return mask;
}

inline short shiftMask(Qt::KeyboardModifiers modifiers)
{
    short mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        mask |= AltMask;
    return mask;
}

// A press or release names the button that changed; a move names the
// buttons held during it.
inline Args argsOf(const QMouseEvent *event)
{
    const Qt::MouseButtons buttons =
        event->type() == QEvent::MouseMove ? event->buttons() : Qt::MouseButtons(event->button());
    const QPointF pos = event->position();
    return {buttonMask(buttons), shiftMask(event->modifiers()),
            float(pos.x()) * Twips::PerPixel, float(pos.y()) * Twips::PerPixel};
}

} // namespace Mouse
