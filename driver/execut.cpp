// execut: the simulate mode (ioptio 2 with the text reports, 8 without).
#include "driver.h"

#include "control/control.h"

void execut() { modeNotAvailable("Execut", "simulate"); }
