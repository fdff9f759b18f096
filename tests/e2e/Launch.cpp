/*
 * Runs one program under a time limit and appends each stage of its life to a status file, so that
 * a reader can follow along while LaunchAndWait is still blocked.
 */
#include "tests/e2e/Launch.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace
{

// Opens and closes the file for each line, so no handle is held during the wait. If it cannot be
// opened the line is dropped and the launch goes on.
void AppendStatus(const char* statusPath, const std::string& line)
{
    FILE* file = fopen(statusPath, "ab");
    if (!file)
        return;
    fputs((line + "\n").c_str(), file);
    fflush(file);
    fclose(file);
}

// The folder of the program, so that it starts where it would when double-clicked.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

int LaunchAndWait(const char* statusPath, unsigned timeoutSeconds, const char* program)
{
    // The quotes keep a path with spaces together as the program's first argument.
    std::string commandLine = std::string("\"") + program + "\"";
    std::string folder = FolderOf(program);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
    {
        AppendStatus(statusPath, "failed " + std::to_string(GetLastError()));
        return 127;
    }
    CloseHandle(process.hThread);
    AppendStatus(statusPath, "pid " + std::to_string(process.dwProcessId));

    // The watchdog: whatever happens to the driver, the program does not outlive the test.
    int code = 124;
    if (WaitForSingleObject(process.hProcess, timeoutSeconds * 1000u) == WAIT_OBJECT_0)
    {
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        code = static_cast<int>(exitCode);
        AppendStatus(statusPath, "exit " + std::to_string(exitCode));
    }
    else
    {
        TerminateProcess(process.hProcess, 124);
        // TerminateProcess only starts the ending, so up to five seconds are allowed for it before
        // "timeout" is written.
        WaitForSingleObject(process.hProcess, 5000);
        AppendStatus(statusPath, "timeout");
    }
    CloseHandle(process.hProcess);
    return code;
}
