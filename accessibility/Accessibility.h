#pragma once

// What screen readers learn about the program's own widgets: a picture tab
// bar is a page tab list of page tabs, the open one selected; a link label
// is a link; an etched rule is a separator; a framed panel lists only the
// controls it shows.
namespace Accessibility {

// Start-up installs it once the application exists, and so do the tests
// that ask what screen readers hear. Idempotent.
void install();

} // namespace Accessibility
