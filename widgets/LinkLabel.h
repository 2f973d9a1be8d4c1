#pragma once

#include <QLabel>

// A label that works as a link: it reports every move over it, each press
// with any button and each release, and Enter or a screen reader's press
// works it as a press and a release. What it looks like is up to its window;
// its font is its own, so underlining one link leaves the others alone.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &text, QWidget *parent);

    QColor textColor() const;
    void setTextColor(const QColor &color);

    bool isUnderlined() const { return font().underline(); }
    void setUnderlined(bool underlined);

    // A press and a release, as from the keyboard.
    void activate();

signals:
    void hovered();
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
