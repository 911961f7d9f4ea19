// Reservoir and plan releases to users: the operating rule routines that release reservoir water
// to diversions, reservoirs and carriers, directly or by exchange. Flows cfs, volumes af.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/common.h"

// Types 2 and 3: releases account iopsou(2) of reservoir iopsou(1) to a user of diversion
// iopdes(1) (> 0) or to one or the first n accounts of reservoir -iopdes(1), through the carriers
// intern(lr, 1..10) when the rule has them. Type 2 puts the release into the river at the
// reservoir's node and takes the delivery out at the destination's node (the first carrier's);
// type 3 moves no river flow but the returns of a diversion user. A negative iopsou(4) makes it a
// depletion release: the release is the destination's consumptive share, or what the river below
// the take-out node cannot carry, less the returns that reach the least node within the step,
// never below 0. irep is the replacement-mode value (0 from the walk; shown in the trace only).
// ishort: 1 when the destination stays short (also on
// the early exits); divactx: the release (cfs); divacty: the delivery (cfs); ncallx: the trace
// counter ncall(2).
void divres(const int& iw, const int& lr, int& ishort, const int& irep, float& divactx,
            float& divacty, int& ncallx);

// Type 4: account iopsou(2) of reservoir iopsou(1) supplies a user of diversion iopdes(1) by
// exchange: the reservoir releases at its node what the diversion takes at its node, as far as
// the least free flow of the exchange reach (from the diversion down, above the exchange point
// iexpoint) allows, counting the user's own returns of the step when the demand exceeds it. A
// negative iopsou(4) makes it a depletion release: the full release is made, then what the river
// below the exchange point does not need is taken back. The arguments are those of divres
// without irep, and dcrdivx and divdx, which come back 0; ncallx: the trace counter ncall(4).
void divrpl(const int& iw, const int& lr, int& ishort, float& dcrdivx, float& divdx, float& divactx,
            float& divacty, int& ncallx);

// Type 27 ("Plan Use Direct"): water held in account iopsou(2) of reservoir iopsou(1) (> 0), or
// credited to plan -iopsou(1), is released to the river at the source's node and delivered to
// the destination iopdes(1) of kind iopdesr (3 a user iopdes(2) of a diversion, 2 one or the
// first n accounts of a reservoir, 7 a plan, 1 an instream flow), directly or through the
// carriers and river returns intern(l2, 1..10). Limited by the source plan's share (oprpct) or
// the account's water and the reservoir's maximum release, a winter-water user plan, a type 47
// limit rule (iopsou(5)), another rule's step amount (iopsou(6)), a changed-right structure's
// room (plan type 13, iopsou(7)), the destination's demand or room and the carriers' room. A
// diversion type "Depletion" releases only the user's consumptive share, no more than the least
// free flow below the source (above iexpoint) allows. Books the terms-and-conditions plan
// (iopsou(3) of type 1) through settc, the reuse plan ireuse and the limit rule. In replacement
// mode (irep > 0, called by replace) a diversion is also limited to the served right's remaining
// decree dcrdivx - divdx. divactx: the release (cfs); divacty: the diversion at the destination
// (or the first carrier); ishort: 1 when the destination stays short; ncallx: the trace counter.
// A zero efficiency of a depletion release (the user's monthly or the structure's maximum)
// moves nothing.
void divresp2(const int& iw, const int& l2, int& ishort, const int& irep, float& tranlim,
              float& dcrdivx, float& divdx, float& divactx, float& divacty, int& ncallx);

// Type 28 ("Plan Use Exchange"): as divresp2 for a destination upstream of the source or on
// another branch: the destination takes the water at its node (or its first carrier's) and the
// source releases as much at its own node, as far as the least free flow of the exchange reach
// allows (from the take-out node down, above iexpoint for a diversion release, to the outlet for
// a depletion release). tranlim is not used.
void divrplp(const int& iw, const int& l2, int& ishort, const int& irep, float& tranlim,
             float& dcrdivx, float& divdx, float& divactx, float& divacty, int& ncallx);

// ---- the steps the two plan use routines share ---------------------------------------------------
// One call of divresp2 (icx 27) or divrplp (icx 28): what the steps read and write (cfs unless
// said; af where said). Amounts not yet computed hold -1/fac, indexes -1.
struct PlanUse {
    int icx = 27, iw = 0, l2 = 0, irep = 0;
    float fac = 1.0f;
    bool traced = false;
    int iwhy = 0;
    FStr<51> cwhy = "NA";
    // Destination.
    int nd = -1, ndtype = 0, iuse = -1, idcd = -1, idcdx = -1, idcdc = 0, ndndx = 0, ndndc = 0;
    int irow = -1, nro = 0, irest1 = 0; // reservoir destination: first account, count, mode
    float diveff1 = 1.0f, depfac = 1.0f, cufac = 0.0f;
    // Source.
    int nsr = 0, nsp = 0, iown = -1, iscd = -1, ndns = 0;
    int iptc = 0, ipww = 0, ipuse = 0, idep = 0, ieff2 = 1, ioff = 0;
    bool zeroEff = false; // a depletion release with a zero efficiency
    // Changed water right.
    int lopr26 = 0, lr26 = 0, nd26 = 0, iscd26 = 0, ndns26 = 0, iscd1 = 0;
    // Limits.
    int lopr5 = 0, lopr6 = 0;
    float oprmaxm1 = -1.0f, oprmaxm2 = -1.0f;
    // Carriers (setloss).
    int ioprloss = 0, ncarry = 0, nriver = 0, ncnum = 0, internl = 0;
    float oprlost = 0.0f, opreff1 = 1.0f, oprefft = 1.0f, tranloss = 0.0f;
    // Amounts.
    float alocfs1 = 0.0f, alocfs2 = 0.0f, alocfs3 = 0.0f, alocfs4 = 0.0f, alocfs5 = 0.0f,
          alocfs6 = 0.0f, alocfs = 0.0f, alocfsr = 0.0f;
    float divreq1 = -1.0f, divalo = 0.0f, divcarry = 0.0f, pavail = -1.0f, pstox = -1.0f;
    float cursa = 0.0f, divact = 0.0f, relact = 0.0f, divactl = 0.0f;
    int imcdr = 0;
    int ishortx = 0;      // ishort as the call ends, for the trace
    float qdiv31 = -1.0f; // a plan destination's column 31 after the booking (af), -1 none
};

// Steps 1 to 5 of the call: the set-up, the destination, the source, the diversion type and the
// carriers (setloss, chekava on entry), the changed water right.
void planUseSetup(PlanUse& p);
// Steps 6 to 10: the switch, the source, rule and destination limits, the off and carrier tests.
// False at the first reason that applies (iwhy, cwhy set).
bool planUseLimits(PlanUse& p, const float& dcrdivx, const float& divdx);
// The river operations after the release amount: the river return (rivrtn; false when it left
// nothing, iwhy set), the release at the source, the destination's take-out and returns.
bool planUseRiverReturn(PlanUse& p);
void planUseRiver(PlanUse& p);
// The bookings at the destination and at the source.
void planUseBook(PlanUse& p);
// The end bookings on every path: node accounting, carriers, transit loss, changed right, limit
// rule, terms and conditions, winter-water user plan.
void planUseEnd(PlanUse& p);
// Once the release amount is known: the river return, the river operations and the bookings
// (none when the river return left nothing).
void planUseDeliver(PlanUse& p);
// The end of the amounts: ishort 1 for a diversion left more than 0.001 cfs below divalo, or for
// an amount below -0.001 cfs, which then moves nothing (divact, relact 0); divactx the release
// (-relact), divacty the delivery (divact).
void planUseAmounts(PlanUse& p, int& ishort, float& divactx, float& divacty);
// The opening lines of the trace header: title with the rule's ID after a rule of 72 '_', then
// the destination's kind with the carrier and plan flags, and the diversion type with the
// replacement call and the node of the release to the river.
void planUseTraceTitle(const PlanUse& p, const char* title);
// The trace header and one trace line, beginning "  DivResP2_X" (divresp2) or "  DivrplP_X"
// (divrplp), that the stop on a changed water right plan without a node writes to the log
// whether the trace is on or not.
void divresp2StopTrace(const PlanUse& p);
void divrplpStopTrace(const PlanUse& p);

// Type 49 ("Reuse to a Plan Exchange"): meets the remaining demand of plan -iopdes(1) (and of a
// second plan iopdes(3), whose node then becomes the delivery node) by exchange from account
// iopsou(2) of reservoir iopsou(1) or from the supply of plan -iopsou(1): the destination takes
// the water at its node (or the first carrier's headgate), limited by the least free flow of the
// exchange reach above iexpoint(l2), which alone loses the free flow; a reservoir releases the
// amount at its node. divactx: the amount (cfs); ncallx: the trace counter ncall(49).
void divrplp2(const int& iw, const int& l2, float& divactx, int& ncallx);

// Type 7: account iopsou(2) of reservoir iopsou(1) supplies the carrier of the type 14 rule
// iopdes(1) by exchange: the water is taken at that rule's headgate for its destination and
// released at the reservoir's node, limited by the destination's demand or room, the type 14
// rule's remaining constraint (which it lowers), the account's water, the release room, the
// carriers' room and the least free flow down to the exchange point iexpoint. divactx: the amount
// taken at the headgate (cfs); ncallx: the trace counter ncall(7).
void carrpl(const int& iw, const int& l2, float& divactx, int& ncallx);

// Type 32 ("Reuse Plan Direct"): releases the water reuse plan iopsou(3) holds in account
// iopsou(2) of reservoir iopsou(1) to a destination below it, of kind iopdesr: a user iopdes(2) of
// diversion iopdes(1) (3), one account or the first n accounts of reservoir iopdes(1) (2,
// iopdes(2) n or -n), or an instream flow station with its reach (1), through the carriers
// intern(l2, 1..10) when the rule has them. Limited by the destination's demand (a user's demand,
// the structure's room and, with an efficiency cap iopsou(6), its unmet requirement), or room, the
// account's water above the minimum content, the room under the maximum release, the plan's
// storage psto2 and the carriers' room. A diversion type beginning "To_Conduit" moves no river
// flow; one beginning "Depletion" releases only a user's consumptive share. With a reuse plan
// ireuse the returns of a user (or the whole delivery to any other destination) are credited to
// that plan. ishort: 1 when the destination stays short; divact: the delivery (cfs); divo gains
// the release; ncallx: the trace counter ncall(32).
void divresr(const int& iw, const int& l2, int& ishort, float& divact, int& ncallx);

// Type 33 ("Reuse Plan Exchange"): as divresr for a destination upstream of the reservoir or on
// another branch, by exchange: the destination takes the water at its node (or the first
// carrier's) and the reservoir releases as much at its own, as far as the least free flow from the
// take-out node down to the node above the exchange point iexpoint(l2) allows. The plan, the
// destination and the instream station must be on. divactx, divacty: the delivery (cfs, 0 when
// the rule delivers nothing); ncallx: the trace counter ncall(33).
void divrplr(const int& iw, const int& l2, int& ishort, float& divactx, float& divacty,
             int& ncallx);

// ---- the steps the two reuse plan releases share -----------------------------------------------
// One call of divresr (icx 32) or divrplr (icx 33): what the steps read and write (cfs unless
// said; af where said). Trace values not computed hold -1/fac (relalo -1 af).
struct ReuseRelease {
    int icx = 32, iw = 0, l2 = 0;
    float fac = 1.0f;
    int iwhy = 0;
    FStr<48> cwhy = "N/A"; // printed in 45 columns
    bool depletion = false, conduit = false;
    // Source: reservoir nr, its account iown at node iscd, the plan np; the reuse plan ipuse.
    int nr = 0, iown = 0, iscd = 0, np = 0, ipuse = 0;
    // Destination: index nd of kind ndtype (nrd the reservoir), user iuse, accounts irow and the
    // next nro - 1; idcd the take-out node (the first carrier's), idcdx the destination's own
    // node, idcdc the first carrier's node (0 none); ndnd the nodes below idcd.
    int nd = 0, ndtype = 0, nrd = 0, iuse = 0, irow = 0, nro = 0;
    int idcd = 0, idcdx = 0, idcdc = 0, ndnd = 0;
    int ireltyp = -1;
    // Carriers (setloss).
    int ioprloss = 0, ncarry = 0, nriver = 0, ncnum = 0, internl = 0;
    float oprlost = 0.0f, opreff1 = 1.0f, oprefft = 1.0f, tranloss = 0.0f;
    // Amounts: the working values start at 0.
    float cursa = 0.0f, divalo = 0.0f, alocfs = 0.0f, divact = 0.0f, relact = 0.0f;
    float divactl = 0.0f, oprlosx = 0.0f;
    bool moved = false; // the amount was computed (for the trace)
    // Trace values.
    float demand = -1.0f, capLimit = -1.0f, reqLimit = -1.0f, relalo = -1.0f, alocfsr = -1.0f,
          alocfsp = -1.0f, pavail = -1.0f, alocfs0 = -1.0f;
};

// The trace's name of a destination type (iopdesr): "ISF Flow", "Reservoir", "Diversion", "Plan"
// or "N/A".
const char* reuseDestinationKind(const int& ndtype);
// The start of the first line of the trace header: title, the rule's ID, " Destination Type = "
// with the destination's kind and " Carrier (Y/N) = " with "Yes" or "No".
std::string reuseTraceTitle(const ReuseRelease& r, const char* title);
// The diversion type, the source reservoir and the carriers (setloss) of the call r.l2, with
// r.icx, r.fac set; trace values at -1/fac.
void reuseReleaseSetup(ReuseRelease& r);
// The source account's supply: relalo (af) and alocfsr (cfs) within the content above the
// minimum, the account and the room under the maximum release at iscd; the plan's alocfsp.
void reuseReservoirSupply(ReuseRelease& r);
void reusePlanSupply(ReuseRelease& r);
// The destination by its kind: nd, nrd, iuse, the accounts, idcd = idcdx; an instream station's
// remaining demand in divalo (any other kind leaves the demand 0). Returns what is off: 0 nothing,
// 2 the diversion (or, with testInstream, the instream station), 3 the destination reservoir.
int reuseDestination(ReuseRelease& r, const bool& testInstream);
// The destination's demand (diversion, with its efficiency cap) or room (reservoir) in divalo.
void reuseDemand(ReuseRelease& r);
// The first carrier takes the destination's place in the river: idcd, idcdc, ndnd.
void reuseCarrierNode(ReuseRelease& r);
// The depletion release to a user, within the least free flow pavail: divact and relact.
void reuseDepletion(ReuseRelease& r, const float& pavail);
// The returns of a user destination, or the delivery to any other destination, credited to the
// reuse plan (setQdiv28: its node's column 28 then shows the plan's total supply), else the
// user's returns to the river.
void reuseReturns(ReuseRelease& r, const bool& setQdiv28);
// A user's delivery: usemon, divreq, divmon.
void reuseUserBooking(const ReuseRelease& r);
// An instream destination: its remaining demand and its reach's demand and delivery.
void reuseInstreamBooking(const ReuseRelease& r);
// The source plan gives up the release relact (its storage for a plan of type 3 or 5).
void reusePlanGives(const ReuseRelease& r);
