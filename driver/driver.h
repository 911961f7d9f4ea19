// The simulation driver.
#pragma once

#include <string_view>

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

// ---- efficiencies and demand of the step -------------------------------------------------------
// Each structure without this year's irrigation practice data gets the month's average
// efficiency as its maximum, flood and sprinkler efficiency (a well also no served area, mode 0
// and its station capacity); the first month of the run lists such structures, and those whose
// average exceeds their maximum, in the check file when variable efficiency is on.
void seteff();
// The demand of the step (cfs) of every diversion, D&W structure and well: ityp 0 the monthly
// set-up (idy then 0), 1 the daily set-up. maxdivx sizes the work vector; maxdivwx is not used.
void demand(const int& ityp, const int& maxdivx, const int& maxdivwx);
// ca = min(areax / areat, 1) when areat > small, else 1 with izero != 0 and 0 with izero 0;
// iout is set to 0; io99 and cdividx are not used.
void coeffa(const float& areax, const float& areat, const float& small, float& ca, const int& izero,
            int& iout, const int& io99, const FStr<12>& cdividx);

// ---- soil moisture ------------------------------------------------------------------------------
// Puts the unconsumed water cumax - cuact (cfs) of one land-use portion into the store (capacity
// awcr, content soils, af; the whole room with itypsm 0, scaled by area / areat otherwise); qdivs
// gets the inflow (cfs) and is left alone when nothing goes in. Traces the structure ccall.
void soilin(const int& nlog, const int& itypsm, const float& awcr, float& soils, const float& area,
            const float& areat, const float& cumax, const float& cuact, float& qdivs,
            const float& fac, const FStr<12>& cdividx, const FStr<12>& ccall);
// Serves the unmet requirement diwrreq (cfs) from the store soils (af): divact is taken, divreq
// (floored at 0) and diwrreq lowered, dcux raised. A content of small or less gives nothing.
void soilcu(const int& nlog, const int& nd, const int& nw, const float& small, const float& fac,
            float& divreq, float& diwrreq, float& soils, float& dcux, float& divact,
            const int& ichk, const FStr<12>& cdividx);
// Operating rule type 22: every diversion and sole source well draws on its soil store; divactx
// is the total (cfs), also added into divo(l2). iw is not used.
void soilm(const int& iw, const int& l2, float& divactx);

// ---- call records -------------------------------------------------------------------------------
// The call location of the structure at node iscd after it took water: imcd1 (imcdl(iscd)) becomes
// the first node of least avail below iscd when that flow is 0.001 cfs or less, keeping a
// location already recorded in the step, and 0 when water is left below. nx and ctype1 are not
// used.
void getcall(const int& iscd, int& imcd1, const int& nx, const FStr<12>& ctype1);
// The month's call summary on *.xca (unit 53): each distinct call location once, in node order,
// with the calling right of the first structure it calls; one "NA" line in a month without calls.
void outcallr();
// The call trace of the right named ccall: itype -1 the notes (once before the time loop), 0 the
// month's table header, 1 one line after an entry of the priority walk of right kind l1 (1
// instream, 2 storage, 3 direct) and index l2; icallx counts the lines of the month, ishort is
// the entry's shortage flag, fx af per cfs of the step.
void calldat(const int& itype, const int& l1, const int& l2, int& icallx, const int& ishort,
             const float& fx);

// ---- start-of-month set-up ----------------------------------------------------------------------
// Ground water makes up negative river flow node by node (the account gwstor owes it back) and is
// repaid from the river as the well switch iwell says; avail = river at every node after.
void outichk(const int& ichkx, int& ichk4n, const int& l1, const int& l2, const int& iw,
             const int& itypex, const int& ishort, const float& fac, const float& udem,
             const float& divactx, const float& divx, const float& divsum, const int& ichk9,
             const float& div9, FStr<12>& rec12b);

void gwsub();
// The start-of-month set-up of the simulation: clears the step results, resets rights and rule
// limits, sets the month's instream demands, efficiencies and demands, builds the flow state
// from base flows, returns and depletions due now and ground water, and prepares plans, imports
// and the compact instream demands (type 13). iflow is the project flag of the type-51 rule, set
// at the first step of the run only.
void bomsec(int& iflow);
// Its steps: the first step of the run (istart 1: type 47, 51, winter water, compacts); the
// structures, rights, rule limits, users, instream demands, efficiencies and demands; the soil
// moisture cut; the flow state, plans, imports and type-13 demands. fac and facm1 are af per cfs
// of this and of the previous month; ioutp1 counts the plan lines of the call.
void bomsec_first(int& iflow);
void bomsec_rights(const float& fac, const float& facm1, const int& istart);
void bomsec_soil(const float& fac, const int& istart);
void bomsec_flows(const float& fac, const float& facm1, int& ioutp1);
void bomsec_plans(const float& fac, const float& facm1, int& ioutp1);
void bomsec_type13(const float& fac);
// The stop of the set-up: its lines are in the log.
[[noreturn]] void bomsec_stop();
// A part of the set-up the data set needs that this version does not provide: one line naming
// it to the log and the screen, then the set-up's stop.
[[noreturn]] void bomsec_notbuilt(std::string_view what);
