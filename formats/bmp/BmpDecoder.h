#pragma once

#include "formats/bmp/BmpFailure.h"
#include "formats/bmp/BmpImage.h"
#include "formats/bmp/BmpLimits.h"

#include <cstddef>

// Decodes a whole BMP file held in memory.
//
// Reads the 12-byte core header, the 40-byte info header and the headers that extend it (52 and
// 56 bytes, V4 108, V5 124), and the OS/2 2.x headers (16 and 64 bytes) without their own
// compression kinds; 1, 2, 4 and 8 bits with a palette (also a short one), 16 and 32 bits with
// the default or given channel masks, 24 bits, RLE8 and RLE4.
//
// On success *image is a new record (see BmpImage): height as in the header, so a top-down file
// keeps its negative height, and its rows are still delivered bottom row first. Pixels that an
// RLE stream skips are black, as are palette indices past the end of the file's palette; pixels
// an RLE run puts past the end of its row are dropped.
// On failure *image is null and the result says why. Never reads outside [data, data + size).
BmpFailure DecodeBmp(const unsigned char* data, size_t size, BmpImage** image);
