// rtnsec: books the returns of divact cfs diverted by user iuse of structure nd at river node
// idcd. The delivery is split into consumptive use, soil moisture and the return amount (return_
// for a structure without land-use split, return2 otherwise); the structure's lost percent of
// the return amount is its return loss rloss; the rest is spread by the user's return table.
// Each entry's share of the current step enters the river at once at its return node and every
// node below it (avail at idcd itself is never raised by its own returns); every step of the
// delay table, the current one included, goes into the future-return buffer (retur by month
// slot in a monthly run, returd by day slot in a daily run), monthly shares rescaled by the
// days of the month of booking over those of arrival. The baseflow modes (ioptio 1, 9) change
// no flows but still fill the buffer. A return at a node that is not below idcd raises the
// reoperation flag ireop, which is cleared again when the last entry's current-step return is
// more than 0.001 cfs below the threshold divchk; divchkr keeps that return. idcd <= 0 skips
// the reoperation test and the diverting-node exception. A use type 3 (carrier) sets ieff2 0:
// average efficiency. icx names the caller in the failure message; l2 is not used.
#include "accounting.h"

#include <algorithm>

#include "walkspeed/walkspeed.h"

namespace {

// The user's return amount of the delivery (cfs), after the split into consumptive use, soil
// moisture and return, with the structure's return loss booked. Stops on a bad structure or user.
float returnAmount(const int& icx, const float& divact, const int& iuse, const int& nd, int& ieff2,
                   const float& fac) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    if (nd < 1 || iuse < 1 || nd > ind.maxdiv) {
        if (nd < 1 || iuse < 1) {
            if (nd >= 1 && nd <= ind.maxdiv) io::writeList(nlog, "  Rtnsec; ", cid.cdivid(nd));
            io::writeList(nlog, "  Rtnsec; nd, iuse, mon, icx", nd, iuse, mon, icx);
        }
        io::writeFmt(nlog, "('  Rtnsec; Problem when called by routine # ', i5,/' nd = ', i15)",
                     icx, nd);
        stopRun(1);
    }

    if (dv2.irturn(iuse) == 3) ieff2 = 0;

    float rettot = 0.0f, cuact = 0.0f;
    if (newcu.areasf(nd) + newcu.areass(nd) + newcu.areagf(nd) + newcu.areags(nd) < 0.001f) {
        return_(nlog, nd, dv1.idivco2(nd), effmaxc.ieffmax, ieff2, divact, dv3.diveff(mon, iuse),
                tsfilec.effmax(iuse), fac, rettot, effmaxc.diwrreq(nd), effmaxc.dcut(nd),
                effmaxc.dcu(nd), cuact, soilc.isoil, soilc.soils(nd), soilc.awcr(nd),
                soilc.qdivs(nd), ind.ichk, cid.cdivid(nd));
    } else {
        const int itype = 1, ispr = -1;
        return2(nlog, effmaxc.ieffmax, ieff2, divact, itype, ispr, dv3.diveff(mon, iuse), fac,
                {newcu.effc(nd), newcu.efff(nd), newcu.effs(nd), newcu.areasf(nd), newcu.areass(nd),
                 newcu.areagf(nd), newcu.areags(nd), newcu.diwrsf(nd), newcu.diwrss(nd),
                 newcu.diwrgf(nd), newcu.diwrgs(nd), newcu.cuactsf(nd), newcu.cuactss(nd),
                 newcu.cuactgf(nd), newcu.cuactgs(nd)},
                {rettot, effmaxc.diwrreq(nd), effmaxc.dcut(nd), effmaxc.dcu(nd), cuact},
                {soilc.isoil, soilc.soils(nd), soilc.awcr(nd), soilc.qdivs(nd)}, ind.ichk,
                cid.cdivid(nd), charx.ccall);
    }

    dv1.rloss(nd) = dv1.rloss(nd) + rettot * dv2.pctlos(nd) / 100.0f;
    return rettot;
}

// Return entry irn of a return amount rettot: the reoperation test (a return that is not below
// idcd raises ireop), every step of its delay table into the future-return buffer; returns the
// entry's current-step share (cfs).
float returnEntry(const int& irn, const float& rettot, const int& idcd, const int& ndnnt,
                  const bool& daily) {
    const int ircd = dv2.irnsta(irn);
    const int iord = sy2.irnord(ircd);
    const int idly = dv2.irtndl(irn);
    if (idcd > 0) {
        if (!returnsBelow(idcd, ircd, ndnnt)) dv2.ireop = 1;
    }
    const float const_ = rettot * dv2.pcttot(irn) / 10000.0f;
    const float ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
    addFuture(daily ? daycom.returd : sy3.retur, const_, idly, iord, daily);
    return ret;
}

// The current-step share ret of a return at node ircd: river and avail there (avail not at the
// diverting node idcd), and avail (not at idcd), river and avinp at every node below.
void returnFlows(const int& ircd, const float& ret, const int& idcd) {
    // ircd and the nodes below it.
    const int below = sy2.idncod(ircd) > 0 ? sy2.ndnnod(sy2.idncod(ircd)) : 0;
    if (!(ret >= 0.0f)) {
        sy2b.retneg = 1;
        walkAvailWay(sy2b.avail, ircd, 1 + below);
    } else {
        walkAvailRaised(sy2b.avail, ircd, 1 + below);
    }
    sy2b.river(ircd) += ret;
    if (ircd != idcd) sy2b.avail(ircd) += ret;
    const int iscd = sy2.idncod(ircd);
    if (iscd > 0) {
        int n = iscd, done = 0;
        const int ndn = sy2.ndnnod(iscd);
        // Run by run while the nodes are within the arrays; the loop below takes over (and
        // reports a node outside them) where that no longer holds.
        FArray<float, 1>&avail = sy2b.avail, &river = sy2b.river, &avinp = sy2b.avinp;
        const FArray<int, 1>& idncod = sy2.idncod;
        const int top = std::min({avail.extent(), river.extent(), avinp.extent(), idncod.extent()});
        if (avail.lbound() == 1 && river.lbound() == 1 && avinp.lbound() == 1 &&
            idncod.lbound() == 1) {
            float* av = avail.data();
            float* rv = river.data();
            float* ai = avinp.data();
            riverRuns(idncod.data(), top, n, done, ndn, [&](const int& a, const int& e) {
                // avail is not raised at the diverting node.
                if (idcd >= a && idcd <= e) {
                    riverRunAdd2(rv + (a - 1), ai + (a - 1), e - a + 1, ret);
                    riverRunAddBut(av, a, e, idcd, ret);
                } else {
                    riverRunAdd3(rv + (a - 1), ai + (a - 1), av + (a - 1), e - a + 1, ret);
                }
            });
        }
        for (int k = done + 1; k <= ndn; ++k) {
            if (n != idcd) sy2b.avail(n) += ret;
            sy2b.river(n) += ret;
            sy2b.avinp(n) += ret;
            n = sy2.idncod(n);
        }
    }
}

float stepFactor(const bool& daily) {
    return daily ? ind.factor : ind.factor * (float)sy1.mthday(ind.mon);
}

} // namespace

void rtnsec(const int& icx, const float& divact, const int& /*l2*/, const int& iuse,
            const int& idcd, const int& nd, int& ieff2) {
    dv2.ireop = 0;
    const bool daily = daycom.iday != 0;
    const float fac = stepFactor(daily);

    // Nodes strictly below the diverting node; none below the outlet.
    int ndnnt = 0;
    if (idcd > 0 && sy2.idncod(idcd) > 0) ndnnt = sy2.ndnnod(sy2.idncod(idcd));

    const float rettot = returnAmount(icx, divact, iuse, nd, ieff2, fac);

    const int iri = dv2.nrtn(iuse), ire = dv2.nrtn(iuse + 1) - 1;
    if (ire < iri) return;

    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    float ret = 0.0f;
    for (int irn = iri; irn <= ire; ++irn) {
        ret = returnEntry(irn, rettot, idcd, ndnnt, daily);
        if (flows) returnFlows(dv2.irnsta(irn), ret, idcd);
    }

    dv2.divchkr = ret;
    if (ret - dv2.divchk < -0.001f) dv2.ireop = 0;
}
