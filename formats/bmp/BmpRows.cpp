/*
 * Checks that the uncompressed rows lie within the file, then converts them to packed red, green,
 * blue bytes. CheckBmpRows and DecodeBmpRows derive row positions from the same RowStride, and the
 * converters test no bounds themselves, so the check has to come first. DecodeBmpRows chooses
 * where each row goes, DecodeRow chooses the converter by encoding, and the converters take
 * palette and channels from the layout.
 */
#include "formats/bmp/BmpRows.h"

#include "formats/bmp/BmpBytes.h"

namespace
{

// Rows are padded to a multiple of four bytes.
uint64_t RowStride(const BmpLayout& layout)
{
    // Counts whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 units, 12
    // bytes.
    return (uint64_t(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
}

uint64_t RowBytes(const BmpLayout& layout)
{
    // Without the padding: 5 pixels of 2 bits take (10 + 7) / 8 = 2 bytes, though their stride is
    // 4.
    return (uint64_t(layout.width) * layout.bitsPerPixel + 7) / 8;
}

unsigned char ScaleChannel(const BmpChannel& channel, uint32_t pixel)
{
    // A channel without a mask has maximum 0, which the division below could not take.
    if (channel.maximum == 0)
        return 0;
    // Rounded to the nearest of 256 levels, so that a channel's full value is 255.
    uint64_t value = (pixel & channel.mask) >> channel.shift;
    // Adding half the divisor rounds: 16 of 31 gives (4080 + 15) / 31 = 132.
    return static_cast<unsigned char>((value * 255 + channel.maximum / 2) / channel.maximum);
}

void DecodeIndexedRow(const BmpLayout& layout, const unsigned char* source, unsigned char* target)
{
    unsigned bits = layout.bitsPerPixel;
    unsigned indexMask = (1u << bits) - 1;
    for (uint32_t x = 0; x < uint32_t(layout.width); ++x, target += 3)
    {
        // The leftmost pixel is in the most significant bits of its byte.
        uint64_t bit = uint64_t(x) * bits;
        // Index sizes divide 8, so no index straddles two bytes. At 2 bits, pixel 1 has shift 8 -
        // 2 - 2 = 4, and byte 0x1B gives index 1.
        unsigned shift = 8 - bits - unsigned(bit % 8);
        unsigned index = (source[bit / 8] >> shift) & indexMask;
        target[0] = layout.palette[index][0];
        target[1] = layout.palette[index][1];
        target[2] = layout.palette[index][2];
    }
}

void DecodeTrueColourRow(const BmpLayout& layout, const unsigned char* source,
                         unsigned char* target)
{
    for (uint32_t x = 0; x < uint32_t(layout.width); ++x, source += 3, target += 3)
    {
        target[0] = source[2];
        target[1] = source[1];
        target[2] = source[0];
    }
}

void DecodeMaskedRow(const BmpLayout& layout, const unsigned char* source, unsigned char* target)
{
    bool wide = layout.bitsPerPixel == 32;
    for (uint32_t x = 0; x < uint32_t(layout.width); ++x, target += 3)
    {
        uint32_t pixel = wide ? BmpU32(source + 4 * size_t(x)) : BmpU16(source + 2 * size_t(x));
        for (int c = 0; c < 3; ++c)
            target[c] = ScaleChannel(layout.channels[c], pixel);
    }
}

void DecodeRow(const BmpLayout& layout, const unsigned char* source, unsigned char* target)
{
    switch (layout.encoding)
    {
    case BmpEncodingIndexed:
        DecodeIndexedRow(layout, source, target);
        break;
    case BmpEncodingTrueColour:
        DecodeTrueColourRow(layout, source, target);
        break;
    case BmpEncodingMasked:
        DecodeMaskedRow(layout, source, target);
        break;
    // Run-length data has no fixed rows; DecodeBmpRle handles it.
    case BmpEncodingRle8:
    case BmpEncodingRle4:
        break;
    }
}

} // namespace

BmpFailure CheckBmpRows(const BmpLayout& layout, size_t size)
{
    // ReadBmpLayout guarantees at least one row, so rows - 1 cannot wrap. Two rows of one 24-bit
    // pixel need 4 + 3 = 7 bytes.
    uint64_t needed = RowStride(layout) * (layout.rows - 1) + RowBytes(layout);
    // The offset is compared first because the subtraction would wrap for one past the end.
    if (layout.pixelOffset > size || size - layout.pixelOffset < needed)
        return BmpFailureConversion;
    return BmpFailureNone;
}

void DecodeBmpRows(const BmpLayout& layout, const unsigned char* data, unsigned char* pixels)
{
    size_t stride = size_t(RowStride(layout));
    size_t targetStride = size_t(layout.width) * 3;
    for (uint32_t row = 0; row < layout.rows; ++row)
    {
        // A top-down file stores the top row first; the picture is delivered bottom row first.
        uint32_t targetRow = layout.topDown ? layout.rows - 1 - row : row;
        DecodeRow(layout, data + layout.pixelOffset + row * stride,
                  pixels + targetRow * targetStride);
    }
}
