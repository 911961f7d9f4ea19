// The run stop: "Stop 0" or "Stop 1" on the screen, every unit flushed, the matching exit status.
#pragma once

struct RunStop {
    int code;
};

// Flushes every unit, writes " Stop <code>" as a free-form screen line and ends the run by
// throwing RunStop, which only the program entry catches and turns into the exit status. An
// output file that cannot be written (reported while flushing) makes the code 1. Outputs still
// staged are put in place when the code is 0 and dropped when it is 1; then the stop hook runs.
[[noreturn]] void stopRun(int code);
// The main program's part of every stop (its logs), given the code, which it may raise to 1;
// nullptr for none. It runs once a stop: a stop within it skips it.
void setStopHook(void (*hook)(int& code));
