#include "accessibility/Announcement.h"

// AT-SPI has a way of its own for notifications: nothing else takes it.
void Announcement::install()
{
}

// Qt's bridge to AT-SPI tells a notification that shows as said at once.
void Announcement::tell()
{
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
