// Reservoir storage and river releases: the routines that store river water in reservoir
// accounts, release it, and charge the reservoirs' evaporation and seepage. Volumes af, flows
// cfs, areas acres, climate depths feet.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// ---- evaporation, seepage and table interpolation -----------------------------------------------
// Linear interpolation of yy at xx in the increasing table x, y of n points. The one-dimensional
// form reads x(1..n), y(1..n); the column form reads x(1..n, jcol), y(1..n, jcol) (a reservoir's
// area-capacity or capacity-seepage table). xx below 0.001 becomes 0 and xx less than 0.1 above
// the last point becomes that point (the caller's variable changes). A value below the table, 0.1
// or more above it, an interval of 0.001 or less, or a table of fewer than 2 points stops the run;
// icall (1 evasec, 2 sepsec, 3 the compact rules), nr and csta only label the stop message.
void interp(const FArray<float, 1>& x, const FArray<float, 1>& y, float& xx, float& yy,
            const int& n, const int& icall, const int& nr, const FStr<12>& csta);
void interp(const FArray<float, 2>& x, const FArray<float, 2>& y, const int& jcol, float& xx,
            float& yy, const int& n, const int& icall, const int& nr, const FStr<12>& csta);

// Net evaporation of the step of every reservoir that is on (evaporation less precipitation of
// its climate stations, feet, over the mean surface area of the step): evap(nr), af, negative
// for a gain. In a simulation it is charged to cursto and to the evaporating accounts (booked in
// accr(24, account)); the baseflow modes (ioptio 1, 9) only compute it.
void evasec();

// Seepage of the step of reservoir iall (0: every reservoir), from the capacity-seepage table at
// the content: each call charges the increase over what earlier calls of the step charged, to
// cursto, sepact and the accounts (accr(25, account)), and returns it to the river through the
// reservoir's return table (rtnsecrp). seept (af) is the seepage this call charged, summed over
// the reservoirs; the driver walks again while it exceeds 0.001. csub names the caller.
void sepsec(float& seept, const int& iall, const FStr<12>& csub);
