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

// Tells the window system once more who owns the visible top-level windows of the owner, and
// raises them, without activating them. A window manager that saw the palette mapped while its
// owner was not yet on the screen does not tie it to the owner: a click into the main window
// then buries the palette. Disabling and enabling a window again makes its window hints, its
// owner among them, be written anew, which such a window manager reads. The program calls this
// once, after showing its main window.
void AnnounceOwnedWindows(HWND owner);

} // namespace Windows
