#pragma once

#include <windows.h>

namespace Windows
{

// What a framework operation throws when a Win32 set-up step fails. It never leaves the
// framework: every operation that throws it also catches it and falls back to a null or
// unchanged handle.
class CWinException
{
public:
    explicit CWinException(const char* message) : m_Error(GetLastError()), m_Message(message) {}

    DWORD m_Error;         // the thread's last-error code when the failure was noticed
    const char* m_Message; // constant text: class, operation, failure
};

} // namespace Windows
