#pragma once

#include "formats/bmp/BmpFailure.h"

#include <cstddef>
#include <cstdint>

// How a file stores its pixels, as its headers say.
enum BmpEncoding
{
    BmpEncodingIndexed,    // 1, 2, 4 or 8 bits of palette index a pixel
    BmpEncodingTrueColour, // 24 bits: blue, green, red bytes
    BmpEncodingMasked,     // 16 or 32 bits with a bit mask for each channel
    BmpEncodingRle8,       // run-length encoded 8-bit palette indices
    BmpEncodingRle4,       // run-length encoded 4-bit palette indices
};

// One colour channel of a masked pixel: (pixel & mask) >> shift gives 0 .. maximum.
// A channel with mask 0 reads as 0.
struct BmpChannel
{
    uint32_t mask;
    unsigned shift;
    uint32_t maximum;
};

struct BmpLayout
{
    int32_t width;  // > 0
    int32_t height; // as in the header: negative for a top-down file
    uint32_t rows;  // |height|
    bool topDown;
    unsigned bitsPerPixel;
    BmpEncoding encoding;
    // Red, green, blue. Every index a pixel can hold has an entry: those the file does not give
    // are black.
    unsigned char palette[256][3];
    BmpChannel channels[3]; // red, green, blue; for BmpEncodingMasked
    size_t pixelOffset;     // from the start of the file; may lie past its end
};

// Reads the file header, the bitmap header, the channel masks and the palette. Refuses with
// BmpFailureFormat what is not a BMP file of a supported kind or has a corrupt header, and with
// BmpFailureMemory a picture beyond BmpMaxSide / BmpMaxPixels. Reads nothing past size.
BmpFailure ReadBmpLayout(const unsigned char* data, size_t size, BmpLayout* layout);
