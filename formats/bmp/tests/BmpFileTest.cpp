// Reading files from disk: what cannot be opened or read, what is too large to hold, and a
// real file that decodes.
#include "formats/bmp/BmpFile.h"
#include "formats/bmp/BmpLimits.h"
#include "formats/bmp/tests/BmpFixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

// Gives each test a private directory under /tmp and deletes it afterwards, so runs side by side
// do not meet each other's files. A new test should create its files through FileWith, because
// TearDown removes just what is listed in m_Files.
class BmpFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/bmp-file-test-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Directory = pattern;
    }
    void TearDown() override
    {
        // rmdir removes only an empty directory, so the files have to go first.
        for (const std::string& file : m_Files)
            unlink(file.c_str());
        rmdir(m_Directory.c_str());
    }

    std::string FileWith(const char* name, const std::vector<unsigned char>& bytes)
    {
        std::string path = m_Directory + "/" + name;
        // Listed before it is written, so that a file left half written is removed too.
        m_Files.push_back(path);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }

    BmpFailure Read(const char* path)
    {
        // For reads that must fail. The pointer starts out non-null, so the null check passes only
        // if ReadBmpFile itself cleared it.
        BmpImage sentinel{};
        BmpImage* image = &sentinel;
        BmpFailure failure = ReadBmpFile(path, &image);
        EXPECT_EQ(nullptr, image);
        return failure;
    }

    std::string m_Directory;
    std::vector<std::string> m_Files;
};

TEST_F(BmpFileTest, ReportsFilesThatCannotBeOpenedOrRead)
{
    EXPECT_EQ(BmpFailureOpen, Read((m_Directory + "/missing.bmp").c_str()));
    EXPECT_EQ(BmpFailureOpen, Read(""));
    EXPECT_EQ(BmpFailureOpen, Read(nullptr));
    EXPECT_EQ(BmpFailureOpen, Read(m_Directory.c_str())); // a folder opens but cannot be read
}

TEST_F(BmpFileTest, ReportsEmptyAndForeignFilesAsUnknownFormat)
{
    EXPECT_EQ(BmpFailureFormat, Read(FileWith("empty.bmp", {}).c_str()));
    EXPECT_EQ(BmpFailureFormat, Read(FileWith("text.bmp", {'h', 'e', 'l', 'l', 'o'}).c_str()));
}

TEST_F(BmpFileTest, RefusesFilesLargerThanAnyPictureWithoutReadingThem)
{
    // Sparse: costs no disk, and is refused from its size alone.
    std::string path = FileWith("huge.bmp", {'B', 'M'});
    // One byte past the limit. The file keeps its "BM" start, so a wrong signature cannot be what
    // gets it refused.
    ASSERT_EQ(0, truncate(path.c_str(), off_t(BmpMaxFileSize) + 1));
    EXPECT_EQ(BmpFailureMemory, Read(path.c_str()));
}

TEST_F(BmpFileTest, DecodesAFileFromDisk)
{
    BmpRecipe recipe;
    recipe.width = 2;
    // One row of two pixels, each stored blue, green, red. The 6 bytes are padded with two zeros
    // to a multiple of 4.
    recipe.pixels = {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0};
    BmpImage* image = nullptr;
    // ASSERT rather than EXPECT: after a failure the lines below would dereference a null image.
    ASSERT_EQ(BmpFailureNone, ReadBmpFile(FileWith("two.bmp", MakeBmp(recipe)).c_str(), &image));
    EXPECT_EQ(2, image->width);
    EXPECT_EQ(1, image->height);
    EXPECT_EQ((std::vector<uint32_t>{0x112233, 0x445566}), ImageColours(*image));
    FreeBmpImage(image);
}

} // namespace
