// Frames on request, in the real program's own message loop: every kind of message or edit
// that may change the picture is followed by a frame, any number of requests before a frame
// give one, and a program left alone draws nothing. A timer of the loop itself drives each
// step and counts the frames the loop drew until it is quiet again.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/MaterialsDialog.h"
#include "app/TextureDialog.h"
#include "app/resource.h"
#include "framework/tests/TestProgramFolder.h"
#include "geometry/ToolMode.h"
#include "view/tests/ProgramDriver.h"
#include "view/ToolsDialog.h"
#include "view/tests/SceneFixtures.h"

namespace
{

// Wine 8 paints the view again when a window above it goes away. Wine 10 shows the view's
// OpenGL window itself and keeps its picture on the screen when it is uncovered, with no paint
// and so no frame (the end-to-end expose test checks that picture on the real screen).
bool UncoveringPaintsTheView()
{
    using WineVersion = const char* (*)();
    // The detour through void* lets GetProcAddress's generic function pointer become another
    // function type without a cast warning. Only Wine's ntdll.dll exports wine_get_version, so on
    // Windows itself the result is null.
    const auto version = reinterpret_cast<WineVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    // atoi stops at the first character that is not a digit, so "8.0" gives 8 and true, "10.0"
    // gives 10 and false. Without the export, painting is expected.
    return version == nullptr || std::atoi(version()) < 10;
}

// At 50 ms a tick, kQuietTicks is about 300 ms without a frame and kStepTicks about 10 s. WM_TIMER
// is delivered only when no other message waits, so a busy loop stretches these times.
constexpr UINT kTickMs = 50;
// A step is over once the loop has drawn nothing for this many ticks.
constexpr int kQuietTicks = 6;
// A step that never gets quiet fails after this many.
constexpr int kStepTicks = 200;

struct FrameStep
{
    std::string name;
    // Runs inside a timer callback of the loop. What it posts is handled only after it has
    // returned.
    std::function<void()> act;
    // Both bounds are inclusive; equal bounds demand an exact count.
    int64_t minFrames, maxFrames;
    int ticks = 0; // 0: until the loop is quiet; else exactly so many ticks
};

struct StepResult
{
    std::string name;
    int64_t frames;
    // False only if the step ran into kStepTicks without kQuietTicks quiet ticks in a row. A step
    // of fixed length counts as settled.
    bool settled;
};

// Runs the steps inside CApp::MessageLoop, one after another, and ends the loop after them.
class CFrameScript
{
public:
    CFrameScript(CApp& app, std::vector<FrameStep> steps) : m_App(app), m_Steps(std::move(steps)) {}

    // Blocks in the program's loop while the ticks do the work, and returns when the quit message
    // posted by the last tick ends that loop. m_Next and m_Ended are not reset, so one object
    // serves one run.
    std::vector<StepResult> Run()
    {
        s_Running = this;
        // With no window, SetTimer picks the id itself, and KillTimer needs that returned id. The
        // loop's dispatching of WM_TIMER is what calls OnTick.
        m_Timer = SetTimer(nullptr, 0, kTickMs, OnTick);
        m_App.MessageLoop();
        KillTimer(nullptr, m_Timer);
        s_Running = nullptr;
        return m_Results;
    }

private:
    static VOID CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD)
    {
        // KillTimer does not remove a WM_TIMER already in the queue, so a late tick may arrive
        // after Run has cleared the pointer.
        if (s_Running != nullptr)
            s_Running->Tick();
    }

    int64_t Frames() const { return m_App.m_FramePacer.FramesBegun(); }

    // Closes the running step once it is over, then starts the next in the same tick. m_Next is
    // one past the running step; at the first tick it is 0, so there is nothing to judge and step
    // 0 starts at once.
    void Tick()
    {
        // A tick may still come between PostQuitMessage and the end of the loop. It must not
        // record the last step a second time.
        if (m_Ended)
            return;
        const int64_t frames = Frames();
        if (m_Next > 0 && !StepOver(frames))
            return;
        // The frames are those begun since the step started: a count of 12 before and 14 now gives
        // 2.
        if (m_Next > 0)
            m_Results.push_back({m_Steps[m_Next - 1].name, frames - m_Before,
                                 m_Quiet >= kQuietTicks || m_Steps[m_Next - 1].ticks > 0});
        if (m_Next == m_Steps.size())
        {
            m_Ended = true;
            PostQuitMessage(0);
            return;
        }
        const FrameStep& step = m_Steps[m_Next++];
        // The baseline is taken before act, so that a frame drawn while act itself runs belongs to
        // this step.
        m_Before = m_Seen = Frames();
        m_Quiet = m_Ticks = 0;
        step.act();
    }

    // Called once a tick for the running step. With frames seen at ticks 1 and 2 and none later,
    // m_Quiet grows from tick 3 and reaches 6 at tick 8, which ends the step. A step that draws
    // nothing ends at tick 6.
    bool StepOver(int64_t frames)
    {
        ++m_Ticks;
        const FrameStep& step = m_Steps[m_Next - 1];
        // A fixed length ignores the frames here; whether any were drawn is judged later by the
        // step's bounds.
        if (step.ticks > 0)
            return m_Ticks >= step.ticks;
        if (frames != m_Seen)
        {
            m_Seen = frames;
            m_Quiet = 0;
        }
        else
        {
            ++m_Quiet;
        }
        return m_Quiet >= kQuietTicks || m_Ticks >= kStepTicks;
    }

    // A timer callback without a window carries no user data, so the script is found through this
    // pointer. One script can run at a time.
    static CFrameScript* s_Running;
    CApp& m_App;
    std::vector<FrameStep> m_Steps;
    std::vector<StepResult> m_Results;
    UINT_PTR m_Timer = 0;
    size_t m_Next = 0;
    // m_Before is the frame count at the step's start, m_Seen the count at the latest tick that
    // saw a change.
    int64_t m_Before = 0, m_Seen = 0;
    int m_Quiet = 0, m_Ticks = 0;
    bool m_Ended = false;
};

CFrameScript* CFrameScript::s_Running = nullptr;

// Moves the real pointer, so the system makes the mouse messages. Absolute input runs from 0 to
// 65535 across the primary screen; adding half the width before dividing rounds to the nearest
// unit. On a screen 1024 wide, x = 512 gives (512 * 65535 + 512) / 1023 = 32800.
void SendPointerTo(HWND view, POINT client)
{
    POINT screen = client;
    ClientToScreen(view, &screen);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = LONG((screen.x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) /
                      (GetSystemMetrics(SM_CXSCREEN) - 1));
    move.mi.dy = LONG((screen.y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) /
                      (GetSystemMetrics(SM_CYSCREEN) - 1));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof(INPUT));
}

void SendWheel(int delta)
{
    INPUT wheel = {};
    wheel.type = INPUT_MOUSE;
    wheel.mi.mouseData = DWORD(delta);
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    SendInput(1, &wheel, sizeof(INPUT));
}

// Presses the keys in order and releases them in reverse: Ctrl down, Z down, Z up, Ctrl up. One
// SendInput call keeps other input from coming in between. The strokes go to the window with the
// focus, which the fixture gives to the view.
void SendKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> strokes;
    for (WORD key : keys)
    {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        strokes.push_back(down);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
    {
        INPUT up = {};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        strokes.push_back(up);
    }
    SendInput(UINT(strokes.size()), strokes.data(), sizeof(INPUT));
}

void ExpectSteps(const std::vector<StepResult>& results, const std::vector<FrameStep>& steps)
{
    // The assertion leaves this function on a mismatch, before the loop could index past the
    // shorter list.
    ASSERT_EQ(results.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_TRUE(results[i].settled) << steps[i].name << ": the frames never stopped";
        EXPECT_GE(results[i].frames, steps[i].minFrames) << steps[i].name;
        EXPECT_LE(results[i].frames, steps[i].maxFrames) << steps[i].name;
    }
}

class FrameRequestJourney : public ::testing::Test
{
protected:
    FrameRequestJourney()
    {
        // One corner is at (-1, -1, 0) and the sides are 2 long, so (0, 0, 2), projected below for
        // m_OnBox, is the centre of the top face.
        m_Box = AddBox(view, -1.0f, -1.0f, 0.0f, 2.0f, 2.0f, 2.0f);
        program.Idle(2);
        m_OnBox = program.Project({0.0f, 0.0f, 2.0f});
        m_OffBox = program.Project({6.0f, -6.0f, 0.0f});
        // The pointer starts off the box, where nothing is under it.
        program.PointAt(m_OffBox);
        program.Idle(2);
        SetForegroundWindow(program.Frame().m_hWnd);
        SetFocus(program.ViewWindow());
    }

    CProgramDriver program;
    // Members are initialised in the order of declaration, so program must stay above this
    // reference.
    CGLView& view = program.View();
    CBox* m_Box = nullptr;
    POINT m_OnBox = {0, 0}, m_OffBox = {0, 0};
};

TEST_F(FrameRequestJourney, LeftAloneItDrawsTheFirstFramesAndThenNone)
{
    // The first step absorbs the frames still due from the start; the second then lasts 2000 / 50
    // = 40 ticks and allows none.
    const std::vector<FrameStep> steps = {
        {"start", [] {}, 0, 3},
        {"left alone for 2 s", [] {}, 0, 0, 2000 / int(kTickMs)},
    };
    ExpectSteps(CFrameScript(program.App(), steps).Run(), steps);
}

// Each trigger gives a frame, or two where the pointer finds a new element under it (the second
// confirms it), and then the loop rests.
TEST_F(FrameRequestJourney, EveryTriggerAsksForAFrameAndTheLoopRestsAfterIt)
{
    HWND viewWindow = program.ViewWindow();
    HWND frame = program.Frame().m_hWnd;
    HWND palette = view.m_ToolsDialog->m_hWnd;
    // Made by one step and destroyed by a later one, so it lives outside both lambdas. The steps
    // capture the locals by reference and run only within Run below, while these exist.
    HWND cover = nullptr;
    const Vector3 startEye = view.m_Camera.m_Eye;
    const float diffuseRed = m_Box->m_Material.diffuse[0];
    const POINT offBox = m_OffBox, onBox = m_OnBox;
    RECT frameRect = {};
    GetWindowRect(frame, &frameRect);
    const PickName* boxRecord = &m_Box->m_PickName;
    const PickName* hoveredOnBox = nullptr;
    Vector3 eyeAfterKeys = {0.0f, 0.0f, 0.0f};

    // The order matters, since later steps build on earlier ones. Steps named in brackets change
    // nothing: they read the state at that point, for the checks at the end, and must cause no
    // frame.
    const std::vector<FrameStep> steps = {
        {"settling", [] {}, 0, 3},
        {"the pointer moved in the view",
         [&] {
             SendPointerTo(viewWindow, {offBox.x + 5, offBox.y});
         },
         1, 2},
        {"the pointer moved onto the box", [&] { SendPointerTo(viewWindow, onBox); }, 2, 3},
        {"(the box under the pointer)", [&] { hoveredOnBox = view.m_Hovered; }, 0, 0},
        {"the pointer moved off the box", [&] { SendPointerTo(viewWindow, offBox); }, 2, 3},
        {"a hundred requests",
         [&]
         {
             // All the requests are made within one callback, before the loop can go on, so
             // exactly one frame must follow.
             for (int i = 0; i < 100; ++i)
                 view.RequestFrame();
         },
         1, 1},
        {"a hundred moves at one place",
         [&]
         {
             POINT at = offBox;
             for (int i = 0; i < 100; ++i)
                 PostMessageA(viewWindow, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
         },
         1, 1},
        {"the wheel", [] { SendWheel(WHEEL_DELTA); }, 1, 3},
        {"a camera key", [] { SendKeys({VK_LEFT}); }, 1, 3},
        {"a held key's repeats",
         [&]
         {
             // Bit 30 in the last parameter says the key was already down, which marks a repeat;
             // the low bits are a repeat count of 1. The key-up message also has bit 31 set. Six
             // messages in all, and at most six frames.
             for (int i = 0; i < 5; ++i)
                 PostMessageA(viewWindow, WM_KEYDOWN, VK_RIGHT, 0x40000001);
             PostMessageA(viewWindow, WM_KEYUP, VK_RIGHT, LPARAM(0xC0000001u));
         },
         1, 6},
        {"(the camera after the keys)", [&] { eyeAfterKeys = view.m_Camera.m_Eye; }, 0, 0},
        {"a palette button",
         [&]
         {
             // The message a click on the button would send to its parent, without moving the
             // pointer.
             PostMessageA(palette, WM_COMMAND, MAKEWPARAM(IDC_SELECTPOLYGON, BN_CLICKED),
                          LPARAM(GetDlgItem(palette, IDC_SELECTPOLYGON)));
         },
         1, 3},
        {"a shading command", [&] { PostMessageA(frame, WM_COMMAND, ID_VIEW_WIREFRAME, 0); }, 1, 3},
        {"another shading command",
         [&] { PostMessageA(frame, WM_COMMAND, ID_VIEW_SMOOTHSHADED, 0); }, 1, 3},
        {"the status bar hidden", [&] { PostMessageA(frame, WM_COMMAND, ID_VIEW_STATUSBAR, 0); }, 1,
         3},
        {"the status bar shown", [&] { PostMessageA(frame, WM_COMMAND, ID_VIEW_STATUSBAR, 0); }, 1,
         3},
        {"Create Light", [&] { view.CreateLight(); }, 1, 3},
        {"the box selected", [&] { view.SetSelection(&m_Box->m_PickName); }, 1, 3},
        {"a Materials slider's key step",
         [&]
         {
             // Works on the box, which the step before has selected. Posting straight to the
             // slider needs no focus.
             HWND slider = GetDlgItem(view.m_MaterialsDialog->m_hWnd, IDC_DIFFUSE_RED);
             PostMessageA(slider, WM_KEYDOWN, VK_NEXT, 1);
             PostMessageA(slider, WM_KEYUP, VK_NEXT, LPARAM(0xC0000001u));
         },
         1, 3},
        {"a texture loaded",
         [&]
         {
             HWND texture = view.m_TextureDialog->m_hWnd;
             const std::string path = TestProgramFolder() + "..\\app\\textures\\512x512.bmp";
             // The text is set at once, while the button's message is only posted, so the path is
             // in place when the load is handled.
             SetDlgItemTextA(texture, IDC_TEXTUREPATH, path.c_str());
             PostMessageA(texture, WM_COMMAND, MAKEWPARAM(IDC_LOADTEXTURE, BN_CLICKED),
                          LPARAM(GetDlgItem(texture, IDC_LOADTEXTURE)));
         },
         1, 3},
        {"Ctrl+Z",
         [] {
             // Takes back the texture's load, the latest step; Ctrl+Y below makes it again, which
             // the last check of the test relies on.
             SendKeys({VK_CONTROL, 'Z'});
         },
         1, 3},
        {"Ctrl+Y",
         [] {
             SendKeys({VK_CONTROL, 'Y'});
         },
         1, 3},
        {"the main window resized",
         [&]
         {
             MoveWindow(frame, frameRect.left, frameRect.top, frameRect.right - frameRect.left - 40,
                        frameRect.bottom - frameRect.top - 30, TRUE);
         },
         1, 3},
        {"the main window's size back",
         [&]
         {
             MoveWindow(frame, frameRect.left, frameRect.top, frameRect.right - frameRect.left,
                        frameRect.bottom - frameRect.top, TRUE);
         },
         1, 3},
        {"the view painted", [&] { InvalidateRect(viewWindow, nullptr, FALSE); }, 1, 3},
        {"a window put over the view",
         [&]
         {
             RECT client = {};
             GetClientRect(viewWindow, &client);
             POINT origin = {0, 0};
             ClientToScreen(viewWindow, &origin);
             // A popup without an owner, lying over part of the view. It can take the activation
             // when shown; the steps that send real keys all come before it. Covering need not
             // cause a frame, hence the lower bound of 0.
             cover = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE,
                                     origin.x + 100, origin.y + 100, 200, 150, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
         },
         0, 3},
        {"the window taken away", [&] { DestroyWindow(cover); }, UncoveringPaintsTheView() ? 1 : 0,
         3},
        {"the main window hidden", [&] { ShowWindow(frame, SW_HIDE); }, 0, 3},
        {"the main window shown", [&] { ShowWindow(frame, SW_SHOW); }, 1, 3},
        {"the display settings",
         [&]
         {
             // Carries the present screen size, so only the message is tried and no display mode
             // changes.
             PostMessageA(frame, WM_DISPLAYCHANGE, 32,
                          MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
         },
         1, 3},
        {"left alone", [] {}, 0, 0, 1000 / int(kTickMs)},
    };
    ExpectSteps(CFrameScript(program.App(), steps).Run(), steps);

    // What the steps did reached the scene and the camera.
    EXPECT_EQ(hoveredOnBox, boxRecord) << "the pointer resting on the box hovers it";
    EXPECT_FALSE(view.m_Camera.m_Eye == startEye) << "the keys moved the camera";
    // Read right after the key steps. If this holds and the check above fails, a later step has
    // put the camera back.
    EXPECT_FALSE(eyeAfterKeys == startEye);
    EXPECT_EQ(view.m_Tool, ToolSelectPolygon);
    // The default light and the one from Create Light.
    EXPECT_EQ(view.m_Lights->count, 2) << "the light made";
    EXPECT_NE(m_Box->m_Material.diffuse[0], diffuseRed) << "the slider's step";
    EXPECT_NE(m_Box->m_Material.texture, 0u) << "the texture loaded";
}

} // namespace
