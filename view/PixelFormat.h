#pragma once

#include <windows.h>

#include "render/PixelFormat.h"

// The descriptor that asks for `request`: drawn to a window with OpenGL, in the main plane;
// every field the request does not name (alpha, accumulation, stencil) is zero.
PIXELFORMATDESCRIPTOR PixelFormatDescriptor(const PixelFormatRequest& request);

// The pixel format the view takes for the window's device context: the one closest to
// kViewPixelFormat, or, where that one has fewer depth bits than kViewFallbackPixelFormat asks
// (or there is none), the one closest to kViewFallbackPixelFormat. `asked` receives the
// descriptor of the request it answers. 0 when the device context offers no format at all.
int ChooseViewPixelFormat(HDC dc, PIXELFORMATDESCRIPTOR* asked);

// Chooses the view's pixel format for the window's device context and sets it. The result is
// not examined: a window without a usable format just shows nothing.
void SetupPixelFormat(HDC dc);
