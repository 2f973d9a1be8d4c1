// SPDX-License-Identifier: LicenseRef-proprietary

#include "widgets/HoverReset.h"

#include "widgets/LinkLabel.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowSurface.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

HoverReset::HoverReset(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool HoverReset::eventFilter(QObject *watched, QEvent *event)
{
    // The native window exists from the first show on; from then on its
    // events tell where the pointer is, whichever control they go to.
    if (watched == m_window) {
        if (event->type() == QEvent::Show && m_window->windowHandle() != m_watched) {
            m_watched = m_window->windowHandle();
            m_watched->installEventFilter(this);
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *press = static_cast<QMouseEvent *>(event);
        m_pressedOnBackground = overBackground(press->position());
        break;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        const bool held = move->buttons() != Qt::NoButton;
        if (held ? m_pressedOnBackground : overBackground(move->position()))
            reset();
        break;
    }
    case QEvent::Leave:
        reset();
        break;
    default:
        break;
    }
    return false;
}

bool HoverReset::overBackground(const QPointF &position) const
{
    const QPoint at = position.toPoint();
    const QWidget *under = m_window->childAt(at);
    if (!under)
        return true;
    const auto *surface = dynamic_cast<const WindowSurface *>(under);
    return surface && surface->isSurfaceAt(under->mapFrom(m_window, at));
}

// The links first, then the buttons; those of this window only, not of a
// dialog it owns.
void HoverReset::reset()
{
    LinkLabel::restAll(m_window);
    for (PictureButton *button : m_window->findChildren<PictureButton *>()) {
        if (button->window() == m_window)
            button->setFace(PictureButton::Face::Normal);
    }
}
