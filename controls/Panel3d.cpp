#include "Panel3d.h"

#include "Mouse.h"
#include "Twips.h"

#include <QPainter>

namespace {

// One pixel at 96 dpi, the same at every resolution.
constexpr float Offset = 15;

constexpr int DesignWidth = 5265;
constexpr int DesignHeight = 2460;

} // namespace

Panel3d::Panel3d(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(DesignHeight));
}

// Each step reads what the steps before it have just set.
void Panel3d::layoutLines(float width, float height)
{
    Line &line1 = m_lines[0];
    Line &line2 = m_lines[1];
    Line &line3 = m_lines[2];
    Line &line4 = m_lines[3];
    line1.x2 = width - Offset;
    line3.x1 = line1.x2;
    line3.x2 = line3.x1;
    line3.y2 = height - Offset;
    line2.y2 = line3.y2;
    line2.y1 = line2.y2;
    line2.x2 = line1.x2 + Offset;
    line4.y2 = line2.y1 - Offset;
}

void Panel3d::resizeEvent(QResizeEvent *)
{
    // From the full size, also where the window clips the panel.
    layoutLines(float(width()) * Twips::PerPixel, float(height()) * Twips::PerPixel);
}

void Panel3d::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // Line4 lies on top: draw from Line1 up.
    for (const Line &line : m_lines)
        drawLine(painter, line);
}

// Like the system's own line drawing, a line stops short of its end point,
// so a zero-length line draws nothing.
void Panel3d::drawLine(QPainter &painter, const Line &line) const
{
    const QPoint from(qRound(line.x1 / Twips::PerPixel), qRound(line.y1 / Twips::PerPixel));
    const QPoint to(qRound(line.x2 / Twips::PerPixel), qRound(line.y2 / Twips::PerPixel));
    if (from == to)
        return;
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    painter.setPen(palette().color(line.color));
    painter.drawLine(from, to - step);
}

void Panel3d::mousePressEvent(QMouseEvent *event)
{
    // The shift state is not passed on.
    const Mouse::Args args = Mouse::argsOf(event);
    emit MouseDown(args.button, args.x, args.y);
}

void Panel3d::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
