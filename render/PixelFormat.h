#pragma once

#include <cstdint>

// What the 3D view asks of its window's pixel format. The transform tools recognise their
// handles by reading back pure red, green and blue, which a 16-bit colour buffer returns as
// exactly 0 and 1. The view turns this into the platform's pixel format descriptor; whatever it
// does not list (alpha, accumulation, stencil) is not requested.
struct PixelFormatRequest
{
    uint8_t colourBits;
    uint8_t depthBits;
    bool doubleBuffered;
    bool rgba; // true colour rather than a palette
};

inline constexpr PixelFormatRequest kViewPixelFormat = {16, 16, true, true};
