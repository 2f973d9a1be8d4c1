#include "app/WaylandActivation.h"

#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

constexpr char TokenVariable[] = "XDG_ACTIVATION_TOKEN";

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Whether the window is the modal one or one of its own, as a menu over it.
bool belongsTo(const QWindow *window, const QWindow *modal)
{
    for (; window; window = window->transientParent() ? window->transientParent() : window->parent()) {
        if (window == modal)
            return true;
    }
    return false;
}

} // namespace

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

void WaylandActivation::keepModalWindowsInFront()
{
    if (!onWayland())
        return;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow *focused) {
        QWindow *modal = QGuiApplication::modalWindow();
        // Having the focus, the program may hand it on (Qt asks the
        // compositor for a token of its own).
        if (focused && modal && !belongsTo(focused, modal))
            modal->requestActivate();
    });
}
