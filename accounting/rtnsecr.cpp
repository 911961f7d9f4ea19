// rtnsecr: rtnsec for a delivery whose returns belong to reuse plan ipuse. divact cfs delivered
// to user iuse of structure nd is split by the single-piece return_ into use, soil inflow and
// the return amount; the structure's lost percent of that is its return loss rloss; the user's
// return table spreads the rest to the plan and not to the river: each entry's current-step
// share raises psuply and psuplyt, every step of the delay table goes into psup (month slots,
// with the days factor) or psupd (day slots). The baseflow modes (ioptio 1, 9) compute no
// current share but still fill the plan's slots. The reoperation test is rtnsec's; the flag is
// cleared when the last current share is at most divchk; divchkr keeps that share. icx names
// the caller in the failure message; l2 is not used.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void rtnsecr(const int& icx, const float& divact, const int& /*l2*/, const int& iuse,
             const int& idcd, const int& nd, int& ieff2, const int& ipuse) {
    const int nlog = ind.nlog;
    dv2.ireop = 0;
    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;
    const float fac = daily ? ind.factor : ind.factor * (float)sy1.mthday(mon);

    int ndnnt = 0;
    if (idcd > 0 && sy2.idncod(idcd) > 0) ndnnt = sy2.ndnnod(sy2.idncod(idcd));

    // A structure outside the table stops here, before its arrays are read.
    if (nd < 1 || iuse < 1 || nd > ind.maxdiv) {
        if (nd < 1 || iuse < 1) {
            if (nd >= 1 && nd <= ind.maxdiv) io::writeList(nlog, "  RtnsecR;", cid.cdivid(nd));
            io::writeList(nlog, "  RtnsecR; nd, iuse, mon, icx", nd, iuse, mon, icx);
        }
        io::writeFmt(nlog, "('  RtnsecR; Problem when called by routine # ', i5,/' nd = ', i15)",
                     icx, nd);
        stopRun(1);
    }

    float rettot = 0.0f, cuact = 0.0f;
    const int nw0 = 0;
    return_(nlog, nd, nw0, effmaxc.ieffmax, ieff2, divact, dv3.diveff(mon, iuse),
            tsfilec.effmax(iuse), fac, rettot, effmaxc.diwrreq(nd), effmaxc.dcut(nd),
            effmaxc.dcu(nd), cuact, soilc.isoil, soilc.soils(nd), soilc.awcr(nd), soilc.qdivs(nd),
            ind.ichk, cid.cdivid(nd));

    dv1.rloss(nd) = dv1.rloss(nd) + rettot * dv2.pctlos(nd) / 100.0f;

    const int iri = dv2.nrtn(iuse), ire = dv2.nrtn(iuse + 1) - 1;
    if (ire < iri) return;

    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    float ret = 0.0f;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = dv2.irnsta(irn);
        const int idly = dv2.irtndl(irn);

        if (idcd > 0) {
            if (!returnsBelow(idcd, ircd, ndnnt)) dv2.ireop = 1;
        }

        const float const_ = rettot * dv2.pcttot(irn) / 10000.0f;
        if (flows) {
            ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
            plancom.psuply(ipuse) += ret;
            plancom.psuplyt(ipuse) += ret;
        }

        addFuture(daily ? plancom.psupd : plancom.psup, const_, idly, ipuse, daily);
    }

    dv2.divchkr = ret;
    if (ret <= dv2.divchk) dv2.ireop = 0;
}
