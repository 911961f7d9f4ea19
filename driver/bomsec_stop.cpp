// The stop of the start-of-month set-up. bomsec_stop: the set-up's lines are in the log; the
// screen gets "    Stopped in Bomsec" and the pointer to the log, the log the name again, Stop 1.
#include "driver.h"

#include "accounting/accounting.h"
#include "control/control.h"

void bomsec_stop() { stopPrimitive("Bomsec"); }

