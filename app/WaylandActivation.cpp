#include "app/WaylandActivation.h"

#include "ui/MainWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

namespace {

constexpr char TokenVariable[] = "XDG_ACTIVATION_TOKEN";
// While the modal window maps anew, the compositor hands the focus to the
// window under it for a moment: no cause to map it anew again.
constexpr int RemappingMs = 1000;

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
        if (!focused || !modal || belongsTo(focused, modal))
            return;
        // Having the focus, the program may hand it on (Qt asks the
        // compositor for a token of its own).
        modal->requestActivate();
        // The compositor has raised the blocked window over the modal one,
        // as a tiling compositor does (sway, which before 1.10 raises a
        // window neither on activation nor for its parent), and xdg-shell
        // lets no window ask to be raised (QWindow::raise() does nothing on
        // Wayland in Qt 6.4): a window mapped anew comes on top, focused.
        // Past the focus change, and around QDialog's own hiding, which
        // would end its exec().
        static QDeadlineTimer remapping;
        if (!remapping.hasExpired())
            return;
        remapping.setRemainingTime(RemappingMs);
        QTimer::singleShot(0, qApp, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            dialog->QWidget::setVisible(false);
            dialog->QWidget::setVisible(true);
            dialog->activateWindow();
        });
    });
}
