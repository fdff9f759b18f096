// The one failure the program shows: no creation slot for the first window object. A child
// program runs into it for real; the test finds the box it shows, reads it, answers it, and
// takes the child's exit code.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/tests/TestProgramFolder.h"

namespace
{

constexpr char kCaption[] = "Fatal Error";
constexpr char kText[] = "CWin::CWin ... Failed to allocate Thread Local Storage!";
constexpr DWORD kWaitMilliseconds = 20000;

std::string ChildProgram()
{
    // The child is expected in the same folder as the running test program.
    return TestProgramFolder() + "fatal_error_child.exe";
}

std::string WindowText(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct BoxSearch
{
    DWORD processId;
    HWND box;
};

// EnumWindows calls this for each top-level window. FALSE ends the walk, so box holds the first
// match; with no match it keeps the null it was given.
BOOL CALLBACK FindBoxOfProcess(HWND window, LPARAM search)
{
    auto& wanted = *reinterpret_cast<BoxSearch*>(search);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != wanted.processId || !IsWindowVisible(window) || WindowText(window) != kCaption)
        return TRUE;
    wanted.box = window;
    return FALSE;
}

BOOL CALLBACK CollectTexts(HWND control, LPARAM texts)
{
    reinterpret_cast<std::vector<std::string>*>(texts)->push_back(WindowText(control));
    return TRUE;
}

// What became of one run of the child.
struct ChildRun
{
    bool started = false;
    bool boxShown = false;
    std::vector<std::string> boxTexts;
    bool ended = false;
    DWORD exitCode = 0;
};

// Runs the child; a box it shows is read and answered with OK.
ChildRun RunChild(const char* arguments)
{
    ChildRun run;
    // The quotes keep a folder name with spaces in one piece, as the first word of the command
    // line.
    std::string commandLine = "\"" + ChildProgram() + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA takes a writable command line, hence a non-const string and the address of
    // its first character.
    run.started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process) != FALSE;
    if (!run.started)
        return run;

    const DWORD start = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32.
    while (GetTickCount() - start < kWaitMilliseconds)
    {
        // The wait of 50 milliseconds is also the pause between two looks for the box.
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0)
        {
            run.ended = true;
            break;
        }
        BoxSearch search = {process.dwProcessId, nullptr};
        EnumWindows(FindBoxOfProcess, reinterpret_cast<LPARAM>(&search));
        // The answered box may still be there on the next round; boxShown keeps it from being read
        // and answered twice.
        if (search.box != nullptr && !run.boxShown)
        {
            run.boxShown = true;
            EnumChildWindows(search.box, CollectTexts, reinterpret_cast<LPARAM>(&run.boxTexts));
            // Posting returns at once, so the loop goes on watching for the child's end. The
            // message is the one a click on OK gives.
            PostMessageA(search.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    if (!run.ended)
    {
        // 99 differs from the 0 and 1 the tests expect. Termination is asynchronous, so the exit
        // code is read only after another wait.
        TerminateProcess(process.hProcess, 99);
        WaitForSingleObject(process.hProcess, kWaitMilliseconds);
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

TEST(FatalErrorTest, WithNoTlsIndexLeftTheFirstWindowObjectShowsTheBoxAndExitsWithOne)
{
    const ChildRun run = RunChild("");
    ASSERT_TRUE(run.started) << ChildProgram();
    EXPECT_TRUE(run.boxShown) << "no \"Fatal Error\" box";
    // The texts of all child controls were collected, the button's too, so the message only has to
    // be among them.
    EXPECT_NE(std::find(run.boxTexts.begin(), run.boxTexts.end(), kText), run.boxTexts.end());
    EXPECT_TRUE(run.ended) << "still running after its box was answered";
    EXPECT_EQ(run.exitCode, 1u);
}

TEST(FatalErrorTest, WithIndexesLeftTheFirstWindowObjectIsMadeWithoutABox)
{
    const ChildRun run = RunChild("--keep-tls");
    ASSERT_TRUE(run.started) << ChildProgram();
    EXPECT_FALSE(run.boxShown);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
}

} // namespace
