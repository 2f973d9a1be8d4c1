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
    // The token this process was started with, if any.
    static QByteArray launcherToken();

    // Brings the window, or the dialog open over it, to the front with the
    // token given. Without one it is what Qt 6.4 does alone: the compositor
    // lets it through only while the program has the focus already.
    static void bringToFront(MainWindow &window, const QByteArray &token);

    // While a modal window is open, brings it back on top with the focus
    // whenever the desktop gives the focus to a window the modal one blocks
    // (on X11 the window manager does this, told the window is modal; Qt 6.4
    // tells a Wayland compositor nothing of modality, xdg-dialog-v1 being
    // newer). Call once, with the application made.
    static void keepModalWindowsInFront();
};
