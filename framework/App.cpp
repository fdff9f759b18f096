#include "framework/App.h"

#include "app/resource.h"
#include "framework/FrameTriggers.h"
#include "framework/LoadText.h"
#include "framework/OwnedWindows.h"

namespace
{

constexpr char NoMainWindowText[] = "The main window could not be created.";
constexpr char NoMainWindowCaption[] = "Fatal Error";

} // namespace

CApp::CApp(HINSTANCE instance)
{
    char title[Windows::TextBufferSize];
    Windows::LoadText(title, instance, IDS_MAINWINDOW);
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAINMENU));
    m_MainFrame.Create(0, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT, nullptr, menu, instance);
    if (m_MainFrame.HasWindow())
    {
        // The first WM_SIZE of the shown frame lays out the status bar and the view.
        m_MainFrame.Show();
        m_MainFrame.m_View.PlaceToolsPalette();
        // The Tools palette was shown before its owner; it belongs above it, for good.
        Windows::AnnounceOwnedWindows(m_MainFrame.m_hWnd);
        // Showing activates a window that takes the focus from the view, which the frame gave
        // it when it was made; key presses such as Delete are meant for the view at start.
        SetFocus(m_MainFrame.m_View.m_hWnd);
    }
    else if (menu != nullptr)
        DestroyMenu(menu); // no window took it over
}

int CApp::MessageLoop()
{
    if (!m_MainFrame.HasWindow())
    {
        ReportNoMainWindow();
        return kNoMainWindowExitCode;
    }
    MSG msg = {};
    bool quit = false;
    while (!quit)
    {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            quit = msg.message == WM_QUIT;
            m_MainFrame.PreviewMessage(msg); // the program's keys
            m_MainFrame.HandleMessage(msg);
            // Input to a tool window, and a command posted to any window, may change the scene
            // without the view or the main window hearing of it.
            if (Windows::LoopMessageAsksForFrame(msg, m_MainFrame.m_hWnd))
                m_MainFrame.RequestFrame();
        }
        else if (!m_MainFrame.FrameRequested())
        {
            Windows::CFramePacer::WaitForMessage(); // nothing changed: nothing to draw
        }
        else if (m_FramePacer.FrameDue())
        {
            m_FramePacer.FrameBegun();
            m_MainFrame.OnIdle();
            FrameDrawn();
        }
        else
        {
            m_FramePacer.WaitForMessageOrFrame();
        }
    }
    return static_cast<int>(LOWORD(msg.wParam));
}

void CApp::ReportNoMainWindow()
{
    MessageBoxA(nullptr, NoMainWindowText, NoMainWindowCaption, MB_ICONERROR | MB_OK);
}
