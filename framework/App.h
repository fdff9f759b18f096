#pragma once

#include <windows.h>

#include "app/MainFrame.h"
#include "framework/FramePacer.h"

// The application: creates and shows the main window, runs the message loop, and on
// destruction takes every window object of the program with it.
class CApp
{
public:
    // The exit code when the main window could not be created.
    static constexpr int kNoMainWindowExitCode = 2;

    explicit CApp(HINSTANCE instance);
    virtual ~CApp() = default;
    CApp(const CApp&) = delete;
    CApp& operator=(const CApp&) = delete;

    // Dispatches every waiting message and, whenever the queue is empty and something asked
    // for a frame since the last one, lets the main frame draw one, until the quit message;
    // returns its code's low 16 bits. Any number of requests before a frame give one frame.
    // The frames come no faster than the display shows them; between them the loop sleeps
    // until a message arrives or the next frame is due, and while nothing asks for a frame it
    // sleeps until a message arrives. Without a main window nothing would ever post the
    // quit message: the failure is reported and the loop not entered.
    int MessageLoop();

    CMainFrame m_MainFrame;
    Windows::CFramePacer m_FramePacer;

protected:
    // Tells the user that the program cannot start.
    virtual void ReportNoMainWindow();
    // Called by the loop after each frame it drew (the benchmarks time the frames with it).
    virtual void FrameDrawn() {}
};
