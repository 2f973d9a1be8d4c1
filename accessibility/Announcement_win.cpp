#include "accessibility/Announcement.h"

// Qt 6.4's bridge to UI Automation tells no object shown, but raises a
// notification with the text for a text value change (BridgeFilter keeps that
// way the announcement's own).
void Announcement::tell()
{
    QAccessibleValueChangeEvent changed(this, m_text);
    QAccessible::updateAccessibility(&changed);
}
