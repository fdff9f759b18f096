#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whole files, written at once; the reasons shown when they are not read.

// Writes `bytes` as the file at `path`, entirely or not at all: into a temporary file in the
// same folder, flushed to the disk, then moved over the old file in one step. On failure
// (a folder that cannot be written, a full disk, a locked file, a path too long) returns false
// with the system's reason; the old file is as it was and no temporary file is left.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason);

// One file of a set written together.
struct FileBytes
{
    std::string path;
    std::string bytes;
};

// Writes several files as WriteFileAtomically does one: each is written whole to its temporary
// file first, and only when all are written are they moved into place, in their order. On
// failure returns false with the path that failed and the system's reason; no temporary file
// is left, and a file not yet moved keeps its old content.
bool WriteFilesAtomically(const std::vector<FileBytes>& files, std::string& failedPath,
                          std::string& reason);

// Reads the whole file at `path` with ReadWholeFile (formats/text/TextFile.h); when it cannot,
// false with the reason the program shows: the system's words, or "The file is larger than
// 512 MB.".
bool ReadFileWithReason(const std::string& path, uint64_t maxBytes, std::string& bytes,
                        std::string& reason);
