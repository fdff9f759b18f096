/*
 * Pumps the calling thread's message queue by hand, so a benchmark decides when the program
 * handles input and when it draws a frame.
 */
#include "render/bench/ProgramHarness.h"

#include <cstdlib>

bool LoopOnce(CApp& app)
{
    MSG msg;
    // WM_QUIT is taken off the queue like any other message and ends nothing here.
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        return false;
    }
    app.m_MainFrame.OnIdle();
    return true;
}

void DispatchWaiting()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool SizeViewAndCentreCursor(CApp& app, int width, int height)
{
    CGLView& view = app.m_MainFrame.m_View;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        RECT frame, client;
        GetWindowRect(app.m_MainFrame.m_hWnd, &frame);
        GetClientRect(view.m_hWnd, &client);
        if (client.right == width && client.bottom == height)
            break;
        // The frame grows by what the client area lacks: 1000 wide with a 984 client becomes 816
        // for a width of 800. The next pass measures again.
        SetWindowPos(app.m_MainFrame.m_hWnd, nullptr, 0, 0,
                     (frame.right - frame.left) + width - client.right,
                     (frame.bottom - frame.top) + height - client.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        DispatchWaiting();
    }
    POINT centre = {width / 2, height / 2};
    ClientToScreen(view.m_hWnd, &centre);
    SetCursorPos(centre.x, centre.y);
    DispatchWaiting();
    // Judged by the size the view itself recorded, not by the window's rectangle.
    return view.m_ClientWidth == width && view.m_ClientHeight == height;
}

void ReadArguments(int argc, char** argv, double& seconds, std::vector<int>& counts)
{
    if (argc > 1)
        seconds = std::atof(argv[1]);
    // One given count replaces all the defaults; seconds alone keeps them.
    if (argc > 2)
        counts.clear();
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
}
