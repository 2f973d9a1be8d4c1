#include "accessibility/BridgeFilter.h"

#include <QAccessible>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Qt 6.4's bridge to UI Automation raises a notification ("important, most
// recent": it cuts off what is being said) for every change of an object's
// value to a text. A list sends one for each step of its refill on a tab
// switch, the empty ones too, and one for a choice the focus moving onto it
// already tells. So only an announcement, a notification of its own, changes
// a text value here; a choice is told by the focus, as on Linux.
bool isListValue(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::ValueChanged)
        return false;
    const auto *changed = static_cast<QAccessibleValueChangeEvent *>(event);
    if (changed->value().typeId() != QMetaType::QString)
        return false;
    const QAccessibleInterface *source = event->accessibleInterface();
    return !source || source->role() != QAccessible::Notification;
}

// A closed list's popup keeps its current entry in step with the list's as
// the user types an entry's first letters, and Qt tells the hidden popup's
// entries as focused and selected, the one left first; the list's own focus
// tells the choice.
bool isFromHiddenWidget(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus && event->type() != QAccessible::SelectionAdd)
        return false;
    const auto *widget = qobject_cast<const QWidget *>(event->object());
    return widget && !widget->isVisible();
}

// What QAccessible::updateAccessibility() does when no handler is installed,
// less the events mistold.
void passOn(QAccessibleEvent *event)
{
    if (!QAccessible::isActive() || isListValue(event) || isFromHiddenWidget(event))
        return;
    const QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility *bridge = platform ? platform->accessibility() : nullptr)
        bridge->notifyAccessibilityUpdate(event);
}

} // namespace

void BridgeFilter::install()
{
    QAccessible::installUpdateHandler(passOn);
}
