/*
 * Ties C++ objects to Win32 windows and routes each window's messages to its object's virtual
 * WndProc. CreateEx installs a CBT hook and points a thread-local slot at the object. While
 * CreateWindowExA runs, StaticCBTProc copies the slot's object into the new window's user data,
 * where StaticWindowProc finds it for every message. The first live object sets up the slot and
 * the last one frees it. Failures are thrown as CWinException and caught in the same function, so
 * callers see only a handle or a zero result.
 */
#include "framework/Win.h"

#include <new>

namespace Windows
{

DWORD CWin::s_TlsIndex = 0;
int CWin::s_InstanceCount = 0;

CWin::CWin() : m_hWnd(nullptr), m_hWndParent(nullptr), m_hInstance(nullptr)
{
    // Only the object that finds the count at 0 sets up the slot. The slot's value belongs to the
    // thread constructing that object; a creation on another thread reads null.
    if (s_InstanceCount++ == 0)
        SetUpCreationSlot();
}

// No exception on this path: the runtime needs a thread-local-storage index of its own to
// throw one, and when TlsAlloc has none left for the slot, a throw would end the program before
// it could say why.
void CWin::SetUpCreationSlot()
{
    s_TlsIndex = TlsAlloc();
    if (s_TlsIndex == TLS_OUT_OF_INDEXES)
        FailCreationSlot();
    auto* slot = new (std::nothrow) TLSData{nullptr, nullptr};
    if (slot == nullptr || !TlsSetValue(s_TlsIndex, slot))
        FailCreationSlot();
}

// Without the slot no window of the program could ever be created.
void CWin::FailCreationSlot()
{
    MessageBoxA(nullptr, "CWin::CWin ... Failed to allocate Thread Local Storage!", "Fatal Error",
                MB_ICONERROR);
    ExitProcess(1);
}

CWin::~CWin()
{
    // The derived parts are already gone here, so messages sent during DestroyWindow reach
    // CWin::WndProc, not an override. A derived class that must react to its own destruction has
    // to destroy the window in its own destructor.
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    if (--s_InstanceCount == 0 && s_TlsIndex != TLS_OUT_OF_INDEXES)
    {
        // The slot is reachable only through the index, so it is deleted before the index is
        // freed.
        delete CreationSlot();
        TlsFree(s_TlsIndex);
    }
}

TLSData* CWin::CreationSlot()
{
    return static_cast<TLSData*>(TlsGetValue(s_TlsIndex));
}

TLSData CWin::BeginCreation(HHOOK hook)
{
    TLSData* slot = CreationSlot();
    if (!slot)
        return TLSData{nullptr, nullptr}; // another thread: the hook will find no slot
    // For a frame F whose WM_CREATE makes a view V, the slot goes from {F, h1} to {V, h2} and,
    // after V's EndCreation, back to {F, h1}.
    TLSData previous = *slot;
    *slot = TLSData{this, hook};
    return previous;
}

void CWin::EndCreation(HHOOK hook, const TLSData& previous)
{
    UnhookWindowsHookEx(hook);
    if (TLSData* slot = CreationSlot())
        *slot = previous;
}

void CWin::DropCreationHook()
{
    // Clearing hHook makes a second call do nothing.
    TLSData* slot = CreationSlot();
    if (slot && slot->hHook)
    {
        UnhookWindowsHookEx(slot->hHook);
        slot->hHook = nullptr;
    }
}

HWND CWin::Create(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                  RECT rect, HWND parent, HMENU menu, HINSTANCE instance)
{
    // CreateEx takes a size, not corners: the rectangle {10, 20, 110, 70} becomes position 10, 20
    // with width 100 and height 50.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, menu, instance);
}

HWND CWin::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE instance)
{
    try
    {
        // IsWindow rather than a null test: the stale handle of a destroyed window does not stop
        // the object from creating a new one.
        if (IsWindow(m_hWnd))
            throw CWinException("CWin::CreateEx ... Window already exists");

        // The hook covers this thread only, so windows made by other threads are never tagged.
        HHOOK hook = SetWindowsHookExA(WH_CBT, StaticCBTProc, nullptr, GetCurrentThreadId());
        if (!hook)
            throw CWinException("CWin::Create ... SetWindowsHookEx Failed");

        TLSData previous = BeginCreation(hook);
        // For classes using WndProc, WM_NCCREATE has already stored the handle by the time this
        // returns. The assignment covers system classes, whose messages bypass WndProc, and sets
        // null on failure.
        m_hWnd = CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent,
                                 menu, instance, nullptr);
        EndCreation(hook, previous);
        if (!m_hWnd)
            throw CWinException("CWin::Create ... Failed to Create Window");

        // These are set only after the creation messages have run. A WM_CREATE handler still sees
        // the former values, so work that needs them belongs in OnCreated.
        m_hInstance = instance;
        m_hWndParent = parent;
        OnCreated();
        return m_hWnd;
    }
    catch (const CWinException&)
    {
        // An exception from OnCreated also ends up here, and the window already made is kept and
        // returned.
        return m_hWnd;
    }
    catch (...)
    {
        return m_hWnd;
    }
}

void CWin::Show()
{
    ShowWindow(m_hWnd, SW_SHOW);
    UpdateWindow(m_hWnd);
}

void CWin::Hide()
{
    ShowWindow(m_hWnd, SW_HIDE);
}

void CWin::OnIdle() {}

BOOL CWin::IsVisible()
{
    return IsWindowVisible(m_hWnd);
}

BOOL CWin::HasWindow()
{
    return IsWindow(m_hWnd);
}

void CWin::OnCreated() {}

void CWin::OnPaint(HDC) {}

HICON CWin::SetIconLarge(int resourceId)
{
    return SetIcon(resourceId, SM_CXICON, SM_CYICON, ICON_BIG);
}

HICON CWin::SetIconSmall(int resourceId)
{
    return SetIcon(resourceId, SM_CXSMICON, SM_CYSMICON, ICON_SMALL);
}

HICON CWin::SetIcon(int resourceId, int widthMetric, int heightMetric, WPARAM which)
{
    // Loaded once per window and kept for the life of the process.
    auto icon = static_cast<HICON>(LoadImageA(m_hInstance, MAKEINTRESOURCEA(resourceId), IMAGE_ICON,
                                              GetSystemMetrics(widthMetric),
                                              GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
    // A failed load gives a null icon, and sending that removes the window's current one.
    SendMessageA(m_hWnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    return icon;
}

LRESULT CWin::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // Storing the handle here lets WM_CREATE handlers use m_hWnd before CreateWindowExA returns.
    // Answering FALSE would abort the creation.
    case WM_NCCREATE:
        // Answered here rather than by DefWindowProcA, so the window name passed to the
        // creation is not applied: windows start with an empty caption.
        m_hWnd = hwnd;
        return TRUE;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
        HDC dc = BeginPaint(hwnd, &ps);
        OnPaint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // No quit message is posted, so destroying a window does not by itself end the message loop.
    case WM_DESTROY:
        return 0;
    case WM_KEYDOWN:
        // Child windows let their parent see the key presses (the frame's lock indicators).
        SendMessageA(m_hWndParent, WM_KEYDOWN, wParam, lParam);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK CWin::StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Exceptions must not unwind into the system code that called this procedure. The 0 returned
    // instead refuses the creation if the message was WM_NCCREATE.
    try
    {
        auto* object = reinterpret_cast<CWin*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (!object)
            throw CWinException("CWin::StaticWindowProc ...  Invalid Pointer");
        return object->WndProc(hwnd, message, wParam, lParam);
    }
    catch (const CWinException&)
    {
        return 0;
    }
    catch (...)
    {
        return 0;
    }
}

LRESULT CALLBACK CWin::StaticCBTProc(int code, WPARAM wParam, LPARAM lParam)
{
    try
    {
        TLSData* slot = CreationSlot();
        if (!slot)
            throw CWinException("CWin::StaticCBTProc ... Unable to get TLS");
        // For HCBT_CREATEWND, wParam is the handle of the window being created, which has not
        // received any message yet.
        if (code == HCBT_CREATEWND)
            SetWindowLongPtrA(reinterpret_cast<HWND>(wParam), GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(slot->pWnd));
        return CallNextHookEx(slot->hHook, code, wParam, lParam);
    }
    catch (const CWinException&)
    {
        // Zero allows the creation to go on; a nonzero answer to HCBT_CREATEWND would cancel it.
        return 0;
    }
    catch (...)
    {
        DropCreationHook();
        return 0;
    }
}

} // namespace Windows
