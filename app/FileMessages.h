#pragma once

#include <windows.h>

#include <string>

// The message boxes of the File menu's commands.

// The system's text for an error code (GetLastError), without its line break.
std::string SystemErrorText(DWORD code);

// One error box, owned by `owner`: the file's path, then what went wrong with it.
void ShowFileError(HWND owner, const char* caption, const std::string& path,
                   const std::string& reason);

// "Save changes to NAME?" with Yes, No and Cancel; IDYES, IDNO or IDCANCEL.
int AskSaveChanges(HWND owner, const std::string& name);

// How the boxes above are shown: MessageBoxA unless replaced (null puts it back). Returns the
// one replaced.
using FileMessageBoxFunction = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
FileMessageBoxFunction SetFileMessageBox(FileMessageBoxFunction function);
