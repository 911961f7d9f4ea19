// divcar1: operating rule type 14 ("Carrier with Const Demand"). Takes river water at the
// headgate iscd of the source structure nd1 (a diversion structure iopsou(1) > 0, or the
// structure of direct right -iopsou(1)) and carries it through the carriers intern(l2, 1..10) to
// user iopdes(2) of diversion iopdes(1) > 0, or into account iopdes(2) (n) or the first n
// accounts (-n) of reservoir -iopdes(1). Besides the destination's demand or room (capacity,
// target and the accounts' free space), the source structure's and every carrier's room and a
// right's decree left, the amount is capped by the rule's demand constraint: with iopsou(4) = 1
// the source structure's remaining demand (its first user's divreq), otherwise what is left of
// the rule's constrained volume divreqa (af, restored by the start-of-month set-up and lowered
// here and by the type 7 rule). What is taken is limited by the least free flow below the
// headgate (and qstern for a transmountain user); a user with returns may take what its own
// returns of the step make possible (a second try under variable efficiency). Books the
// destination (cursto, qres(2) and accr(2) through accou, af; or usemon, divreq), the source's
// divmon and a right's divd, the constraint, the carriers' divmon and qdiv(18), and qdiv 5, 18,
// 19 and 8. divactx = divo: the amount taken at the headgate. ishort: 1 when no water reaches
// the headgate or the downstream flow left a user (use type up to 3) short. A negative flow after
// the delivery stops the run. Trace with ichk 114 for the rule named ccall.
#include "carriers/carriers.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What a call found, for its trace: af, -1 where not computed.
struct Carry1 {
    int iw = 0, l2 = 0, nd2 = 0, imcd = -1, iscd = 0, iwhy = 0;
    float fac = 1.0f;
    float availx = -1.0f, destroom = -1.0f, divalo = -1.0f, pavail = -1.0f;
    float divact = 0.0f;
    FStr<48> cwhy = "NA";
};

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    std::string l = " Destination Type = ";
    l.append(opr2.iopdes(1, l2) < 0 ? "Reservoir" : "Diversion");
    l.append(" Carrier (Y/N) = ").append(opr2.intern(l2, 1) > 0 ? "Yes" : "No");
    l.append(" Reuse Plan (Y/N) = No");
    carrierTraceHead(" DivCar1(Type 14); Operation Right ID = ", l2, l);
    TraceTitles h = carrierTitles("Node ID");
    for (const char* n : {"iwx", "iw", "nwrord", "l2", "l2", "nd2", "0", "imcd"}) h.field(n, 8);
    for (const char* n : {"AvailX", "CapRem2", "Divalo", "Pavail", "NA", "Qdiv18", "Divact"})
        h.field(n, 8);
    h.field("iwhy", 8);
    h.write(nlog, 51);
}

void traceLine(const Carry1& c) {
    const int mon = ind.mon;
    const int l2 = c.l2;
    const FStr<12> node = c.iscd > 0 ? cid.cstaid(c.iscd) : FStr<12>("NA");
    const float q18 = c.iscd > 0 ? sy3.qdiv(18, c.iscd) * c.fac : -1.0f;
    FStr<51> cwhy51 = c.cwhy.str();
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,8i8,7F8.1,i8,1x, a51)",
                 FStr<12>("DivCar1"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, node, ind.iwx,
                 c.iw, sy2.nwrord(1, c.iw), l2, l2, c.nd2, 0, c.imcd, c.availx, c.destroom,
                 c.divalo, c.pavail, -1.0f, q18, c.divact * c.fac, c.iwhy, cwhy51);
}

void leave(Carry1& c, const int& iwhy, const char* cwhy) {
    c.iwhy = iwhy;
    c.cwhy = cwhy;
}

// Steps 1 to 9: the delivery, which ends at the first reason that applies. resDest: set to the
// destination reservoir once it is known (for the checks of step 10); resCheck: whether water
// reached a reservoir (or the exit was reason 7 or 8 with one).
void deliver(Carry1& c, int& ishort, int& resDest, bool& resCheck) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 1>& avtemp = sy4.avtemp;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = c.l2;
    const float fac = c.fac;
    const FStr<12>& id = cid.corid(l2);

    // Step 1: the switch.
    if (ruleSwitchOff(l2, c.iwhy, c.cwhy, "Monthly switch is off")) return;

    // Step 2: the source structure nd1 and its headgate.
    int nd1 = opr2.iopsou(1, l2);
    int ndr = 0;
    if (nd1 < 0) {
        ndr = -nd1;
        nd1 = dv3.idivco(1, ndr);
    }
    if (dv1.idivsw(nd1) == 0) return leave(c, 2, "Source structure is off");
    const int iscd = dv1.idvsta(nd1);
    c.iscd = iscd;
    const int ndns = sy2.ndnnod(iscd);
    const int iuses = dv1.nduser(nd1);

    // Step 3: the destination.
    int nd2 = opr2.iopdes(1, l2);
    int iuse = 0, iownx = 0, nrown1 = 0;
    const bool toReservoir = nd2 < 0;
    if (toReservoir) {
        nd2 = -nd2;
        c.nd2 = nd2;
        if (rs1.iressw(nd2) == 0) return leave(c, 3, "Destination reservoir is Off");
        destinationAccounts("DivCar1", id, nd2, opr2.iopdes(2, l2), iownx, nrown1);
        resDest = nd2;
        chekres(nlog, ind.maxres, 0, 14, ind.iyr, ind.mon, nd2, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    } else {
        c.nd2 = nd2;
        if (dv1.idivsw(nd2) == 0) return leave(c, 4, "Destination Diversion is Off");
        iuse = userIndex("DivCar1", id, nd2, opr2.iopdes(2, l2));
        c.destroom = (dv1.divcap(nd2) - dv1.divmon(nd2)) * fac;
        if (sy2b.divreq(iuse) < 0.001f)
            return leave(c, 5, "Diversion Destination demand (Demand) is zero");
        if (dv1.divcap(nd2) - dv1.divmon(nd2) <= 0.001f)
            return leave(c, 6, "Diversion Destination capacity (CapRem2) is zero");
    }

    // Step 4: the copy of the flows, the water at the headgate and a user's return entries.
    nodesCopy(avtemp, avail);
    c.availx = avail(iscd) * fac;
    if (avail(iscd) <= 0.001f) {
        if (!toReservoir && dv2.irturn(iuse) <= 3) ishort = 1;
        resCheck = toReservoir;
        return leave(c, 7, "Available flow (AvailX) is zero");
    }
    int iri = 0, ire = 0;
    if (!toReservoir) {
        iri = dv2.nrtn(iuse);
        ire = dv2.nrtn(iuse + 1) - 1;
    }

    // Step 5: the allowance.
    float divalo = 0.0f;
    float cursa = 0.0f;
    if (toReservoir) {
        cursa = accountsRoom(iownx, nrown1);
        c.destroom = cursa;
        divalo = std::max(std::min({rs1.volmax(nd2) - rs2.cursto(nd2),
                                    rs3.tarmax(nd2) - rs2.cursto(nd2), cursa}) /
                              fac,
                          0.0f);
    } else if (ndr == 0) {
        divalo = std::max(std::min(dv1.divcap(nd2) - dv1.divmon(nd2), sy2b.divreq(iuse)), 0.0f);
    } else {
        divalo = std::max(std::min({dv1.divcap(nd2) - dv1.divmon(nd2), sy2b.divreq(iuse),
                                    dv3.dcrdiv(ndr) - dv3.divd(ndr)}),
                          0.0f);
    }
    divalo = std::min(divalo, dv1.divcap(nd1) - dv1.divmon(nd1));
    if (opr2.iopsou(4, l2) == 1)
        divalo = std::min(divalo, sy2b.divreq(iuses));
    else
        divalo = std::min(divalo, opr2.divreqa(l2) / fac);
    divalo = std::max(divalo, 0.0f);
    for (int i = 1; i <= 10 && opr2.intern(l2, i) != 0; ++i) {
        const int cr = opr2.intern(l2, i);
        divalo = std::min(divalo, dv1.divcap(cr) - dv1.divmon(cr));
    }
    divalo = std::max(divalo, 0.0f);
    c.divalo = divalo * fac;

    // Step 6: the least flow below the headgate (and a transmountain user's qstern).
    int imcd = iscd;
    dnmfso2(ind.maxsta, avtemp, idncod, iscd, ndns, imcd, "DivCar1");
    c.imcd = imcd;
    float pavail = avtemp(imcd);
    const bool tmtn = !toReservoir && dv2.irturn(iuse) == 4;
    if (tmtn) pavail = std::min(pavail, sy2.qstern(nd2));
    c.pavail = pavail * fac;

    // Step 7: the taking.
    float divact = 0.0f;
    int ieff2 = 1;
    const auto take = [&](const float& q) {
        takout(avail, sy2b.river, sy2b.avinp, idncod, q, ndns, iscd);
    };
    const auto least = [&](int& m) {
        m = iscd;
        dnmfso2(ind.maxsta, avail, idncod, iscd, ndns, m, "DivCar1");
    };
    if (toReservoir || iri > ire || tmtn) {
        divact = std::max(std::min(divalo, pavail), 0.0f);
        if (divact < 0.001f) {
            resCheck = toReservoir;
            return leave(c, 8, "Available flow (AvailX) is zero");
        }
        if (!toReservoir) {
            rtnsec(3, divact, l2, iuse, iscd, nd2, ieff2);
            take(divact);
            if (tmtn) sy2.qstern(nd2) = sy2.qstern(nd2) - divact;
        } else {
            take(divact);
        }
    } else if (pavail >= divalo) {
        divact = std::max(divalo, 0.0f);
        if (divact < 0.001f) return leave(c, 9, "Available flow (AvailX) is zero");
        take(divact);
        rtnsec(3, divact, l2, iuse, iscd, nd2, ieff2);
    } else {
        rtnmax(1, iuse, iri, ire, iscd, ndns, 0.001f, pavail, ieff2, 0, "DivCar1", id);
        c.pavail = pavail * fac;
        if (pavail >= divalo) {
            divact = divalo;
            if (divact < 0.001f) return leave(c, 10, "Available flow (AvailX) is zero");
            take(divact);
            rtnsec(3, divact, l2, iuse, iscd, nd2, ieff2);
        } else {
            divact = pavail;
            if (divact < 0.001f) return leave(c, 11, "Available flow (AvailX) is zero");
            take(divact);
            rtnsec(3, divact, l2, iuse, iscd, nd2, ieff2);
            if (effmaxc.ieffmax == 1) {
                int m = iscd;
                least(m);
                if (avail(m) > 0.001f) {
                    float pavail2 = 0.0f;
                    rtnmax(1, iuse, iri, ire, iscd, ndns, 0.001f, pavail2, ieff2, 0, "DivCar1",
                           id);
                    const float divmore = std::max(std::min(divalo - divact, pavail2), 0.0f);
                    if (divmore > 0.001f) {
                        take(divmore);
                        rtnsec(3, divmore, l2, iuse, iscd, nd2, ieff2);
                        divact = divact + divmore;
                    }
                }
            }
            if (dv2.irturn(iuse) <= 3) ishort = 1;
        }
    }
    c.divact = divact;

    // Step 8: no negative flow below the headgate.
    int imcdx = iscd;
    least(imcdx);
    if (avail(imcdx) < -0.001f) {
        const int mon = ind.mon;
        const int numsta = ind.numsta;
        const int kind = sy2.nwrord(1, c.iw);
        const float req = iuse > 0 ? sy2b.divreq(iuse) : 0.0f;
        const auto print5 = [&](const int& unit) {
            io::writeFmt(unit, "(/, ' divcar1; Print 5 ',6I10,F10.2,3I10,F10.2)", ind.iyr, mon,
                         c.iw, kind, l2, iuse, req, nd1, nd1, imcdx, divact);
            io::writeFmt(unit, "(' divcar1: avail  ',10f10.2)", ioRun(&avail(1), numsta));
        };
        print5(io::kScreen);
        print5(nlog);
        io::writeFmt(nlog, "(' divcar1: river  ',10f10.2)", ioRun(&sy2b.river(1), numsta));
        stopPrimitive("Divcar1");
    }

    // Step 9: the bookings.
    bookDelivered(toReservoir, nd2, iuse, iownx, nrown1, cursa, iscd, nd1, divact, fac);
    if (toReservoir) resCheck = true;
    if (opr2.iopsou(4, l2) == 1)
        sy2b.divreq(iuses) = sy2b.divreq(iuses) - divact;
    else
        opr2.divreqa(l2) = opr2.divreqa(l2) - divact * fac;
    if (ndr > 0) dv3.divd(ndr) = dv3.divd(ndr) + divact;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    bookCarried(l2, divact, !toReservoir && nd2 != nd1, nd2);
    if (tmtn) sy3.qdiv(8, iscd) = sy3.qdiv(8, iscd) + divact;
}
} // namespace

void divcar1(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    // Frame step 1: the set-up.
    divactx = 0.0f;
    ishort = 0;
    Carry1 c;
    c.iw = iw;
    c.l2 = l2;
    c.fac = ruleFac();
    c.nd2 = opr2.iopdes(1, l2);
    const bool traced = ruleTraced(114, cid.corid(l2), iw);

    int resDest = 0;
    bool resCheck = false;
    deliver(c, ishort, resDest, resCheck);

    // Step 10: the amount taken, the trace and the reservoir's check.
    divactx = c.divact;
    if (traced) {
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(c);
    }
    if (resCheck && resDest > 0)
        chekres(ind.nlog, ind.maxres, 1, 14, ind.iyr, ind.mon, resDest, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
}
