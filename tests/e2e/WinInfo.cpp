// wininfo: the end-to-end tests' eyes inside Wine. It reports the program's windows and
// controls by caption and text, checks that a window still answers, and starts the program
// inside a virtual desktop so that its exit code can be seen from outside.
//
//   wininfo launch STATUS_FILE TIMEOUT_SECONDS PROGRAM
//   wininfo windows DESKTOP
//   wininfo controls DESKTOP CAPTION
//   wininfo ping DESKTOP CAPTION TIMEOUT_MS
//
// Exit codes of the queries: 0 done, 2 usage, 3 no such desktop, 4 no such window,
// 5 the window did not answer in time.

#include "tests/e2e/Launch.h"
#include "tests/e2e/WindowQuery.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int ExitUsage = 2;
constexpr int ExitNoDesktop = 3;
constexpr int ExitNoWindow = 4;
constexpr int ExitNoAnswer = 5;

int Usage()
{
    fputs("usage: wininfo launch STATUS_FILE TIMEOUT_SECONDS PROGRAM\n"
          "       wininfo windows DESKTOP\n"
          "       wininfo controls DESKTOP CAPTION\n"
          "       wininfo ping DESKTOP CAPTION TIMEOUT_MS\n",
          stderr);
    return ExitUsage;
}

int ListWindows(const char* desktopName)
{
    HDESK desktop = WindowQuery::OpenNamedDesktop(desktopName);
    if (!desktop)
        return ExitNoDesktop;
    WindowQuery::PrintWindows(stdout, desktop);
    CloseDesktop(desktop);
    return 0;
}

int ListControls(const char* desktopName, const char* caption)
{
    HDESK desktop = WindowQuery::OpenNamedDesktop(desktopName);
    if (!desktop)
        return ExitNoDesktop;
    HWND window = WindowQuery::FindWindowByCaption(desktop, caption);
    if (window)
        WindowQuery::PrintControls(stdout, window);
    CloseDesktop(desktop);
    return window ? 0 : ExitNoWindow;
}

int Ping(const char* desktopName, const char* caption, const char* timeoutMs)
{
    HDESK desktop = WindowQuery::OpenNamedDesktop(desktopName);
    if (!desktop)
        return ExitNoDesktop;
    HWND window = WindowQuery::FindWindowByCaption(desktop, caption);
    int code = ExitNoWindow;
    if (window)
        code = WindowQuery::Answers(window, static_cast<UINT>(strtoul(timeoutMs, nullptr, 10)))
                   ? 0
                   : ExitNoAnswer;
    CloseDesktop(desktop);
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && strcmp(argv[1], "launch") == 0)
        return LaunchAndWait(argv[2], static_cast<unsigned>(strtoul(argv[3], nullptr, 10)),
                             argv[4]);
    if (argc == 3 && strcmp(argv[1], "windows") == 0)
        return ListWindows(argv[2]);
    if (argc == 4 && strcmp(argv[1], "controls") == 0)
        return ListControls(argv[2], argv[3]);
    if (argc == 5 && strcmp(argv[1], "ping") == 0)
        return Ping(argv[2], argv[3], argv[4]);
    return Usage();
}
