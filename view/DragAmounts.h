#pragma once

#include <cstdlib>

// How far the handle drags take the selection for the pointer's motion, for one selected thing
// and for several alike.

constexpr float kMovePerPixel = 0.02f;   // world units
constexpr double kRotatePerPixel = 0.02; // radians
// A scale drag of d pixels in the growing sense multiplies by 1 + d / 100, one of d pixels the
// other way divides by as much: 100 pixels double or halve, and no drag reaches 0.
constexpr double kScalePixelsPerDoubling = 100.0;

inline double ScaleFactorOfDrag(int pixels)
{
    const double growth = 1.0 + std::abs(pixels) / kScalePixelsPerDoubling;
    return pixels >= 0 ? growth : 1.0 / growth;
}
