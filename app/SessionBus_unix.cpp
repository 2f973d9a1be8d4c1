// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/SessionBus.h"

#include <QAccessible>
#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char AddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// An address of no transport: D-Bus refuses it at once, and starts nothing.
constexpr char NoAddress[] = "disabled:";

// Where D-Bus finds a session bus without being told: the user bus of
// systemd and dbus-broker, a socket of the user's in the runtime directory.
bool userBusExists()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat info
    {
    };
    return ::stat((runtime + "/bus").constData(), &info) == 0 && S_ISSOCK(info.st_mode)
        && info.st_uid == ::geteuid();
}

} // namespace

void SessionBus::connectWithoutAutolaunch()
{
    // AT_SPI_BUS_ADDRESS takes the bridge straight to the accessibility bus.
    if (!qEnvironmentVariableIsEmpty(AddressVariable)
        || !qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS") || userBusExists())
        return;
    qputenv(AddressVariable, NoAddress);
    // The bridge starts and looks for the session bus; D-Bus and Qt keep the
    // answer, no bus, for the life of the process.
    QAccessible::isActive();
    qunsetenv(AddressVariable);
}
