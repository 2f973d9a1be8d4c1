// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// The release as the windows show it, from the build's own settings, so that
// a new release changes no test.
namespace Version {

// major.minor.revision, as the About window shows it.
QString text();
// The main window's caption: the program's name, a space, and that.
QString mainTitle();

} // namespace Version
