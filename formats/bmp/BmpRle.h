#pragma once

#include "formats/bmp/BmpFailure.h"
#include "formats/bmp/BmpLayout.h"

// Decodes the RLE8 or RLE4 stream that starts at the layout's pixel offset into pixels
// (rows * width * 3 bytes, bottom row first), which must hold black (zeros) beforehand: the
// pixels that the stream skips with its end-of-line, delta and end-of-bitmap codes stay black.
// Pixels that a run puts past the end of its row are dropped. BmpFailureConversion for a stream
// that is truncated, puts pixels past the last row, moves past the end of a row or past the last
// row, or ends without end-of-bitmap before its last row has ended.
BmpFailure DecodeBmpRle(const BmpLayout& layout, const unsigned char* data, size_t size,
                        unsigned char* pixels);
