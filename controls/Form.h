#pragma once

#include <QPixmap>
#include <QWidget>

// A window with a fixed client area in the button-face colour, an optional
// background picture drawn once at its top-left corner, and a MouseMove of
// its own that it hears only where no control takes the pointer.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    void setClientSize(const QSize &size);
    void setBackgroundPicture(const QPixmap &picture);

    // Shows the window modeless, centred on its screen.
    void showCentred();

    // Shows the window modal, centred over its parent, and returns once it
    // has been closed. Closing unloads it: the window is destroyed, and the
    // next opening builds a new one.
    static void showModal(Form *window);

    // Restores the window if it is minimised and brings it, or the modal
    // window open over it, to the front.
    void bringToFront();

signals:
    void MouseMove(short Button, short Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_background;
};
