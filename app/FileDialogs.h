#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

// The common Open and Save As dialogs, owned by a window, for the File menu's commands.

// One line of a dialog's file type list: its text and its patterns ("*.modeller").
struct FileType
{
    const char* description;
    const char* patterns;
};

// The filter string the dialogs take: pairs of texts, each ended by a null, the whole ended by
// another.
std::string FileFilter(std::initializer_list<FileType> types);

// Asks for an existing file. `path` holds the name to start from and receives the choice;
// false when the user cancels (or the dialog fails), with `path` unchanged. A typed name
// without an extension gets `defaultExtension` (without the dot). `title` is the dialog's
// caption, the system's own when null.
bool AskOpenPath(HWND owner, const std::string& filter, const char* defaultExtension,
                 std::string& path, const char* title = nullptr);
// Asks for a file to write, and whether to replace one that exists.
bool AskSavePath(HWND owner, const std::string& filter, const char* defaultExtension,
                 std::string& path, const char* title = nullptr);
