#include "app/FileDialogs.h"

#include <commdlg.h>

namespace
{

// Long enough for any path the ANSI functions take.
constexpr DWORD kPathBufferSize = 32768;

// The common dialog, opening or saving, with its flags.
bool AskPath(HWND owner, const char* title, const char* filter, const char* extension, bool save,
             std::string* path)
{
    std::string buffer(kPathBufferSize, '\0');
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.lpstrFile = buffer.data();
    request.nMaxFile = kPathBufferSize;
    request.lpstrTitle = title;
    request.lpstrDefExt = extension;
    request.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                    (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request)))
        return false;
    *path = buffer.c_str();
    return true;
}

} // namespace

bool AskPathToOpen(HWND owner, const char* title, const char* filter, const char* extension,
                   std::string* path)
{
    return AskPath(owner, title, filter, extension, false, path);
}

bool AskPathToSave(HWND owner, const char* title, const char* filter, const char* extension,
                   std::string* path)
{
    return AskPath(owner, title, filter, extension, true, path);
}
