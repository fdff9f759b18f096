/*
 * Runs the system's file dialogs through one shared routine. The open and save functions differ
 * only in the flags and the direction they put into a request; the shared routine seeds the dialog
 * with the caller's path and overwrites that path only after a choice.
 */
#include "app/FileDialogs.h"

#include <commdlg.h>

#include <vector>

std::string FileFilter(std::initializer_list<FileType> types)
{
    std::string filter;
    for (const FileType& type : types)
    {
        // Appending a C string leaves out its terminator, so each null is added by hand: "Text"
        // and "*.x" give "Text\0*.x\0" and then the final null.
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

// Holds the filter by reference, so a request must not outlive the call it is made for.
struct PathRequest
{
    const std::string& filter;
    const char* defaultExtension;
    const char* title;
    DWORD flags;
    bool save;
};

bool AskPath(HWND owner, const PathRequest& request, std::string& path)
{
    // Room for the longest path the dialogs give back.
    std::vector<char> buffer(32768, '\0');
    // copy adds no terminator; the zero-filled buffer and the one character held back supply it,
    // even for a path cut to 32767 characters.
    path.copy(buffer.data(), buffer.size() - 1);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = request.filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.lpstrDefExt = request.defaultExtension;
    dialog.lpstrTitle = request.title;
    dialog.Flags = request.flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const BOOL chosen = request.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (!chosen)
        return false;
    path = buffer.data();
    return true;
}

} // namespace

bool AskOpenPath(HWND owner, const std::string& filter, const char* defaultExtension,
                 std::string& path, const char* title)
{
    return AskPath(owner,
                   {filter, defaultExtension, title, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, false},
                   path);
}

bool AskSavePath(HWND owner, const std::string& filter, const char* defaultExtension,
                 std::string& path, const char* title)
{
    return AskPath(owner,
                   {filter, defaultExtension, title, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, true},
                   path);
}
