// Paths as text, with either separator.

#include <gtest/gtest.h>

#include "geometry/FilePaths.h"

TEST(FilePaths, PathBelowFolderIsMadeRelativeAndOthersStayAsTheyAre)
{
    struct Case
    {
        const char* folder;
        const char* path;
        const char* expected;
    };
    // A drive path is matched without regard to case or separator, and its remainder comes back
    // with '/': "C:\\Models" takes "Maps/Wood.bmp" out of "c:\\models\\Maps\\Wood.bmp". A path
    // from '/' keeps its case, so "Models" does not match "models". The match must end at a
    // separator, or "models2" would count as below "models".
    const Case cases[] = {
        {"/home/u/models", "/home/u/models/wood.bmp", "wood.bmp"},
        {"/home/u/models/", "/home/u/models/maps/wood.bmp", "maps/wood.bmp"},
        {"C:\\Models", "c:\\models\\Maps\\Wood.bmp", "Maps/Wood.bmp"},
        {"C:\\Models", "C:/Models/wood.bmp", "wood.bmp"},
        {"/home/u/models", "/home/u/models2/wood.bmp", "/home/u/models2/wood.bmp"},
        {"/home/u/models", "/home/u/wood.bmp", "/home/u/wood.bmp"},
        {"/home/u/Models", "/home/u/models/wood.bmp", "/home/u/models/wood.bmp"},
        {"/home/u/models", "/home/u/models", "/home/u/models"},
        {"", "wood.bmp", "wood.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathBelowFolder(c.folder, c.path), c.expected) << c.folder << " " << c.path;
}

TEST(FilePaths, FoldersNamesAndResolving)
{
    EXPECT_EQ(FolderOf("/a/b/c.obj"), "/a/b");
    EXPECT_EQ(FolderOf("C:\\a\\c.obj"), "C:\\a");
    EXPECT_EQ(FolderOf("c.obj"), "");
    // The root keeps its slash, as an empty result already means that the path names no folder.
    EXPECT_EQ(FolderOf("/c.obj"), "/");
    EXPECT_EQ(FileNameOf("C:\\a\\c.obj"), "c.obj");
    EXPECT_EQ(FileNameOf("/a/b/c.obj"), "c.obj");
    EXPECT_EQ(ResolvePath("/a/b", "maps/w.bmp"), "/a/b/maps/w.bmp");
    // The joining separator follows the folder's own style, and a path that starts at a root or
    // drive ignores the folder.
    EXPECT_EQ(ResolvePath("C:\\a", "w.bmp"), "C:\\a\\w.bmp");
    EXPECT_EQ(ResolvePath("/a/b", "/c/w.bmp"), "/c/w.bmp");
    EXPECT_EQ(ResolvePath("/a/b", "D:\\w.bmp"), "D:\\w.bmp");
    EXPECT_EQ(ResolvePath("", "w.bmp"), "w.bmp");
}
