#pragma once

#include <windows.h>

#include <initializer_list>
#include <memory>

#include "framework/App.h"
#include "geometry/Matrix4.h"
#include "geometry/Vector.h"

// The real program, built as WinMain builds it, with the hands of a user: it puts the cursor
// on the screen and sends the view the mouse and keyboard messages a user's actions produce,
// and renders the frames the message loop would render between them. Mouse messages carry
// the cursor's client position, as Windows fills them in.
class CProgramDriver
{
public:
    // Client size of the view, and where the windows are put so that none covers the view.
    static constexpr int kFrameX = 160, kFrameY = 0, kFrameWidth = 800, kFrameHeight = 600;

    CProgramDriver();
    ~CProgramDriver();
    CProgramDriver(const CProgramDriver&) = delete;
    CProgramDriver& operator=(const CProgramDriver&) = delete;

    CApp& App() { return *m_App; }
    CMainFrame& Frame() { return m_App->m_MainFrame; }
    CGLView& View() { return m_App->m_MainFrame.m_View; }
    HWND ViewWindow() { return View().m_hWnd; }

    // Dispatches what is waiting, as the loop does, then renders `frames` frames.
    void Idle(int frames = 1);

    // The cursor, in the view's client pixels.
    void PointAt(POINT client);
    POINT Cursor() const { return m_Cursor; }
    // Where a point of a mesh's local space (under `transform`) shows in the view, as the last
    // frame drew it.
    POINT Project(const Vector3& point, const Matrix4& transform = Matrix4::Identity());

    // Mouse: moves end with a frame, like a real move followed by an idle loop.
    void Press(UINT message = WM_LBUTTONDOWN);
    void Release(UINT message = WM_LBUTTONUP);
    void MoveTo(POINT client);
    // One WM_MOUSEMOVE where the cursor is, with no frame before or after it.
    void SendMouseMove();
    void MoveBy(int dx, int dy);
    void Click(POINT client, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP);
    void Drag(POINT from, POINT to, int steps = 4);
    void Wheel(int delta);
    // Keyboard: Alt as the key state the view reads; other keys as WM_KEYDOWN to the view.
    void HoldAlt(bool held);
    // Ctrl, the same way: as the key state the view reads with the messages that follow.
    void HoldCtrl(bool held);
    // Ctrl as a real key stroke through the system's input, down or up alone, taken as the loop
    // takes it; afterwards held or not as HoldCtrl would leave it.
    void StrokeCtrl(bool down);
    // Shift likewise, for Shift + clicks.
    void HoldShift(bool held);
    void PressKey(WPARAM key);
    // Real key strokes through the system's input (SendInput): the keys go down in order and
    // up in reverse, to whichever window has the focus, and reach it through the message
    // queue, as the program's loop takes them; e.g. TypeKeys({VK_CONTROL, 'Z'}).
    void TypeKeys(std::initializer_list<WORD> keys);

    // The Tools palette's buttons and the main menu's commands, as their clicks arrive.
    void Palette(int buttonId);
    void Menu(int commandId);

    // Searches the pixels around `around` for one the view reads back as exactly (r, g, b),
    // rendering a frame for each; true with the cursor left on it.
    bool FindColour(POINT around, float r, float g, float b, int radius = 6);
    // A pixel over which the last frame's pick found `record`.
    bool FindHovered(POINT around, const void* record, int radius = 6);

private:
    // Dispatches what is waiting the way the program's message loop does; true when the
    // release of `releasedKey` was among it.
    bool DrainMessages(WORD releasedKey = 0);
    void ApplyKeyState();
    LPARAM CursorLParam() const;
    WPARAM ButtonState() const;

    std::unique_ptr<CApp> m_App;
    POINT m_Cursor = {0, 0};
    bool m_AltHeld = false;
    bool m_CtrlHeld = false;
    bool m_ShiftHeld = false;
    UINT m_ButtonHeld = 0; // the message of the button now down, 0 for none
};

// True when `a` and `b` name the same pixel.
inline bool SamePixel(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}
