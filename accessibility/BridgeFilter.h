#pragma once

// Keeps from Qt's bridge to the platform's screen readers the events it would
// mistell: on Windows a list's value changes, which it raises as
// notifications, and what a closed list's hidden popup says; on Linux none.
namespace BridgeFilter {

// Accessibility::install() does it, once.
void install();

} // namespace BridgeFilter
