#include "view/PixelFormat.h"

namespace
{

// The depth bits of one of the device context's formats; 0 when it has no such format.
int DepthBitsOf(HDC dc, int format)
{
    PIXELFORMATDESCRIPTOR offered = {};
    if (format == 0 || DescribePixelFormat(dc, format, sizeof offered, &offered) == 0)
        return 0;
    return offered.cDepthBits;
}

} // namespace

PIXELFORMATDESCRIPTOR PixelFormatDescriptor(const PixelFormatRequest& request)
{
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (request.doubleBuffered)
        descriptor.dwFlags |= PFD_DOUBLEBUFFER;
    descriptor.iPixelType = request.rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    descriptor.cColorBits = request.colourBits;
    descriptor.cDepthBits = request.depthBits;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    return descriptor;
}

int ChooseViewPixelFormat(HDC dc, PIXELFORMATDESCRIPTOR* asked)
{
    // The platform answers with the format closest to the request, which may have less depth
    // than asked: 16 bits will do, fewer are asked for again as 16.
    *asked = PixelFormatDescriptor(kViewPixelFormat);
    const int format = ChoosePixelFormat(dc, asked);
    if (DepthBitsOf(dc, format) >= kViewFallbackPixelFormat.depthBits)
        return format;
    *asked = PixelFormatDescriptor(kViewFallbackPixelFormat);
    return ChoosePixelFormat(dc, asked);
}

void SetupPixelFormat(HDC dc)
{
    PIXELFORMATDESCRIPTOR asked = {};
    const int format = ChooseViewPixelFormat(dc, &asked);
    SetPixelFormat(dc, format, &asked);
}
