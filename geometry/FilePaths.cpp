/*
 * Works on paths purely as text, without asking the file system whether anything exists. Both
 * separators count as equal on input, and a drive prefix such as "C:" is recognised by its letter
 * and colon alone. ResolvePath joins a relative path to a folder, and PathBelowFolder goes the
 * other way, giving back the input whenever the path is not inside the folder.
 */
#include "geometry/FilePaths.h"

#include <cctype>

namespace
{

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool SameCharacter(char a, char b, bool ignoreCase)
{
    if (IsSeparator(a) && IsSeparator(b))
        return true;
    if (ignoreCase)
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    return a == b;
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const size_t last = path.find_last_of("/\\");
    if (last == std::string::npos)
        return HasDrive(path) ? path.substr(0, 2) : std::string();
    if (last == 0)
        return path.substr(0, 1); // the root itself
    return path.substr(0, last);
}

std::string FileNameOf(const std::string& path)
{
    const size_t last = path.find_last_of("/\\");
    if (last != std::string::npos)
        return path.substr(last + 1);
    return HasDrive(path) ? path.substr(2) : path;
}

bool IsAbsolutePath(const std::string& path)
{
    return (!path.empty() && IsSeparator(path[0])) || HasDrive(path);
}

std::string ResolvePath(const std::string& folder, const std::string& path)
{
    if (folder.empty() || IsAbsolutePath(path))
        return path;
    // One backslash anywhere in the folder selects a backslash for the join, so "C:\models" and
    // "a.obj" give "C:\models\a.obj".
    const char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
    if (IsSeparator(folder.back()))
        return folder + path;
    return folder + separator + path;
}

std::string PathBelowFolder(const std::string& folder, const std::string& path)
{
    if (folder.empty())
        return path;
    const bool ignoreCase = HasDrive(folder);
    size_t length = folder.size();
    while (length > 1 && IsSeparator(folder[length - 1]))
        --length; // "C:\models\" is the folder "C:\models"
    // The separator must stand right after the folder's name. For "C:\models" (length 9),
    // "C:\models\a.obj" passes, while "C:\models2\a.obj" has '2' at index 9 and comes back
    // unchanged.
    if (path.size() <= length + 1 || !IsSeparator(path[length]))
        return path;
    for (size_t i = 0; i < length; ++i)
        if (!SameCharacter(folder[i], path[i], ignoreCase))
            return path;
    std::string relative = path.substr(length + 1);
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return relative;
}
