// rtnsecw: books the returns of divact cfs pumped by well nw for one part of its land (ispr 1
// the sprinkler part, 0 the flood part). The pumping is split into consumptive use cuact, soil
// inflow and the return amount: with return_ when the ground-water land fractions of the land
// sum to less than 0.001, else with return2, on the well's own land data (a sole-source well,
// nd 0) or on the land data of the diversion nd it supplements with the well's efficiency,
// capacity and soil inflow. The well's lost percent of the return amount is its return loss
// rlossw (rlossx gives back the running total); the rest is spread by the well's return table
// (entries nrtnw(nw) .. nrtnw(nw + 1) - 1). Each entry's current-step share enters the river at
// once at its node (avail, river) and every node below it (avail, river, avinp); retx is their
// sum. Every step of the delay table, the current one included, goes into the future-return
// buffer (retur by month slot, returd by day slot), monthly shares rescaled by the days of the
// month of pumping over those of arrival. The baseflow modes (ioptio 1, 9) change no flows.
// ireop is set by every entry that applies a current share and cleared when the last such share
// (divchkr) is more than 0.001 cfs below the threshold divchk. A well without return entries
// books nothing: cuact and rlossx keep the caller's values. ieff2 is passed on to the
// consumptive-use split.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void rtnsecw(const float& divact, float& retx, float& rlossx, float& cuact, const int& nw,
             const int& nd, const int& ieff2, const int& ispr) {
    const int nlog = ind.nlog;
    dv2.ireop = 0;
    retx = 0.0f;
    const int iri = wel.nrtnw(nw), ire = wel.nrtnw(nw + 1) - 1;
    if (ire < iri) return;

    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;
    const float fac = daily ? ind.factor : ind.factor * (float)sy1.mthday(mon);
    const float effmaxx = ispr == 1 ? tsfilec.effmaxs(nw) : tsfilec.effmaxw(nw);
    const float areat =
        nd == 0 ? newcu.areagfw(nw) + newcu.areagsw(nw) : newcu.areagf(nd) + newcu.areags(nd);

    float rettot = 0.0f;
    if (areat < 0.001f) {
        if (nd == 0)
            return_(nlog, nd, nw, effmaxc.ieffmax, ieff2, divact, wel.diveffw(mon, nw), effmaxx,
                    fac, rettot, effmaxc.diwrreqw(nw), effmaxc.dcutw(nw), effmaxc.dcuw(nw), cuact,
                    soilc.isoil, soilc.soilsw(nw), soilc.awcrw(nw), soilc.qdivsw(nw), ind.ichk,
                    welc.cdividw(nw));
        else
            return_(nlog, nd, nw, effmaxc.ieffmax, ieff2, divact, wel.diveffw(mon, nw), effmaxx,
                    fac, rettot, effmaxc.diwrreq(nd), effmaxc.dcut(nd), effmaxc.dcuw(nw), cuact,
                    soilc.isoil, soilc.soils(nd), soilc.awcr(nd), soilc.qdivsw(nw), ind.ichk,
                    cid.cdivid(nd));
    } else {
        // No surface-water part: its fractions are 0 and its requirements and uses scratch.
        const float noArea = 0.0f;
        float diwrsf = 0.0f, diwrss = 0.0f, cuactsf = 0.0f, cuactss = 0.0f;
        if (nd == 0) {
            const int itype = 3;
            return2(nlog, effmaxc.ieffmax, ieff2, divact, itype, ispr, wel.diveffw(mon, nw), fac,
                    {newcu.effcw(nw), newcu.efffw(nw), newcu.effsw(nw), noArea, noArea,
                     newcu.areagfw(nw), newcu.areagsw(nw), diwrsf, diwrss, newcu.diwrgfw(nw),
                     newcu.diwrgsw(nw), cuactsf, cuactss, newcu.cuactgfw(nw), newcu.cuactgsw(nw)},
                    {rettot, effmaxc.diwrreqw(nw), effmaxc.dcutw(nw), effmaxc.dcuw(nw), cuact},
                    {soilc.isoil, soilc.soilsw(nw), soilc.awcrw(nw), soilc.qdivsw(nw)}, ind.ichk,
                    welc.cdividw(nw), charx.ccall);
        } else {
            const int itype = 2;
            return2(nlog, effmaxc.ieffmax, ieff2, divact, itype, ispr, wel.diveffw(mon, nw), fac,
                    {newcu.effc(nd), newcu.efff(nd), newcu.effs(nd), noArea, noArea,
                     newcu.areagf(nd), newcu.areags(nd), diwrsf, diwrss, newcu.diwrgf(nd),
                     newcu.diwrgs(nd), cuactsf, cuactss, newcu.cuactgf(nd), newcu.cuactgs(nd)},
                    {rettot, effmaxc.diwrreq(nd), effmaxc.dcut(nd), effmaxc.dcuw(nw), cuact},
                    {soilc.isoil, soilc.soils(nd), soilc.awcr(nd), soilc.qdivsw(nw)}, ind.ichk,
                    welc.cdividw(nw), charx.ccall);
        }
    }

    wel.rlossw(nw) = wel.rlossw(nw) + rettot * wel.pctlosw(nw) / 100.0f;
    rlossx = wel.rlossw(nw);

    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    float ret = 0.0f;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = wel.irnstaw(irn);
        const int iord = sy2.irnord(ircd);
        const int idly = wel.irtndlw(irn);
        const float const_ = rettot * wel.pcttotw(irn) / 10000.0f;

        if (flows) {
            ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
            retx = retx + ret;
            walkAvailSet(sy2b.avail, ircd);
            sy2b.avail(ircd) = sy2b.avail(ircd) + ret;
            sy2b.river(ircd) = sy2b.river(ircd) + ret;
            const int n = sy2.idncod(ircd);
            if (n > 0) riverFlowsBelow(n, sy2.ndnnod(n), ret, true);
            dv2.ireop = 1;
        }

        addFuture(daily ? daycom.returd : sy3.retur, const_, idly, iord, daily);
    }

    dv2.divchkr = ret;
    if (dv2.divchkr - dv2.divchk < -0.001f) dv2.ireop = 0;
}
