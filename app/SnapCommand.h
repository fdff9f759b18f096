#pragma once

#include <windows.h>

class CGLView;

// The View menu's "Snap to Grid" (an addition to the menu) and its key, Ctrl+G.

// Whether the message is the key of "Snap to Grid": Ctrl+G, with neither Shift nor Alt.
bool IsSnapKey(const MSG& msg);
// Turns the view's snapping on or off and marks the menu item to match.
void ToggleSnapToGrid(CGLView& view, HWND frame);
