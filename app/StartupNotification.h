// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QByteArray>

class QWidget;

// A launcher's start-up notification on X11 (freedesktop.org's start-up
// notification protocol): a launcher that announces a start, "new: ID=...",
// shows a busy pointer until the program says "remove: ID=...". Qt says it
// for the start of the copy that opens its window; a second start ends
// without one, so the running copy says it for that start, and comes to the
// front with the launch's time, so that a window manager that keeps windows
// from stealing the focus lets it.
class StartupNotification
{
public:
    // The id this process was started with (DESKTOP_STARTUP_ID), if any.
    static QByteArray launcherId();

    // Ties the start whose id is given to the window, so that the window
    // manager brings it forward with the launch's time (_NET_STARTUP_ID on
    // the window, as for a window that opens). Call before activating it.
    static void adopt(QWidget &window, const QByteArray &startupId);

    // Tells the launcher that the start whose id is given is complete.
    static void complete(QWidget &window, const QByteArray &startupId);
};
