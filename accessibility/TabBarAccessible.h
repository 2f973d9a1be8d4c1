// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "accessibility/ItemAccessible.h"

#include <QAccessibleWidget>

class PictureTabBar;

// A picture tab bar as a page tab list of its tabs. Where the platform's
// bridge tells the focus on the bar as on the bar, it is named, as Qt names
// its own tab bars, by the open tab, so that the focus on it says which one
// it is; where it tells it as on the open tab, the bar has no name of its
// own, or a screen reader would say the tab's name twice, once for the bar
// and once for the tab. Qt 6.4's own tab interface says the open tab is
// focused rather than selected, and its list also holds the bar's hidden
// scroll buttons.
class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(PictureTabBar *bar);

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    PictureTabBar *bar() const;

    mutable ItemList m_tabs;
};
