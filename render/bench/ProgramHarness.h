#pragma once

#include <vector>

#include "framework/App.h"

// What the benchmarks of the real program share.

// One turn of the program's loop as it ran before its frames were paced: one waiting message,
// or else one frame. Returns whether it drew a frame. The benchmarks time the frames with it,
// as fast as they come.
bool LoopOnce(CApp& app);

// Gives the program's view a client area of `width` x `height` and puts the cursor on its
// centre; false when the window system would not make it that size.
bool SizeViewAndCentreCursor(CApp& app, int width, int height);

// The benchmarks' arguments: seconds, then sphere counts; the defaults where they are not given.
void ReadArguments(int argc, char** argv, double& seconds, std::vector<int>& counts);

// Dispatches every waiting message.
void DispatchWaiting();
