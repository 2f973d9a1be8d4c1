#include "FilledRect.h"

#include <QPainter>

namespace {

constexpr QMargins BorderWidth{1, 1, 1, 1};

} // namespace

FilledRect::FilledRect(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FilledRect::setColors(const QColor &fill, const QColor &border)
{
    m_fill = fill;
    m_border = border;
    update();
}

void FilledRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A border one logical pixel wide at any device pixel ratio, where a pen
    // would draw one device pixel.
    painter.fillRect(rect(), m_border);
    painter.fillRect(rect().marginsRemoved(BorderWidth), m_fill);
}
