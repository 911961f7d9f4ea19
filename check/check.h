// The data check mode.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

void xdebug(int& nreach);

// The summary tables file *.xtb (unit 19), written in the last year of the check.
void outtbl(int& numhis);
