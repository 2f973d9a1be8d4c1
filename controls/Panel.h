#pragma once

#include "Control.h"

// A borderless container in the button-face colour.
class Panel : public Control
{
    Q_OBJECT

public:
    explicit Panel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
