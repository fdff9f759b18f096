#pragma once

#include <windows.h>

// The program's keys, read once here: every key set (the File menu's, the Edit menu's, Snap to
// Grid's, the history's, the camera's, Ctrl during a gesture) is decoded from a KeyPress or from
// HeldModifiers, never from the keyboard state by itself.
//
// Where keys work: the message loop shows every message to the main window's PreviewMessage
// before it is dispatched, whatever window has the focus. A key is the program's when it goes to
// the main window, the view or a tool window, but not to a text box (CGLView::IsMainWindowKey);
// the camera's keys leave alone a window that uses arrows or characters itself, a slider or a
// list (WindowTakesCameraKeys). The menus' keys wait while a drag or a creation is under way
// (CGLView::TakesCommandKey); the history's and the camera's wait too.

// The modifiers held as the message being handled was sent (the keyboard state of that moment).
struct Modifiers
{
    bool ctrl = false;
    bool shift = false;
    bool alt = false; // AltGr, on many keyboards, is Ctrl and Alt together

    // Ctrl with neither Shift nor Alt.
    bool CtrlAlone() const { return ctrl && !shift && !alt; }
};

Modifiers HeldModifiers();

// A key press (WM_KEYDOWN, each repeat of a held key too) with the modifiers held; `key` is 0
// for any other message.
struct KeyPress
{
    WPARAM key = 0;
    Modifiers held;
};

KeyPress KeyPressOf(const MSG& msg);
