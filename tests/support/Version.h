#pragma once

#include <QString>

// The release as the windows show it, from the build's own settings, so that
// a new release changes no test.
namespace Version {

// major.minor.revision: "1.0.5".
QString text();
// The main window's caption: "Lunaro 1.0.5".
QString mainTitle();

} // namespace Version
