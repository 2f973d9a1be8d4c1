// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

#include <QColor>

// The colours that a widget paints with beyond the style's palette, and
// that the palette shares.
namespace Colours {

// A link at rest, and the palette's link colour.
inline constexpr QColor Link{0, 0, 255};
// A link under the pointer.
inline constexpr QColor LinkUnderPointer{255, 0, 0};

} // namespace Colours
