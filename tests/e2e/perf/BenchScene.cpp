/*
 * Drives the application from its own thread, so window changes take effect only as messages are
 * dispatched. SizeView therefore pumps the queue between measurements, and RunIdleLoop stands in
 * for the program's main loop. The scene functions change the view's meshes and camera directly
 * and draw nothing; the frames come from OnIdle.
 */
#include "tests/e2e/perf/BenchScene.h"

#include <algorithm>
#include <cmath>

#include "geometry/MeshList.h"
#include "geometry/Sphere.h"
#include "tests/e2e/perf/BenchClock.h"

namespace BenchScene
{
namespace
{

// Wider than the diameter of 2, which leaves gaps of 0.5 between neighbouring spheres.
constexpr float kLatticeSpacing = 2.5f;
// From the default camera the view is about 12 units high at the origin.
constexpr float kDefaultViewHalfHeight = 6.0f;
const Vector3 kDefaultEye = {-10.0f, 10.0f, 7.0f};

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

SIZE ClientSize(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

} // namespace

bool SizeView(CApp& app, int width, int height)
{
    HWND frame = app.m_MainFrame.m_hWnd;
    HWND view = app.m_MainFrame.m_View.m_hWnd;
    // The view follows the frame's layout; two passes settle the status bar's height too.
    for (int pass = 0; pass < 3; ++pass)
    {
        const SIZE now = ClientSize(view);
        if (now.cx == width && now.cy == height)
            return true;
        RECT outer = {};
        GetWindowRect(frame, &outer);
        // Grows the frame by what the view lacks: a frame 816 wide around a view of 780 becomes
        // 836 for a view of 800.
        SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left + width - now.cx,
                     outer.bottom - outer.top + height - now.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages();
    }
    const SIZE now = ClientSize(view);
    return now.cx == width && now.cy == height;
}

void Clear(CGLView& view)
{
    // Selection and hover are dropped while the meshes they may point into are still in the list.
    view.SetSelection(nullptr);
    view.m_Hovered = nullptr;
    view.m_Meshes->Clear();
}

void FillWithSpheres(CGLView& view, int count)
{
    Clear(view);
    // The smallest cube that holds `count`: 100 gives 5. The small subtraction keeps a root a hair
    // above 10 from rounding up to 11.
    const int side = int(std::ceil(std::cbrt(double(count)) - 1e-9));
    const float offset = (side - 1) * kLatticeSpacing / 2.0f;
    for (int i = 0; i < count; ++i)
    {
        const float x = (i % side) * kLatticeSpacing - offset;
        const float y = (i / side % side) * kLatticeSpacing - offset;
        const float z = (i / (side * side)) * kLatticeSpacing - offset;
        auto* sphere = new CSphere(x, y, z, 1.0f);
        sphere->AssignPickNames(view.m_Meshes->Add(sphere), false);
    }
    // Centre to the farthest sphere's outer edge. For 1,000 spheres that is 11.25 x 1.732 + 1 =
    // 20.5, so the eye moves back 3.4 times.
    const float halfDiagonal = offset * std::sqrt(3.0f) + 1.0f;
    const float back = std::max(1.0f, halfDiagonal / kDefaultViewHalfHeight);
    view.m_Camera.m_Target = {0.0f, 0.0f, 0.0f};
    view.m_Camera.m_Eye = {kDefaultEye.x * back, kDefaultEye.y * back, kDefaultEye.z * back};
}

void PlaceCursor(const CGLView& view, int x, int y)
{
    POINT point = {x, y};
    ClientToScreen(view.m_hWnd, &point);
    SetCursorPos(point.x, point.y);
}

int RunIdleLoop(CApp& app, double seconds)
{
    int frames = 0;
    const CBenchClock clock;
    MSG msg;
    // Checked only between steps, so the last frame may run past `seconds`.
    while (clock.Elapsed() < seconds)
    {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        else
        {
            app.m_MainFrame.OnIdle();
            ++frames;
        }
    }
    return frames;
}

} // namespace BenchScene
