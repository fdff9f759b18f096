#include "app/AtomicFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "app/FileMessages.h"

namespace
{

// The folder part of a path, "." when it has none.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return ".";
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1); // a root keeps its separator
    return path.substr(0, slash);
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

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason)
{
    char temporary[MAX_PATH + 1] = "";
    // Made (empty) in the target's folder, so that the move never crosses volumes.
    if (GetTempFileNameA(FolderOf(path).c_str(), "mdl", 0, temporary) == 0)
        return Failed(reason);
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        Failed(reason);
        DeleteFileA(temporary);
        return false;
    }
    const bool written = WriteAll(file, bytes);
    const DWORD writeError = GetLastError();
    CloseHandle(file);
    if (!written ||
        !MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        const DWORD error = written ? GetLastError() : writeError;
        DeleteFileA(temporary);
        reason = SystemErrorText(error);
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& bytes,
                   std::string& reason)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failed(reason);
    LARGE_INTEGER size = {};
    bool read = GetFileSizeEx(file, &size) != FALSE;
    if (read && uint64_t(size.QuadPart) > maxBytes)
    {
        CloseHandle(file);
        reason = "The file is larger than " + std::to_string(maxBytes >> 20) + " MB.";
        return false;
    }
    if (read)
    {
        bytes.assign(size_t(size.QuadPart), '\0');
        size_t done = 0;
        while (read && done < bytes.size())
        {
            DWORD got = 0;
            const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 24));
            read = ReadFile(file, &bytes[done], chunk, &got, nullptr) && got != 0;
            done += got;
        }
    }
    if (!read)
    {
        Failed(reason);
        CloseHandle(file);
        bytes.clear();
        return false;
    }
    CloseHandle(file);
    return true;
}
