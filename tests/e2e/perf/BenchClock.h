/*
 * Times from construction, and Elapsed can be read repeatedly without restarting: 5,000,000 ticks
 * at 10,000,000 per second give 0.5.
 */
#pragma once

#include <windows.h>

// Wall-clock time from the performance counter, in seconds.
class CBenchClock
{
public:
    CBenchClock()
    {
        QueryPerformanceFrequency(&m_Frequency);
        QueryPerformanceCounter(&m_Start);
    }

    double Elapsed() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return double(now.QuadPart - m_Start.QuadPart) / double(m_Frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_Frequency;
    LARGE_INTEGER m_Start;
};
