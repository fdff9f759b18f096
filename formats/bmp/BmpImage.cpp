#include "formats/bmp/BmpImage.h"

#include <cstdlib>

uint32_t BmpImageRows(const BmpImage& image)
{
    // Through int64_t: the magnitude of INT32_MIN does not fit an int32_t.
    int64_t rows = image.height;
    return static_cast<uint32_t>(rows < 0 ? -rows : rows);
}

void FreeBmpImage(BmpImage* image)
{
    if (image == nullptr)
        return;
    std::free(image->pixels);
    std::free(image);
}
