// The run stop: "Stop 0" or "Stop 1" on the screen, every unit flushed, the matching exit status.
#pragma once

struct RunStop {
    int code;
};

// Writes " Stop <code>" as a free-form screen line, flushes every unit and ends the run by
// throwing RunStop, which only the program entry catches and turns into the exit status.
[[noreturn]] void stopRun(int code);
