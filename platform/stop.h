// The run stop: "Stop 0" or "Stop 1" on the screen, every unit flushed, the matching exit status.
#pragma once

struct RunStop {
    int code;
};

// Flushes every unit, writes " Stop <code>" as a free-form screen line and ends the run by
// throwing RunStop, which only the program entry catches and turns into the exit status. An
// output file that cannot be written (reported while flushing) makes the code 1.
[[noreturn]] void stopRun(int code);
