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
