#include "widgets/PictureTabBar.h"

#include "widgets/Accessibility.h"
#include "widgets/PictureTab.h"

#include <QAccessible>

PictureTabBar::PictureTabBar(QWidget *parent)
    : QWidget(parent)
{
    Accessibility::install();
    setAttribute(Qt::WA_NoMousePropagation);
}

int PictureTabBar::addTab(const QString &caption, const QString &openFace,
                          const QString &closedFace)
{
    auto *tab = new PictureTab(caption, openFace, closedFace, this);
    const int index = count();
    tab->move(index == 0 ? 0 : m_tabs.last()->geometry().right() + 1, 0);
    m_tabs.append(tab);
    connect(tab, &PictureTab::openRequested, this, [this, index] { setCurrentIndex(index); });
    connect(tab, &PictureTab::stepRequested, this, [this, index](int by) { step(index, by); });
    return index;
}

void PictureTabBar::setCurrentIndex(int index)
{
    if (index == m_current || index < 0 || index >= count())
        return;
    PictureTab *previous = tab(m_current);
    const bool hadFocus = previous && previous->hasFocus();
    if (previous)
        previous->setOpen(false);
    m_current = index;
    PictureTab *current = tab(index);
    current->setOpen(true);
    // The focus goes with the open tab, the only one that can hold it.
    if (hadFocus)
        current->setFocus(Qt::TabFocusReason);
    if (QAccessible::isActive()) {
        QAccessible::State selected;
        selected.selected = true;
        for (PictureTab *changed : {previous, current}) {
            if (!changed)
                continue;
            QAccessibleStateChangeEvent event(changed, selected);
            QAccessible::updateAccessibility(&event);
        }
    }
    emit currentChanged(index);
}

void PictureTabBar::step(int from, int by)
{
    setCurrentIndex(qBound(0, from + by, count() - 1));
}

void PictureTabBar::openNext()
{
    if (count() > 0)
        setCurrentIndex((m_current + 1) % count());
}

void PictureTabBar::openPrevious()
{
    if (count() > 0)
        setCurrentIndex((m_current + count() - 1) % count());
}
