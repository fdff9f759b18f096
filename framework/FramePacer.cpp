#include "framework/FramePacer.h"

#include <mmsystem.h>

namespace Windows
{
namespace
{

// The shortest timer period asked of the system while the pacer lives: Windows otherwise
// ends waits on its 15.6 ms tick, which would turn a 16.7 ms frame period into 31 ms.
constexpr UINT kTimerPeriodMs = 1;

LONGLONG CounterFrequency()
{
    LARGE_INTEGER frequency = {};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

} // namespace

CFramePacer::CFramePacer() : CFramePacer(DisplayRate()) {}

CFramePacer::CFramePacer(int framesPerSecond)
    : m_Rate(framesPerSecond > 0 ? framesPerSecond : kDefaultRate),
      m_Period(CounterFrequency() / m_Rate)
{
    timeBeginPeriod(kTimerPeriodMs);
}

CFramePacer::~CFramePacer()
{
    timeEndPeriod(kTimerPeriodMs);
}

int CFramePacer::DisplayRate()
{
    HDC screen = GetDC(nullptr);
    // 0 and 1 stand for the hardware's default rate, which the system does not know.
    const int rate = screen != nullptr ? GetDeviceCaps(screen, VREFRESH) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return rate > 1 ? rate : kDefaultRate;
}

LONGLONG CFramePacer::Now()
{
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

bool CFramePacer::FrameDue() const
{
    return Now() >= m_NextFrame;
}

void CFramePacer::FrameBegun()
{
    // Counted from when this frame was due, so that waking a little late keeps the rate; after
    // a stall (a slow frame, a long message) from now, so that no burst of frames catches up.
    const LONGLONG now = Now();
    const LONGLONG onTime = m_NextFrame + m_Period;
    m_NextFrame = onTime > now ? onTime : now + m_Period;
    m_LastBegun = now;
    ++m_Frames;
}

void CFramePacer::WaitForMessageOrFrame() const
{
    const LONGLONG ticks = m_NextFrame - Now();
    if (ticks <= 0)
        return;
    // Rounded up: waking a little late keeps the rate; waking early would only wait again.
    const LONGLONG frequency = CounterFrequency();
    const DWORD ms = DWORD((ticks * 1000 + frequency - 1) / frequency);
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void CFramePacer::WaitForMessage()
{
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

} // namespace Windows
