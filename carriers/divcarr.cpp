// divcarr: operating rule type 31 ("Carrier with Reuse", display name DivCarR). Takes the water of
// direct right iopsou(1) out of the river at the headgate iscd of the right's structure nd1 and
// carries it, without losses, through the carriers intern(l2, 1..10) to user iopdes(2) of
// diversion iopdes(1) > 0, or into account iopdes(2) (n) or the first n accounts (-n) of
// reservoir -iopdes(1). The amount (cfs, the same at the headgate and at the destination) is the
// least of the destination's room (a user's demand and its structure's room; a reservoir's room
// below its capacity and target, or its capacity alone under paper fill iressw 3, and the
// accounts' free space, af / fac), the right's decree left, the room of nd1 and of every carrier,
// and the least free flow below the headgate; it is taken in one step, with no iteration over a
// user's own returns. A user's returns and use are booked by rtnsec, or, when the rule names a
// reuse plan ireuse, credited to the plan by rtnsecr instead of the river (qdiv(28) at the plan's
// node then shows the plan's supply of the step, psuplyt); a transmountain user (use type 4)
// has its qstern lowered and, with a reuse plan, no return booking. Books the destination
// (cursto, qres(2) and accr(2) through accou, af; or usemon and divreq), divmon of nd1, of the
// carriers and of a destination structure, the right's divd, divo, and qdiv 5, 18 and 19.
// divactx: the amount taken (cfs). ishort: 1 when no water reaches the headgate of a user of use
// type up to 3. A negative free flow below the headgate after the delivery stops the run. Trace
// with ichk 131 for the rule named ccall.
#include "carriers/carriers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What a call found, for its trace: pavail (af, -1 before the river test), divreqx2 and divalos
// (af, 0 before they are computed), divact (cfs).
struct CarryR {
    int iw = 0, l2 = 0, iscd = 0, nd2 = 0, ipuse = 0, imcdx = -1, iwhy = 0;
    float fac = 1.0f;
    float pavail = -1.0f, divreqx2 = 0.0f, divalos = 0.0f, divact = 0.0f;
    FStr<48> cwhy = "N/A";
    // The destination type of the header: "N/A" until the destination is read.
    const char* destType = "N/A";
};

void traceHeader(const CarryR& c) {
    const int nlog = ind.nlog;
    const int l2 = c.l2;
    std::string l = " Destination Type = ";
    l.append(c.destType);
    l.append(" Carrier (Y/N) = ").append(opr2.intern(l2, 1) > 0 ? "Yes" : "No");
    l.append(" Reuse (Y/N) = ").append(c.ipuse > 0 ? "Yes" : "No");
    carrierTraceHead(" DivCarR (Type 31); Operation Right ID = ", l2, l);
    TraceTitles h = carrierTitles("Sou ID");
    for (const char* n : {"iwx", "iw", "nwrord", "l2", "lr", "nd2", "ipuse", "imcdx"})
        h.field(n, 8);
    for (const char* n : {"availX", "DivreqX", "Divalos", "PsuplyT", "Divact"}) h.field(n, 8);
    h.field("iwhy", 8);
    h.write(nlog);
}

void traceLine(const CarryR& c) {
    const int mon = ind.mon;
    const int l2 = c.l2;
    const FStr<12> node = c.iscd > 0 ? cid.cstaid(c.iscd) : FStr<12>("NA");
    // A rule without a reuse plan has no supply to show.
    const float psuplyt = c.ipuse > 0 ? plancom.psuplyt(c.ipuse) * c.fac : -1.0f;
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,8i8,5F8.1,i8,1x, a48)",
                 FStr<12>("DivCarR"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, node, ind.iwx,
                 c.iw, sy2.nwrord(1, c.iw), l2, l2, c.nd2, c.ipuse, c.imcdx, c.pavail, c.divreqx2,
                 c.divalos, psuplyt, c.divact * c.fac, c.iwhy, c.cwhy);
}

void leave(CarryR& c, const int& iwhy, const char* cwhy) {
    c.iwhy = iwhy;
    c.cwhy = cwhy;
}

// Step 10: the free flow below the headgate went negative. The stop names the year, the month,
// the rule, the user and its demand left (-1 for a reservoir destination, which has no user), the
// headgate, the node of the least flow and the amount taken; then every node's free flow (screen
// and log) and stream flow (log).
[[noreturn]] void negativeFlow(const CarryR& c, const int& iuse, const int& imcd) {
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    const float req = iuse > 0 ? sy2b.divreq(iuse) : -1.0f;
    const auto print5 = [&](const int& unit) {
        io::writeFmt(unit, "(/, ' Print 5; DivCarR ',6I10,F10.2,3I10,F10.2)", ind.iyr, ind.mon,
                     c.iw, sy2.nwrord(1, c.iw), c.l2, iuse, req, c.iscd, c.iscd, imcd, c.divact);
        io::writeFmt(unit, "(' DivCarR: avail  ',10f10.2)", ioRun(&sy2b.avail(1), numsta));
    };
    print5(io::kScreen);
    print5(nlog);
    io::writeFmt(nlog, "(' DivCarR: river  ',10f10.2)", ioRun(&sy2b.river(1), numsta));
    stopPrimitive("DivCarR");
}

// Steps 1 to 11: the delivery, which ends at the first reason that applies.
void deliver(CarryR& c, int& ishort) {
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 1>& avtemp = sy4.avtemp;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = c.l2;
    const float fac = c.fac;
    const FStr<12>& id = cid.corid(l2);

    // Step 1: the switch.
    if (ruleSwitchOff(l2, c.iwhy, c.cwhy, "Monthly Switch Off")) return;

    // Step 2: the source right's structure.
    const int ndr = opr2.iopsou(1, l2);
    const int nd1 = dv3.idivco(1, ndr);
    const int iscd = dv1.idvsta(nd1);
    c.iscd = iscd;
    const int ndns = sy2.ndnnod(iscd);
    if (dv1.idivsw(nd1) == 0) return leave(c, 2, "Source Structure Off");

    // Step 3: the destination.
    const bool toReservoir = opr2.iopdes(1, l2) < 0;
    const int nd2 = c.nd2;
    int iuse = 0, iownx = 0, nrown1 = 0;
    if (toReservoir) {
        c.destType = "Reservoir";
        if (rs1.iressw(nd2) == 0) return leave(c, 3, "Destination Reservoir is Off");
        const int iacc = opr2.iopdes(2, l2);
        if (iacc > 0) {
            nrown1 = 1;
            iownx = accountIndex("DivCarR", id, nd2, iacc);
        } else {
            nrown1 = -iacc;
            iownx = accountRun("DivCarR", id, nd2, 1, nrown1);
        }
    } else {
        c.destType = "Diversion";
        if (dv1.idivsw(nd2) == 0) return leave(c, 4, "Destination diversion is Off");
        iuse = userIndex("DivCarR", id, nd2, opr2.iopdes(2, l2));
        if (sy2b.divreq(iuse) < 0.001f || dv1.divcap(nd2) - dv1.divmon(nd2) <= 0.001f)
            return leave(c, 5, "Destination capacity is zero");
    }

    // Step 4: water at the headgate.
    nodesCopy(avtemp, avail);
    if (avtemp(iscd) < 0.001f) {
        if (!toReservoir && dv2.irturn(iuse) <= 3) ishort = 1;
        return leave(c, 6, "Available flow at source equals zero");
    }

    // Step 5: the destination's limit, with the right's decree left.
    const float dcrrem = dv3.dcrdiv(ndr) - dv3.divd(ndr);
    float divreqx2 = 0.0f;
    float cursa = 0.0f;
    if (toReservoir) {
        cursa = accountsRoom(iownx, nrown1);
        const float volrem = rs1.volmax(nd2) - rs2.cursto(nd2);
        const float room =
            rs1.iressw(nd2) == 3 ? volrem : std::min(rs3.tarmax(nd2) - rs2.cursto(nd2), volrem);
        divreqx2 = std::max(0.0f, std::min(std::min(cursa, room) / fac, dcrrem));
    } else {
        divreqx2 = std::max(
            0.0f, std::min({dv1.divcap(nd2) - dv1.divmon(nd2), sy2b.divreq(iuse), dcrrem}));
    }
    c.divreqx2 = divreqx2 * fac;

    // Step 6: the source structure's and the carriers' room.
    float divalo = std::max(0.0f, std::min(dv1.divcap(nd1) - dv1.divmon(nd1), divreqx2));
    for (int i = 1; i <= 10 && opr2.intern(l2, i) != 0; ++i) {
        const int cr = opr2.intern(l2, i);
        divalo = std::min(divalo, dv1.divcap(cr) - dv1.divmon(cr));
    }
    divalo = std::max(0.0f, divalo);

    // Step 7: the least free flow below the headgate.
    int imcd = iscd;
    dnmfso2(ind.maxsta, avtemp, idncod, iscd, ndns, imcd, "DivCarR");
    c.imcdx = imcd;
    const float pavail = avtemp(imcd);
    c.pavail = pavail * fac;
    const float divalos = std::min(divalo, pavail);
    c.divalos = divalos * fac;
    const float divact = std::max(0.0f, divalos);
    if (divact < 0.001f) return leave(c, 7, "Available downstream flow or demand equals zero");

    // Step 8: the water leaves the river at the headgate.
    c.iwhy = -1;
    c.divact = divact;
    takout(avail, sy2b.river, sy2b.avinp, idncod, divact, ndns, iscd);

    // Step 9: a user's returns, to the river or to the reuse plan.
    if (!toReservoir) {
        int ieff2 = 1;
        const int ipuse = c.ipuse;
        if (ipuse == 0) rtnsec(11, divact, l2, iuse, iscd, nd2, ieff2);
        if (dv2.irturn(iuse) == 4) {
            sy2.qstern(nd2) = sy2.qstern(nd2) - divact;
        } else if (ipuse > 0) {
            rtnsecr(11, divact, l2, iuse, iscd, nd2, ieff2, ipuse);
            sy3.qdiv(28, plancom.ipsta(ipuse)) = plancom.psuplyt(ipuse);
        }
    }

    // Step 10: no negative free flow below the headgate.
    int imcd2 = iscd;
    dnmfso2(ind.maxsta, avail, idncod, iscd, ndns, imcd2, "DivCarR");
    if (avail(imcd2) < -0.001f) negativeFlow(c, iuse, imcd2);

    // Step 11: the bookings.
    bookDelivered(toReservoir, nd2, iuse, iownx, nrown1, cursa, iscd, nd1, divact, fac);
    dv3.divd(ndr) = dv3.divd(ndr) + divact;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    bookCarried(l2, divact, !toReservoir && nd2 != nd1, nd2);
}
} // namespace

void divcarr(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    // Step 1: the set-up.
    divactx = 0.0f;
    ishort = 0;
    CarryR c;
    c.iw = iw;
    c.l2 = l2;
    c.fac = ruleFac();
    c.nd2 = std::abs(opr2.iopdes(1, l2));
    c.ipuse = opr1.ireuse(l2);
    const bool traced = ruleTraced(131, cid.corid(l2), iw);

    deliver(c, ishort);

    // Steps 12 and 13: the amount taken and the trace.
    divactx = c.divact;
    if (traced) {
        if (ncallx == 0)
            traceHeader(c);
        else
            io::writeLine(ind.nlog, "");
        ncallx = ncallx + 1;
        traceLine(c);
    }
}
