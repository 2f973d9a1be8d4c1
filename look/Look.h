// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

// The program's look, the same on every desktop: its own style and palette,
// the built-in Tahoma as everybody's font, and Qt's own texts in Russian.
namespace Look {

// Start-up calls it once the application exists, before any window is built,
// and so do the tests that build windows.
void apply();

} // namespace Look
