#pragma once

#include "formats/bmp/BmpFailure.h"
#include "formats/bmp/BmpLayout.h"

// Uncompressed pixel data: indexed, 24-bit and masked rows, bottom-up or top-down.

// BmpFailureConversion when the file ends before the last row's pixels. The last row may lack
// its padding.
BmpFailure CheckBmpRows(const BmpLayout& layout, size_t size);

// Converts every row into pixels (rows * width * 3 bytes), bottom row first. Needs a file that
// passed CheckBmpRows.
void DecodeBmpRows(const BmpLayout& layout, const unsigned char* data, unsigned char* pixels);
