// The simulation driver.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

void execut();

// Negative-flow round-off of avail(1..numsta): values in (-0.5, 0) cfs become 0; at the first of
// -0.5 or less the run stops naming the caller (icall 1..10) and its position itop. nbug is 0
// on return.
void roundof(FArray<float, 1>& avail, const int& numsta, const int& icall, const int& itop,
             int& nbug);

// Demand consistency: with ioptiox 0 sets dv4.demcond (the decree total of each diversion's
// switched-on rights); otherwise limits the year's demands by the decree total and the capacity
// and lists every limited structure in the check file.
void demcons(int& ioptiox);
