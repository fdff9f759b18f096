// The real program left idle under Wine: how much processor time its loop takes, and how many
// frames it draws, with the empty scene and with 100 spheres under the cursor in an 800 x 600
// view; the program's paced loop beside the loop without pacing, as it ran before. The
// processor time is the whole process's (Mesa's rasteriser threads included), over the wall
// time of the run.
//
//   idle_bench.exe [seconds per run, default 10] [sphere counts..., default 0 100]

#include <windows.h>

#include <cstdio>
#include <vector>

#include "app/resource.h"
#include "framework/App.h"
#include "render/bench/ProgramHarness.h"
#include "render/bench/SphereLattice.h"

namespace
{

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

double NowSeconds()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

// User and kernel time of this process so far.
double ProcessorSeconds()
{
    FILETIME creation, exit, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    const auto seconds = [](const FILETIME& time)
    { return double((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) * 1e-7; };
    return seconds(kernel) + seconds(user);
}

struct Usage
{
    double wallSeconds = 0, processorSeconds = 0;
    long long frames = 0;
};

// Ends the program's loop from inside once the run's time is up.
VOID CALLBACK ChooseFileExit(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostMessageA(FindWindowA("FrameClass", nullptr), WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
}

Usage ProgramLoop(CApp& app, double seconds)
{
    const long long framesBefore = app.m_FramePacer.FramesBegun();
    const double wall = NowSeconds(), processor = ProcessorSeconds();
    SetTimer(nullptr, 0, UINT(seconds * 1000), ChooseFileExit);
    app.MessageLoop();
    return {NowSeconds() - wall, ProcessorSeconds() - processor,
            app.m_FramePacer.FramesBegun() - framesBefore};
}

Usage UnpacedLoop(CApp& app, double seconds)
{
    Usage usage;
    const double wall = NowSeconds(), processor = ProcessorSeconds();
    while (NowSeconds() - wall < seconds)
        usage.frames += LoopOnce(app) ? 1 : 0;
    usage.wallSeconds = NowSeconds() - wall;
    usage.processorSeconds = ProcessorSeconds() - processor;
    return usage;
}

void Print(int spheres, const char* loop, const Usage& usage)
{
    std::printf("%7d  %-14s %8.1f %% %10.1f\n", spheres, loop,
                100.0 * usage.processorSeconds / usage.wallSeconds,
                double(usage.frames) / usage.wallSeconds);
    std::fflush(stdout);
}

// One program for each run: the loop ends with the main window.
bool Run(int spheres, bool paced, double seconds)
{
    CApp app(GetModuleHandleA(nullptr));
    if (!app.m_MainFrame.HasWindow() || !SizeViewAndCentreCursor(app, kViewWidth, kViewHeight))
        return false;
    if (spheres > 0)
        BuildSphereLattice(app.m_MainFrame.m_View, spheres);
    if (paced)
        Print(spheres, "paced", ProgramLoop(app, seconds));
    else
        Print(spheres, "unpaced", UnpacedLoop(app, seconds));
    DispatchWaiting();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 10.0;
    std::vector<int> counts = {0, 100};
    ReadArguments(argc, argv, seconds, counts);

    std::printf("Idle program, %d x %d view, %.0f s a run; display rate %d Hz (paced at %d)\n",
                kViewWidth, kViewHeight, seconds, Windows::CFramePacer::DisplayRate(),
                Windows::CFramePacer().FramesPerSecond());
    std::printf("%7s  %-14s %10s %10s\n", "spheres", "loop", "processor", "frames/s");
    for (int count : counts)
        for (bool paced : {false, true})
            if (!Run(count, paced, seconds))
            {
                std::printf("the view could not be made %d x %d\n", kViewWidth, kViewHeight);
                return 1;
            }
    return 0;
}
