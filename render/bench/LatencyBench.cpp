// The real program's own loop under Wine with a lattice of spheres in an 800 x 600 view: the
// processor time it takes while left alone, the frames it draws then, and the time from an
// input to the end of the frame that shows it, for a pointer move over the spheres (hover) and
// a camera key. Another thread posts the inputs to the view at its own times, a quarter of a
// second or so apart, as the system posts input whatever the loop is doing; a frame begun after
// an input was posted is drawn after the loop took it.
//
//   latency_bench.exe [seconds left alone, default 10] [sphere counts..., default 1000]

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "app/resource.h"
#include "framework/App.h"
#include "render/bench/ProgramHarness.h"
#include "render/bench/SphereLattice.h"

namespace
{

constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;
constexpr int kInputIntervalMs = 250;
constexpr int kInputs = 40;

LONGLONG Now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

double Seconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(ticks) / double(frequency.QuadPart);
}

double ProcessorSeconds()
{
    FILETIME creation, exit, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
    const auto seconds = [](const FILETIME& time)
    { return double((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) * 1e-7; };
    return seconds(kernel) + seconds(user);
}

enum InputKind
{
    InputHover,
    InputCameraKey,
};

// The program with a stop watch on its frames: the latency of the input waiting for one.
class CTimedApp : public CApp
{
public:
    using CApp::CApp;

    // From another thread, at its own times, as input comes: the loop may be drawing a frame.
    void Post(InputKind kind, int index)
    {
        HWND view = m_MainFrame.m_View.m_hWnd;
        m_Posted = Now();
        m_Waiting = true;
        if (kind == InputHover)
        {
            // Back and forth over the spheres under the centre.
            POINT at = {kViewWidth / 2 + (index % 2 == 0 ? 6 : -6), kViewHeight / 2};
            POINT screen = at;
            ClientToScreen(view, &screen);
            SetCursorPos(screen.x, screen.y);
            PostMessageA(view, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        }
        else
        {
            PostMessageA(view, WM_KEYDOWN, index % 2 == 0 ? VK_LEFT : VK_RIGHT, 1);
        }
    }
    bool Waiting() const { return m_Waiting; }

    std::vector<double> m_Latencies; // seconds

protected:
    void FrameDrawn() override
    {
        if (m_Waiting && m_FramePacer.LastFrameBegun() > m_Posted)
        {
            m_Latencies.push_back(Seconds(Now() - m_Posted));
            m_Waiting = false;
        }
    }

private:
    std::atomic<LONGLONG> m_Posted{0};
    std::atomic<bool> m_Waiting{false};
};

VOID CALLBACK EndLoop(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostQuitMessage(0);
}

void LeftAlone(CTimedApp& app, int spheres, double seconds)
{
    // The first frames of the new scene, then the stop watch.
    SetTimer(nullptr, 0, 1000, EndLoop);
    app.MessageLoop();
    const long long frames = app.m_FramePacer.FramesBegun();
    const double processor = ProcessorSeconds();
    const LONGLONG wall = Now();
    SetTimer(nullptr, 0, UINT(seconds * 1000), EndLoop);
    app.MessageLoop();
    const double elapsed = Seconds(Now() - wall);
    std::printf("%7d  left alone %4.0f s: %6.2f %% of a core, %6.2f frames/s\n", spheres, elapsed,
                100.0 * (ProcessorSeconds() - processor) / elapsed,
                double(app.m_FramePacer.FramesBegun() - frames) / elapsed);
}

void Latency(CTimedApp& app, int spheres, InputKind kind, const char* name)
{
    app.m_Latencies.clear();
    const DWORD loopThread = GetCurrentThreadId();
    std::thread hands(
        [&app, kind, loopThread]
        {
            std::mt19937 random(1);
            std::uniform_int_distribution<int> pause(kInputIntervalMs, kInputIntervalMs + 97);
            for (int i = 0; i < kInputs; ++i)
            {
                Sleep(DWORD(pause(random)));
                app.Post(kind, i);
                for (int wait = 0; wait < 1000 && app.Waiting(); ++wait)
                    Sleep(1);
            }
            PostThreadMessageA(loopThread, WM_QUIT, 0, 0);
        });
    app.MessageLoop();
    hands.join();
    std::vector<double>& ms = app.m_Latencies;
    for (double& latency : ms)
        latency *= 1000.0;
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
    {
        std::printf("%7d  %-10s no frame followed\n", spheres, name);
        return;
    }
    std::printf("%7d  %-10s input to frame: median %6.1f ms, 90th %6.1f ms, max %6.1f ms (%zu)\n",
                spheres, name, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), ms.size());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 10.0;
    std::vector<int> counts = {1000};
    ReadArguments(argc, argv, seconds, counts);
    std::printf("Real program, %d x %d view; display rate %d Hz\n", kViewWidth, kViewHeight,
                Windows::CFramePacer::DisplayRate());
    for (int spheres : counts)
    {
        CTimedApp app(GetModuleHandleA(nullptr));
        if (!app.m_MainFrame.HasWindow() || !SizeViewAndCentreCursor(app, kViewWidth, kViewHeight))
        {
            std::printf("the view could not be made %d x %d\n", kViewWidth, kViewHeight);
            return 1;
        }
        if (spheres > 0)
            BuildSphereLattice(app.m_MainFrame.m_View, spheres);
        app.m_MainFrame.m_View.RequestFrame();
        LeftAlone(app, spheres, seconds);
        Latency(app, spheres, InputHover, "hover");
        Latency(app, spheres, InputCameraKey, "camera key");
        DestroyWindow(app.m_MainFrame.m_hWnd);
        DispatchWaiting();
    }
    return 0;
}
