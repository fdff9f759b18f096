#include "formats/bmp/BmpLayout.h"

#include "formats/bmp/BmpBytes.h"
#include "formats/bmp/BmpLimits.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr size_t FileHeaderSize = 14;
constexpr size_t PixelOffsetAt = 10;

constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
// From this size on the header holds the red, green and blue masks itself.
constexpr uint32_t MasksInHeaderSize = 52;

enum Compression : uint32_t
{
    CompressionRgb = 0,
    CompressionRle8 = 1,
    CompressionRle4 = 2,
    CompressionBitfields = 3,
    CompressionAlphaBitfields = 6,
};

// The bitmap header's fields, whichever form it has.
struct HeaderFields
{
    uint32_t headerSize;
    int64_t width;
    int64_t height;
    unsigned bitsPerPixel;
    uint32_t compression;
    uint32_t coloursUsed;
};

bool IsKnownHeaderSize(uint32_t size)
{
    // Core; OS/2 2.x short and full; info; info with RGB masks and with RGBA masks; V4; V5.
    switch (size)
    {
    case 12:
    case 16:
    case 64:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        return true;
    default:
        return false;
    }
}

// OS/2 2.x headers share the info header's layout but give compression codes 3 and 4 other
// meanings (Huffman, RLE24), which this reader does not decode.
bool IsOs2HeaderSize(uint32_t size)
{
    return size == 16 || size == 64;
}

BmpFailure ReadHeaderFields(const unsigned char* data, size_t size, HeaderFields* fields)
{
    if (size < FileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M')
        return BmpFailureFormat;
    const unsigned char* header = data + FileHeaderSize;
    fields->headerSize = BmpU32(header);
    if (!IsKnownHeaderSize(fields->headerSize) || size - FileHeaderSize < fields->headerSize)
        return BmpFailureFormat;
    if (fields->headerSize == CoreHeaderSize)
    {
        // Unsigned 16-bit sizes: a core file is always bottom-up.
        fields->width = BmpU16(header + 4);
        fields->height = BmpU16(header + 6);
        fields->bitsPerPixel = BmpU16(header + 10);
        fields->compression = CompressionRgb;
        fields->coloursUsed = 0;
        return BmpFailureNone;
    }
    fields->width = BmpS32(header + 4);
    fields->height = BmpS32(header + 8);
    fields->bitsPerPixel = BmpU16(header + 14);
    // The short OS/2 2.x header ends before these; absent fields are zero.
    fields->compression = fields->headerSize >= 20 ? BmpU32(header + 16) : CompressionRgb;
    fields->coloursUsed = fields->headerSize >= 36 ? BmpU32(header + 32) : 0;
    return BmpFailureNone;
}

BmpFailure ChooseEncoding(const HeaderFields& fields, BmpEncoding* encoding)
{
    unsigned bits = fields.bitsPerPixel;
    switch (fields.compression)
    {
    case CompressionRgb:
        if (bits == 1 || bits == 2 || bits == 4 || bits == 8)
            *encoding = BmpEncodingIndexed;
        else if (bits == 24)
            *encoding = BmpEncodingTrueColour;
        else if ((bits == 16 || bits == 32) && fields.headerSize != CoreHeaderSize)
            *encoding = BmpEncodingMasked;
        else
            return BmpFailureFormat;
        return BmpFailureNone;
    case CompressionRle8:
        *encoding = BmpEncodingRle8;
        return bits == 8 ? BmpFailureNone : BmpFailureFormat;
    case CompressionRle4:
        *encoding = BmpEncodingRle4;
        return bits == 4 ? BmpFailureNone : BmpFailureFormat;
    case CompressionBitfields:
    case CompressionAlphaBitfields:
        *encoding = BmpEncodingMasked;
        if (IsOs2HeaderSize(fields.headerSize))
            return BmpFailureFormat;
        return bits == 16 || bits == 32 ? BmpFailureNone : BmpFailureFormat;
    default:
        return BmpFailureFormat;
    }
}

BmpFailure CheckDimensions(const HeaderFields& fields, BmpLayout* layout)
{
    if (fields.width <= 0 || fields.height == 0)
        return BmpFailureFormat;
    int64_t rows = fields.height < 0 ? -fields.height : fields.height;
    if (fields.width > BmpMaxSide || rows > BmpMaxSide ||
        static_cast<uint64_t>(fields.width) * static_cast<uint64_t>(rows) > BmpMaxPixels)
        return BmpFailureMemory;
    layout->width = static_cast<int32_t>(fields.width);
    layout->height = static_cast<int32_t>(fields.height);
    layout->rows = static_cast<uint32_t>(rows);
    layout->topDown = fields.height < 0;
    // Compressed files are bottom-up by definition: a negative height there is corrupt.
    bool compressed = layout->encoding == BmpEncodingRle8 || layout->encoding == BmpEncodingRle4;
    return layout->topDown && compressed ? BmpFailureFormat : BmpFailureNone;
}

BmpFailure MakeChannel(uint32_t mask, unsigned bitsPerPixel, BmpChannel* channel)
{
    channel->mask = mask;
    channel->shift = 0;
    channel->maximum = 0;
    if (mask == 0)
        return BmpFailureNone;
    if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0)
        return BmpFailureFormat;
    while (((mask >> channel->shift) & 1u) == 0)
        ++channel->shift;
    uint32_t value = mask >> channel->shift;
    // Only a contiguous run of ones has a meaning as a channel (value + 1 wraps for 32 ones).
    if ((value & (value + 1)) != 0)
        return BmpFailureFormat;
    channel->maximum = value;
    return BmpFailureNone;
}

// Reads the masks (defaults for uncompressed 16 and 32 bits) and says where the palette starts.
BmpFailure ReadMasks(const unsigned char* data, size_t size, const HeaderFields& fields,
                     BmpLayout* layout, size_t* paletteStart)
{
    *paletteStart = FileHeaderSize + fields.headerSize;
    if (layout->encoding != BmpEncodingMasked)
        return BmpFailureNone;
    uint32_t masks[3];
    if (fields.compression == CompressionRgb)
    {
        bool wide = fields.bitsPerPixel == 32;
        masks[0] = wide ? 0x00FF0000u : 0x7C00u;
        masks[1] = wide ? 0x0000FF00u : 0x03E0u;
        masks[2] = wide ? 0x000000FFu : 0x001Fu;
    }
    else
    {
        if (fields.headerSize < MasksInHeaderSize)
        {
            // After an info header: red, green, blue, and alpha for the alpha variant.
            *paletteStart += fields.compression == CompressionAlphaBitfields ? 16 : 12;
            if (size < *paletteStart)
                return BmpFailureFormat;
        }
        const unsigned char* at = data + FileHeaderSize + InfoHeaderSize;
        for (int c = 0; c < 3; ++c)
            masks[c] = BmpU32(at + 4 * c);
    }
    if (masks[0] == 0 && masks[1] == 0 && masks[2] == 0)
        return BmpFailureFormat;
    for (int c = 0; c < 3; ++c)
        if (MakeChannel(masks[c], fields.bitsPerPixel, &layout->channels[c]) != BmpFailureNone)
            return BmpFailureFormat;
    return BmpFailureNone;
}

BmpFailure ReadPalette(const unsigned char* data, size_t size, const HeaderFields& fields,
                       size_t paletteStart, BmpLayout* layout)
{
    std::memset(layout->palette, 0, sizeof layout->palette);
    if (layout->encoding == BmpEncodingTrueColour || layout->encoding == BmpEncodingMasked)
        return BmpFailureNone;
    size_t entrySize = fields.headerSize == CoreHeaderSize ? 3 : 4;
    size_t capacity = size_t(1) << fields.bitsPerPixel;
    size_t count =
        fields.coloursUsed != 0 ? std::min<size_t>(fields.coloursUsed, capacity) : capacity;
    // A palette ends where the pixels begin, and within the file: shorter palettes are common.
    size_t paletteEnd = std::min(layout->pixelOffset, size);
    count = std::min(count, (paletteEnd - paletteStart) / entrySize);
    if (count == 0)
        return BmpFailureFormat;
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned char* entry = data + paletteStart + i * entrySize;
        layout->palette[i][0] = entry[2];
        layout->palette[i][1] = entry[1];
        layout->palette[i][2] = entry[0];
    }
    return BmpFailureNone;
}

} // namespace

BmpFailure ReadBmpLayout(const unsigned char* data, size_t size, BmpLayout* layout)
{
    std::memset(layout, 0, sizeof *layout);
    HeaderFields fields;
    BmpFailure failure = data != nullptr ? ReadHeaderFields(data, size, &fields) : BmpFailureFormat;
    if (failure == BmpFailureNone)
        failure = ChooseEncoding(fields, &layout->encoding);
    if (failure == BmpFailureNone)
        failure = CheckDimensions(fields, layout);
    if (failure != BmpFailureNone)
        return failure;
    layout->bitsPerPixel = fields.bitsPerPixel;
    size_t paletteStart = 0;
    failure = ReadMasks(data, size, fields, layout, &paletteStart);
    if (failure != BmpFailureNone)
        return failure;
    layout->pixelOffset = BmpU32(data + PixelOffsetAt);
    // Pixels that begin inside the headers mean the offset is corrupt.
    if (layout->pixelOffset < paletteStart)
        return BmpFailureFormat;
    return ReadPalette(data, size, fields, paletteStart, layout);
}
