#include "formats/bmp/BmpFile.h"

#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpLimits.h"

#include <cstdio>
#include <new>
#include <vector>

namespace
{

// Closes the file however the reading ends.
class OpenFile
{
public:
    explicit OpenFile(const char* path) : m_File(std::fopen(path, "rb")) {}
    ~OpenFile()
    {
        if (m_File != nullptr)
            std::fclose(m_File);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::FILE* Get() const { return m_File; }

private:
    std::FILE* m_File;
};

// The file's size when it can be told without reading it; -1 otherwise (a pipe, say).
long long SizeHint(std::FILE* file)
{
    long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long size = std::ftell(file);
    if (std::fseek(file, position, SEEK_SET) != 0)
        return -1;
    return size;
}

BmpFailure ReadWholeFile(const char* path, std::vector<unsigned char>* bytes)
{
    OpenFile file(path);
    if (file.Get() == nullptr)
        return BmpFailureOpen;
    // Read to the end rather than trust the size: the file may change or not be seekable.
    unsigned char chunk[16384];
    size_t got;
    bool first = true;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.Get())) > 0)
    {
        if (first)
        {
            // Only a readable file's size means anything (a folder opens, with a size, on some
            // systems): refuse a huge file before reading all of it.
            long long hint = SizeHint(file.Get());
            if (hint > static_cast<long long>(BmpMaxFileSize))
                return BmpFailureMemory;
            if (hint > 0)
                bytes->reserve(static_cast<size_t>(hint));
            first = false;
        }
        if (bytes->size() + got > BmpMaxFileSize)
            return BmpFailureMemory;
        bytes->insert(bytes->end(), chunk, chunk + got);
    }
    return std::ferror(file.Get()) ? BmpFailureOpen : BmpFailureNone;
}

} // namespace

BmpFailure ReadBmpFile(const char* path, BmpImage** image)
{
    *image = nullptr;
    if (path == nullptr)
        return BmpFailureOpen;
    try
    {
        std::vector<unsigned char> bytes;
        BmpFailure failure = ReadWholeFile(path, &bytes);
        if (failure != BmpFailureNone)
            return failure;
        return DecodeBmp(bytes.data(), bytes.size(), image);
    }
    catch (const std::bad_alloc&)
    {
        return BmpFailureMemory;
    }
}
