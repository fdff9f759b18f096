#include "formats/bmp/BmpDecoder.h"

#include "formats/bmp/BmpLayout.h"
#include "formats/bmp/BmpRle.h"
#include "formats/bmp/BmpRows.h"

#include <cstdlib>

BmpFailure DecodeBmp(const unsigned char* data, size_t size, BmpImage** image)
{
    *image = nullptr;
    BmpLayout layout;
    BmpFailure failure = ReadBmpLayout(data, size, &layout);
    if (failure != BmpFailureNone)
        return failure;
    bool compressed = layout.encoding == BmpEncodingRle8 || layout.encoding == BmpEncodingRle4;
    // Uncompressed data is checked before the picture is allocated, so that a short file
    // claiming a large picture costs nothing.
    if (!compressed)
    {
        failure = CheckBmpRows(layout, size);
        if (failure != BmpFailureNone)
            return failure;
    }

    // Within BmpMaxPixels, so the product cannot overflow.
    size_t bytes = size_t(layout.width) * layout.rows * 3;
    auto* record = static_cast<BmpImage*>(std::malloc(sizeof(BmpImage)));
    // An RLE stream may skip pixels, which are then black: start from zeros.
    auto* pixels =
        static_cast<unsigned char*>(compressed ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (record == nullptr || pixels == nullptr)
    {
        std::free(pixels);
        std::free(record);
        return BmpFailureMemory;
    }

    if (compressed)
        failure = DecodeBmpRle(layout, data, size, pixels);
    else
        DecodeBmpRows(layout, data, pixels);
    if (failure != BmpFailureNone)
    {
        std::free(pixels);
        std::free(record);
        return failure;
    }
    record->width = layout.width;
    record->height = layout.height;
    record->pixels = pixels;
    *image = record;
    return BmpFailureNone;
}
