// Whole-file writing under Wine's real file system: a file is replaced entirely or not at all,
// with the system's reason on failure and no temporary file left behind.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AtomicFile.h"
#include "framework/tests/TestFolder.h"

namespace
{

// A fresh folder of the test's own.
class Folder : public CTestFolder
{
public:
    Folder() : CTestFolder("modeller-atomic-") {}
};

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

std::string Contents(const std::string& path)
{
    std::string bytes, reason;
    return ReadFileWithReason(path, 1 << 20, bytes, reason) ? bytes : "<" + reason + ">";
}

TEST(AtomicFile, WritesANewFileAndReplacesAnExistingOneWhole)
{
    Folder folder;
    const std::string path = folder.File("scene.modeller");
    std::string reason;
    ASSERT_TRUE(WriteFileAtomically(path, "first", reason)) << reason;
    EXPECT_EQ(Contents(path), "first");
    const std::string large(3 << 20, 'x');
    ASSERT_TRUE(WriteFileAtomically(path, large, reason)) << reason;
    std::string bytes;
    ASSERT_TRUE(ReadFileWithReason(path, 4 << 20, bytes, reason)) << reason;
    EXPECT_EQ(bytes, large);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"scene.modeller"});
}

struct FailureCase
{
    const char* name;
    // Makes the save fail; returns what to release after it (or null).
    HANDLE (*prepare)(const std::string& path);
    const char* target; // the file written, relative to the folder
};

const FailureCase kFailures[] = {
    // Another program holds the file open and shares nothing.
    {"LockedFile",
     [](const std::string& path)
     {
         return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
     },
     "scene.modeller"},
    {"MissingFolder", [](const std::string&) { return HANDLE(nullptr); },
     "no such folder\\scene.modeller"},
    {"PathTooLong", [](const std::string&) { return HANDLE(nullptr); },
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "\\scene.modeller"},
};

class AtomicFileFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(AtomicFileFailure, LeavesTheOldFileAsItWasAndNoTemporaryFile)
{
    Folder folder;
    const std::string old = folder.File("scene.modeller");
    std::string reason;
    ASSERT_TRUE(WriteFileAtomically(old, "the old scene", reason)) << reason;
    const std::string path = folder.File(GetParam().target);
    HANDLE held = GetParam().prepare(path);
    const bool written = WriteFileAtomically(path, "the new scene", reason);
    if (held != nullptr && held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    EXPECT_FALSE(written);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    EXPECT_EQ(Contents(old), "the old scene");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"scene.modeller"});
}

INSTANTIATE_TEST_SUITE_P(Saves, AtomicFileFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Two files written together, as a model and its materials are: both replaced, or each that
// was not moved as it was, with the path that failed.
TEST(AtomicFile, FilesWrittenTogetherAreReplacedWholeOrKeptAsTheyWere)
{
    Folder folder;
    const std::string first = folder.File("scene.mtl"), second = folder.File("scene.obj");
    std::string failed, reason;
    ASSERT_TRUE(
        WriteFilesAtomically({{first, "old materials"}, {second, "old model"}}, failed, reason))
        << reason;
    ASSERT_TRUE(
        WriteFilesAtomically({{first, "new materials"}, {second, "new model"}}, failed, reason))
        << reason;
    EXPECT_EQ(Contents(first), "new materials");
    EXPECT_EQ(Contents(second), "new model");

    // The second cannot be written: nothing is moved, the first keeps its old content.
    const std::string unwritable = folder.File("no such folder\\scene.obj");
    EXPECT_FALSE(
        WriteFilesAtomically({{first, "newer materials"}, {unwritable, "model"}}, failed, reason));
    EXPECT_EQ(failed, unwritable);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(Contents(first), "new materials");
    EXPECT_EQ(Sorted(folder.Names()), (std::vector<std::string>{"scene.mtl", "scene.obj"}));

    // A folder stands where the second goes: its move fails and says why, and no temporary
    // file is left.
    const std::string blocked = folder.File("blocked.obj");
    ASSERT_TRUE(CreateDirectoryA(blocked.c_str(), nullptr));
    EXPECT_FALSE(WriteFilesAtomically({{first, "materials"}, {blocked, "model"}}, failed, reason));
    EXPECT_EQ(failed, blocked);
    EXPECT_FALSE(reason.empty());
    EXPECT_NE(GetFileAttributesA(blocked.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    RemoveDirectoryA(blocked.c_str());
    EXPECT_EQ(Sorted(folder.Names()), (std::vector<std::string>{"scene.mtl", "scene.obj"}));
}

TEST(AtomicFile, AFileLargerThanTheLimitIsRefusedBeforeItIsRead)
{
    Folder folder;
    const std::string path = folder.File("big.modeller");
    std::string reason, bytes;
    ASSERT_TRUE(WriteFileAtomically(path, std::string(2 << 20, ' '), reason)) << reason;
    EXPECT_FALSE(ReadFileWithReason(path, 1 << 20, bytes, reason));
    EXPECT_EQ(reason, "The file is larger than 1 MB.");
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileWithReason(folder.File("missing.modeller"), 1 << 20, bytes, reason));
    EXPECT_FALSE(reason.empty());
}

} // namespace
