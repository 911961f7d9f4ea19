// virgen: the baseflow mode (ioptio 1 standard, 9 ungauged locations only).
#include "baseflow.h"

#include "control/control.h"

void virgen() { modeNotAvailable("Virgen", "baseflow"); }
