// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

// Records what the program tells screen readers while it lives, in place of
// a platform's bridge: each event's type, the object it comes from, and the
// role, name and identity of what it is about (that object, or one item of
// it).
class AccessibleEvents
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> source;
        QAccessible::Role role;
        QString name;
        QAccessible::Id id;
    };

    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    // The names of what the events of one type are about, in order; only
    // those from one object, where one is given.
    QStringList names(QAccessible::Event type, QAccessible::Role role,
                      const QObject *source = nullptr) const;
    // Their identities in Qt's registry, which a bridge hands on.
    QList<QAccessible::Id> ids(QAccessible::Event type, QAccessible::Role role,
                               const QObject *source = nullptr) const;

private:
    QList<Event> matching(QAccessible::Event type, QAccessible::Role role,
                          const QObject *source) const;
    static QList<Event> &recorded();
    static void record(QAccessibleEvent *event);
};
