// The simulation driver.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "state/common.h"

void execut();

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
// iout is set to 0.
void coeffa(const float& areax, const float& areat, const float& small, float& ca, const int& izero,
            int& iout);

// ---- soil moisture ------------------------------------------------------------------------------
// Puts the unconsumed water cumax - cuact (cfs) of one land-use portion into the store (capacity
// awcr, content soils, af; the whole room with itypsm 0, scaled by area / areat otherwise); qdivs
// gets the inflow (cfs) and is left alone when nothing goes in. Traces the structure ccall.
void soilin(const int& nlog, const int& itypsm, const float& awcr, float& soils, const float& area,
            const float& areat, const float& cumax, const float& cuact, float& qdivs,
            const float& fac, const FStr<12>& cdividx, const FStr<12>& ccall);
// Serves the unmet requirement diwrreq (cfs) from the store soils (af): divact is taken, divreq
// (floored at 0) and diwrreq lowered, dcux raised. A content of small or less gives nothing.
void soilcu(const float& small, const float& fac, float& divreq, float& diwrreq, float& soils,
            float& dcux, float& divact);
// Operating rule type 22: every diversion and sole source well draws on its soil store; divactx
// is the total (cfs), also added into divo(l2). iw is not used.
void soilm(const int& iw, const int& l2, float& divactx);

// ---- sprinkler use -----------------------------------------------------------------------------
// Operating rule type 21: every switched-on well right of a switched-on well with sprinkler
// acreage and ground-water mode 1 pumps through welrig3 at the rule's turn; divo(l2) gains what
// they pump, divact is the last right's pumping (cfs). ncallx is passed to welrig3.
void spruse(const int& iw, const int& l2, float& divact, int& ncallx);

// ---- interruptible supply ----------------------------------------------------------------------
// Operating rule type 15 (cfs): i12 0 the start-of-month set-up, where the trigger iopsou(3) (af
// of the step) against the river flow at node iopsou(1) decides this year's switches of the rule
// and of its direct right (monthly runs only: the day counter is 0 then, so a daily run keeps
// them); i12 1 the rule's turn in the walk, which leaves the right's water in the river for the
// instream flow iopdes(1) and books it to the right (divd) and the rule (divo). iw is printed.
void intersup(const int& iw, const int& l2, const int& i12);

// ---- alternate point demand ---------------------------------------------------------------------
// The demand divreqx (cfs) that the alternate diversion nd > 0 (its user iuse) or the alternate
// well nw (nd <= 0; nd2 the diversion it supplements, 0 sole source) can serve in the step; for
// a well also its month, sprinkler and flood efficiencies effa, effs1, efff1 (fractions), its
// ground-water area share areat, the sprinkler and flood parts divsprx, divothx of the demand and
// what they consume, diwrgs1, diwrgf1. isub, fac and ncallx are not used.
void setdem(const int& isub, const int& nd, const int& nw, const int& nd2, const int& iuse,
            const float& fac, float& effa, float& effs1, float& efff1, float& areat, float& divreqx,
            float& divsprx, float& divothx, float& diwrgs1, float& diwrgf1, int& ncallx);

// divir back to zero for a new step (the entries the instream reach rights write).
void clearDivir();
// The month's call summary on *.xca (unit 53): each distinct call location once, in node order,
// with the calling right of the first structure it calls; one "NA" line in a month without calls.
void outcallr();
// The call trace of the right named ccall: itype -1 the notes (once before the time loop), 0 the
// month's table header, 1 one line after an entry of the priority walk of right kind l1 (1
// instream, 2 storage, 3 direct) and index l2; icallx counts the lines of the month, ishort is
// the entry's shortage flag, fx af per cfs of the step.
void calldat(const int& itype, const int& l1, const int& l2, int& icallx, const int& ishort,
             const float& fx);

// ---- detailed check listings --------------------------------------------------------------------
// The log listings of the priority walk: with ichk 4 or 94 one line per entry (right kind l1 1
// instream, 2 storage, 3 direct, 5 operating rule, 6 well; index l2 at position iw; the caller's
// location code ichkx, rule type itypex or -1) counted by ichk4n with its headers; with ichk 9
// or 109 one line per restart of the walk with the reason ichk9 (rec12b in for 1, out for 2 to
// 6). fac af per cfs; divactx, divx cfs; divsum af. Any other ichk writes nothing.
void outichk(const int& ichkx, int& ichk4n, const int& l1, const int& l2, const int& iw,
             const int& itypex, const float& fac, const float& divactx, const float& divx,
             const float& divsum, const int& ichk9, FStr<12>& rec12b);

// ---- start-of-month set-up ----------------------------------------------------------------------
// Ground water makes up negative river flow node by node (the account gwstor owes it back) and is
// repaid from the river as the well switch iwell says; avail = river at every node after.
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
// The reservoirs and accounts: the administration-month reset of the storage decrees, the
// out-of-priority check, the month's targets, the step values of reservoirs and accounts and the
// account columns 20 and 23.
void bomsec_res(const int& istart);
void bomsec_rights(const float& fac, const float& facm1, const int& istart);
void bomsec_soil(const float& fac, const int& istart);
void bomsec_flows(const float& fac, const float& facm1, int& ioutp1);
void bomsec_plans(const float& fac, const float& facm1, int& ioutp1);
void bomsec_type13(const float& fac);
// The stop of the set-up: its lines are in the log.
[[noreturn]] void bomsec_stop();
