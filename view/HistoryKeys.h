#pragma once

#include <windows.h>

// The keys of the undo history: Ctrl+Z undoes the last edit, Ctrl+Y and Ctrl+Shift+Z redo.
// With Alt as well (AltGr on many keyboards) they are other keys.
enum HistoryKey
{
    HistoryKeyNone,
    HistoryKeyUndo,
    HistoryKeyRedo,
};

// What a key message asks of the history, by the keyboard state while it is handled.
HistoryKey HistoryKeyOf(const MSG& msg);
