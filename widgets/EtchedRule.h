// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QWidget>

// A rule etched into the window: a dark line over a light one, in the
// palette's 3-D colours. Taller, it etches a rectangle, dark along the top
// and left, light along the bottom and right. A press on it with any button,
// a double click's second press too, is told by pressed() and goes no
// further.
class EtchedRule : public QWidget
{
    Q_OBJECT

public:
    explicit EtchedRule(QWidget *parent);

signals:
    void pressed(Qt::MouseButton button, const QPoint &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
