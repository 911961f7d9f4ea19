// The data check mode: reads the data set as a simulation does, moves no water, and writes the
// listings and tables that help to check it.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// The check mode driver (ioptio 4). nreach: the reach count, set from the river reach file
// when the data set names one.
void xdebug(int& nreach);

// The yearly stream and demand check tables: per river node and year the base flow reaching the
// node (*.xcb, unit 7), and the direct diversion (*.xcd, unit 8), instream flow (*.xci, unit 13)
// and well (*.xcw, unit 12) demand located at it, as monthly volumes and a total in thousands.
// ip 0 is the set-up call (headers, the check tables cleared, the historic stream gauges of unit
// 18 counted); ip 1, 2, ... are the yearly calls, iyr holding the year; the last year
// (iyr = iyend) ends with the summary tables (outtbl).
void ouflow(const int& ip);

// The preliminary reach data *.xrh (unit 22): every river node given the first reach whose end
// node lies at or below it, from the nreach reaches of the river reach file.
void outrch(const int& nreach);

// The summary tables file *.xtb (unit 19), written after the last year; numhis is the count of
// historic stream gauges passed by ouflow.
void outtbl(const int& numhis);

// The water right list *.xwr in priority order; idat 1 (check mode) also writes the output
// request template *.xou and the dimension table to the log, 0 (report mode) the list alone.
void outdeb(const int& idat, const int& nreach);
