/*
 * Splits, joins and compares paths by their characters alone; FolderOf keeps the last separator,
 * and joining a stored path to a folder or cutting the folder off a target relies on that.
 */
#include "formats/paths/FilePaths.h"

namespace
{

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAbsolutePath(const std::string& path)
{
    // A drive without a separator behind it counts as well, as in "C:ship.obj".
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && IsSeparator(path[0]));
}

std::string ResolvedRelativeTo(const std::string& file, const std::string& stored)
{
    if (stored.empty() || IsAbsolutePath(stored))
        return stored;
    return FolderOf(file) + stored;
}

std::string StoredRelativeTo(const std::string& folder, const std::string& target,
                             bool (*sameText)(const std::string& a, const std::string& b))
{
    // The length is checked first, so sameText gets two equally long texts. A target equal to the
    // folder gives an empty result too, as nothing of it lies below.
    if (folder.empty() || target.size() <= folder.size() ||
        !sameText(target.substr(0, folder.size()), folder))
        return std::string();
    std::string relative = target.substr(folder.size());
    for (char& c : relative)
        c = c == '\\' ? '/' : c;
    return relative;
}

std::string WithBackslashes(std::string path)
{
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}
