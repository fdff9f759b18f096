// libFuzzer entry: any bytes go to the decoder, which must neither touch memory outside its
// buffers nor deliver an image that breaks the record's promises.
#include "formats/bmp/BmpDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BmpImage* image = reinterpret_cast<BmpImage*>(1);
    BmpFailure failure = DecodeBmp(data, size, &image);
    if (failure != BmpFailureNone)
    {
        if (image != nullptr)
            std::abort();
        return 0;
    }
    if (image == nullptr || image->pixels == nullptr || image->width <= 0 || image->height == 0)
        std::abort();
    uint64_t rows = BmpImageRows(*image);
    if (uint32_t(image->width) > BmpMaxSide || rows > BmpMaxSide ||
        uint64_t(image->width) * rows > BmpMaxPixels)
        std::abort();
    // The first and the last byte: the sanitizer reports a buffer shorter than the record says.
    // (Every byte would take seconds for the largest pictures, and finds nothing more.)
    size_t bytes = size_t(image->width) * rows * 3;
    volatile unsigned char ends = image->pixels[0] ^ image->pixels[bytes - 1];
    (void)ends;
    FreeBmpImage(image);
    return 0;
}
