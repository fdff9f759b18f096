/*
 * Replaces a set of files in two phases that share the list of pending pairs of target and
 * temporary path. Prepare writes one text to a flushed temporary file and adds its pair; Commit
 * then moves the pairs over their targets and drops each once moved. Whatever is still listed when
 * the object dies is deleted by the destructor, so Prepare without Commit leaves the targets
 * untouched.
 */
#include "app/AtomicFiles.h"

#include <windows.h>

#include <algorithm>

#include "geometry/FilePaths.h"

namespace
{

// WriteFile takes a DWORD count; a text is written in blocks well below that.
constexpr size_t kWriteBlock = size_t(1) << 30;

bool WriteWhole(HANDLE file, const std::string& text)
{
    size_t written = 0;
    while (written < text.size())
    {
        // A text of 2.5 GiB goes out as blocks of 1, 1 and 0.5 GiB; an empty one skips the loop
        // and is only flushed.
        const DWORD block = DWORD(std::min(kWriteBlock, text.size() - written));
        DWORD done = 0;
        // A successful write of zero bytes also ends the loop, which would otherwise never
        // advance.
        if (!WriteFile(file, text.data() + written, block, &done, nullptr) || done == 0)
            return false;
        written += done;
    }
    return FlushFileBuffers(file) != FALSE;
}

} // namespace

std::string SystemReason(unsigned long error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length != 0 && text != nullptr ? std::string(text, length)
                                                        : "error " + std::to_string(error);
    LocalFree(text);
    // The closing period goes as well as the line break: "Access is denied.\r\n" becomes "Access
    // is denied".
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

CAtomicFiles::~CAtomicFiles()
{
    for (const Pending& pending : m_Pending)
        DeleteFileA(pending.temporary.c_str());
}

bool CAtomicFiles::Prepare(const std::string& path, const std::string& text, std::string* reason)
{
    // The temporary file must share the target's volume, because MoveFileExA is called without
    // MOVEFILE_COPY_ALLOWED.
    std::string folder = FolderOf(path);
    if (folder.empty())
        folder = ".";
    char temporary[MAX_PATH + 1] = "";
    // Makes the (empty) file, so that no other writer takes the same name.
    if (GetTempFileNameA(folder.c_str(), "mdl", 0, temporary) == 0)
    {
        *reason = SystemReason(GetLastError());
        return false;
    }
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool written = file != INVALID_HANDLE_VALUE && WriteWhole(file, text);
    // Taken before CloseHandle and DeleteFileA, either of which may overwrite the last error.
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!written)
    {
        DeleteFileA(temporary);
        *reason = SystemReason(error);
        return false;
    }
    m_Pending.push_back({path, temporary});
    return true;
}

bool CAtomicFiles::Commit(std::string* failedPath, std::string* reason)
{
    while (!m_Pending.empty())
    {
        const Pending& pending = m_Pending.front();
        if (!MoveFileExA(pending.temporary.c_str(), pending.path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        {
            *failedPath = pending.path;
            *reason = SystemReason(GetLastError());
            return false; // the destructor deletes the temporary files
        }
        // Erasing only after a successful move keeps the destructor off files already in place,
        // and lets a repeated Commit resume at the one that failed.
        m_Pending.erase(m_Pending.begin());
    }
    return true;
}
