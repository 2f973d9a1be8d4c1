// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "look/LazyPicture.h"

#include <QAbstractButton>

#include <array>

// A push button drawn as one of three pictures: normal, hover and pressed.
// Every move over it lights it, also with a mouse button held; a press with
// any button shows the pressed face and its release the face chosen for
// after a release, while only a left click clicks it. Tab, Space and Enter
// work it from the keyboard. The caption is what screen readers say; the
// pictures draw it.
class PictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Face { Normal, Hover, Pressed };
    Q_ENUM(Face)

    // Picture files, decoded when first shown.
    struct Faces
    {
        QString normal;
        QString hover;
        QString pressed;

        // STEM-normal.gif, STEM-hover.gif and STEM-pressed.gif.
        static Faces named(const QString &stem);
    };

    PictureButton(const QString &caption, const Faces &faces, Face afterRelease, QWidget *parent);

    Face face() const { return m_face; }
    void setFace(Face face);
    const QPixmap &picture(Face face) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::array<LazyPicture, 3> m_faces;
    Face m_face = Face::Normal;
    Face m_afterRelease = Face::Normal;
};
