// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QAccessibleInterface>

// A thing screen readers are told of that has no widget of its own and no
// children: a tab of a tab bar, an entry of a list, an announcement.
class LeafAccessible : public QAccessibleInterface
{
public:
    QObject *object() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }

    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
};
