// libFuzzer entry: any bytes go to the decoder, which must neither touch memory outside its
// buffers nor deliver an image that breaks the record's promises.
#include "app/bmp/BmpDecoder.h"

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
    // Touch every byte: the sanitizer reports a buffer shorter than the record says.
    size_t bytes = size_t(image->width) * BmpImageRows(*image) * 3;
    volatile unsigned sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum = sum + image->pixels[i];
    FreeBmpImage(image);
    return 0;
}
