// SPDX-License-Identifier: LicenseRef-proprietary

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
// already tells. So no text value change goes on: a choice is told by the
// focus, as on Linux, and an announcement raises its own notification.
bool isTextValue(QAccessibleEvent *event)
{
    return event->type() == QAccessible::ValueChanged
        && static_cast<QAccessibleValueChangeEvent *>(event)->value().typeId()
        == QMetaType::QString;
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
    if (!QAccessible::isActive() || isTextValue(event) || isFromHiddenWidget(event))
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

bool BridgeFilter::tellsFocusOnItem()
{
    return true;
}
