#pragma once

#include <QLabel>

// A caption or a picture on the button-face colour: plain text, left- and
// top-aligned, wrapped at word boundaries. It keeps the pointer's events, so
// the window behind hears only its own background.
class Label : public QLabel
{
    Q_OBJECT

public:
    Label(const QString &text, QWidget *parent);
};
