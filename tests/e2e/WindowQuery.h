#pragma once

#include <windows.h>

#include <cstdio>

// What the end-to-end driver asks about the program's windows: the top-level windows of one
// desktop with their screen rectangles, the controls of one of them, and whether it answers.
// Rectangles are in the screen coordinates of that desktop, which for a virtual desktop start
// at the top-left corner of its X window.
namespace WindowQuery
{

// Opens the desktop by name; null when there is none (no program has started on it yet).
HDESK OpenNamedDesktop(const char* name);

// One line per top-level window of the desktop, from the top of the z-order down.
void PrintWindows(FILE* out, HDESK desktop);

// The first visible top-level window of the desktop with exactly this caption, or null.
HWND FindWindowByCaption(HDESK desktop, const char* caption);

// One line per child window (control) of the window.
void PrintControls(FILE* out, HWND window);

// Whether the window's thread handles a message within the time.
bool Answers(HWND window, UINT timeoutMs);

} // namespace WindowQuery
