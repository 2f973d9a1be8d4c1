#include "app/PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

void PlatformChoice::apply()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                || qgetenv("XDG_SESSION_TYPE") == "wayland";
    // Qt tries the list in order: an X display that does not answer leaves
    // the program on Wayland rather than without a window.
    if (waylandSession)
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}
