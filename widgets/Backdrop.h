#pragma once

#include <QPixmap>
#include <QWidget>

// A window's own surface: the button-face colour with a picture drawn once at
// its top-left corner, at its own size. It hears the pointer only where no
// control lies over it, and says so on every move there.
class Backdrop : public QWidget
{
    Q_OBJECT

public:
    Backdrop(const QPixmap &picture, QWidget *parent);

signals:
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
};
