#pragma once

#include <QWidget>

// A control that takes every mouse event over it, with or without a handler,
// so the window behind it only hears about moves over its own background.
// Moves arrive with no button held too, and a release and its Click go to the
// control where the press began.
class Control : public QWidget
{
    Q_OBJECT

public:
    explicit Control(QWidget *parent);

signals:
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
