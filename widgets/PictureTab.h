#pragma once

#include "look/LazyPicture.h"

#include <QPixmap>
#include <QWidget>

// One header of a PictureTabBar, drawn as its open or its closed picture. A
// left press asks for it to be opened; Left and Right ask for a neighbour.
class PictureTab : public QWidget
{
    Q_OBJECT

public:
    PictureTab(const QString &caption, const QString &openFace, const QString &closedFace,
               QWidget *parent);

    QString caption() const { return m_caption; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // Pictures are decoded when first shown.
    const QPixmap &picture(bool open) const;

    QSize sizeHint() const override;

signals:
    void openRequested();
    // -1 for the tab before this one, +1 for the one after it.
    void stepRequested(int step);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_caption;
    LazyPicture m_openPicture;
    LazyPicture m_closedPicture;
    bool m_open = false;
};
