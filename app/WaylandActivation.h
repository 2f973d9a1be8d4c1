// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>

class MainWindow;

// Bringing the window to the front on Wayland, where the compositor lets a
// window come forward only with an activation token: the one a launcher
// gives the program's process (XDG_ACTIVATION_TOKEN), which a second start
// passes on to the running copy.
class WaylandActivation
{
public:
    // Whether the window is on Wayland itself, not on X11 or XWayland.
    static bool onWayland();

    // The token this process was started with, if any.
    static QByteArray launcherToken();

    // Brings the window, or the dialog open over it, to the front with the
    // token given. Without one it is what Qt 6.4 does alone: the compositor
    // lets it through only while the program has the focus already.
    static void bringToFront(MainWindow &window, const QByteArray &token);
};
