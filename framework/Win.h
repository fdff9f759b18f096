#pragma once

#include <windows.h>

#include "framework/LoadText.h"
#include "framework/WinException.h"

namespace Windows
{

class CWin;

// The per-thread creation slot: which object the window now being created belongs to, and
// the CBT hook installed for that creation.
struct TLSData
{
    CWin* pWnd;
    HHOOK hHook;
};

// Base of every window object. The object is attached to its window (GWLP_USERDATA) by a
// CBT hook before the window's first message, so even WM_NCCREATE reaches WndProc.
class CWin
{
public:
    CWin();
    virtual ~CWin();

    CWin(const CWin&) = delete;
    CWin& operator=(const CWin&) = delete;

    // Both return the new window. On failure they return what m_hWnd holds: the existing
    // window when there is one (nothing is created then), else null. For classes registered
    // through CWinClass the window name is not applied: the caption stays empty until
    // SetWindowTextA.
    virtual HWND Create(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                        RECT rect, HWND parent, HMENU menu, HINSTANCE instance);
    virtual HWND CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                          int x, int y, int width, int height, HWND parent, HMENU menu,
                          HINSTANCE instance);
    virtual void Show(); // shows and paints at once
    virtual void Hide();
    virtual void OnIdle(); // called by the message loop whenever the queue is empty
    virtual BOOL IsVisible();
    virtual BOOL HasWindow();
    virtual void OnCreated();     // once the window exists, from CreateEx
    virtual void OnPaint(HDC dc); // between BeginPaint and EndPaint
    virtual HICON SetIconLarge(int resourceId);
    virtual HICON SetIconSmall(int resourceId);
    // Derived procedures pass what they do not handle to this one. It answers WM_NCCREATE
    // itself, paints through OnPaint and sends WM_KEYDOWN on to the parent.
    virtual LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The class procedure of every class registered through CWinClass.
    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The CBT hook of every creation: tags each window created meanwhile with the slot's object.
    static LRESULT CALLBACK StaticCBTProc(int code, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;           // the window; stale (not cleared) once the window is destroyed
    HWND m_hWndParent;     // parent or owner; receives the key presses WndProc passes up
    HINSTANCE m_hInstance; // module that holds the window's resources

protected:
    // Points the creation slot at this object and the hook just installed for its creation.
    // Returns the slot as it was, so that a creation nested in another one (a window made
    // from WM_CREATE) can hand the slot back to the outer creation afterwards.
    TLSData BeginCreation(HHOOK hook);
    // Removes the creation's hook and hands the slot back.
    static void EndCreation(HHOOK hook, const TLSData& previous);
    static TLSData* CreationSlot();
    // Removes the hook of the creation in progress, if any: a failed creation tags no more.
    static void DropCreationHook();

    static DWORD s_TlsIndex;    // thread-local-storage index of the creation slot
    static int s_InstanceCount; // live CWin objects, derived ones included

private:
    static void SetUpCreationSlot();
    [[noreturn]] static void FailCreationSlot();
    HICON SetIcon(int resourceId, int widthMetric, int heightMetric, WPARAM which);
};

} // namespace Windows
