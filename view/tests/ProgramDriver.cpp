/*
 * Stands in for a user at the real program: it builds CApp with the texture and BMP message boxes
 * replaced, then feeds the view messages and renders frames on demand. Mouse actions go straight
 * to the view with SendMessageA and are handled before the call returns, while TypeKeys and
 * StrokeCtrl go through SendInput and have to be drained from the queue. The cursor position, the
 * held button and the held modifier keys are kept as members, and the messages and the thread's
 * key state are made from them. The search helpers move the cursor and render a frame for each
 * pixel, because the view's picking results are refreshed by drawing.
 */
#include "view/tests/ProgramDriver.h"

#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/TextureLoading.h"
#include "app/BmpReader.h"
#include "render/GL.h"
#include "view/ToolsDialog.h"

namespace
{

// No message box may wait for a user during a test.
int WINAPI NoMessageBox(HWND, LPCSTR, LPCSTR, UINT)
{
    return IDOK;
}

// Dispatches without the frame's preview and handling steps, so it can still run once m_App has
// been destroyed.
void DrainWithoutProgram()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Pixels around a centre, nearest first.
std::vector<POINT> Neighbourhood(POINT centre, int radius)
{
    std::vector<POINT> pixels;
    for (int ring = 0; ring <= radius; ++ring)
    {
        for (int dy = -ring; dy <= ring; ++dy)
        {
            for (int dx = -ring; dx <= ring; ++dx)
            {
                // Only the border of the square passes, as its inside came with the smaller rings,
                // so no pixel repeats. Radius 6 gives 13 x 13 = 169 pixels.
                if (std::abs(dx) == ring || std::abs(dy) == ring)
                    pixels.push_back({centre.x + dx, centre.y + dy});
            }
        }
    }
    return pixels;
}

} // namespace

CProgramDriver::CProgramDriver()
{
    // The replacements go in before CApp is built, so a box raised during start-up is answered
    // too.
    SetBmpMessageBox(NoMessageBox);
    SetTextureMessageBox(NoMessageBox);
    m_App = std::make_unique<CApp>(GetModuleHandleA(nullptr));
    // Side by side: the palette at the left edge of the screen, the main window beside it.
    MoveWindow(Frame().m_hWnd, kFrameX, kFrameY, kFrameWidth, kFrameHeight, TRUE);
    if (View().m_ToolsDialog != nullptr)
        SetWindowPos(View().m_ToolsDialog->m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client = {};
    GetClientRect(ViewWindow(), &client);
    PointAt({client.right / 2, client.bottom / 2});
    Idle();
}

CProgramDriver::~CProgramDriver()
{
    // The key state belongs to the thread and outlives this object; a key left down would carry
    // over to the next driver.
    HoldAlt(false);
    HoldCtrl(false);
    HoldShift(false);
    if (m_ButtonHeld != 0)
        ReleaseCapture();
    m_App.reset();
    // Drops the quit messages the destroyed windows posted.
    DrainWithoutProgram();
}

bool CProgramDriver::DrainMessages(WORD releasedKey)
{
    bool released = false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // Noted before dispatch, but the loop goes on until the queue is empty, so later messages
        // are handled as well.
        if (msg.message == WM_KEYUP && msg.wParam == releasedKey)
            released = true;
        Frame().PreviewMessage(msg);
        Frame().HandleMessage(msg);
    }
    return released;
}

void CProgramDriver::Idle(int frames)
{
    DrainMessages();
    // Real key messages taken from the queue change the thread's key state, so the held modifiers
    // are put back before the frames read it.
    ApplyKeyState();
    for (int i = 0; i < frames; ++i)
        Frame().OnIdle();
}

void CProgramDriver::PointAt(POINT client)
{
    m_Cursor = client;
    POINT screen = client;
    ClientToScreen(ViewWindow(), &screen);
    SetCursorPos(screen.x, screen.y);
}

POINT CProgramDriver::Project(const Vector3& point, const Matrix4& transform)
{
    GLdouble modelView[16], projection[16];
    GLint viewport[4];
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // OpenGL expects column-major order, hence the transpose. It is multiplied onto the modelview
    // matrix the last frame left, and the push and pop keep that matrix unchanged.
    glMultMatrixd(transform.Transposed().m);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x = 0, y = 0, z = 0;
    gluProject(point.x, point.y, point.z, modelView, projection, viewport, &x, &y, &z);
    // Window rows count up from the bottom, client rows down from the top.
    return {static_cast<LONG>(x), static_cast<LONG>(viewport[3] - 1 - static_cast<LONG>(y))};
}

void CProgramDriver::ApplyKeyState()
{
    // Starts from the current state so that keys other than Alt, Ctrl and Shift keep theirs; 0x80
    // is the bit for a key that is down.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE state = m_AltHeld ? 0x80 : 0x00;
    keys[VK_MENU] = keys[VK_LMENU] = state;
    const BYTE ctrl = m_CtrlHeld ? 0x80 : 0x00;
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl;
    const BYTE shift = m_ShiftHeld ? 0x80 : 0x00;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift;
    SetKeyboardState(keys);
}

LPARAM CProgramDriver::CursorLParam() const
{
    return MAKELPARAM(m_Cursor.x, m_Cursor.y);
}

WPARAM CProgramDriver::ButtonState() const
{
    switch (m_ButtonHeld)
    {
    case WM_LBUTTONDOWN:
        return MK_LBUTTON;
    case WM_RBUTTONDOWN:
        return MK_RBUTTON;
    case WM_MBUTTONDOWN:
        return MK_MBUTTON;
    default:
        return 0;
    }
}

void CProgramDriver::Press(UINT message)
{
    ApplyKeyState();
    // Set before sending, since a button-down message already counts its own button in wParam;
    // Release clears it first for the same reason.
    m_ButtonHeld = message;
    SendMessageA(ViewWindow(), message, ButtonState(), CursorLParam());
}

void CProgramDriver::Release(UINT message)
{
    ApplyKeyState();
    m_ButtonHeld = 0;
    SendMessageA(ViewWindow(), message, 0, CursorLParam());
}

void CProgramDriver::MoveTo(POINT client)
{
    // The frames keep coming while the mouse moves: one sees the cursor where the move's
    // message finds it.
    PointAt(client);
    Idle();
    SendMouseMove();
    Idle();
}

void CProgramDriver::SendMouseMove()
{
    ApplyKeyState();
    SendMessageA(ViewWindow(), WM_MOUSEMOVE, ButtonState(), CursorLParam());
}

void CProgramDriver::MoveBy(int dx, int dy)
{
    MoveTo({m_Cursor.x + dx, m_Cursor.y + dy});
}

void CProgramDriver::Click(POINT client, UINT down, UINT up)
{
    PointAt(client);
    // A frame with the cursor in place brings the view's pick up to date before the press uses it.
    Idle();
    Press(down);
    Release(up);
    Idle();
}

void CProgramDriver::Drag(POINT from, POINT to, int steps)
{
    PointAt(from);
    Idle();
    Press();
    // Multiplying before dividing makes the last step land exactly on the target: 10 pixels in 4
    // steps gives offsets 2, 5, 7 and 10.
    for (int i = 1; i <= steps; ++i)
        MoveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    Release();
    Idle();
}

// Renders no frame itself; a caller that needs the result drawn calls Idle afterwards.
void CProgramDriver::Wheel(int delta)
{
    POINT screen = m_Cursor;
    ClientToScreen(ViewWindow(), &screen);
    // Wheel messages carry screen coordinates.
    SendMessageA(ViewWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 MAKELPARAM(screen.x, screen.y));
}

void CProgramDriver::HoldAlt(bool held)
{
    m_AltHeld = held;
    ApplyKeyState();
}

void CProgramDriver::HoldCtrl(bool held)
{
    m_CtrlHeld = held;
    ApplyKeyState();
}

void CProgramDriver::StrokeCtrl(bool down)
{
    INPUT stroke = {};
    stroke.type = INPUT_KEYBOARD;
    stroke.ki.wVk = VK_CONTROL;
    stroke.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &stroke, sizeof(INPUT));
    // The thread's key state changes as the loop takes the stroke's message.
    for (int wait = 0; wait < 500 && (GetKeyState(VK_CONTROL) < 0) != down; ++wait)
    {
        // Idle would not do here: it applies m_CtrlHeld, which still has the old value, and would
        // undo the stroke being waited for.
        DrainMessages();
        if ((GetKeyState(VK_CONTROL) < 0) != down)
            Sleep(1);
    }
    DrainMessages();
    m_CtrlHeld = down;
}

void CProgramDriver::HoldShift(bool held)
{
    m_ShiftHeld = held;
    ApplyKeyState();
}

void CProgramDriver::PressKey(WPARAM key)
{
    ApplyKeyState();
    SendMessageA(ViewWindow(), WM_KEYDOWN, key, 1);
    // The two top bits mark a key that was down and is now released; the low 1 is the repeat
    // count.
    SendMessageA(ViewWindow(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// Needs at least one key. The wait ends after 500 rounds even if the release never arrives, and no
// failure is reported.
void CProgramDriver::TypeKeys(std::initializer_list<WORD> keys)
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
    // The strokes arrive through the server: take them as the loop does until the last one,
    // the first key's release, has been handled.
    const WORD last = *keys.begin();
    bool released = false;
    for (int wait = 0; wait < 500 && !released; ++wait)
    {
        released = DrainMessages(last);
        if (!released)
            Sleep(1);
    }
    DrainMessages();
    // The strokes' own releases may have lifted a modifier that a Hold call still keeps down.
    ApplyKeyState();
}

void CProgramDriver::Palette(int buttonId)
{
    HWND palette = View().m_ToolsDialog->m_hWnd;
    HWND button = GetDlgItem(palette, buttonId);
    SendMessageA(palette, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

void CProgramDriver::Menu(int commandId)
{
    SendMessageA(Frame().m_hWnd, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

// Colours are compared exactly, without tolerance. When nothing matches, the cursor stays on the
// last pixel tried, the lower right corner of the outermost ring.
bool CProgramDriver::FindColour(POINT around, float r, float g, float b, int radius)
{
    for (POINT pixel : Neighbourhood(around, radius))
    {
        PointAt(pixel);
        Idle();
        const float* colour = View().m_CursorColor;
        if (colour[0] == r && colour[1] == g && colour[2] == b)
            return true;
    }
    return false;
}

bool CProgramDriver::FindHovered(POINT around, const void* record, int radius)
{
    for (POINT pixel : Neighbourhood(around, radius))
    {
        PointAt(pixel);
        Idle();
        // Compares addresses, so the record must be the very object the view picks, such as a
        // mesh's m_PickName.
        if (View().m_Hovered == record)
            return true;
    }
    return false;
}
