// SPDX-License-Identifier: LicenseRef-proprietary

#include "app/WaylandActivation.h"

#include "ui/MainWindow.h"

#include <QGuiApplication>

namespace {

constexpr char TokenVariable[] = "XDG_ACTIVATION_TOKEN";

} // namespace

bool WaylandActivation::onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QByteArray WaylandActivation::launcherToken()
{
    return qgetenv(TokenVariable);
}

void WaylandActivation::bringToFront(MainWindow &window, const QByteArray &token)
{
    if (!onWayland()) {
        window.bringToFront();
        return;
    }
    // Qt 6.4 takes the token for an activation from the environment only,
    // once (QWaylandXdgSurface::requestActivate); a token left over from
    // this copy's own start is spent or stale, and is not to be used now.
    if (token.isEmpty())
        qunsetenv(TokenVariable);
    else
        qputenv(TokenVariable, token);
    window.bringToFront();
    qunsetenv(TokenVariable);
}
