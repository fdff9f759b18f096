#pragma once

#include <cstdint>

// A decoded picture as the texture upload wants it: red, green, blue bytes, the bottom row of the
// picture first, each row exactly 3 * width bytes with the next row following at once.
// The record and its pixel buffer come from malloc; the caller frees the pixels, then the record
// (FreeBmpImage does both).
struct BmpImage
{
    int32_t width;  // pixels per row, from the file's header
    int32_t height; // rows, from the file's header: negative for a top-down file
    unsigned char* pixels;
};

// The number of rows held in pixels: |height|, also for a top-down file.
uint32_t BmpImageRows(const BmpImage& image);

// Frees the pixel buffer, then the record. Accepts null.
void FreeBmpImage(BmpImage* image);
