#pragma once

#include <QWidget>

// A borderless container in the button-face colour. It keeps the pointer's
// events, so the window behind hears only its own background.
class Panel : public QWidget
{
    Q_OBJECT

public:
    explicit Panel(QWidget *parent);
};
