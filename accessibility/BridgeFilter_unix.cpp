// SPDX-License-Identifier: LicenseRef-proprietary

#include "accessibility/BridgeFilter.h"

// Qt's bridge to AT-SPI tells each event for what it is.
void BridgeFilter::install() { }

bool BridgeFilter::tellsFocusOnItem()
{
    return false;
}
