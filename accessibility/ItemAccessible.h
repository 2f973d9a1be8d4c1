// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include "accessibility/LeafAccessible.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// An item that a widget draws itself and that has no widget of its own: a
// tab of a tab bar, an entry of a drop-down list. Selectable, selected while
// it is the widget's current one, focused while that widget has the focus;
// a press makes it the current one.
class ItemAccessible : public LeafAccessible, public QAccessibleActionInterface
{
public:
    ItemAccessible(QWidget *owner, int index, QAccessible::Role role);

    void *interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text type) const override;
    QAccessibleInterface *parent() const override;

    QStringList actionNames() const override;
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QWidget *owner() const { return m_owner; }
    int index() const { return m_index; }

    virtual int count() const = 0;
    virtual bool isCurrent() const = 0;
    // Whether a closed drop-down list shows this item, say.
    virtual bool isShown() const { return true; }
    virtual QString name() const = 0;
    // In the owner's coordinates.
    virtual QRect area() const = 0;
    virtual void makeCurrent() = 0;

private:
    QPointer<QWidget> m_owner;
    int m_index;
    QAccessible::Role m_role;
};

// A widget interface's items, made when first asked for and kept in Qt's
// registry of interfaces until that widget interface goes.
class ItemList
{
public:
    using Factory = std::function<QAccessibleInterface *(int index)>;

    ItemList() = default;
    ~ItemList();
    ItemList(const ItemList &) = delete;
    ItemList &operator=(const ItemList &) = delete;

    QAccessibleInterface *at(int index, const Factory &make);
    int indexOf(const QAccessibleInterface *item) const;
    // When the widget's items are replaced: new ones get new identities.
    void clear();

private:
    std::vector<QAccessible::Id> m_ids;
};
