// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QStringList>

// The system's own sans-serif faces, narrowest first, as its font service
// tells them apart from serif ones: the last stand-ins for Tahoma where none
// of the faces named for it is there, as in a fresh Wine. Empty where the
// program's built-in Tahoma makes them needless (elsewhere than Windows).
namespace SansSerifFaces {

QStringList list();

} // namespace SansSerifFaces
