#include "app/ScenePaths.h"

#include <windows.h>

#include <vector>

namespace
{

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string FullPath(const std::string& path)
{
    std::vector<char> buffer(32768);
    const DWORD length =
        GetFullPathNameA(path.c_str(), DWORD(buffer.size()), buffer.data(), nullptr);
    return length != 0 && length < buffer.size() ? std::string(buffer.data(), length) : path;
}

// Whether two equally long paths name the same folder, as the system compares names.
bool SameFolderText(const std::string& a, const std::string& b)
{
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                          int(b.size())) == CSTR_EQUAL;
}

std::string Convert(const std::string& text, UINT from, UINT to)
{
    if (text.empty())
        return text;
    const int wide = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring utf16(size_t(wide), L'\0');
    MultiByteToWideChar(from, 0, text.data(), int(text.size()), &utf16[0], wide);
    const int narrow = WideCharToMultiByte(to, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string converted(size_t(narrow), '\0');
    WideCharToMultiByte(to, 0, utf16.data(), wide, &converted[0], narrow, nullptr, nullptr);
    return converted;
}

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$ and CONOUT$ name devices in any
// folder and with any extension ("nul.bmp").
bool IsDeviceName(std::string name)
{
    name = name.substr(0, name.find('.'));
    while (!name.empty() && (name.back() == ' ' || name.back() == ':'))
        name.pop_back();
    for (char& c : name)
        c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (name == device)
            return true;
    return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
           name[3] >= '1' && name[3] <= '9';
}

} // namespace

const char kShareOrDeviceReason[] = "Not opened: it names a network share or a device.";

bool NamesShareOrDevice(const std::string& path)
{
    // Two separators at the start make a share ("\\host", "//host") or a device namespace
    // ("\\.\", "\\?\"); "\??\" is the system's own prefix for either.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return true;
    if (path.size() >= 4 && IsSeparator(path[0]) && path[1] == '?' && path[2] == '?' &&
        IsSeparator(path[3]))
        return true;
    const size_t slash = path.find_last_of("\\/:");
    return IsDeviceName(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string StoredTexturePath(const std::string& sceneFile, const std::string& texture)
{
    const std::string full = FullPath(texture);
    const std::string relative =
        StoredRelativeTo(FolderOf(FullPath(sceneFile)), full, SameFolderText);
    if (!relative.empty())
        return relative;
    return IsAbsolutePath(texture) ? texture : full; // kept as the program names it
}

std::string ResolvedTexturePath(const std::string& sceneFile, const std::string& stored)
{
    if (stored.empty() || IsAbsolutePath(stored))
        return stored;
    return WithBackslashes(ResolvedRelativeTo(FullPath(sceneFile), stored));
}

std::string AnsiToUtf8(const std::string& text)
{
    return Convert(text, CP_ACP, CP_UTF8);
}

std::string Utf8ToAnsi(const std::string& text)
{
    return Convert(text, CP_UTF8, CP_ACP);
}
