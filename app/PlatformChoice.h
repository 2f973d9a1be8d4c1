// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>

// Which of Qt's window systems the program opens its window on.
//
// In a Wayland session that also offers an X display (XWayland), the X11
// one, unless the user has chosen with QT_QPA_PLATFORM: there a second start
// brings the open window to the front whichever launcher started it, the
// window opens centred and the About window over it, and the desktop draws
// the frame. Qt 6.4 on Wayland can place no window, activates one only with
// a launcher's token, and draws its own title bar, with a maximise button,
// where the compositor does not. Without an X display it is Wayland.
//
// The choice holds while the object lives: make the QApplication then. It
// is gone from the environment afterwards, so that the programs the window
// starts (a browser for a link) make their own.
class PlatformChoice
{
public:
    PlatformChoice();
    ~PlatformChoice();

    PlatformChoice(const PlatformChoice &) = delete;
    PlatformChoice &operator=(const PlatformChoice &) = delete;

    // Whether the desktop is a Wayland session, whichever window system the
    // program then opens on.
    static bool waylandSession();

private:
    bool m_chosen = false;
};
