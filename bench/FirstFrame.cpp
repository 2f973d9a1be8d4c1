// SPDX-License-Identifier: LicenseRef-proprietary

#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

FirstFrame::FirstFrame(const char *windowName, QObject *parent)
    : QObject(parent)
    , m_windowName(windowName)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Any widget of the window: one that its controls cover whole is never
    // painted itself.
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::Paint && widget
        && widget->window()->objectName() == QLatin1String(m_windowName)) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: the frame is flushed to the screen once this paint is done.
        // Then end at once: tearing the windows down is not part of starting.
        QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return false;
}
