#pragma once

#include "Control.h"

#include <QColor>

// A caption drawn left-aligned and wrapped at word boundaries, on the
// button-face colour unless it is transparent. Its font is its own, so
// switching one label's underline leaves every other label alone.
class Label : public Control
{
    Q_OBJECT

public:
    explicit Label(QWidget *parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // An invalid colour stands for the system's button-text colour.
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

    bool isUnderlined() const { return font().underline(); }
    void setUnderlined(bool underlined);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_foreColor;
    bool m_transparent = false;
};
