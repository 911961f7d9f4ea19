// The simulation driver.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

void execut();

// Demand consistency: with ioptiox 0 sets dv4.demcond (the decree total of each diversion's
// switched-on rights); otherwise limits the year's demands by the decree total and the capacity
// and lists every limited structure in the check file.
void demcons(int& ioptiox);
