// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QPoint>

// A widget that is, in part or whole, its window's own surface rather than a
// control: the pointer there is over the window's background (HoverReset).
class WindowSurface
{
public:
    virtual ~WindowSurface() = default;

    // Whether the point, in the widget's own coordinates, is surface.
    virtual bool isSurfaceAt(const QPoint &position) const = 0;

protected:
    WindowSurface() = default;
    WindowSurface(const WindowSurface &) = default;
    WindowSurface &operator=(const WindowSurface &) = default;
};
