// xdebug: the data check mode.
#include "check.h"

#include "control/control.h"

void xdebug(int& nreach) {
    (void)nreach;
    modeNotAvailable("Xdebug", "data check");
}
