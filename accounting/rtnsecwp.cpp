// rtnsecwp: books the returns of divact cfs pumped by well nw for one part of its land (ispr 1
// the sprinkler part, 0 the flood part) when the pumping is tied to augmentation plan iptc. The
// pumping is split into consumptive use cuact, soil inflow and the return amount always by the
// single-efficiency form return_ (whatever the land fractions), with the well's efficiency of
// the month and its flood or sprinkler maximum efficiency, against the requirement, use totals
// and soil of the well (a sole-source well, nd 0) or of the diversion nd it supplements. The
// well's lost percent of the return amount is its return loss rlossw (rlossx gives back the
// running total, 0 when the well has no return entries); the rest is spread by the well's return
// table. Each entry's current-step share enters the river at once at its node (avail, river) and
// every node below it (avail, river, avinp), and is added to avtemp at the same nodes, where it
// offsets the depletion depletep recorded; retx is their sum. Every step of the delay table, the
// current one included, goes into the future-return buffer (retur by month slot, returd by day
// slot), and every lagged share (every slot but the current one) is taken off the plan's
// obligation of its slot (pobl, pobld), which may become negative. The baseflow modes (ioptio
// 1, 9) change no flows. ireop is set by every entry that applies a current share and cleared
// when the last entry's share (divchkr) is no more than the threshold divchk. ieff2 is passed
// on to the use split.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void rtnsecwp(const float& divact, float& retx, float& rlossx, float& cuact, const int& nw,
              const int& nd, const int& ieff2, const int& ispr, const int& iptc) {
    const int nlog = ind.nlog;
    dv2.ireop = 0;
    retx = 0.0f;
    rlossx = 0.0f;
    const int iri = wel.nrtnw(nw), ire = wel.nrtnw(nw + 1) - 1;
    if (ire < iri) return;

    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;
    const float fac = daily ? ind.factor : ind.factor * (float)sy1.mthday(mon);
    const float effmaxx = ispr == 1 ? tsfilec.effmaxs(nw) : tsfilec.effmaxw(nw);

    float rettot = 0.0f;
    if (nd == 0)
        return_(nlog, nd, nw, effmaxc.ieffmax, ieff2, divact, wel.diveffw(mon, nw), effmaxx, fac,
                rettot, effmaxc.diwrreqw(nw), effmaxc.dcutw(nw), effmaxc.dcuw(nw), cuact,
                soilc.isoil, soilc.soilsw(nw), soilc.awcrw(nw), soilc.qdivsw(nw), ind.ichk,
                welc.cdividw(nw));
    else
        return_(nlog, nd, nw, effmaxc.ieffmax, ieff2, divact, wel.diveffw(mon, nw), effmaxx, fac,
                rettot, effmaxc.diwrreq(nd), effmaxc.dcut(nd), effmaxc.dcuw(nw), cuact, soilc.isoil,
                soilc.soils(nd), soilc.awcr(nd), soilc.qdivsw(nw), ind.ichk, cid.cdivid(nd));

    wel.rlossw(nw) = wel.rlossw(nw) + rettot * wel.pctlosw(nw) / 100.0f;
    rlossx = wel.rlossw(nw);

    FArray<float, 1>& avtemp = sy4.avtemp;
    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    const int now = daily ? daycom.ido : ind.imo;
    float ret = 0.0f;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = wel.irnstaw(irn);
        const int iord = sy2.irnord(ircd);
        const int idly = wel.irtndlw(irn);
        const float const_ = rettot * wel.pcttotw(irn) / 10000.0f;

        if (flows) {
            ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
            retx = retx + ret;
            walkAvailWay(sy2b.avail, ircd,
                         1 + (sy2.idncod(ircd) > 0 ? sy2.ndnnod(sy2.idncod(ircd)) : 0));
            sy2b.avail(ircd) = sy2b.avail(ircd) + ret;
            sy2b.river(ircd) = sy2b.river(ircd) + ret;
            avtemp(ircd) = avtemp(ircd) + ret;
            // A return at the outlet has no node below it.
            int n = sy2.idncod(ircd);
            if (n > 0) {
                for (int k = 1, ndn = sy2.ndnnod(n); k <= ndn; ++k) {
                    sy2b.avail(n) = sy2b.avail(n) + ret;
                    sy2b.river(n) = sy2b.river(n) + ret;
                    sy2b.avinp(n) = sy2b.avinp(n) + ret;
                    avtemp(n) = avtemp(n) + ret;
                    n = sy2.idncod(n);
                }
            }
            dv2.ireop = 1;
        }

        // The current slot's share is credited to the plan by the caller, from avtemp.
        for (int j = 1, nj = ind.ndly(idly); j <= nj; ++j) {
            const int kk = futureSlot(j, daily);
            const float p = futureShare(const_, j, idly, daily);
            (daily ? daycom.returd : sy3.retur)(kk, iord) += p;
            if (kk != now) (daily ? plancom.pobld : plancom.pobl)(kk, iptc) -= p;
        }
    }

    dv2.divchkr = ret;
    if (ret <= dv2.divchk) dv2.ireop = 0;
}
