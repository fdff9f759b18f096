// Whole files: read entire, or refused with the fault, never part of one.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/text/TextFile.h"

namespace
{

// A file of `size` bytes in the system's temporary folder, removed again at the end.
class ScratchFile
{
public:
    explicit ScratchFile(size_t size)
        : m_Path((std::filesystem::temp_directory_path() /
                  ("modeller-text-file-" + std::to_string(size) + ".txt"))
                     .string())
    {
        std::FILE* file = std::fopen(m_Path.c_str(), "wb");
        const std::string bytes(size, 'x');
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    ~ScratchFile() { std::remove(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

TEST(TextFile, AWholeFileOrAFaultWithNothingRead)
{
    struct Case
    {
        size_t size;
        uint64_t maxBytes;
        WholeFileFault fault;
    };
    const Case cases[] = {
        {0, 16, WholeFileFault::kNone},
        {16, 16, WholeFileFault::kNone},
        {17, 16, WholeFileFault::kTooLarge},
        {(size_t(3) << 20) + 1, size_t(3) << 20, WholeFileFault::kTooLarge},
        {size_t(3) << 20, size_t(3) << 20, WholeFileFault::kNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, at most " + std::to_string(c.maxBytes));
        const ScratchFile file(c.size);
        std::string bytes = "left from before";
        EXPECT_EQ(ReadWholeFile(file.Path(), c.maxBytes, bytes), c.fault);
        EXPECT_EQ(bytes.size(), c.fault == WholeFileFault::kNone ? c.size : 0u);
    }
}

TEST(TextFile, AMissingFileIsUnreadable)
{
    std::string bytes;
    const std::string missing =
        (std::filesystem::temp_directory_path() / "modeller-no-such-folder" / "model.obj").string();
    EXPECT_EQ(ReadWholeFile(missing, 16, bytes), WholeFileFault::kUnreadable);
    EXPECT_TRUE(bytes.empty());
}

#ifndef _WIN32
TEST(TextFile, ADeviceWithNoEndIsReadNoFurtherThanTheBound)
{
    std::string bytes;
    EXPECT_EQ(ReadWholeFile("/dev/zero", 3u << 20, bytes), WholeFileFault::kTooLarge);
    EXPECT_TRUE(bytes.empty());
}
#endif

TEST(TextFile, BoundsAsMessagesShowThem)
{
    EXPECT_EQ(DescribeBytes(uint64_t(256) << 20), "256 MB");
    EXPECT_EQ(DescribeBytes(1000), "1000 bytes");
}

} // namespace
