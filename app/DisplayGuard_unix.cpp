// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/DisplayGuard.h"

#include "app/Notice.h"

#include <QByteArray>
#include <QtGlobal>

namespace {

// X11 and Wayland, unlike offscreen, need a server.
bool needsDisplayServer()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
}

// DISPLAY or WAYLAND_DISPLAY, whichever the platform uses.
bool serverNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

// On X11 and Wayland, the one the environment names.
bool DisplayGuard::displayNamed()
{
    return needsDisplayServer() && serverNamed();
}

bool DisplayGuard::displayConfigured()
{
    // Other platforms, as offscreen, need no server to name.
    if (!needsDisplayServer() || serverNamed())
        return true;
    Notice::say(tr("No graphical display to open the window on "
                   "(is DISPLAY or WAYLAND_DISPLAY set?)."));
    return false;
}
