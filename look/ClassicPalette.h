#pragma once

#include <QPalette>

namespace ClassicPalette {

// The light system colours the pictures were drawn against: a dark desktop
// theme or another style leaves the windows as designed.
QPalette palette();

// Makes it the application's palette; start-up and the tests that build
// windows call it before any window exists.
void apply();

} // namespace ClassicPalette
