/*
 * Launches a program, waits a limited time for it to end, and appends each stage to a status file
 * reopened for every line, so the file can be read while the program runs.
 */
#include "tests/e2e/Launch.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "formats/paths/FilePaths.h"

namespace
{

void AppendStatus(const char* statusPath, const std::string& line)
{
    // Binary mode keeps the line end a bare \n. If the file cannot be opened the line is dropped
    // and the launch goes on.
    FILE* file = fopen(statusPath, "ab");
    if (!file)
        return;
    fputs((line + "\n").c_str(), file);
    fflush(file);
    fclose(file);
}

} // namespace

int LaunchAndWait(const char* statusPath, unsigned timeoutSeconds, const char* program)
{
    // The quotes keep a path with spaces together as the program's first argument.
    std::string commandLine = std::string("\"") + program + "\"";
    // In the program's folder, so that it starts where it would when double-clicked.
    std::string folder = FolderOf(program);
    if (folder.empty())
        folder = ".";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
    {
        // The error code is read before AppendStatus runs, so its file calls cannot overwrite it.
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
        // TerminateProcess returns before the process has ended, so this waits up to 5 seconds for
        // that before reporting.
        WaitForSingleObject(process.hProcess, 5000);
        AppendStatus(statusPath, "timeout");
    }
    CloseHandle(process.hProcess);
    return code;
}
