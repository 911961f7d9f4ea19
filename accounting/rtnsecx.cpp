// rtnsecx: the trial form of rtnsec for the searches of the largest diversion that counts its
// own returns. For a trial diversion of divact cfs by user iuse of structure nd at river node
// idcd it computes the return amount rettot (cfs) on copies of the structure's use, requirement
// and soil state, and raises only the trial copy avtemp by each return entry's current-step
// share at its return node and every node below it (avtemp at idcd is never raised). No loss is
// booked, no buffer written, the flow state is untouched. ret1 is the current-step share of the
// last entry (0 without entries). A return at a node that is not below idcd sets the real
// reoperation flag ireop; divchkr is not touched. A use type 3 (carrier) sets ieff2 0. icx and
// corid1 name the caller in the failure message.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void rtnsecx(const int& icx, const float& divact, const int& iuse, const int& idcd, const int& nd,
             int& ieff2, float& rettot, float& ret1, const FStr<12>& corid1) {
    const int nlog = ind.nlog;
    dv2.ireop = 0;
    ret1 = 0.0f;
    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;
    const float fac = daily ? ind.factor : ind.factor * (float)sy1.mthday(mon);

    // Nodes strictly below the diverting node; none below the outlet.
    const int ndnnt = sy2.idncod(idcd) > 0 ? sy2.ndnnod(sy2.idncod(idcd)) : 0;

    if (nd < 1 || iuse < 1 || nd > ind.maxdiv) {
        if (nd < 1 || iuse < 1) {
            if (nd >= 1 && nd <= ind.maxdiv)
                io::writeList(nlog, " RtnSecX; ", cid.cdivid(nd), corid1);
            io::writeList(nlog, " RtnSecX; nd, iuse, mon, icx", nd, iuse, mon, icx);
        }
        io::writeFmt(nlog, "('  RtnSecX; Problem when called by routine # ', i5,/' nd = ', i15)",
                     icx, nd);
        stopRun(1);
    }

    if (dv2.irturn(iuse) == 3) ieff2 = 0;

    // The split runs on copies: the structure's own state stays as it is.
    float diwrreq = effmaxc.diwrreq(nd), dcut = effmaxc.dcut(nd), dcu = effmaxc.dcu(nd);
    const float awcr = soilc.awcr(nd);
    float soils = soilc.soils(nd), qdivs = soilc.qdivs(nd);
    float cuact = 0.0f;
    if (newcu.areasf(nd) + newcu.areass(nd) + newcu.areagf(nd) + newcu.areags(nd) < 0.001f) {
        return_(nlog, nd, dv1.idivco2(nd), effmaxc.ieffmax, ieff2, divact, dv3.diveff(mon, iuse),
                tsfilec.effmax(iuse), fac, rettot, diwrreq, dcut, dcu, cuact, soilc.isoil, soils,
                awcr, qdivs, ind.ichk, cid.cdivid(nd));
    } else {
        float diwrsf = newcu.diwrsf(nd), diwrss = newcu.diwrss(nd);
        float diwrgf = newcu.diwrgf(nd), diwrgs = newcu.diwrgs(nd);
        float cuactsf = newcu.cuactsf(nd), cuactss = newcu.cuactss(nd);
        float cuactgf = newcu.cuactgf(nd), cuactgs = newcu.cuactgs(nd);
        const int itype = 1, ispr = -1;
        return2(nlog, effmaxc.ieffmax, ieff2, divact, itype, ispr, dv3.diveff(mon, iuse), fac,
                {newcu.effc(nd), newcu.efff(nd), newcu.effs(nd), newcu.areasf(nd), newcu.areass(nd),
                 newcu.areagf(nd), newcu.areags(nd), diwrsf, diwrss, diwrgf, diwrgs, cuactsf,
                 cuactss, cuactgf, cuactgs},
                {rettot, diwrreq, dcut, dcu, cuact}, {soilc.isoil, soils, awcr, qdivs}, ind.ichk,
                cid.cdivid(nd), charx.ccall);
    }

    const int iri = dv2.nrtn(iuse), ire = dv2.nrtn(iuse + 1) - 1;
    if (ire < iri) return;

    FArray<float, 1>& avtemp = sy4.avtemp;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = dv2.irnsta(irn);
        const int iscd = sy2.idncod(ircd);
        const int idly = dv2.irtndl(irn);

        if (!returnsBelow(idcd, ircd, ndnnt)) dv2.ireop = 1;

        const float ret = rettot * dv2.pcttot(irn) / 10000.0f *
                          (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
        ret1 = ret;

        if (ircd != idcd) avtemp(ircd) += ret;
        if (iscd > 0) {
            int n = iscd, done = 0;
            const int ndn = sy2.ndnnod(iscd);
            // Run by run while the nodes are within the arrays (avtemp not raised at idcd); the
            // loop below takes over where that no longer holds.
            const FArray<int, 1>& idncod = sy2.idncod;
            if (avtemp.lbound() == 1 && idncod.lbound() == 1) {
                float* av = avtemp.data();
                riverRuns(idncod.data(), std::min(avtemp.extent(), idncod.extent()), n, done, ndn,
                          [&](const int& a, const int& e) { riverRunAddBut(av, a, e, idcd, ret); });
            }
            for (int k = done + 1; k <= ndn; ++k) {
                if (n != idcd) avtemp(n) += ret;
                n = sy2.idncod(n);
            }
        }
    }
}
