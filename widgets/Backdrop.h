// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "look/LazyPicture.h"
#include "widgets/WindowSurface.h"

#include <QWidget>

// A window's own surface: the button face with a picture drawn once at its
// top-left corner, at the picture's own size, for the device pixel ratio of
// the screen the window is on.
class Backdrop : public QWidget, public WindowSurface
{
    Q_OBJECT

public:
    // No file, no picture: the face alone.
    Backdrop(const QString &pictureFile, QWidget *parent);

    // All of it.
    bool isSurfaceAt(const QPoint &position) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LazyPicture m_picture;
};
