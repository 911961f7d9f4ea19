// Blocks of the station and water right input.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

#include "input_div_blocks.h"
#include "input_plan_blocks.h"
#include "input_res_blocks.h"
#include "input_wel_blocks.h"

// Names of rights and rules, the year type and the unit labels.
struct Names {
    FStr<5> cyr1;                                     // year type "  CYR", "  WYR", "  IYR"
    FStr<5> cunitm, cunitd, cunitm2, cunitd2, cunitdx; // output unit labels
    void dimension() {}
};
extern Names names;

// Reservoir storage rights.
struct Rs3 {
    FArray<float, 1> rdate; // (maxres) administration month of each reservoir
    void dimension();
};
extern Rs3 rs3;

// Direct diversion rights and the monthly and average efficiencies of the diversion users.
struct Dv3 {
    FArray<float, 2> diveff; // (12, maxdvr) monthly efficiency (percent) of each user, indexed by user
    FArray<float, 1> divefc; // (maxdvr) average efficiency as read; negative when monthly given
    void dimension();
};
extern Dv3 dv3;
