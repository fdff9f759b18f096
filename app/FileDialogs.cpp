#include "app/FileDialogs.h"

#include <commdlg.h>

namespace
{

// Long enough for any path the ANSI functions take.
constexpr DWORD kPathBufferSize = 32768;

OPENFILENAMEA Request(HWND owner, const char* title, const char* filter, const char* extension,
                      char* buffer)
{
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.lpstrFile = buffer;
    request.nMaxFile = kPathBufferSize;
    request.lpstrTitle = title;
    request.lpstrDefExt = extension;
    return request;
}

} // namespace

bool AskPathToOpen(HWND owner, const char* title, const char* filter, const char* extension,
                   std::string* path)
{
    std::string buffer(kPathBufferSize, '\0');
    OPENFILENAMEA request = Request(owner, title, filter, extension, buffer.data());
    request.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&request))
        return false;
    *path = buffer.c_str();
    return true;
}

bool AskPathToSave(HWND owner, const char* title, const char* filter, const char* extension,
                   std::string* path)
{
    std::string buffer(kPathBufferSize, '\0');
    OPENFILENAMEA request = Request(owner, title, filter, extension, buffer.data());
    request.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameA(&request))
        return false;
    *path = buffer.c_str();
    return true;
}
