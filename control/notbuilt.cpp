// The stop of a mode entry whose mode this version does not provide yet: one line on the screen
// and in the log, then Stop 1 (a run never reports success for work it did not do).
#include "control.h"

#include <string>

void modeNotAvailable(std::string_view routine, std::string_view mode) {
    std::string l = " ";
    l.append(routine).append("; The ").append(mode).append(" mode is not available in this version");
    logAndScreen(ind.nlog, l);
    stopRun(1);
}
