#include "app/FileDialogs.h"

#include <commdlg.h>

#include <vector>

std::string FileFilter(std::initializer_list<FileType> types)
{
    std::string filter;
    for (const FileType& type : types)
    {
        filter += type.description;
        filter += '\0';
        filter += type.patterns;
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

namespace
{

bool AskPath(HWND owner, const std::string& filter, const char* defaultExtension, DWORD flags,
             bool save, std::string& path)
{
    // Room for the longest path the dialogs give back.
    std::vector<char> buffer(32768, '\0');
    path.copy(buffer.data(), buffer.size() - 1);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.lpstrDefExt = defaultExtension;
    dialog.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (!chosen)
        return false;
    path = buffer.data();
    return true;
}

} // namespace

bool AskOpenPath(HWND owner, const std::string& filter, const char* defaultExtension,
                 std::string& path)
{
    return AskPath(owner, filter, defaultExtension, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, false,
                   path);
}

bool AskSavePath(HWND owner, const std::string& filter, const char* defaultExtension,
                 std::string& path)
{
    return AskPath(owner, filter, defaultExtension, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, true,
                   path);
}
