#pragma once

#include <windows.h>

#include "render/PixelFormat.h"

// The descriptor that asks for `request`: drawn to a window with OpenGL, in the main plane;
// every field the request does not name (alpha, accumulation, stencil) is zero.
PIXELFORMATDESCRIPTOR PixelFormatDescriptor(const PixelFormatRequest& request);

// Chooses the pixel format closest to the view's request for the window's device context and
// sets it. The results are not examined: a window without a usable format just shows nothing.
void SetupPixelFormat(HDC dc);
