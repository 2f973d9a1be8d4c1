// SPDX-License-Identifier: LicenseRef-proprietary

#include "widgets/PictureTabBar.h"

#include "look/FocusMark.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr QMargins FocusMarkMargins{4, 4, 4, 3};

} // namespace

PictureTabBar::PictureTabBar(QWidget *parent)
    : QTabBar(parent)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

int PictureTabBar::addPictureTab(const QString &caption, const QString &openPicture,
                                 const QString &closedPicture)
{
    // The pictures first: the first tab opens, and is sized, as it is added.
    m_pictures.append({LazyPicture(openPicture), LazyPicture(closedPicture)});
    const int index = QTabBar::addTab(caption);
    resize(sizeHint());
    return index;
}

const QPixmap &PictureTabBar::picture(int index, bool open) const
{
    const TabPictures &pictures = m_pictures.at(index);
    return (open ? pictures.open : pictures.closed).get(devicePixelRatioF());
}

void PictureTabBar::openNext()
{
    if (count() > 0)
        setCurrentIndex((currentIndex() + 1) % count());
}

void PictureTabBar::openPrevious()
{
    if (count() > 0)
        setCurrentIndex((currentIndex() + count() - 1) % count());
}

// A tab is as large as the picture it shows (both of a tab's pictures have
// one size), so sizing decodes no picture that is not shown.
QSize PictureTabBar::tabSizeHint(int index) const
{
    const bool open = index == currentIndex();
    return picture(index, open).deviceIndependentSize().toSize();
}

QSize PictureTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void PictureTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int index = 0; index < count(); ++index) {
        const bool open = index == currentIndex();
        painter.drawPixmap(tabRect(index).topLeft(), picture(index, open));
    }
    if (currentIndex() >= 0)
        FocusMark::paint(painter, this, tabRect(currentIndex()).marginsRemoved(FocusMarkMargins));
}

// Left and Right change the open tab and so what the focus is on, as Tab
// moving the focus would: the mark shows from then on.
void PictureTabBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        FocusMark::keyboardUsed(this);
    QTabBar::keyPressEvent(event);
}

void PictureTabBar::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
