#pragma once

#include <cstdint>
#include <string>

// Reads the whole file at `path` into *text (standard C file input, so any file the program can
// open, also one that reports no size). False with *reason set ("No such file or directory",
// "larger than 256 MB") when it cannot be read whole or holds more than maxBytes.
bool ReadTextFile(const std::string& path, uint64_t maxBytes, std::string* text,
                  std::string* reason);

// "256 MB" for 256 << 20; the bounds as messages show them.
std::string DescribeBytes(uint64_t bytes);
