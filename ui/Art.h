// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QString>

// The pictures, icon and cursor built into the program, by file name.
namespace Art {

// The resource path of an art file ("main-banner.jpg"), or of a button's
// faces by their common stem ("about-button").
QString path(const char *file);

} // namespace Art
