#include "stop.h"

#include "units.h"

void stopRun(int code) {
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
