// resrpl: operating rule type 5 ("Res to Storage Exchange"). Reservoir nrd = iopdes(1) stores
// river water at its node in exchange for an equal release from account iopsou(2) of reservoir
// nr = iopsou(1) at the source's node: the rights below the source see no change, the reach
// between the two nodes carries less. The exchange (cfs) is the least of the source account's
// water above the minimum content, the room under the source's maximum release (flomax less the
// river at the source's node), the least trial flow on the destination's way to the outlet with
// the trial release added from the source's node down (the later assignment wins where the two
// ways share nodes), and the destination's room (capacity, target and the free space of its
// account n or first n accounts, iopdes(2) n or -n). When the rule names a storage right as its
// destination (iopdesr -n, right n of reservoir nrd) the room is also capped by that right's
// remaining decree ritrem(n), which the exchange does not lower. Books the source's cursto,
// curown, accr(21), qres(21) (af), replac (lowered by the exchange, cfs) and qdiv(38) at its
// node (cfs); the destination's cursto, qres(3) and its accounts' accr(3) through accou by
// ownership (af). divactx: the exchange when above 0.001 cfs, else 0. Only the monthly switch is
// tested: a daily run acts on every day of a month that is on. Reasons: 0 exchanged; 1 switch
// off or source off; 2 destination off; 3 no source water; 4 no release room; 5 no trial flow;
// 6 no flow at the destination; 7 no destination room; 8 no decree left. Trace with ichk 105 for
// the rule named ccall.
#include "reservoirs.h"

#include <algorithm>

#include "accounting/accounting.h"

namespace {
// What a call found, for its trace; -1 where not computed.
struct Exchange {
    int iw = 0, l2 = 0, nr = 0, nrd = 0, imcd = -1, iwhy = 0;
    float stoalo = -1.0f, rplalo = -1.0f, tarcon = -1.0f, pavail = -1.0f, ritrem1 = -1.0f;
    float divactx = -1.0f;
    FStr<50> cwhy = "N/A";
};

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog,
                 "(/,72('_'),/,'  ResRpl; Reservoir to Storage Exchange  Operation Right ID = ',"
                 "a12)",
                 cid.corid(l2));
    io::writeLine(nlog, "");
    io::writeLine(nlog, "               iyr  mon  idy ID              iter      iw  nwrord      l2"
                        "     l2x     nrd      NA    imcd  StoAlo  RplAlo  TarCon  Pavail RitRem1"
                        " DivactX    iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ ________________________");
}

void traceLine(const Exchange& e) {
    const int mon = ind.mon;
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,8i8,6F8.0,i8, 1x, a50)",
                 FStr<12>(" ResRpl"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy,
                 FStr<12>("N/A"), ind.iwx, e.iw, sy2.nwrord(1, e.iw), e.l2, e.l2, e.nrd, -1, e.imcd,
                 e.stoalo, e.rplalo, e.tarcon, e.pavail, e.ritrem1, e.divactx, e.iwhy, e.cwhy);
}

void check(const int& in, const int& nr) {
    chekres(ind.nlog, ind.maxres, in, 5, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}

// Steps 2 to 14: the exchange, which ends at the first reason that applies. stocfs is what was
// exchanged (0 when nothing).
void exchange(Exchange& e, float& stocfs) {
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 1>& avtemp = sy4.avtemp;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = e.l2;
    const float fac = ruleFac();
    const FStr<12>& id = cid.corid(l2);
    stocfs = 0.0f;

    // Step 2: the monthly switch.
    if (opr1.imonsw(l2, ind.mon) == 0) {
        e.iwhy = 1;
        e.cwhy = "Monthly on off switch is off";
        return;
    }

    // Step 3: the source reservoir and its account.
    const int nr = opr2.iopsou(1, l2);
    e.nr = nr;
    if (rs1.iressw(nr) == 0) {
        e.iwhy = 1;
        e.cwhy = "Source Reservoir is off";
        return;
    }
    const int iown = accountIndex("ResRpl", id, nr, opr2.iopsou(2, l2));
    const int ipcd = rs2.irssta(nr);
    const int ndnp = sy2.ndnnod(ipcd);
    check(0, nr);

    // Step 4: the destination reservoir and its accounts.
    const int nrd = opr2.iopdes(1, l2);
    e.nrd = nrd;
    if (rs1.iressw(nrd) == 0) {
        e.iwhy = 2;
        e.cwhy = "Destination Reservoir is off";
        return;
    }
    const int ircd = rs2.irssta(nrd);
    const int ndnr = sy2.ndnnod(ircd);
    const int iacc = opr2.iopdes(2, l2);
    const int nro = iacc > 0 ? 1 : -iacc;
    const int iownd =
        iacc > 0 ? accountIndex("ResRpl", id, nrd, iacc) : accountRun("ResRpl", id, nrd, 1, nro);
    check(0, nrd);

    // Step 5: the water of the source account.
    const float rplalo =
        std::max(std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(iown)), 0.0f);
    e.rplalo = rplalo;
    if (rplalo / fac < 0.001f) {
        e.iwhy = 3;
        e.cwhy = "Destination storage available (alocfs) = zero";
        return;
    }

    // Step 6: the room under the source's maximum release.
    const float room = rs1.flomax(nr) - sy2b.river(ipcd);
    if (room < 0.001f) {
        e.iwhy = 4;
        e.cwhy = "Maximum reservoir release = zero";
        return;
    }
    const float alocfs = std::max(std::min(room, rplalo / fac), 0.0f);

    // Step 7: the trial flows, the destination's way first, then the source's way with the
    // release added.
    int n = ircd;
    for (int k = 1; k <= ndnr && n > 0; ++k, n = idncod(n)) avtemp(n) = avail(n);
    n = ipcd;
    for (int k = 1; k <= ndnp && n > 0; ++k, n = idncod(n)) avtemp(n) = avail(n) + alocfs;
    int imcd = ircd;
    dnmfso2(ind.maxsta, avtemp, idncod, ircd, ndnr, imcd, "ResRpl");
    e.imcd = imcd;
    const float pavail = std::min(alocfs, avtemp(imcd));
    e.pavail = pavail * fac;
    if (pavail <= 0.001f) {
        e.iwhy = 5;
        e.cwhy = "Available flow (pavail) = 0";
        return;
    }

    // Step 8: the free flow at the destination's node.
    if (avail(ircd) < 0.001f) {
        e.iwhy = 6;
        e.cwhy = "Available flow at destination (avail1) = 0";
        return;
    }

    // Step 9: the room of the destination.
    const float tarcon = rs3.tarmax(nrd) - rs2.cursto(nrd);
    e.tarcon = tarcon;
    float cursa = 0.0f;
    for (int a = iownd; a <= iownd + nro - 1; ++a) cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
    float stoalo =
        std::max(std::min(std::min(rs1.volmax(nrd) - rs2.cursto(nrd), tarcon), cursa), 0.0f);
    e.stoalo = stoalo;
    if (stoalo / fac <= 0.001f) {
        e.iwhy = 7;
        e.cwhy = " Reamining Dest Capacity or target (stoalo) = zero";
        return;
    }

    // Step 10: a storage right named as the destination caps the room by its remaining decree.
    if (repx.iopdesr(l2) < 0) {
        const int nwr = -repx.iopdesr(l2);
        e.ritrem1 = rs3.ritrem(nwr);
        stoalo = std::min(stoalo, rs3.ritrem(nwr));
    }
    stoalo = std::max(stoalo, 0.0f);
    e.stoalo = stoalo;
    float sto = stoalo / fac;
    if (sto <= 0.001f) {
        e.iwhy = 8;
        e.cwhy = " Remaining Water Right (ritrem1) = zero";
        return;
    }

    // Step 11: the exchange, no more than the least trial flow.
    sto = std::max(std::min(sto, pavail), 0.0f);

    // Step 12: the destination takes the water at its node, the source gives it back at its
    // node, whose free flow stays as it was.
    const float avres = avail(ipcd);
    takout(avail, sy2b.river, sy2b.avinp, idncod, sto, ndnr, ircd);
    const float repact = -sto;
    takout(avail, sy2b.river, sy2b.avinp, idncod, repact, ndnp, ipcd);
    availSet(avail, ipcd, avres);

    // Step 13: the bookings of the source and the destination.
    const float actacf = sto * fac;
    account.accr(21, iown) = account.accr(21, iown) + actacf;
    sy3.qres(21, nr) = sy3.qres(21, nr) + actacf;
    rs2.cursto(nr) = rs2.cursto(nr) - actacf;
    rs2.replac(nr) = rs2.replac(nr) - sto;
    rs1.curown(iown) = rs1.curown(iown) - actacf;
    sy3.qdiv(38, ipcd) = sy3.qdiv(38, ipcd) + sto;
    sy3.qres(3, nrd) = sy3.qres(3, nrd) + actacf;
    rs2.cursto(nrd) = rs2.cursto(nrd) + actacf;
    accou(nrd, rs2.ownmon, rs1.curown, account.accr, 3, rs1.ownmax, iownd, nro, cursa, actacf, 0);
    stocfs = sto;
}
} // namespace

void resrpl(const int& iw, const int& l2, float& divactx, int& ncallx) {
    // Step 1: the set-up and the trace switch.
    divactx = 0.0f;
    Exchange e;
    e.iw = iw;
    e.l2 = l2;
    const bool traced = ruleTraced(105, cid.corid(l2), iw);

    float stocfs = 0.0f;
    exchange(e, stocfs);

    // Step 14: the amount for the driver.
    if (stocfs > 0.001f) divactx = stocfs;

    // Step 15: the rule's total and the trace, on every path.
    opr2.divo(l2) = opr2.divo(l2) + stocfs;
    if (traced) {
        if (stocfs > 0.0f) e.divactx = divactx * ruleFac();
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(e);
    }
    if (e.nr > 0) check(1, e.nr);
    if (e.nrd > 0) check(1, e.nrd);
}
