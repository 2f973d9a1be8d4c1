// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "widgets/WindowSurface.h"

#include <QColor>
#include <QWidget>

// A panel on the button face inside a frame of its own colour. Its controls
// are placed in its contents, inside the frame. The frame belongs to the
// window's surface: the pointer over it is over the window's background.
class FramedPanel : public QWidget, public WindowSurface
{
    Q_OBJECT

public:
    FramedPanel(const QColor &frameColor, int frameWidth, QWidget *parent);

    // Places a control by its rectangle inside the frame.
    void place(QWidget *control, const QRect &inContents);

    // The frame, not the contents.
    bool isSurfaceAt(const QPoint &position) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_frameColor;
};
