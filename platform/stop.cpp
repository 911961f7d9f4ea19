#include "stop.h"

#include "units.h"

namespace {
void (*stopHook)(int&) = nullptr;
bool inHook = false;
} // namespace

void setStopHook(void (*hook)(int& code)) { stopHook = hook; }

void stopRun(int code) {
    if (code == 0)
        io::stageClose();
    else
        io::stageDrop();
    if (stopHook && !inHook) {
        struct Guard {
            Guard() { inHook = true; }
            ~Guard() { inHook = false; }
        } guard;
        stopHook(code);
    }
    {
        // A file that cannot be written is reported here and turns the stop into Stop 1.
        io::WriteStopPause pause;
        io::flushAll();
    }
    if (io::takeWriteFailure()) code = 1;
    io::writeList(io::kScreen, code == 0 ? "Stop 0" : "Stop 1");
    io::flush(io::kScreen);
    throw RunStop{code};
}
