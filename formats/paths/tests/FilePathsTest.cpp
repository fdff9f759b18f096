// Paths as text: the folder and name of a path, and paths kept relative to the file that names
// them, with either separator.

#include <gtest/gtest.h>

#include <cctype>

#include "formats/paths/FilePaths.h"

namespace
{

// One path with what FolderOf, FileNameOf and IsAbsolutePath must give for it. Folder and name
// must also join to the path again, so no separator may be dropped or changed in a row.
struct PathCase
{
    const char* path;
    const char* folder;
    const char* name;
    // True for a leading separator and for a drive letter, even when no separator follows the
    // colon.
    bool absolute;
};

// The last separator of either kind splits the path, and the folder keeps it:
// "C:\models/parts\ship.obj" splits after "parts\". A colon does not split, so "C:ship.obj" is
// absolute yet has an empty folder. A path that ends in a separator has an empty name.
const PathCase kPaths[] = {
    {"C:\\models\\ship.obj", "C:\\models\\", "ship.obj", true},
    {"C:/models/ship.obj", "C:/models/", "ship.obj", true},
    {"C:\\models/parts\\ship.obj", "C:\\models/parts\\", "ship.obj", true},
    {"C:\\ship.obj", "C:\\", "ship.obj", true},
    {"\\ship.obj", "\\", "ship.obj", true},
    {"/home/user/ship.obj", "/home/user/", "ship.obj", true},
    {"textures\\wood.bmp", "textures\\", "wood.bmp", false},
    {"ship.obj", "", "ship.obj", false},
    {"C:ship.obj", "", "C:ship.obj", true},
    {"C:\\models\\", "C:\\models\\", "", true},
    {"", "", "", false},
};

TEST(FilePaths, FolderNameAndAbsoluteness)
{
    for (const PathCase& c : kPaths)
    {
        // EXPECT_EQ does not stop the loop, so the trace tells which row a failure belongs to.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(FileNameOf(c.path), c.name);
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute);
        // The folder and the name together are the path again.
        EXPECT_EQ(FolderOf(c.path) + FileNameOf(c.path), c.path);
    }
}

TEST(FilePaths, ResolvedRelativeToTheFile)
{
    struct Case
    {
        const char* file;
        const char* stored;
        const char* resolved;
    };
    // A relative path is put after the file's folder with its own separators unchanged, and an
    // absolute one, a network share included, replaces it. An empty path stays empty and does not
    // become the folder.
    const Case cases[] = {
        {"C:\\scenes\\a.modeller", "wood.bmp", "C:\\scenes\\wood.bmp"},
        {"C:\\scenes\\a.modeller", "textures/wood.bmp", "C:\\scenes\\textures/wood.bmp"},
        {"C:\\scenes\\a.modeller", "C:\\other\\wood.bmp", "C:\\other\\wood.bmp"},
        {"C:\\scenes\\a.modeller", "\\\\host\\share\\wood.bmp", "\\\\host\\share\\wood.bmp"},
        {"C:\\scenes\\a.modeller", "", ""},
        {"/tmp/obj/ship.obj", "ship.mtl", "/tmp/obj/ship.mtl"},
        {"ship.obj", "ship.mtl", "ship.mtl"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " + " + c.stored);
        EXPECT_EQ(ResolvedRelativeTo(c.file, c.stored), c.resolved);
    }
}

bool SameExactly(const std::string& a, const std::string& b)
{
    return a == b;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // The casts matter: std::tolower is undefined for a negative char, which letters beyond ASCII
    // can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

TEST(FilePaths, StoredRelativeToTheFilesFolder)
{
    struct Case
    {
        const char* folder;
        const char* target;
        bool ignoreCase;
        const char* stored; // empty: the target lies elsewhere
    };
    // What follows the folder is stored with forward slashes. "C:\scenery\" shares only its first
    // letters with "C:\scenes\" and counts as elsewhere, as do the folder itself, its parent and
    // any target when the folder is empty.
    const Case cases[] = {
        {"C:\\scenes\\", "C:\\scenes\\wood.bmp", false, "wood.bmp"},
        {"C:\\scenes\\", "C:\\scenes\\textures\\wood.bmp", false, "textures/wood.bmp"},
        {"C:\\scenes\\", "c:\\SCENES\\wood.bmp", true, "wood.bmp"},
        {"C:\\scenes\\", "c:\\SCENES\\wood.bmp", false, ""},
        {"C:\\scenes\\", "C:\\scenery\\wood.bmp", false, ""},
        {"C:\\scenes\\", "C:\\other\\wood.bmp", false, ""},
        {"C:\\scenes\\", "C:\\scenes\\", false, ""},
        {"C:\\scenes\\", "C:\\", false, ""},
        {"", "wood.bmp", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.folder) + " / " + c.target);
        // The caller's comparison decides whether case matters: the same "c:\SCENES\wood.bmp"
        // gives "wood.bmp" with one and nothing with the other.
        EXPECT_EQ(
            StoredRelativeTo(c.folder, c.target, c.ignoreCase ? SameIgnoringCase : SameExactly),
            c.stored);
    }
}

TEST(FilePaths, BackslashesForTheSystem)
{
    // Backslashes already there stay single.
    EXPECT_EQ(WithBackslashes("C:/scenes/textures\\wood.bmp"), "C:\\scenes\\textures\\wood.bmp");
    EXPECT_EQ(WithBackslashes(""), "");
}

} // namespace
