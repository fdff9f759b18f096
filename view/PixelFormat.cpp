/*
 * Builds a Win32 pixel format descriptor from a request and applies the closest match to a device
 * context.
 */
#include "view/PixelFormat.h"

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

void SetupPixelFormat(HDC dc)
{
    const PIXELFORMATDESCRIPTOR descriptor = PixelFormatDescriptor(kViewPixelFormat);
    const int format = ChoosePixelFormat(dc, &descriptor);
    // Windows allows a window's pixel format to be set only once, and an OpenGL context can be
    // created only after it.
    SetPixelFormat(dc, format, &descriptor);
}
