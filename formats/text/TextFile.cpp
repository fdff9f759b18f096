#include "formats/text/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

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

bool ReadTextFile(const std::string& path, uint64_t maxBytes, std::string* text,
                  std::string* reason)
{
    text->clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        *reason = std::strerror(errno);
        return false;
    }
    // Read in blocks up to one byte past the bound: a device or a growing file has no size
    // that could be trusted beforehand.
    constexpr size_t kBlock = size_t(1) << 20;
    std::unique_ptr<char[]> block(new char[kBlock]);
    for (;;)
    {
        const size_t read = std::fread(block.get(), 1, kBlock, file.get());
        if (text->size() + read > maxBytes)
        {
            text->clear();
            *reason = "larger than " + DescribeBytes(maxBytes);
            return false;
        }
        text->append(block.get(), read);
        if (read < kBlock)
            break;
    }
    if (std::ferror(file.get()))
    {
        text->clear();
        *reason = std::strerror(errno);
        return false;
    }
    return true;
}
