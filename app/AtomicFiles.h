#pragma once

#include <string>
#include <vector>

// Files replaced all or not at all. Each text is first written whole to a temporary file in
// its file's folder and flushed to the disk; only when every one is written are they moved
// over the files they replace (MoveFileExA, replacing, written through). Whatever fails, no
// temporary file is left behind, and a file not yet moved keeps its old content.
class CAtomicFiles
{
public:
    CAtomicFiles() = default;
    ~CAtomicFiles();
    CAtomicFiles(const CAtomicFiles&) = delete;
    CAtomicFiles& operator=(const CAtomicFiles&) = delete;

    // Writes `text` for `path` to its temporary file. False, with the system's reason, when
    // that cannot be done.
    bool Prepare(const std::string& path, const std::string& text, std::string* reason);
    // Moves the prepared files into place, in the order they were prepared. False, with the
    // path that could not be replaced and the system's reason, at the first that fails.
    bool Commit(std::string* failedPath, std::string* reason);

private:
    struct Pending
    {
        std::string path, temporary;
    };
    std::vector<Pending> m_Pending;
};

// The system's text for an error code (FormatMessageA), without the closing line break.
std::string SystemReason(unsigned long error);
