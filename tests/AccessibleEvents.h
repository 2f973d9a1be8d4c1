#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

// Records what the program tells screen readers while it lives, in place of
// a platform's bridge: each event's type, the object it comes from, and the
// role and name of what it is about (that object, or one item of it).
class AccessibleEvents
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> source;
        QAccessible::Role role;
        QString name;
    };

    AccessibleEvents()
    {
        recorded().clear();
        QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~AccessibleEvents()
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    // The names of what the events of one type are about, in order; only
    // those from one object, where one is given.
    QStringList names(QAccessible::Event type, QAccessible::Role role,
                      const QObject *source = nullptr) const
    {
        QStringList found;
        for (const Event &event : recorded()) {
            if (event.type == type && event.role == role && (!source || event.source == source))
                found << event.name;
        }
        return found;
    }

private:
    static QList<Event> &recorded()
    {
        static QList<Event> events;
        return events;
    }

    static void record(QAccessibleEvent *event)
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        recorded().append({event->type(), event->object(),
                           iface ? iface->role() : QAccessible::NoRole,
                           iface ? iface->text(QAccessible::Name) : QString()});
    }
};
