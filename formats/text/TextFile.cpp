#include "formats/text/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace
{

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::string DescribeBytes(uint64_t bytes)
{
    if (bytes >= (uint64_t(1) << 20) && bytes % (uint64_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

WholeFileFault ReadWholeFile(const std::string& path, uint64_t maxBytes, std::string& bytes)
{
    bytes.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return WholeFileFault::kUnreadable;
    std::error_code unknown;
    const uintmax_t size = std::filesystem::file_size(path, unknown);
    if (!unknown && size > maxBytes)
        return WholeFileFault::kTooLarge;
    if (!unknown)
        bytes.reserve(size_t(size));
    // Read in blocks up to one byte past the bound: a device or a growing file has no size
    // that could be trusted beforehand.
    constexpr size_t kBlock = size_t(1) << 20;
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;)
    {
        const size_t read = std::fread(block.get(), 1, kBlock, file.get());
        if (bytes.size() + read > maxBytes)
        {
            bytes = std::string();
            return WholeFileFault::kTooLarge;
        }
        bytes.append(block.get(), read);
        if (read < kBlock)
            break;
    }
    if (std::ferror(file.get()))
    {
        bytes = std::string();
        return WholeFileFault::kUnreadable;
    }
    return WholeFileFault::kNone;
}
