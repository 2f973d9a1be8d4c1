// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

// Keeps from Qt's bridge to the platform's screen readers the events it would
// mistell: on Windows changes of a text value, which it raises as
// notifications, and what a closed list's hidden popup says; on Linux none.
namespace BridgeFilter {

// Accessibility::install() does it, once.
void install();

// Whether the bridge tells the focus on a widget with items of its own, such
// as a tab bar, as on its current item (UI Automation), or as on the widget
// (AT-SPI).
bool tellsFocusOnItem();

} // namespace BridgeFilter
