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

    virtual HWND Create(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                        RECT rect, HWND parent, HMENU menu, HINSTANCE instance);
    virtual HWND CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                          int x, int y, int width, int height, HWND parent, HMENU menu,
                          HINSTANCE instance);
    virtual void Show();
    virtual void Hide();
    virtual void OnIdle();
    virtual BOOL IsVisible();
    virtual BOOL HasWindow();
    virtual void OnCreated();
    virtual void OnPaint(HDC dc);
    virtual HICON SetIconLarge(int resourceId);
    virtual HICON SetIconSmall(int resourceId);
    virtual LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The class procedure of every class registered through CWinClass.
    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The CBT hook of every creation: tags each window created meanwhile with the slot's object.
    static LRESULT CALLBACK StaticCBTProc(int code, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd;           // the window; stale (not cleared) once the window is destroyed
    HWND m_hWndParent;     // parent or owner; receives the key presses WndProc passes up
    HINSTANCE m_hInstance; // module that holds the window's resources

protected:
    // Installs the creation hook for this object and returns the slot as it was before, so a
    // creation nested in another one can hand the slot back to the outer one afterwards.
    TLSData BeginCreation(HHOOK hook);
    static void EndCreation(HHOOK hook, const TLSData& previous);
    static TLSData* CreationSlot();
    // Removes the hook of the creation in progress, if any: a failed creation tags no more.
    static void DropCreationHook();

    static DWORD s_TlsIndex;    // thread-local-storage index of the creation slot
    static int s_InstanceCount; // live CWin objects, derived ones included

private:
    static void SetUpCreationSlot();
    HICON SetIcon(int resourceId, int widthMetric, int heightMetric, WPARAM which);
};

} // namespace Windows
