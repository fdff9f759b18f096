#pragma once

#include <windows.h>

namespace Windows
{

// Which messages may change what the 3D view shows, so that the view draws a frame only after
// one of them rather than all the time.

// Mouse and keyboard input, the client area's and the non-client area's: hover, drags, the
// wheel, keys and their repeats, clicks on menus and tool windows.
bool IsInputMessage(UINT message);

// What a window of the main frame's family is told that may change the picture: input, a
// command from a menu, a key or a tool window, a control's notification or scroll, a new
// size, place, visibility or activation, a paint (something was over the window), a menu or
// a move closing, and new display settings.
bool AsksForFrame(UINT message);

// What the message loop takes from the queue for any window of the program: input, except a
// bare pointer passing over a window outside the main frame (a tool window's hover changes
// nothing in the view; its clicks, keys and drags may), and posted commands.
bool LoopMessageAsksForFrame(const MSG& msg, HWND mainWindow);

} // namespace Windows
