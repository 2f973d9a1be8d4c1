#include "widgets/EtchedPanel.h"

#include "widgets/Accessibility.h"
#include "widgets/Twips.h"

#include <QMouseEvent>

#include <QPainter>

namespace {

// One pixel at 96 dpi, the same at every resolution.
constexpr float Offset = 15;

constexpr int DesignWidth = 5265;
constexpr int DesignHeight = 2460;

} // namespace

EtchedPanel::EtchedPanel(QWidget *parent)
    : QWidget(parent)
{
    Accessibility::install();
    setAttribute(Qt::WA_NoMousePropagation);
    resize(Twips::toPixels(DesignWidth), Twips::toPixels(DesignHeight));
}

// Each step reads what the steps before it have just set.
void EtchedPanel::layoutLines(float width, float height)
{
    Line &top = m_lines[0];
    Line &bottom = m_lines[1];
    Line &right = m_lines[2];
    Line &left = m_lines[3];
    top.x2 = width - Offset;
    right.x1 = top.x2;
    right.x2 = right.x1;
    right.y2 = height - Offset;
    bottom.y2 = right.y2;
    bottom.y1 = bottom.y2;
    bottom.x2 = top.x2 + Offset;
    left.y2 = bottom.y1 - Offset;
}

void EtchedPanel::resizeEvent(QResizeEvent *)
{
    // From the full size, also where the window clips the panel.
    layoutLines(float(width()) * Twips::PerPixel, float(height()) * Twips::PerPixel);
}

void EtchedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The left line lies on top: draw from the top line up.
    for (const Line &line : m_lines)
        drawLine(painter, line);
}

// Like the system's own line drawing, a line stops short of its end point,
// so a zero-length line draws nothing.
void EtchedPanel::drawLine(QPainter &painter, const Line &line) const
{
    const QPoint from(qRound(line.x1 / Twips::PerPixel), qRound(line.y1 / Twips::PerPixel));
    const QPoint to(qRound(line.x2 / Twips::PerPixel), qRound(line.y2 / Twips::PerPixel));
    if (from == to)
        return;
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    // Filled, not stroked: a pen one device pixel wide would leave gaps at
    // higher device pixel ratios.
    painter.fillRect(QRect(from, to - step).normalized(), palette().color(line.color));
}

void EtchedPanel::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button(), event->position());
}

void EtchedPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}
