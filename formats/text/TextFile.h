#pragma once

#include <cstdint>
#include <string>

// Why a whole file was not read.
enum class WholeFileFault
{
    kNone,
    kUnreadable, // it could not be opened or read: errno says why, and on Windows the system's
                 // last error too
    kTooLarge,   // it holds more than the bound
};

// Reads the whole file at `path` into `bytes` with the C library's file input, so any file the
// program can open, also one that reports no size. A file whose size is known to pass maxBytes
// is refused before it is read; one whose size is not known is read no further than a block
// past the bound. On a fault `bytes` is empty.
WholeFileFault ReadWholeFile(const std::string& path, uint64_t maxBytes, std::string& bytes);

// "256 MB" for 256 << 20; the bounds as messages show them.
std::string DescribeBytes(uint64_t bytes);
