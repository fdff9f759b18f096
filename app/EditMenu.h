#pragma once

#include <windows.h>

class CGLView;

// The Edit menu: Undo and Redo named by the step they would take, Duplicate, Delete and
// Select All, each grayed while it can do nothing.

// Sets the items' texts and graying from the view as the menu opens.
void UpdateEditMenu(HMENU menu, const CGLView& view);
// Carries out an Edit command; false when `command` is none of them. Like the keys, the
// commands wait while a drag or a creation is under way.
bool RunEditCommand(CGLView& view, UINT command);
// The Edit command a key press asks for beyond the view's own keys (Ctrl+D, Ctrl+A), or 0.
UINT EditCommandOfKey(const MSG& msg);
