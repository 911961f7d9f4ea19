// River accounting: the primitives every right and rule uses to move water in the flow state of
// the step (take-out and reservation along the downstream path, the least available flow below a
// node), the checks that guard the flow state and the reservoir accounts, the round-off of small
// negative flows and the call records. Flows cfs, volumes af. A change of avail is told to the
// walk's machinery (walkspeed/walkspeed.h) by the primitive that makes it. The walk from a node
// visits the node itself, then idncod(node), idncod(idncod(node)) and so on; ndns counts the
// nodes visited, the first included.
#pragma once

#include <algorithm>
#include <vector>

#include <string_view>

#include "platform/platform.h"
#include "state/common.h"

// ---- take-out and reservation ------------------------------------------------------------------
// avail(n) = v, a rule's own setting of the flow state, reported to the walk's machinery (every
// change of avail in the walks goes through a primitive that reports it).
void availSet(FArray<float, 1>& avail, const int& n, const float& v);
// Takes divact (negative: adds it) out of the river at iscd and at the next ndns - 1 nodes below:
// avail and river at iscd, avail, river and avinp below it. A walk that meets the outlet first
// is reported in the log and ends there.
void takout(FArray<float, 1>& avail, FArray<float, 1>& river, FArray<float, 1>& avinp,
            const FArray<int, 1>& idncod, const float& divact, const int& ndns, const int& iscd);
// Reserves divact: lowers avail alone at iscd and at the next ndns - 1 nodes below. isub names
// the caller in the warning of a walk that meets the outlet first.
void takou2(const int& isub, const int& maxsta, FArray<float, 1>& avail,
            const FArray<int, 1>& idncod, const float& divact, const int& ndns, const int& iscd);

// ---- downstream minimum -------------------------------------------------------------------------
// imcd = the node of least avail on the walk of ndns nodes from iscd; of equal values the most
// upstream. A walk that runs off the network (or iscd 0) stops the run naming ccallby.
void dnmfso2(const int& maxsta, const FArray<float, 1>& avail, const FArray<int, 1>& idncod,
             const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby);
// imcd = the node of least avail over nodes 1..numsta; of equal values the lowest number; 1 when
// numsta < 1.
void dnmfsow(const int& maxsta, const FArray<float, 1>& avail, const int& numsta, int& imcd);

// ---- flow and account checks --------------------------------------------------------------------
// Stops the run at the first node whose avail is below -0.001 cfs, naming the caller subtypx.
void chekava(const int& numsta, const FArray<float, 1>& avail, const FStr<8>& subtypx);
// imcd, avmin = the first node of least avail and that value (imcd 0 when numsta < 1); with
// istop 1 a value below -0.001 cfs stops the run. fac (af per cfs of the step) scales the message.
void chekav2(const int& numsta, const int& istop, const float& fac, const FArray<float, 1>& avail,
             int& imcd, float& avmin, const FStr<8>& subtypx);
// Compares the content cursto(nr) with the sum of the reservoir's accounts (negative contents
// count as 0): below 1 af apart the content takes the sum, above 10 af apart the run stops. in:
// 0 entering the caller's work, 1 leaving it; isub: the caller's slot in the name table 1..60.
void chekres(const int& nlog, const int& maxres, const int& in, const int& isub, const int& iyr,
             const int& mon, const int& nr, const FArray<int, 1>& nowner,
             const FArray<float, 1>& curown, FArray<float, 1>& cursto,
             const FArray<FStr<12>, 1>& cresid);

// ---- reservoir account booking -----------------------------------------------------------------
// Books actaf af (negative: a release) into accounts iown .. iown + nrown1 - 1 of reservoir nr:
// curown, ownmon and accr(ia, .) change. iresty1 above 0 splits by free space over cursa, 0 by
// capacity (capped at each account's room), below 0 puts it all into iown; more than 0.1 af left
// is spread by the room left, and more than 0.1 af still left stops the run.
void accou(const int& nr, FArray<float, 1>& ownmon, FArray<float, 1>& curown,
           FArray<float, 2>& accr, const int& ia, const FArray<float, 1>& ownmax, const int& iown,
           const int& nrown1, const float& cursa, const float& actaf, const int& iresty1);

// ---- diagnostic tables of a rule's detailed output ----------------------------------------------
// icode 1: avtemp = avail; icode 2 with iouta > 0: lists avtemp, the change and avail of every
// node (af) under a heading, then avtemp = avail.
void chekav3(const int& icode, const int& iouta, const int& maxsta, const int& numsta,
             FArray<float, 1>& avtemp, const FArray<float, 1>& avail, const int& idcd,
             const int& nlog, const float& fac, const int& idy1, const int& iyrmo1,
             const FStr<4>& xmonam1, const FStr<12>& ccallby, const FArray<FStr<12>, 1>& cstaid,
             const FArray<FStr<24>, 1>& stanam1);
// One line: nchka, q and the avail of nodes n1, n2, n3, all times fac.
void chkavail(const int& nlog, const int& nchka, const FArray<float, 1>& avail, const float& q,
              const int& n1, const int& n2, const int& n3, const float& fac);
// Counts its calls in ifirst (the first call writes the heading) and lists avail of every node
// times fac.
void chkavail2(const int& nlog, int& ifirst, const int& icx, const int& nchka, const int& maxsta,
               const int& numsta, const float& fac, const FArray<float, 1>& avail);

// ---- consumptive use and return amount --------------------------------------------------------
// Both split divact cfs delivered to a structure into consumptive use cuact, soil inflow and the
// return amount rettot (cfs), on their arguments only. fac is af per cfs of the step; ieffmax
// the variable efficiency switch (1 variable, 2 average with the requirement tracked); ieff2 0
// forces the average efficiency for this delivery. diwrx is the unmet requirement (set to
// -1/fac when not tracked), dcux and dcus the structure's total use and use of diverted water.
// return_ is the routine `return` (a keyword of the language): one piece of land, efficiencies in
// percent; soil inflow qdivs of this call; a use above the delivery stops the run.
void return_(const int& nlog, const int& nd, const int& nw, const int& ieffmax, const int& ieff2,
             const float& divact, const float& effave, const float& effmax, const float& fac,
             float& rettot, float& diwrx, float& dcux, float& dcus, float& cuact, const int& isoil,
             float& soils, const float& awcr, float& qdivs, const int& ichk,
             const FStr<12>& cdividx);
// A structure's land in four use types, surface-water flood (sf) and sprinkler (ss), ground-water
// flood (gf) and sprinkler (gs): the efficiencies (fractions) of conveyance effc, flood efff and
// sprinkler effs, the area fractions (0..1), and each type's unmet requirement and use so far
// (cfs), which return2 lowers and raises.
struct LandTypes {
    const float& effc;
    const float& efff;
    const float& effs;
    const float& areasf;
    const float& areass;
    const float& areagf;
    const float& areags;
    float& diwrsf;
    float& diwrss;
    float& diwrgf;
    float& diwrgs;
    float& cuactsf1;
    float& cuactss1;
    float& cuactgf1;
    float& cuactgs1;
};
// What return2 finds (cfs): the return amount rettot and the use cuact, set; the unmet
// requirement diwrx, lowered (or set to -1/fac); the structure's uses dcux and dcus, raised.
struct UseAmounts {
    float& rettot;
    float& diwrx;
    float& dcux;
    float& dcus;
    float& cuact;
};
// The soil store of the land (on with isoil 1): its content soils (af), its capacity factor awcr
// and the running soil inflow qdivs1 (cfs).
struct SoilStore {
    const int& isoil;
    float& soils;
    const float& awcr;
    float& qdivs1;
};
// Four land-use types with fractions 0..1 (itype 1 a diversion, above 1 a well, which puts its
// pumping on sprinkler land with ispr 1 and flood land with ispr 0); the soil inflow is added to
// qdivs1; no balance check. ichk, cdividx and ccall are for the trace and the soil messages.
void return2(const int& nlog, const int& ieffmax, const int& ieff2, const float& divact,
             const int& itype, const int& ispr, const float& effave, const float& fac,
             const LandTypes& land, const UseAmounts& use, const SoilStore& soil, const int& ichk,
             const FStr<12>& cdividx, const FStr<12>& ccall);

// ---- return flows of a diversion ----------------------------------------------------------------
// Books the returns of divact cfs diverted by user iuse of structure nd at node idcd: use and
// loss of the structure, the current-step share of every return entry into the flow state, every
// step of the delay tables into the future-return buffer, the reoperation flag ireop and
// divchkr. idcd <= 0 skips the reoperation test. A use type 3 sets ieff2 0. icx names the caller
// in the failure message; l2 is not used.
void rtnsec(const int& icx, const float& divact, const int& l2, const int& iuse, const int& idcd,
            const int& nd, int& ieff2);
// The trial form: rettot of a trial divact and its current-step returns added into avtemp only;
// ret1 the last entry's current-step share. Sets ireop as rtnsec's test does.
void rtnsecx(const int& icx, const float& divact, const int& iuse, const int& idcd, const int& nd,
             int& ieff2, float& rettot, float& ret1, const FStr<12>& corid1);

// ---- largest diversion with its own returns -----------------------------------------------------
// pavail = the largest diversion of user iuse (return entries iri..ire) at iscd that keeps the
// ndns nodes from iscd at or above 0 once its current-step returns are in, checked by a trial on
// avtemp and corrected by the trial's least value when that is at most small. iter 2 counts the
// whole diversion as returning under variable efficiency. ioutz is not used.
void rtnmax(const int& iter, const int& iuse, const int& iri, const int& ire, const int& iscd,
            const int& ndns, const float& small, float& pavail, int& ieff2, const int& ioutz,
            const FStr<12>& ccallby, const FStr<12>& corid1);
// True when a routine of the run may read the trial copy avtemp as another routine left it (the
// plan wells and the plan and rule routines read it before setting it): the trial copy is then
// kept whole, as a copy of every node.
bool avtempLeftoversRead();
// The variant of the out-of-priority diversion rule: returns scaled by pcts, none counted at a
// plan's node, no trial.
void rtnmaxe(const int& iter, const int& iuse, const int& iri, const int& ire, const int& iscd,
             const int& ndns, const float& small, const float& pcts, float& pavail,
             const FStr<12>& ccallby);

// ---- set-up check of the circular buffers -------------------------------------------------------
// Stops the run unless the driver's slot wraps (ndlymxx monthly, ndlymxd daily) equal the
// booking routines' wrap ndlymx, the slots fit the buffers and no delay table is longer than
// ndlymx. The driver calls it once the delay tables are read.
void checkBufferWraps();

// The slot of the circular future-return buffers that the j-th step of a delay table, counted
// from this step (the monthly slot imo, or the daily slot ido), falls in; wrapped after ndlymx.
inline int futureSlot(const int& j, const bool& daily) {
    const int k = (daily ? daycom.ido : ind.imo) + j - 1;
    return k <= ind.ndlymx ? k : k - ind.ndlymx;
}
// The part of cnst (cfs) that delay table idly delivers in its j-th step. A monthly share is
// scaled by the days of this month over those of the month it arrives in.
inline float futureShare(const float& cnst, const int& j, const int& idly, const bool& daily) {
    if (daily) return cnst * daycom.dlyratd(j, idly);
    int imx = ind.mon + j - 1;
    while (imx > 12) imx -= 12;
    return cnst * sy3.dlyrat(j, idly) * (float)sy1.mthday(ind.mon) / (float)sy1.mthday(imx);
}

// Adds the steps of delay table idly of the amount cnst (cfs) into future buffer buf (slot,
// position) at position iord: step j to slot futureSlot(j) as futureShare(j), in that order.
void addFuture(FArray<float, 2>& buf, const float& cnst, const int& idly, const int& iord,
               const bool& daily);

// ---- the stop of the primitives -----------------------------------------------------------------
// The routine's problem lines are in the log: screen "    Stopped in <name>" and
// "    See the *.log file", log "    Stopped in <name>", Stop 1.
[[noreturn]] void stopPrimitive(std::string_view name, const bool& listed = false);

// ---- rule chains: losses, carrier capacity, volume limits ---------------------------------------
// Net efficiency oprefft and shape ncarry (0 none, 1 carriers, 2 carriers and river reaches
// ending in a carrier, 3 ending in a river reach) of rule l2's chain; ncnum slots, nriver the
// last river node, internl the last slot's kind. Stops on a net efficiency of 0.001 or less.
void setloss(const int& nlog, const int& l2, const FArray<int, 2>& intern,
             const FArray<float, 1>& oprloss, const FArray<float, 2>& oprlossc, int& ioprloss,
             int& ncarry, int& nriver, int& ncnum, float& oprlost, float& opreff1, float& oprefft,
             float& tranloss, const FArray<int, 2>& internt, int& internl, const FStr<12>& corid1);
// Lowers divalox (cfs at the source) to the least remaining carrier capacity of the chain;
// divcarry = the result. noprs is a structure not tested.
void setcarl(const int& l2, const FArray<int, 2>& intern, const FArray<float, 2>& oprlossc,
             const int& ncarry, const int& ncnum, const int& noprs, const FArray<int, 2>& internt,
             const float& opreff1, const FArray<float, 1>& divcap, const FArray<float, 1>& divmon,
             float& divcarry, float& divalox);
// Charges (codes 2, 4, 7, 9, 14) or gives back (code 1) divact * fac af against the monthly and
// annual remainders of limit rule lopr (and the plan storage psto2x when iplim > 0).
void setlimit(const int& lopr, const int& iplim, const int& ioprlimx, const float& fac,
              const float& divact, float& oprmaxmx, float& oprmaxax, const float& oprmaxx,
              const float& oprmax13, float& oprmaxm1, float& oprmaxm2, float& psto2x);

// ---- delivery booking into the node matrix ------------------------------------------------------
// Books a rule's delivery divactx (cfs) at the source (column of rule type icx) and at the
// destination idcdx (20 or 31 after the chain's net efficiency). Amounts below 0.001 book
// nothing; a rule type without a source column stops the run.
void setqdiv(const int& nlog, const int& ncarry, const int& nd2, const int& iscd, const int& idcdx,
             const int& idcdc, const float& divactx, const float& effmaxt1, const float& oprefft,
             FArray<float, 2>& qdiv, const int& icx);
// A rule's carrier chain as setloss leaves it: rule l2 (its slots opr2.intern and opr2.internt,
// their losses opr2.oprlossc), the chain's shape ncarry, its ncnum slots and the efficiency
// opreff1 of the water that enters it.
struct CarrierChain {
    int l2;
    int ncarry;
    int ncnum;
    float opreff1;
};
// Books every carrier (columns 18, 20, 31, 32, 33, dv1.divmon) and river slot (36) of the chain
// into sy3.qdiv for divactx cfs moved at the source node iscd towards the destination's node
// idcdx; setqdivc also returns each carrier's loss above 0.001 cfs through its return table
// (rule type icx). effmaxt1 = the last carrier's efficiency.
void setqdivc(const CarrierChain& chain, const int& iscd, const int& idcdx, const float& divactx,
              float& effmaxt1, const int& icx);
void setqdivx(const CarrierChain& chain, const int& iscd, const int& idcdx, const float& divactx,
              float& effmaxt1, const int& icx);

// ---- return flows of a well ---------------------------------------------------------------------
// Books the returns of divact cfs pumped by well nw for its sprinkler (ispr 1) or flood (ispr 0)
// land: consumptive use cuact on the well's own land (nd 0) or on that of the diversion nd it
// supplements, the well's return loss (rlossx the running total rlossw(nw)), the current-step
// share of every return entry into the flow state at its node and below (retx their sum), every
// step of the delay tables into the future-return buffer, ireop and divchkr. A well without
// return entries books nothing; ieff2 goes to the use split.
void rtnsecw(const float& divact, float& retx, float& rlossx, float& cuact, const int& nw,
             const int& nd, const int& ieff2, const int& ispr);
// The form for pumping tied to augmentation plan iptc: the use split always by return_, rlossx 0
// when the well has no return entries, the current-step shares also added into avtemp at the
// same nodes as avail, every lagged share taken off the plan's obligation slot (pobl, pobld),
// and ireop cleared when the last entry's share is no more than divchk.
void rtnsecwp(const float& divact, float& retx, float& rlossx, float& cuact, const int& nw,
              const int& nd, const int& ieff2, const int& ispr, const int& iptc);

// ---- returns of a given amount ------------------------------------------------------------------
// Spreads rettot cfs (no consumptive use) with user iuse's return table as rtnsec does, avail
// raised at idcd too; structure nd's return loss is booked. Stops on nd or iuse below 1.
void rtnxcu(const int& icx, const float& rettot, const int& iuse, const int& idcd, const int& nd);

// ---- ground-water supply after an alternate-point diversion -----------------------------------
// Every node below -small cfs gets its deficit from ground water (gw2riv), in node order; a node
// still at or below -small afterwards stops the run naming rule type isub.
void setgw(const int& isub, const float& small, const float& fac, const FStr<12>& corid1);
float gwMakeUp(const float& small, float& gx);

// ---- release with a downstream diversion --------------------------------------------------------
// The path of a release that rivrtn balances: rule l2 of type icx with its chain of ncnum slots
// (nriver the last river node), the release node iscd and the destination: kind ndtype (3 a
// diversion), structure nd, user iuse, node idcd and the node idcdx it takes the water at.
struct RiverPath {
    int icx;
    int l2;
    int ncnum;
    int nriver;
    int iscd;
    int ndtype;
    int nd;
    int iuse;
    int idcd;
    int idcdx;
};
// The amounts rivrtn balances (cfs), given and found: the release relact, the first carrier's
// diversion divact and the destination's divactl; and what it reports: the last adjustment adj,
// the final divact alocfsr, the limiting node imcdr and smalln (-0.001).
struct RiverAmounts {
    float& relact;
    float& divact;
    float& divactl;
    float& adj;
    float& alocfsr;
    int& imcdr;
    float& smalln;
};
// Balances a release relact (negative, at iscd) with the chain's first-carrier diversion divact
// and the destination's diversion divactl = divact * oprefft by trials on avtemp (relact =
// -divact * depfacm); navail 0 computes, 1 computes and books, 2 books the caller's amounts.
// Stops after 500 trials.
void rivrtn(const RiverPath& path, const float& fac, const float& oprefft, const float& depfacm,
            const int& navail, const RiverAmounts& amounts, const FStr<12>& corid1);
// As rtnxcu, crediting plan iplan (0 or less: none), whose own return table replaces the user's
// when it has one (iprf not 999).
void rtnxcup(const int& icx, const float& rettot, const int& l2, const int& iuse, const int& idcd,
             const int& nd, const int& iplan);
// Returns the loss above 0.001 cfs of each carrier of the chain (flow divactx * opreff1 at the
// first slot) through the carrier's own table (rule type icx), credited to plan iplan when
// iplan != 0. effmaxt1 = the last carrier's efficiency.
void rtncarry(const CarrierChain& chain, const int& iplan, const float& divactx, float& effmaxt1,
              const int& icx);

// ---- returns to a reuse plan --------------------------------------------------------------------
// rtnsec for a delivery whose returns are credited to reuse plan ipuse (psuply, psuplyt, psup or
// psupd) instead of the river; the structure's return loss is booked as in rtnsec.
void rtnsecr(const int& icx, const float& divact, const int& l2, const int& iuse, const int& idcd,
             const int& nd, int& ieff2, const int& ipuse);

// ---- reservoir seepage returns ------------------------------------------------------------------
// Returns reservoir nr's seepage rettot (cfs) through its return table: loss rlossr1 += rettot *
// pctlosr1 / 100, the current-step shares into the flow state at and below each return node, all
// steps into the future-return buffers. Recharge plan iplan > 0: pdrive += rettot, and with return
// flag 8 the shares are credited to its supply too. Below 0.001 cfs only the loss; without return
// entries rlossr1 = rettot. ireop is cleared.
void rtnsecrp(const int& iplan, const int& nr, const float& rettot, const float& pctlosr1,
              float& rlossr1);

// ---- terms-and-conditions obligations -----------------------------------------------------------
// The obligations of a delivery divactt to a use under T&C plan iptc: rettot = (1 - cufac) *
// divactt; divleft 0 (icu 0) or rettot (icu 1); T&C type iopsou4 1 the return obligation, 2 or 3
// also the diversion obligation; pdrivex grows by divactt.
void settc(const int& icx, const int& l2, const int& iptc, const int& icu, const float& divactt,
           const float& cufac, float& divleft, float& rettot, const int& iopsou4, float& pdrivex);
// The return obligation: the positive entries of the plan's return table spread rettot as a
// return flow into pdem, pdemt, pobl or pobld (less divleft now, per entry); retx1 their sum now.
void rtnsecp(const int& iplan, const int& iuse, const float& rettot, const float& divleft,
             float& retx1, const float& pdrivex);
// The diversion obligation: the negative entries read their delay table as a pattern by month or
// day; retx2 their sum now. A plan table without entries stops the run.
void rtnsecc(const int& icx, const int& iplan, const int& iuse, const int& l2, const float& divactt,
             const float& divleft, float& retx2, const float& pdrivex);

// ---- the round-off and the call records ---------------------------------------------------
// Negative-flow round-off of avail(1..numsta): values in (-0.5, 0) cfs become 0; at the first of
// -0.5 or less the run stops naming the caller (icall 1..11) and its position itop. nbug is 0
// on return.
void roundof(FArray<float, 1>& avail, const int& numsta, const int& icall, const int& itop,
             int& nbug);

// The call location of the structure at node iscd after it took water: imcd1 (imcdl(iscd)) becomes
// the first node of least avail below iscd when that flow is 0.001 cfs or less, keeping a
// location already recorded in the step, and 0 when water is left below.
void getcall(const int& iscd, int& imcd1);
void getcallAt(const int& imcd, int& imcd1);
void getcallLeast(const int& iscd, int& imcd1, int& least);
