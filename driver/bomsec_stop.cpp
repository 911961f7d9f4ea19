// The stops of the start-of-month set-up. bomsec_stop: the set-up's lines are in the log; the
// screen gets "    Stopped in Bomsec" and the pointer to the log, the log the name again, Stop 1.
// bomsec_notbuilt: a part of the set-up that the data set needs and this version does not
// provide is named in one line to the log and the screen, then the set-up stops.
#include "driver.h"

#include <string>

#include "accounting/accounting.h"
#include "control/control.h"

void bomsec_stop() { stopPrimitive("Bomsec"); }

void bomsec_notbuilt(std::string_view what) {
    std::string l = " Bomsec; The ";
    l.append(what).append(" is not available in this version");
    logAndScreen(ind.nlog, l);
    bomsec_stop();
}
