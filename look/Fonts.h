// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QFont>
#include <QStringList>

// The interface's Tahoma: built into the program on Linux, so that the
// windows look the same on every desktop; on Windows the system's own, or
// its stand-ins where it has none.
namespace Fonts {

// Both windows' own size; inputs and results are a little larger.
inline constexpr qreal WindowPointSize = 8.25;

// Adds the built-in Tahoma and makes it the font of the whole application,
// menus and message boxes included, so that nothing, not even a widget's
// first layout before its own font is set, loads a system font the windows
// never show. After the style is set: setting one gives menus and message
// boxes the system's faces again.
void load();

QFont tahoma(qreal pointSize = WindowPointSize, bool bold = false);

// The faces that stand in for Tahoma where the system has none, the first
// one there first.
QStringList substitutes();

} // namespace Fonts
