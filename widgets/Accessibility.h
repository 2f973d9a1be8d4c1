#pragma once

// What screen readers learn about the program's own controls: picture tabs
// are page tabs in a page tab list, link labels are links, etched panels are
// separators, and a panel lists only the controls it shows.
namespace Accessibility {

// Idempotent; every control that needs it calls it.
void install();

} // namespace Accessibility
