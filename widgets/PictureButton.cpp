// SPDX-License-Identifier: LicenseRef-proprietary

#include "widgets/PictureButton.h"

#include "look/FocusMark.h"
#include "widgets/EnterKey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The mark stays clear of the rounded ends of the faces.
constexpr QMargins FocusMarkMargins{9, 4, 9, 4};

} // namespace

PictureButton::Faces PictureButton::Faces::named(const QString &stem)
{
    return {stem + QLatin1String("-normal.gif"), stem + QLatin1String("-hover.gif"),
            stem + QLatin1String("-pressed.gif")};
}

PictureButton::PictureButton(const QString &caption, const Faces &faces, Face afterRelease,
                             QWidget *parent)
    : QAbstractButton(parent)
    , m_faces{LazyPicture(faces.normal), LazyPicture(faces.hover), LazyPicture(faces.pressed)}
    , m_afterRelease(afterRelease)
{
    setText(caption);
    setMouseTracking(true);
    // A click leaves the focus where it was; Tab reaches the button.
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
}

const QPixmap &PictureButton::picture(Face face) const
{
    return m_faces[std::size_t(face)].get(devicePixelRatioF());
}

void PictureButton::setFace(Face face)
{
    if (face == m_face)
        return;
    m_face = face;
    update();
}

QSize PictureButton::sizeHint() const
{
    return picture(Face::Normal).deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture(m_face));
    FocusMark::paint(painter, this, rect().marginsRemoved(FocusMarkMargins));
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    setFace(Face::Pressed);
    if (event->button() == Qt::LeftButton)
        QAbstractButton::mousePressEvent(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent *event)
{
    setFace(Face::Hover);
    QAbstractButton::mouseMoveEvent(event);
}

// The face changes before a click acts: a dialog that the click opens finds
// the button already as released.
void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    setFace(m_afterRelease);
    if (event->button() == Qt::LeftButton)
        QAbstractButton::mouseReleaseEvent(event);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    if (EnterKey::acts(event)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
