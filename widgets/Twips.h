#pragma once

#include <QRect>

// Designs give places and sizes in twips, 15 to the pixel at 96 dpi; Qt's
// own high-dpi scaling takes care of other resolutions.
namespace Twips {

inline constexpr int PerPixel = 15;

constexpr int toPixels(int twips)
{
    return twips / PerPixel;
}

constexpr QRect rect(int left, int top, int width, int height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

} // namespace Twips
