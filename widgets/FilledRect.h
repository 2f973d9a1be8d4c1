#pragma once

#include <QColor>
#include <QWidget>

// A filled rectangle with a one-pixel border. Like a drawing on the window it
// takes no mouse events: they fall through to whatever lies beneath.
class FilledRect : public QWidget
{
    Q_OBJECT

public:
    explicit FilledRect(QWidget *parent);

    void setColors(const QColor &fill, const QColor &border);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
};
