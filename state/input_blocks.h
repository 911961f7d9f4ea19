// Blocks of the station and water right input.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

#include "input_div_blocks.h"
#include "input_plan_blocks.h"
#include "input_res_blocks.h"
#include "input_wel_blocks.h"

// Administration numbers (smaller is more senior) of the rights and operating rules.
struct Right {
    FArray<double, 1> rfrnk;  // (maxfrr) instream flow right k
    FArray<double, 1> rrsnk;  // (maxrsr) reservoir storage right k
    FArray<double, 1> rdvnk;  // (maxdvr) direct diversion right k
    FArray<double, 1> ropnk;  // (maxopr) operating rule k
    FArray<double, 1> reprnk; // (25) replacement rules in the order registered
    double reprnkx;           // the most senior of reprnk
    void dimension();
};
extern Right right;

// Names of rights and rules, the year type and the unit labels.
struct Names {
    FArray<FStr<24>, 1> namei; // (maxfrr) instream right names
    FArray<FStr<24>, 1> namer; // (maxrsr) reservoir right names
    FArray<FStr<24>, 1> named; // (maxdvr) diversion right names
    FArray<FStr<24>, 1> nameo; // (maxopr) operating rule names
    FStr<5> cyr1;                                      // year type "  CYR", "  WYR", "  IYR"
    FStr<5> cunitm, cunitd, cunitm2, cunitd2, cunitdx; // output unit labels
    void dimension();
};
extern Names names;

// Reservoir storage rights and reservoir targets. Switches: 0 off, 1 on, n > 1 on from year n,
// n < 0 on through year -n.
struct Rs3 {
    FArray<float, 1> dcrres;   // (maxrsr) decree of storage right k, af; below 0.001 stored as 0
    FArray<int, 2> iresco;     // (2, maxrsr) (1, k) reservoir of right k; (2, k) first account
    FArray<float, 1> ritrem;   // (maxrsr) decree still unfilled this administration year, af
    FArray<float, 1> ritpaper; // (maxrsr) ritrem as set by the administration-month reset, af
    FArray<float, 1> divr;     // (maxrsr) stored under right k in the step
    FArray<int, 1> ityrsr;     // (maxrsr) fill type: 1 standard, -1 out of priority
    FArray<int, 1> irsrsw;     // (maxrsr) switch of right k; 0 when the reservoir is off
    FArray<int, 1> irsrsw1;    // (maxrsr) switch as read; also 0 when the reservoir is off
    FArray<int, 1> iresopr;    // (maxrsr) switch as read, kept when the reservoir is off
    FArray<int, 1> irsmin, nextnr;     // (maxres) reservoir of each target record slot
    FArray<int, 1> itarget;            // (maxres) copy of irsmin
    FArray<float, 2> conmin, targetx;  // (12, maxres) this year's minimum and maximum targets, af
    FArray<float, 2> conminn, targetn; // (12, maxres) the following year's
    FArray<float, 1> tarmax;   // (maxres) target content limit of the step, af
    FArray<float, 1> rdate;    // (maxres) administration month of each reservoir
    void dimension();
};
extern Rs3 rs3;

// Direct diversion rights and the monthly and average efficiencies of the diversion users.
struct Dv3 {
    FArray<float, 1> dcrdiv;   // (maxdvr) decree of right k, cfs; below 0.001 stored as 0
    FArray<int, 2> idivco;     // (2, maxdvr) (1, k) diversion of right k; (2, k) its user, 1
    FArray<float, 2> diveff;   // (12, maxdvr) monthly efficiency (percent) of each user
    FArray<float, 1> divefc;   // (maxdvr) average efficiency as read; negative when monthly given
    FArray<int, 1> idvrsw;     // (maxdvr) switch of right k (coded as irsrsw); 0 when the
                               // diversion is off
    FArray<int, 1> idvrsw1;    // (maxdvr) switch as read, kept when the diversion is off
    FArray<float, 1> divd;     // (maxdvr) amount diverted by right k in the step, cfs
    FArray<int, 1> idrgst;     // (maxdvr) cleared by the rule input for diversions 1..numdiv
    void dimension();
};
extern Dv3 dv3;
