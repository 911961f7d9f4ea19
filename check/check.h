// The data check mode: reads the data set as a simulation does, moves no water, and writes the
// listings and tables that help to check it.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// The check mode driver (ioptio 4). nreach: the reach count, set from the river reach file
// when the data set names one.
void xdebug(int& nreach);
// The yearly stream and demand check tables: ip 0 the set-up call (iyr = iystr - 1), then 1, 2,
// ... one call per study year with iyr the year and its series in memory.
void ouflow(const int& ip);
// The summary tables file *.xtb; numhis the number of historic stream gauges.
void outtbl(const int& numhis);
// The water right list *.xwr in priority order; idat 1 (check mode) also writes the output
// request template *.xou and the dimension table to the log, 0 (report mode) the list alone.
void outdeb(const int& idat, const int& nreach);
// The preliminary reach data *.xrh from the reaches read (nreach of them).
void outrch(const int& nreach);
