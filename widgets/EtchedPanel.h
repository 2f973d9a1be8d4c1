#pragma once

#include <QPalette>
#include <QWidget>

#include <array>

// A rectangle etched into its window: dark lines along the top and left,
// light ones along the bottom and right, in the user's 3-D colours. At two
// pixels high it reads as a separator. Its lines are laid out in twips on
// every resize; a press anywhere on it, with any button, is passed on.
class EtchedPanel : public QWidget
{
    Q_OBJECT

public:
    struct Line
    {
        float x1 = 0;
        float y1 = 0;
        float x2 = 0;
        float y2 = 0;
        QPalette::ColorRole color = QPalette::Dark;

        bool operator==(const Line &) const = default;
    };

    explicit EtchedPanel(QWidget *parent);

    // Top (shadow), bottom (highlight), right (highlight), left (shadow),
    // in twips.
    const std::array<Line, 4> &lines() const { return m_lines; }

signals:
    void pressed(Qt::MouseButton button, const QPointF &position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void layoutLines(float width, float height);
    void drawLine(QPainter &painter, const Line &line) const;

    // Coordinates as designed, at the design size of 5265 x 2460 twips. The
    // layout leaves some of them alone, and the look depends on those.
    std::array<Line, 4> m_lines{{
        {15, 0, 5220, 0, QPalette::Dark},
        {0, 2415, 5205, 2415, QPalette::Light},
        {5220, 0, 5220, 2430, QPalette::Light},
        {0, 0, 0, 2430, QPalette::Dark},
    }};
};
