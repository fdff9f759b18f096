#pragma once

#include <windows.h>

namespace Windows
{

// Brings the visible top-level windows that the owner owns to the top of the z-order, keeping
// their order among themselves, without activating them. Windows keeps owned windows above
// their owner anyway; a window manager that stacks the window mapped last on top does not,
// and the palette is shown before its owner. The program calls this after showing its main
// window and after re-showing a tool window.
void RaiseOwnedWindows(HWND owner);

} // namespace Windows
