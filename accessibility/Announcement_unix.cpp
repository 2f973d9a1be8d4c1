// SPDX-License-Identifier: LicenseRef-proprietary

#include "accessibility/Announcement.h"

// Qt's bridge to AT-SPI tells a notification that shows as said at once.
void Announcement::tell()
{
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
