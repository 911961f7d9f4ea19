// Blocks of the reservoir stations: constants and accounts, state, per-account bookkeeping.
// Volumes acre-feet (af), flows cfs, areas acres.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Rows of a reservoir's area-capacity-seepage table; entries of the climate-station weight lists.
constexpr int max_area_rows = 1001;
constexpr int max_res_climate = 1001;

// Reservoir constants and accounts.
struct Rs1 {
    FArray<float, 1> volmin;  // (maxres) minimum content (af)
    FArray<float, 1> volmax;  // (maxres) maximum content, the capacity (af)
    FArray<float, 1> flomax;  // (maxres) maximum release to the river (cfs)
    FArray<float, 1> deadst;  // (maxres) dead storage (af)
    FArray<int, 1> nowner;    // (maxres) first-entry index of the accounts (counts while reading)
    FArray<int, 1> nevapo;    // (maxres) first-entry index of the evaporation entries
    FArray<int, 1> nprecp;    // (maxres) first-entry index of the precipitation entries
    FArray<int, 1> iressw;    // (maxres) switch: 0 off, non-zero on, 2 dead storage removed,
                              // 3 paper fill
    FArray<int, 1> nrange;    // (maxres) rows of the area-capacity-seepage table
    FArray<float, 2> suarea;  // (1001, maxres) surface area of each row (acres)
    FArray<float, 2> conten;  // (1001, maxres) content of each row (af)
    FArray<float, 1> ownmax;  // (maxown) capacity of each account (af)
    FArray<float, 1> curown;  // (maxown) content of each account (af)
    FArray<float, 1> pcteva;  // (maxown) evaporation share: 0 prorated, > 0 percent, <= -1 none
    FArray<float, 1> weigev;  // (1001) weight (percent) of each evaporation entry
    FArray<float, 1> weigpr;  // (1001) weight (percent) of each precipitation entry
    FArray<float, 2> sepcon;  // (1001, maxres) content column of the seepage table (af)
    FArray<float, 2> sepage;  // (1001, maxres) seepage at each row (af per month)
    FArray<float, 1> sepact;  // (maxres) seepage charged in the current step (af)
    FArray<float, 1> sepact1; // (maxres) seepage charged by earlier passes of the step (af)
    FArray<int, 1> nsepcal;   // (maxres) seepage passes made in the step
    FArray<int, 1> iresp;     // (maxres) recharge plan that receives the seepage, 0 none
    FArray<int, 1> idvrre;   // (5000) baseflow mode: reservoir of each reservoir-to-recharge record
    FArray<float, 2> rrechm; // (13, maxres) baseflow mode: monthly reservoir-to-recharge volumes
    FArray<float, 2> rrechd; // (32, maxres) baseflow mode: daily values, slot 32 the month
    FArray<float, 1> rrech;  // (maxres) baseflow mode: the step's reservoir-to-recharge value
    void dimension();
};
extern Rs1 rs1;

// Reservoir state.
struct Rs2 {
    FArray<int, 1> irssta;   // (maxres) river node of each reservoir
    FArray<float, 1> evap;   // (maxres) net evaporation of the step (af)
    FArray<float, 1> volint; // (maxres) content at the start of the step (af)
    FArray<float, 1> cursto; // (maxres) content (af), the sum of the accounts' curown
    FArray<float, 1> projtf; // (maxres) release to the river by the river-release rules (cfs)
    FArray<float, 1> spill;  // (maxres) spill of the step
    FArray<float, 1> carry;  // (maxres) carried water of the step
    FArray<float, 1> ownmon; // (maxown) amount stored in each account in the step (af)
    FArray<float, 1> replac; // (maxres) release to the river by the replacement rule (cfs)
    FArray<float, 2> qmains; // (2, maxres) (2, account): water booked by release types 2 and 3
    void dimension();
};
extern Rs2 rs2;

// Per-account bookkeeping of the step.
struct Account {
    FArray<float, 2> accr;    // (39, maxown) booking columns of the step (af)
    FArray<float, 2> demcon;  // (12, 5000) monthly demand of each structure limited by its rights
    FArray<float, 1> ritremx; // (maxres) sum of the remaining storage decrees of each reservoir
    FArray<int, 1> nrown;     // (maxrsr) accounts filled by each storage right
    FArray<int, 1> n2fill;    // (maxrsr) fill type of each storage right
    FArray<int, 1> n2own;     // (maxown) fill type of each account
    void dimension();
};
extern Account account;
