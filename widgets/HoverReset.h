// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

// Puts a window's links and picture buttons back to rest whenever the
// pointer moves over the window's own background (its backdrop, or a framed
// panel's frame, but no control), and when it leaves the window. Over a
// control they keep their look: a button stays lit while the pointer moves
// on to a caption. With a mouse button held, the pointer stays where the
// press began, as Qt delivers it.
class HoverReset : public QObject
{
    Q_OBJECT

public:
    // Watches the top-level widget's window once it is shown.
    explicit HoverReset(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool overBackground(const QPointF &position) const;
    void reset();

    QWidget *m_window = nullptr;
    QPointer<QWindow> m_watched;
    // Where the held button's press began.
    bool m_pressedOnBackground = false;
};
