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

// 24 depth bits: with the near plane at 0.1, 16 bits give one depth step of some 3 units at
// 150 units' distance, so surfaces a unit apart fight there (the ground grid shows through
// what stands on it, the faces of thin parts speckle where they meet); 24 bits make each step
// 256 times finer, and the planes stay where they are.
inline constexpr PixelFormatRequest kViewPixelFormat = {16, 24, true, true};

// Asked for instead where the format offered for kViewPixelFormat has fewer depth bits than
// this one asks: the view then takes 16.
inline constexpr PixelFormatRequest kViewFallbackPixelFormat = {16, 16, true, true};
