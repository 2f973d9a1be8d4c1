// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "look/LazyPicture.h"

#include <QList>
#include <QTabBar>

// A tab bar whose headers are pictures: each tab is drawn as its open or its
// closed picture, at the picture's own size, side by side from the left. As
// in any QTabBar a tab opens on a left press and Left and Right step through
// the tabs; the wheel turns none of them. Screen readers find a page tab
// list whose open tab is the selected one.
class PictureTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit PictureTabBar(QWidget *parent);

    // Adds a tab to the right of the last one; its caption is what screen
    // readers say, the pictures draw it. The first tab added is open.
    int addPictureTab(const QString &caption, const QString &openPicture,
                      const QString &closedPicture);

    const QPixmap &picture(int index, bool open) const;

    // Round the row, for Ctrl+Tab, Ctrl+PageDown and the like.
    void openNext();
    void openPrevious();

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct TabPictures
    {
        LazyPicture open;
        LazyPicture closed;
    };

    QList<TabPictures> m_pictures;
};
