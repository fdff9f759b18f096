#include "app/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>

#include "app/FileMessages.h"
#include "formats/paths/FilePaths.h"
#include "formats/text/TextFile.h"

namespace
{

// The folder a file is written in, "." when its path names none.
std::string WritingFolderOf(const std::string& path)
{
    const std::string folder = FolderOf(path);
    return folder.empty() ? std::string(".") : folder;
}

bool Failed(std::string& reason)
{
    reason = SystemErrorText(GetLastError());
    return false;
}

// Writes and flushes the bytes into the open file; false leaves the reason in GetLastError.
bool WriteAll(HANDLE file, const std::string& bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - written, 1u << 24));
        DWORD done = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0)
            return false;
        written += done;
    }
    return FlushFileBuffers(file) != FALSE;
}

// Writes the bytes into a new temporary file beside `path`; false with the system's reason,
// and no temporary file left, when that fails.
bool WriteTemporary(const std::string& path, const std::string& bytes, std::string& temporary,
                    std::string& reason)
{
    char name[MAX_PATH + 1] = "";
    // Made (empty) in the target's folder, so that the move never crosses volumes.
    if (GetTempFileNameA(WritingFolderOf(path).c_str(), "mdl", 0, name) == 0)
        return Failed(reason);
    HANDLE file =
        CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool written = file != INVALID_HANDLE_VALUE && WriteAll(file, bytes);
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!written)
    {
        DeleteFileA(name);
        reason = SystemErrorText(error);
        return false;
    }
    temporary = name;
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason)
{
    std::string failedPath;
    return WriteFilesAtomically({{path, bytes}}, failedPath, reason);
}

bool WriteFilesAtomically(const std::vector<FileBytes>& files, std::string& failedPath,
                          std::string& reason)
{
    std::vector<std::string> temporaries;
    bool written = true;
    for (const FileBytes& file : files)
    {
        std::string temporary;
        written = WriteTemporary(file.path, file.bytes, temporary, reason);
        if (!written)
        {
            failedPath = file.path;
            break;
        }
        temporaries.push_back(temporary);
    }
    for (size_t i = 0; written && i < temporaries.size(); ++i)
    {
        written = MoveFileExA(temporaries[i].c_str(), files[i].path.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        if (written)
            temporaries[i].clear();
        else
        {
            failedPath = files[i].path;
            Failed(reason);
        }
    }
    for (const std::string& temporary : temporaries)
        if (!temporary.empty())
            DeleteFileA(temporary.c_str());
    return written;
}

bool ReadFileWithReason(const std::string& path, uint64_t maxBytes, std::string& bytes,
                        std::string& reason)
{
    SetLastError(ERROR_SUCCESS);
    const WholeFileFault fault = ReadWholeFile(path, maxBytes, bytes);
    if (fault == WholeFileFault::kNone)
        return true;
    if (fault == WholeFileFault::kTooLarge)
        reason = "The file is larger than " + std::to_string(maxBytes >> 20) + " MB.";
    else if (GetLastError() != ERROR_SUCCESS) // the C library's file input leaves it behind
        reason = SystemErrorText(GetLastError());
    else
        reason = std::strerror(errno);
    return false;
}
