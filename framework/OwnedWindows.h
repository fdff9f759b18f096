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

// Hides and shows again, without activating them, the visible top-level windows that the owner
// owns, which also raises them. A window manager that saw the palette mapped while its owner
// was not yet on the screen does not keep it above the owner: a click into the main window
// then buries the palette. Mapped again once the owner is shown, it belongs to the owner. The
// program calls this once, after showing its main window.
void ReshowOwnedWindows(HWND owner);

} // namespace Windows
