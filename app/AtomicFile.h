#pragma once

#include <cstddef>
#include <string>

// Whole files, read and written at once.

// Writes `bytes` as the file at `path`, entirely or not at all: into a temporary file in the
// same folder, flushed to the disk, then moved over the old file in one step. On failure
// (a folder that cannot be written, a full disk, a locked file, a path too long) returns false
// with the system's reason; the old file is as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason);

// Reads the whole file at `path`, refusing one larger than `maxBytes` before reading it.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes,
                   std::string& reason);
