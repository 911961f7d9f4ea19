// Direct flow, instream flow and well rights, the diversion solver, the owner shares of a
// diversion and the stream depletion of well pumping.
// Flows cfs of the step; volumes (traces only) af. A right routine is called by the priority walk
// with its position iw in the priority list and its index l2; ncallx is its slot of the walk's
// per-step call counters, raised by one per traced visit.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// ---- direct flow rights -------------------------------------------------------------------------
// One visit of direct flow right l2: diverts at its structure's node up to the least of the
// structure's capacity left, the decree left and the user's demand left (divsw under demand
// types 4 and 5, else divreq), through the solver; books demand, use, structure, right and node
// totals, the owner shares and the call location. divactx is the amount diverted; ishort 1 when
// the right is short (nothing available at its node, or more than 0.001 cfs below its
// allowance).
void divrig(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);
// A power right: does nothing.
void powrig();

// ---- seasonal water right -----------------------------------------------------------------------
// Operating rule type 36, one visit: direct flow right iopsou(1) diverts for the diversion
// iopdes(1) only in the season the monthly (daily) switches allow, at its structure's node, with
// the node's current-step return credit, one own-return maximum (a second under variable
// efficiency) and no passes; the amount is booked to the destination, the right and divo(l2).
// ishort 1 when the destination stays short. Flow below -0.001 cfs left below stops the run.
void divrigs(const int& iw, const int& l2, int& ishort, int& ncallx);

// ---- diversion solver ---------------------------------------------------------------------------
// The diversion the solver is asked for: right or rule l2 of type icx, user iuse of structure nd
// (iresw 1: a destination without return flows) at river node iscd with ndns nodes to the outlet,
// up to divalo cfs of which the share oprefft reaches the user.
struct DsaAsk {
    int icx;
    int l2;
    int iscd;
    int ndns;
    int nd;
    int iuse;
    int iresw;
    float divalo;
    float oprefft;
};
// What the solver took and why; the call sets every member.
struct DsaTake {
    int& ioutin;
    int& imcd;
    float& pavail;
    float& divact;
    float& divactl;
    int& icase;
    int& iwhy;
    FStr<48>& cwhy;
};
// Who calls, for the messages: the caller's name (12 characters) and the right or rule.
struct CallerId {
    FStr<12> ccallby;
    FStr<12> corid1;
};
// Takes up to divalo cfs for user iuse of structure nd at node iscd (ndns nodes to the outlet)
// without driving the path below negative, counting the user's own returns of the step (iresw 0)
// or none (iresw 1), in passes of 0.8 of what is left when the returns make the answer depend on
// itself (none for icx 45). divact is taken out of the river, divactl = divact x oprefft is the
// amount whose use and returns are booked. imcd is the node of least avail below after the last
// search, pavail the flow last found, icase the outcome (0 nothing, 1 no returns or
// transmountain, 2 enough without returns, 3 enough with them, 4 one take, 5 one take for icx
// 45, 6 passes), iwhy and cwhy the reason. ishort is set to 1 when the passes leave the user
// short, never cleared. ioutin is set to 0. ccallby names the caller in messages (12
// characters), corid1 the right or rule.
void dsamod(const DsaAsk& ask, int& ieff2, const float& fac, int& ishort, const DsaTake& out,
            const CallerId& who);

// ---- owner shares -------------------------------------------------------------------------------
// Adds divactx x divownp to divownq of every owner ndown(nd) .. ndown(nd + 1) - 1 of structure
// nd, in index order, without rescaling the shares; with iopout = -iscd lists the shares in the
// log. f (af per cfs of the step), iyrmo1, xmonam1 and divnamo are for the listing only.
void accdiv(const int& nlog, const int& maxownd, const int& nd, const float& divactx,
            const FArray<int, 1>& ndown, const FArray<float, 1>& divownp, FArray<float, 1>& divownq,
            const float& f, const int& iopout, const int& iscd, const int& iyrmo1,
            const FStr<4>& xmonam1, const FArray<FStr<24>, 1>& divnamo);

// ---- instream flow rights -----------------------------------------------------------------------
// Instream flow right l2 at a point: reserves the least free flow over its station's reach, up to
// the decree left and the station's demand left, by lowering avail at every reach node (river and
// avinp stay); records the call location when short by more than 0.001 cfs.
void ifrrig(const int& iw, const int& l2, int& ncallx);
// Instream flow right l2 over a reach: every reach node reserves what its own free flow allows,
// up to the decree and demand left at that node, and lowers avail there only; the station is
// booked the least node amount. Clears the shared print flag ioutx.
void ifrrig2(const int& iw, const int& l2, int& ncallx);

// ---- rules on instream demands ------------------------------------------------------------------
// The downstream call (rule type 23, rule l2temp): while its monthly switch is on, reserves the
// whole avail (0.001 cfs or more) of every node of its destination station's reach whose
// requirement florqr is not met, and books the least node reservation to the station (flowrq,
// qdiv column 14) and to divo. iwtemp, l1, ncloc and dcallx (the administration number of the
// junior right that triggered it, -1 at the rule's own place) are for the trace; fx af per cfs.
void ifrdown(const int& iwtemp, const int& l2temp, const int& l1, const float& fx, const int& ncloc,
             const double& dcallx);
// The index-flow compact (rule type 13, rule l2): reserves at its instream station's own node
// the least of the decree left of instream right iopsou(3), the station's demand left and avail
// there; books flowrq, qdiv column 14, divo and the station's reach requirements. ncallx rises by
// one a call. Sets the shared print flag ioutx.
void ifrrigx(const int& iw, const int& l2, int& ncallx);
// The compact delivery from an instream right to a plan (rule type 50, rule l2): takes the least
// of the right's decree left, its station's demand left and the least avail below the plan's
// node out of the river there and below and adds it to the plan's supply; divactx the amount,
// ishort always 0.
void ifrrigsp(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);

// ---- well rights --------------------------------------------------------------------------------
// What a well right may pump in the step: its demand split into sprinkler and flood parts, its
// decree and the well's capacity left, and the first of them that stops it (iwhy 2, 3, 4 with
// its reason; 0 when it pumps).
struct WellAllowance {
    float divreqx = 0.0f, divsprx = 0.0f, divothx = 0.0f, dcrdivx = 0.0f, divcapx = 0.0f;
    int iwhy = 0;
    const char* cwhy = "";
};
WellAllowance wellAllowance(const int& l2, const int& nwe, const int& nd2, const int& iuse,
                            const int& idemtyp);
// The allowance w of well nwe into a well right's trace t (af by fac, each value as far as the
// tests reached it) and its reason iwhy/cwhy when it stops the right; true when the right pumps.
template <class Trace>
bool takeAllowance(const WellAllowance& w, const int& nwe, const float& fac, Trace& t, int& iwhy,
                   FStr<48>& cwhy) {
    if (w.iwhy != 0) {
        iwhy = w.iwhy;
        cwhy = w.cwhy;
    }
    t.divreqx = w.divreqx * fac;
    if (w.iwhy == 0 || w.iwhy >= 3) t.dcrdivx = w.dcrdivx * fac;
    if (w.iwhy == 0 || w.iwhy == 4) {
        t.divcapx = w.divcapx * fac;
        t.divmon0 = wel.divmonw(nwe) * fac;
    }
    return w.iwhy == 0;
}

// The amount a right pumps within its allowance w: the least of the decree left, the capacity
// left and the demand, floored at 0 (cfs). The river does not limit it.
float wellPumpAmount(const WellAllowance& w);
// What divact cfs pumped by well nwe of right l2 does to the river: the stream
// depletion (deplete, or depletep for augmentation plan ipaug > 0), then the returns (rtnsecw, or
// rtnsecwp for the plan) of the sprinkler part, the least of divact and the demand's sprinkler
// part divspr, and of the flood part, the rest; a part of 0.001 cfs or less returns nothing.
// nd2 is the diversion the well supplements (0 none). Returns the returns of the step (cfs).
float wellPumpEffects(const float& divact, const float& divspr, const int& l2, const int& nwe,
                      const int& nd2, const int& ipaug);
// The booking of divact cfs pumped by well nwe of right l2 at node iscd: the well's use and
// diversion of the month (usemonw, divmonw), the right's total (divdw), qdiv column 24.
void wellPumpBook(const int& nwe, const int& l2, const int& iscd, const float& divact);

// The well augmentation plan ipaug is charged with what the pumping of divact cfs at river
// node iscd did to the river in the step: the pumping is added to the plan's drive, and the net
// effect at the node of least avtemp on the ndns nodes from iscd (negative for a net depletion)
// comes off the obligation of this month's slot, the demand and the total demand, without
// threshold. ccallby names the caller in the downstream search.
void chargeNetEffect(const int& ipaug, const int& iscd, const int& ndns, const float& divact,
                     const FStr<12>& ccallby);

// One visit of well right l2: its well pumps from ground water the least of the decree left, the
// capacity left and the demand left (the well's, or under demand types 2 to 5 that of the
// diversion it supplements), never limited by the river; the pumping depletes the river through
// the well's depletion table and returns its unconsumed part (sprinkler part first, then the
// flood part) through its return table; ground water then makes up every node left below
// -0.001 cfs (gw2riv). Books the well, right, demand and node totals and, for a sole-source
// well, the call location. retx is the return of the step, divact the amount pumped (cfs).
// ispruse (1 from the sprinkler rule) is not used.
void welrig3(const int& iw, const int& l2, const int& ispruse, float& retx, float& divact,
             int& ncallx);
// The form of welrig3 for a data set whose plan well file ties well rights to augmentation plans
// (iplanwon not 0), for every well right: a right tied to plan iplanw(l2) depletes and returns
// through depletep and rtnsecwp and charges the plan with its pumping (pdrive) and its net
// depletion below the well (pobl of the current month slot, pdemt; split between pdem and the
// well credit pwellc by what ground water restored). The demand falls by the pumping itself,
// floored at 0 under demand types 2 to 5. retx is the return of the step, divact the amount
// pumped (cfs); ispruse is not used.
void welrig3p(const int& iw, const int& l2, const int& ispruse, float& retx, float& divact,
              int& ncallx);
// The augmentation well rule (type 37), rule l2: well right iopsou(1) pumps for the demand of
// plan iopdes(1), limited by that demand, the decree left and the capacity left, never by the
// river; with a source plan iopsou(3) the pumping's net effect below the well is charged to
// that plan. divact is the amount pumped (also added to divo(l2)); retx is set to 0.
void welaugp(const int& iw, const int& l2, float& retx, float& divact, int& ncallx);
// Stream depletion of divact cfs pumped by well nd: the lost share, the current-step share of
// each depletion entry off the river at its node and below, every step of the delay tables into
// the future-depletion buffer, and ireop from each entry's current share. depx is the last
// entry's current share; l2 is not used.
void deplete(const float& divact, float& depx, const int& l2, const int& nd);
// The form for pumping tied to augmentation plan iptc: as deplete, and the current-step shares
// also come off avtemp at the same nodes as avail, every lagged share is added to the plan's
// obligation slot (pobl, pobld), depx is the sum of the current shares and ireop is 1 once any
// current share is booked.
void depletep(const float& divact, float& depx, const int& l2, const int& nd, const int& iptc);

// ---- rules of well augmentation plans and recharge wells --------------------------------------
// The in-priority well supply (rule type 43, rule l2): the least avail from the node of plan
// iopdes(1) to the outlet, up to the plan's demand left, is credited to the plan (pdem lowered,
// divo raised); no water moves. ncallx counts the rule type's trace lines in the step.
void welprity(const int& iw, const int& l2, int& ncallx);
// The recharge well (rule type 44, rule l2): well right iopsou(1) pumps into the accounts
// iopdes(2) (n: the n-th, -n: the first n) of reservoir iopdes(1), as far as the free flow at the
// well and below it, the accounts' free space, the reservoir's room below its target (not with
// iressw 3) and capacity grossed up for the rule's loss, the decree left and the capacity left
// allow; the pumping depletes the river through the well's depletion table (charged to plan
// ireuse when there is one, whose demand is credited with the pumping). The amount pumped is
// added to divo(l2), the only result.
void welrech(const int& iw, const int& l2, int& ncallx);
