/*
 * Turns a WM_KEYDOWN message and the thread's key state into a KeyPress.
 */
#include "framework/KeyPress.h"

namespace
{

bool Held(int key)
{
    // The high bit marks a key that is down and makes the value negative.
    return GetKeyState(key) < 0;
}

} // namespace

Modifiers HeldModifiers()
{
    Modifiers held;
    held.ctrl = Held(VK_CONTROL);
    held.shift = Held(VK_SHIFT);
    held.alt = Held(VK_MENU);
    return held;
}

KeyPress KeyPressOf(const MSG& msg)
{
    KeyPress press;
    if (msg.message == WM_KEYDOWN)
    {
        press.key = msg.wParam;
        press.held = HeldModifiers();
    }
    return press;
}
