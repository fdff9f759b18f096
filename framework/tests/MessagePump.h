#pragma once

// Dispatches every message waiting for this thread, the way the program's loop does between
// two frames; a quit message posted by a destroyed frame is taken and dropped.
void PumpMessages();
