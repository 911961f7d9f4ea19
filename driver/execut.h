// The state of one simulation run held by execut and its steps: the run-level values of the
// set-up, the time loop's statistics and the walk state of the current time step. One instance
// lives for the whole call of execut; the steps receive it by reference.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "state/common.h"

struct Executx {
    // Run level (set-up).
    float fac = 0.0f;   // af per cfs of the time step
    int iin = 20;       // unit of the response file
    int nlogx = 0;      // the log unit at entry
    int i12 = 0;        // mode of mdainp and dayest: 0 before the time loop, 12 in it
    int itarx = 0, iter = 0;
    int iflow = 0;      // project flag of the flow-reservoir control rule (type 51)
    int isjon = 0;      // flag of the recovery-program rule (type 20), 0 each year
    int ichks = 0;      // test mode: the control file's ichk when above 100000
    int iout = 0, ioutr = 0, ioutsp = 0, ioutsep = 0, ioutgvc = 0, ioutrep = 0;
    int noutgvc = 0;
    int iwxlimit = 10000;
    int iwxmax = 0, iyrmax = 0, monmax = 0, idymax = 0; // largest walk count and its step
    int iwxt = 0;                                      // sum of the walk counts of the run
    int iwxo = 0;                                      // last walk count seen in the step
    int nrepcalt = 0;                                  // calls of replace in the run
    FVec<int, 3> idatx{};
    FVec<int, 4> itim1{}, itim2{};
    FVec<int, 3> idat2{};
    float ctimed = 0.0f; // elapsed minutes
    int nrg1 = 0, nrg2 = 0, l2rgrg = 0, l2rgco = 0;
    float pctb = 0.0f, pcte = 0.0f, aveb = 0.0f, avee = 0.0f, rday1 = 0.0f, rday2 = 0.0f;

    // Walk state of the time step (cfs unless said).
    int iw = 0, l1 = 0, l2 = 0, ishort = 0;
    float divactx = 0.0f, divacty = 0.0f, divx = 0.0f;
    float divsum = 0.0f;  // af moved by the rules since the last restart (or by the last rule)
    float divact1 = 0.0f; // af moved by the last rule
    float divact2 = 0.0f;
    float seept = 0.0f;   // seepage charged by the last seepage pass
    int ireop12 = 0, idcallx = 0, icallsp = 0, icallsm = 0, nrepcall = 0, icallx = 0, isp2 = 0;
    // The entry before was a direct flow right called clean from the walk: the kept least
    // nodes below (keptLeast) still hold for the next direct flow right.
    FVec<int, 200> ncall{};
    int ichk4n = 0; // line counter of the detailed check listing
    float retx = 0.0f;
    int nd = 0;
};

void execut_setup(Executx& x);
void execut_loop(Executx& x);
void execut_step(Executx& x);
void execut_walks(Executx& x);
// One operating rule of the walk: the gate and the dispatch by type. Returns true when the
// entry goes on to the reoperation accounting.
bool execut_rule(Executx& x);
void execut_accounting(Executx& x, const int& ichk9);
// The reoperation listing of a restart of the walk (ichk 9 or 109, or the iout switch 1): the
// reason ichk9 (why: the reason text of reason 1), the entry l2 shown with its rule type or -1,
// the amounts divact2 and divsum.
void execut_traceRestart(Executx& x, const int& ichk9, const int& l2, const int& itypex,
                         const FStr<12>& why = FStr<12>());
void execut_end(Executx& x);

// The driver's one exit: "  Execut; Stopped in Execut" to screen and log, Stop 1.
[[noreturn]] void execut_stop();
// A file name in a message block: "  Execut; " and the 40-character label, the name on the next
// line after 5 blanks.
void execut_logName(const int& unit, std::string_view label, const FStr<256>& name);
// The name of the output request file into filena: the keyed response table's entry, or in the
// older sequential form the record after 5 more of the response file (6 with wells on). False
// when that record is missing.
bool execut_requestFile();
// Opens an output of the run beside the base name; a failed open stops the run naming the file.
void execut_open(const int& unit, std::string_view suffix, io::Status status,
                 io::Access access = io::Access::Sequential, int recl = 0);
