// Files replaced all or not at all, on the real file system through Wine: the old content
// stays whenever anything fails, and no temporary file is left behind.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/AtomicFiles.h"
#include "app/ObjCommands.h"
#include "framework/tests/TestProgramFolder.h"

namespace
{

// The tests share this folder. CreateDirectoryA simply fails when an earlier test has made it, so
// its result is not checked.
std::string Folder()
{
    const std::string folder = TestProgramFolder() + "atomic-files\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Returns at most the first 256 bytes, enough for the short texts written here. A file that cannot
// be opened gives "(none)", which matches none of the expected contents.
std::string ReadAll(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(none)";
    char buffer[256] = "";
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

// The helper returns void because ASSERT_TRUE needs that. A failed assertion leaves only this
// helper: the calling test is marked as failed but goes on.
void WriteAll(const std::string& path, const std::string& text)
{
    CAtomicFiles files;
    std::string reason, failed;
    ASSERT_TRUE(files.Prepare(path, text, &reason)) << reason;
    ASSERT_TRUE(files.Commit(&failed, &reason)) << reason;
}

// FindFirstFileA delivers the first match itself, so the count starts at 1 and the loop adds the
// rest.
int TemporaryFiles(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 1;
    while (FindNextFileA(search, &found))
        ++count;
    FindClose(search);
    return count;
}

TEST(AtomicFiles, ReplacesFilesWholeAndLeavesNoTemporaryFile)
{
    const std::string folder = Folder();
    WriteAll(folder + "a.obj", "old");
    // The second write finds the file in place, so this one takes the replacing path.
    WriteAll(folder + "a.obj", "new content");
    EXPECT_EQ(ReadAll(folder + "a.obj"), "new content");
    EXPECT_EQ(TemporaryFiles(folder), 0);
}

TEST(AtomicFiles, AFailureKeepsEveryOldFileAndRemovesTheTemporaryOnes)
{
    const std::string folder = Folder();
    WriteAll(folder + "b.mtl", "old materials");
    {
        // The inner block destroys `files` before the checks below, which therefore see the folder
        // as an abandoned set leaves it.
        CAtomicFiles files;
        std::string reason;
        ASSERT_TRUE(files.Prepare(folder + "b.mtl", "new materials", &reason));
        EXPECT_FALSE(files.Prepare(folder + "no such folder\\b.obj", "new", &reason));
        EXPECT_FALSE(reason.empty());
        // Nothing is committed when the caller gives up after a failed Prepare.
    }
    EXPECT_EQ(ReadAll(folder + "b.mtl"), "old materials");
    EXPECT_EQ(TemporaryFiles(folder), 0);

    // A folder where the file should go: the move fails, and says why.
    CreateDirectoryA((folder + "c.obj").c_str(), nullptr);
    {
        CAtomicFiles files;
        std::string reason, failed;
        // Prepare is expected to succeed although a folder has the target's name; only the move in
        // Commit meets the obstacle.
        ASSERT_TRUE(files.Prepare(folder + "c.obj", "text", &reason));
        EXPECT_FALSE(files.Commit(&failed, &reason));
        EXPECT_EQ(failed, folder + "c.obj");
        EXPECT_FALSE(reason.empty());
    }
    EXPECT_EQ(TemporaryFiles(folder), 0);
    EXPECT_NE(GetFileAttributesA((folder + "c.obj").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(ObjCommands, TheMaterialsGoBesideTheObjFile)
{
    EXPECT_EQ(MaterialPathFor("C:\\m\\scene.obj"), "C:\\m\\scene.mtl");
    EXPECT_EQ(MaterialPathFor("C:\\m\\scene.OBJ"), "C:\\m\\scene.mtl");
    // The dot in the folder name "m.d" must not count as the start of an extension: "scene" has
    // none, so ".mtl" is appended.
    EXPECT_EQ(MaterialPathFor("C:\\m.d\\scene"), "C:\\m.d\\scene.mtl");
}

} // namespace
