#pragma once

#include <QList>
#include <QWidget>

class PictureTab;

// A row of picture tab headers, one of them open. Like QTabBar, it opens a
// tab on a left press and moves with Left and Right, and screen readers find
// a list of page tabs.
class PictureTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit PictureTabBar(QWidget *parent);

    // Adds a header to the right of the last one; no tab opens by itself.
    int addTab(const QString &caption, const QString &openFace, const QString &closedFace);

    int count() const { return int(m_tabs.size()); }
    PictureTab *tab(int index) const { return m_tabs.value(index); }
    // -1 until a tab has been opened.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    // Round the row, for Ctrl+Tab and Ctrl+PageDown and the like.
    void openNext();
    void openPrevious();

signals:
    void currentChanged(int index);

private:
    void step(int from, int by);

    QList<PictureTab *> m_tabs;
    int m_current = -1;
};
