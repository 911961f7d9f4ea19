// Reservoir storage and river releases: the storage right, the operating rule routines that store,
// move and release reservoir and plan water, reservoir evaporation and seepage. Flows cfs,
// volumes af, areas acres, climate depths feet.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "state/common.h"

// ---- the frame shared by the right and rule routines -------------------------------------------
// af in one cfs over the step: factor in a daily run, factor times the days of the month
// otherwise.
float ruleFac();
// Whether the detailed trace of this call is on: ichk selects the routine (ichkx, e.g. 100 plus
// the rule type) and the traced ID ccall names this right or rule (id), at walk position iw.
bool ruleTraced(const int& ichkx, const FStr<12>& id, const int& iw);
// The monthly and daily switch of rule l2: true when the rule is off now, with iwhy 1 and cwhy
// the routine's own monthly-off text (offText), or "Daily switch Off" when a daily run is before
// the first day (imonsw n > 0, day < n) or after the last day (imonsw -n, n < day).
bool ruleSwitchOff(const int& l2, int& iwhy, FStr<48>& cwhy, std::string_view offText);
// The absolute index of the slot-th account of reservoir nr, checked: a slot outside 1..count of
// the reservoir's own accounts stops the run naming the routine (who), the right or rule (id)
// and the reservoir. The input rejects such slots; this guards the tables at run time.
int accountIndex(std::string_view who, const FStr<12>& id, const int& nr, const int& slot);
// The same for the run of count accounts from the slot-th on (count 0 or less: nothing to check
// beyond the reservoir); returns the first account's index.
int accountRun(std::string_view who, const FStr<12>& id, const int& nr, const int& slot,
               const int& count);
// The user index of the slot-th user of diversion nd (nduser(nd) + slot - 1), checked the same
// way: a structure outside 1..numdiv or a slot outside 1..its number of users stops the run.
int userIndex(std::string_view who, const FStr<12>& id, const int& nd, const int& slot);

// Every river node's value, nodes 1..numsta: to = from, or a = 0, in one sweep where the arrays
// hold those nodes (else node by node, each index checked).
void nodesCopy(FArray<float, 1>& to, const FArray<float, 1>& from);
void nodesClear(FArray<float, 1>& a);

// The trace of the releases to an instream flow (powres, powres2, named by who and label): the
// header, then one line of the call at walk position iw (the reservoir's node iscd, 0 before it
// is known; station nf; the remaining demand, the account's water and the release in af, -1
// where not computed).
void powresTraceHeader(const int& l2, const char* who);
// The booking of a release of divact cfs (divact x fac af) from account iown of reservoir nr to
// instream station nf at node ifcd.
void powresBook(const int& nr, const int& iown, const int& nf, const int& ifcd,
                const float& divact, const float& fac);
void powresTraceLine(const char* label, const int& iw, const int& l2, const int& iscd,
                     const int& nf, const float& demandx, const float& divalos,
                     const float& divactx, const int& iwhy, const FStr<48>& cwhy);

// ---- storage rights ----------------------------------------------------------------------------
// Storage right l2 stores river water at its reservoir's node into the accounts it fills, as far
// as its remaining decree, the reservoir's room, the accounts' free space, the room below the
// target and the least avail downstream allow; paper fill (iressw 3) also charges the decree for
// what lies above the target. divx: the storage (cfs); short_: the reservoir's room on entry, or
// what the right stayed short of its allowance (af); ncallx: the trace counter ncall(102).
void resrg1(const int& iw, const int& l2, float& divx, float& short_, int& ncallx);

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

// The share of the step's reservoir evaporation (accr column 24, af) that falls on each reuse
// plan of type 3 or 5 that is on, through the account its reuse rules (iplnopre) hold its water
// in: lowers the plan's storage psto2 (af) and supply psuply (cfs); pevap is the share in cfs.
// Called after evasec.
void planeva();

// ---- operating rules: releases, exchanges and bookovers of reservoir water ---------------------
// Type 1, the instream flow station's node alone (instream reaches off): releases account
// iopsou(2) of reservoir iopsou(1) to the river, as much as the station's remaining demand
// flowrq, the room under the reservoir's maximum release (flomax less the river at the station's
// node) and the account's water above the minimum content allow; the release is held from avail
// at the station's node and adds nothing to avail at the reservoir's node. divact: the release
// (cfs); ncallx: the trace counter ncall(1).
void powres(const int& iw, const int& l2, float& divact, int& ncallx);
// Type 1 with instream reaches on: as powres, the storage tested before the river room, the
// release held from avail at every node of the station's reach, and each reach node's demand
// florqr lowered and its delivery qdivr raised by the whole release.
void powres2(const int& iw, const int& l2, float& divact, int& ncallx);
// Type 9: releases to the river at its node the water reservoir iopsou(1) holds above its
// maximum target, from account iopsou(2) or from all its accounts (0) by their contents, within
// the room under its maximum release; a release below 0.1 cfs is not made. The reservoir's node
// gains no free flow. divact: the release (cfs); ncallx: the trace counter ncall(9).
void powsea(const int& iw, const int& l2, float& divact, int& ncallx);
// Type 5: reservoir iopdes(1) stores river water at its node in exchange for an equal release of
// account iopsou(2) of reservoir iopsou(1), as far as the source's water and release room, the
// least trial flow below the destination and the destination's capacity, target and account
// space allow; a destination storage right (iopdesr -n) caps it by its remaining decree. divactx:
// the exchange (cfs, 0 at or below 0.001); ncallx: ncall(5).
void resrpl(const int& iw, const int& l2, float& divactx, int& ncallx);
// Type 6: books stored water over from account iopsou(2) of reservoir iopsou(1) into one or the
// first n accounts (iopdes(2) n or -n) of reservoir iopdes(1), on paper, capped by a diversion's
// capacity (and remaining demand) or another rule's step amount (iopsou(3)); no amount goes to
// the driver. ncallx: ncall(6).
void rsrspu(const int& iw, const int& l2, int& ncallx);
// The steps the two bookovers share. The destination accounts of rule slot iopdes(2) = iacc of
// reservoir nd, checked (who names the routine, id the rule): n > 0 the n-th account alone
// (irest1 -1), -n the first n by ownership (irest1 0); idow the first, nro the count.
struct BookoverAccounts {
    int idow = 0, nro = 0, irest1 = 0;
};
BookoverAccounts bookoverAccounts(std::string_view who, const FStr<12>& id, const int& nd,
                                  const int& iacc);
// The water account irow of source reservoir nr can give (af): all it holds when the destination
// nd is nr itself, else as far as the reservoir's content above its minimum allows, floored at 0.
float bookoverSource(const int& nr, const int& nd, const int& irow);
// The room of the destination accounts a of reservoir nd (af): their free space cursa, for
// another reservoir than the source nr no more than the room below its target; floored at 0.
float bookoverRoom(const int& nr, const int& nd, const BookoverAccounts& a, float& cursa);
// Type 34: a bookover that needs room in its carrier, is limited by a diversion, a rule or a
// plan (iopsou(4) 3, 14, 7 with index iopsou(3)) and by the volumes left to limit rule
// iopsou(5), which it charges, and credits reuse plan ireuse. ncallx: ncall(34).
void rsrspup(const int& iw, const int& l2, int& ncallx);
// Type 41: storage right iopsou(1) stores river water into the accounts iopdes(2) of reservoir
// iopdes(1), limited besides as a storage right is by the volumes psto2 (af) of the
// out-of-priority plans listed in intern(l2, 1..10), which give up what is stored in
// proportion to them. No amount goes to the driver. ncallx: ncall(41).
void resrgp(const int& iw, const int& l2, int& ncallx);

// ---- operating rules: reuse releases to a plan -------------------------------------------------
// Type 48: meets the remaining demand pdem of plan iopdes(1) (and of a second plan iopdes(3),
// whose node then becomes the delivery node) from account iopsou(2) of reservoir iopsou(1),
// within its release room and its content above the minimum, or from the supply of plan
// -iopsou(1). The release enters the river at the source's node without raising the free flow
// there and is reserved at the delivery node alone; a plan source of type 4 or 8 only books its
// supply over. A reservoir release is added to the rule's reusable release preuse(l2). divact:
// the release (cfs); ncallx: ncall(48).
void powresp(const int& iw, const int& l2, float& divact, int& ncallx);

// Type 30: stores again in account iopdes(2) of reservoir iopdes(1) what reuse rule iopsou(1)
// released from it since the start of the month (its preuse, cfs), taken from the river at the
// reservoir's node within the free capacity, the account's room and the least free flow below;
// preuse falls by what is stored. No amount goes to the driver. ncallx: ncall(30), not used.
void resrg1p(const int& iw, const int& l2, int& ncallx);

// ---- operating rules: replacement reservoirs ----------------------------------------------------
// Type 10, called by the walk after direct flow right l2 (at walk position iw) stayed short: the
// replacement reservoirs, the most senior first, release to the right's diversion directly
// (divresp2) or by exchange (divrplp) as far as the right's remaining decree, until the right is
// no longer short; each release gets a line in *.xrp. nrepcall: the earlier calls of the step;
// divactx: the last rule's release (cfs, 0 below 0.01); ncall: the driver's trace counters
// (ncall(2) and ncall(4) go to the release routines, ncall(10) counts the *.xrp headings).
void replace(const int& iw, const int& l2, const int& nrepcall, float& divactx,
             FVec<int, 200>& ncall);

// ---- operating rules: plan spill and reset -------------------------------------------------
// Type 29: spills the water of a reservoir account (iopsou(2) > 0) or of all its accounts (0),
// or of a plan (source kind 7), back to the river at the source's node (iopdes(1) 0), at node
// iopdes(1), or nowhere (-1); a second plan iopsou(3) of a reservoir source limits the spill and
// gives it up too, and associated rule iopsou(5) gets the spilled volume back into its limits.
// divact: the spill (cfs); ncallx: ncall(29).
void powseap(const int& iw, const int& l2, float& divact, int& ncallx);
// Type 42: empties the storage psto2 of plan -iopsou(1) and lowers its supply psuply by the same
// amount as a rate. No amount goes to the driver. ncallx: ncall(42).
void powsear(const int& iw, const int& l2, int& ncallx);
