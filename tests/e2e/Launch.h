#pragma once

// Starts a program, waits for it and records what became of it in a status file, for a driver
// that cannot see the program's exit code itself (the program runs inside a virtual desktop,
// started by the desktop's shell, which reports its own code).
//
// The status file gets "pid N" once the program runs and then one of "exit N" (the program's
// exit code) or "timeout" (the program outlived its time and was terminated), each line
// written and flushed as it happens. Returns the program's exit code, or 124 after a timeout,
// or 127 when the program could not be started ("failed" in the file).
int LaunchAndWait(const char* statusPath, unsigned timeoutSeconds, const char* program);
