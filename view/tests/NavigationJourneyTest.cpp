// Turning, tracking and zooming the camera with Alt and the mouse buttons, and the wheel.

#include <gtest/gtest.h>

#include "app/resource.h"
#include "view/tests/ProgramDriver.h"
#include "view/tests/SceneFixtures.h"

namespace
{

// Set when a menu was found open; the menu is closed so that the test goes on.
bool s_MenuOpened = false;

// SetTimer delivers this through message dispatch, so it also runs inside the modal loop of an
// open menu. That loop would otherwise hold the test until a user closed the menu.
VOID CALLBACK CloseAnyMenu(HWND, UINT, UINT_PTR, DWORD)
{
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless the size is filled in, and an open menu would then go
    // unnoticed.
    info.cbSize = sizeof(info);
    if (GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
        (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0)
    {
        s_MenuOpened = true;
        EndMenu();
    }
}

class NavigationJourney : public ::testing::Test
{
protected:
    struct Pose
    {
        Vector3 eye, target;
        float fov;
    };

    // Returns copies, so a pose taken before a drag stays as it was while the camera moves on.
    Pose Camera()
    {
        const CCamera& camera = program.View().m_Camera;
        return {camera.m_Eye, camera.m_Target, camera.m_Fov};
    }

    POINT Centre() { return {400, 300}; }

    CProgramDriver program;
};

bool Same(const Vector3& a, const Vector3& b)
{
    return a == b;
}

TEST_F(NavigationJourney, AltWithTheLeftButtonTurnsTheViewAboutTheEye)
{
    const Pose before = Camera();
    program.HoldAlt(true);
    // Four moves of 10 pixels each, at x 410, 420, 430 and 440. Alt has to be down before the
    // press and stay down until the release.
    program.Drag(Centre(), {Centre().x + 40, Centre().y});
    program.HoldAlt(false);
    const Pose after = Camera();
    EXPECT_TRUE(Same(after.eye, before.eye));
    EXPECT_FALSE(Same(after.target, before.target));
    EXPECT_EQ(after.fov, before.fov);
    EXPECT_EQ(program.View().m_Camera.m_DragMode, CameraDragNone);
}

TEST_F(NavigationJourney, AltWithTheRightButtonTracksAndWithTheMiddleButtonZooms)
{
    const Pose before = Camera();
    program.HoldAlt(true);
    program.PointAt(Centre());
    program.Idle();
    program.Press(WM_RBUTTONDOWN);
    program.MoveBy(30, 0);
    program.Release(WM_RBUTTONUP);
    const Pose tracked = Camera();
    EXPECT_FALSE(Same(tracked.eye, before.eye));
    EXPECT_FALSE(Same(tracked.target, before.target));
    EXPECT_EQ(tracked.fov, before.fov);

    // Starts where the right drag left the cursor, at (430, 300), so the result is compared with
    // the tracked pose and not with the first one.
    program.Press(WM_MBUTTONDOWN);
    program.MoveBy(0, 20);
    program.Release(WM_MBUTTONUP);
    program.HoldAlt(false);
    const Pose zoomed = Camera();
    EXPECT_TRUE(Same(zoomed.eye, tracked.eye));
    EXPECT_NE(zoomed.fov, tracked.fov);
}

TEST_F(NavigationJourney, WithoutAltTheRightAndMiddleButtonsLeaveTheCameraAlone)
{
    const Pose before = Camera();
    program.PointAt(Centre());
    program.Idle();
    for (UINT down : {WM_RBUTTONDOWN, WM_MBUTTONDOWN})
    {
        program.Press(down);
        program.MoveBy(25, 25);
        program.Release(down == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_MBUTTONUP);
    }
    const Pose after = Camera();
    EXPECT_TRUE(Same(after.eye, before.eye));
    EXPECT_TRUE(Same(after.target, before.target));
    EXPECT_EQ(after.fov, before.fov);
}

TEST_F(NavigationJourney, ARightDragReleasedOverTheCaptionOpensNoMenu)
{
    // The flag outlives a single test, so it is cleared before the timer can set it.
    s_MenuOpened = false;
    // Without a window the timer gets an id of its own, and KillTimer needs that returned value.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseAnyMenu);
    program.HoldAlt(true);
    program.PointAt(Centre());
    program.Idle();
    program.Press(WM_RBUTTONDOWN);
    // Captured, the mouse leaves the view upwards, over the main window's caption.
    RECT frame = {};
    GetWindowRect(program.Frame().m_hWnd, &frame);
    POINT caption = {frame.left + 200, frame.top + GetSystemMetrics(SM_CYCAPTION) / 2};
    // MoveTo takes client pixels of the view. The caption lies above the view, so y becomes
    // negative here.
    ScreenToClient(program.ViewWindow(), &caption);
    program.MoveTo(caption);
    program.Release(WM_RBUTTONUP);
    program.HoldAlt(false);
    program.Idle();
    KillTimer(nullptr, timer);
    EXPECT_FALSE(s_MenuOpened);
}

TEST_F(NavigationJourney, TheWheelWidensAndNarrowsTheFieldOfView)
{
    const float before = Camera().fov;
    program.Wheel(WHEEL_DELTA);
    EXPECT_FLOAT_EQ(Camera().fov, before + 1.2f);
    // Two notches back from before + 1.2 take off 2.4, which leaves before - 1.2.
    program.Wheel(-2 * WHEEL_DELTA);
    EXPECT_FLOAT_EQ(Camera().fov, before - 1.2f);
    // The next frame draws with it.
    program.Idle();
}

} // namespace
