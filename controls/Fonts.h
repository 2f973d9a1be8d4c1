#pragma once

// The interface's Tahoma, built into the program where the system lacks it,
// so the windows look the same on every machine.
namespace Fonts {

void load();

} // namespace Fonts
