#include "stop.h"

#include "units.h"

void stopRun(int code) {
    io::writeList(io::kScreen, code == 0 ? "Stop 0" : "Stop 1");
    io::flushAll();
    throw RunStop{code};
}
