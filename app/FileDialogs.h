#pragma once

#include <windows.h>

#include <string>

// The common Open and Save As boxes for the program's file commands, owned by `owner`.
// `filter` is in the dialogs' own form ("Name (*.ext)\0*.ext\0...\0"); a typed name without an
// extension gets `extension`. Both return false, with *path untouched, when the user cancels.

bool AskPathToOpen(HWND owner, const char* title, const char* filter, const char* extension,
                   std::string* path);

// Asks before an existing file is replaced.
bool AskPathToSave(HWND owner, const char* title, const char* filter, const char* extension,
                   std::string* path);
