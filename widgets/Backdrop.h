#pragma once

#include <QPixmap>
#include <QWidget>

// A window's own surface: the button face with a picture drawn once at its
// top-left corner, at the picture's own size.
class Backdrop : public QWidget
{
    Q_OBJECT

public:
    Backdrop(const QPixmap &picture, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
