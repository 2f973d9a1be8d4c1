#include "accessibility/Announcement.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Qt 6.4's bridge to UI Automation raises a notification ("important, most
// recent": it cuts off what is being said) for every change of an object's
// value to a text, and for nothing else it is told. A list sends one for
// each step of a refill on a tab switch, the empty ones too, and one for a
// choice already told by the focus moving onto it. So only the announcement
// changes a text value here; the focus tells a choice, as on Linux.
bool isLeftUntold(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::ValueChanged)
        return false;
    const auto *changed = static_cast<QAccessibleValueChangeEvent *>(event);
    if (changed->value().typeId() != QMetaType::QString)
        return false;
    const QAccessibleInterface *source = event->accessibleInterface();
    return !source || source->role() != QAccessible::Notification;
}

// What QAccessible::updateAccessibility() does when no handler is installed.
void passOn(QAccessibleEvent *event)
{
    if (!QAccessible::isActive() || isLeftUntold(event))
        return;
    if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->notifyAccessibilityUpdate(event);
}

} // namespace

void Announcement::install()
{
    QAccessible::installUpdateHandler(passOn);
}

// A text value of the announcement's own is a notification with that text.
void Announcement::tell()
{
    QAccessibleValueChangeEvent changed(this, m_text);
    QAccessible::updateAccessibility(&changed);
}
