// dayest_month: the month ind.mon of the daily input. Reads the month's records of every daily
// file, spreads each structure's monthly value over the days by its daily pattern type (cfs; af
// for reservoir targets), makes the base flows incremental with the stream-flow type iopflo 1
// and in the baseflow modes, derives the demands and requirement patterns from the demand data
// codes, totals each diversion with its supplemental wells, copies the months' averages back
// into the monthly arrays and reads the month's daily calls. The monthly demand arrays are kept
// by user (the first user of each diversion) and the maximum targets by target slot; both are
// spread per diversion or reservoir through a work copy.
#include "control/control.h"
#include "control/slots.h"
#include "state/scratch_blocks.h"
#include "timeseries/timeseries.h"

#include <algorithm>

namespace {

struct Work {
    FArray<float, 2>& qm; // (12, n) the monthly values of one kind per structure
    void size(int n) {
        if (qm.ubound(2) < n) qm.dimension("dayest qm", 12, n);
    }
};
Work work{scratch.dayestMonthly};

int mon() { return ind.mon; }

// The monthly values src(., nduser(nd)) per diversion nd into work.qm.
void byUser(const FArray<float, 2>& src) {
    work.size(std::max(1, ind.numdiv));
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nu = dv1.nduser(nd);
        for (int m = 1; m <= 12; ++m) work.qm(m, nd) = src(m, nu);
    }
}
// The month's value back into src(mon, nduser(nd)).
void backToUser(FArray<float, 2>& src) {
    for (int nd = 1; nd <= ind.numdiv; ++nd) src(mon(), dv1.nduser(nd)) = work.qm(mon(), nd);
}

void spread(int ichk1, int ityp, int nmax, int n, const FArray<int, 1>& iday, FArray<float, 2>& qm,
            const FArray<float, 2>& qdx, FArray<float, 2>& qd, const FArray<FStr<12>, 1>& cidy,
            const FArray<FStr<12>, 1>& cidx, const FArray<FStr<12>, 1>& cid1, int nrec = -1) {
    const int m = mon();
    daydist(ichk1, ityp, sy1.iyrmo(m), sy1.imomo(m), m, sy1.mthday(m), sy1.mthday, nmax, n, iday,
            qm, qdx, qd, cidy, cidx, cid1, nrec);
}

void read(int ichk1, int nf, int nfx, int nmax, int nin, FArray<float, 2>& q,
          FArray<FStr<12>, 1>& cids) {
    const int m = mon();
    daydata(ichk1, nf, nfx, nmax, nin, ind.nlog, sy1.iyrmo(m), sy1.imomo(m), sy1.mthday(m), q,
            cids);
}

// Demand code 1: the requirement pattern is the demand times the efficiency; code 3: the daily
// data are requirements and the demand is the requirement over the efficiency. An efficiency of
// at most 0.001 percent with a requirement above 0.001 cfs stops the run, as in the monthly
// input; without a requirement the demand is 0.
void demandCodes(int code, float eff, const FStr<12>& id, const FStr<24>& name, FArray<float, 2>& q,
                 int j) {
    const int m = mon();
    for (int k = 1; k <= 32; ++k) {
        if (code == 1) daycomc.diverd2(k, j) = q(k, j) * eff / 100.0f;
        if (code == 3) {
            daycomc.diverd2(k, j) = q(k, j);
            if (eff > 0.001f) {
                q(k, j) = q(k, j) / (eff / 100.0f);
            } else if (q(k, j) > 0.001f) {
                mdainp_divzero(id, name, sy1.iyrmo(m), m, q(k, j), eff);
            } else {
                q(k, j) = 0.0f;
            }
        }
    }
}

void baseFlows(bool ibasef, int ichk1) {
    if (ind.numrun <= 0) return;
    const int m = mon();
    const int detail = (ind.ichk == 6 || ind.ichk == 8) ? 1 : 0;
    read(ichk1, unit::baseFlowDaily, ibasef ? 8 : 1, ind.maxsta, ind.numrun, daycomc.virindx,
         daycomc.crunidx);
    spread(detail, ibasef ? 11 : 1, ind.maxsta, ind.numrun, daycom.idays, sy2b.virinpt,
           daycomc.virindx, daycom.virind, daycomc.crunidy, daycomc.crunidx, cid.crunid);
    if (detail == 1 && io::isOpen(unit::dailyTemporary)) {
        for (int j = 1; j <= ind.numrun; ++j)
            io::writeFmt(unit::dailyTemporary, "(i4,i10,1x,a12,31f8.2,f10.0)", sy1.iyrmo(m),
                         sy1.imomo(m), cid.crunid(j), daycom.virind.seq1(1, 31, j),
                         daycom.virind(32, j) * ind.faf(m));
    }
    if (ind.iopflo != 1 && !ibasef) return;
    // Each gauge less the totals of the gauges directly above it.
    FArray<float, 2>& tot = scratch.dayestGaugeTotals;
    if (tot.ubound(2) < ind.numrun) tot.dimension("dayest tot", 32, ind.numrun);
    for (int j = 1; j <= ind.numrun; ++j)
        for (int k = 1; k <= 32; ++k) tot(k, j) = daycom.virind(k, j);
    for (int j = 1; j <= ind.numrun; ++j) {
        const int jd = sy2.irudnd(j);
        if (jd == 0) continue;
        for (int k = 1; k <= 32; ++k) daycom.virind(k, jd) -= tot(k, j);
    }
}

void demands(bool ibasef, int ichk1) {
    if (ind.numdiv <= 0) return;
    const int m = mon();
    read(ichk1, unit::demandDaily, ibasef ? 9 : 2, ind.maxdiv, ind.numdiv, daycomc.diverdx,
         daycomc.cdividx);
    // The record at position nd takes the code and efficiency of diversion nd, whatever ID the
    // record carries: a diversion of pattern type 2 borrows the record of another ID together
    // with the requirement pattern made at that record's position.
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        demandCodes(dv1.idvcom(nd), dv3.diveff(m, dv1.nduser(nd)), cid.cdivid(nd),
                    name1.divnam1(nd), daycomc.diverdx, nd);
    byUser(dv4.diver);
    spread(ichk1, ibasef ? 12 : 2, ind.maxdiv, ind.numdiv, daycom.idayd, work.qm, daycomc.diverdx,
           daycom.diverd, daycomc.cdividy, daycomc.cdividx, cid.cdivid);
    backToUser(dv4.diver);
    byUser(dv4.diverir);
    spread(ichk1, 7, ind.maxdiv, ind.numdiv, daycom.idayd, work.qm, daycomc.diverd2,
           daycom.diverird, daycomc.cdividy, daycomc.cdividx, cid.cdivid);
    backToUser(dv4.diverir);
}

void instream(int ichk1) {
    if (ind.numifr <= 0) return;
    read(ichk1, unit::instreamDemandDaily, 3, ind.maxifr, ind.numifr, daycomc.flowrdx,
         daycomc.cifridx);
    spread(ichk1, 3, ind.maxifr, ind.numifr, daycom.idayi, ifr.flowr, daycomc.flowrdx,
           daycom.flowrd, daycomc.cifridy, daycomc.cifridx, cid.cifrid);
}

void wells(bool ibasef, int ichk1) {
    if (wel.iwell <= 0 || wel.numdivw <= 0) return;
    const int m = mon();
    read(ichk1, unit::wellDemandDaily, ibasef ? 10 : 4, wel.maxdivw, wel.numdivw, daycomc.diverdxw,
         daycomc.cdividxw);
    // By position, as for the diversions.
    for (int nw = 1; nw <= wel.numdivw; ++nw)
        demandCodes(wel.idvcomw(nw), wel.diveffw(m, nw), welc.cdividw(nw), name1.divnamw1(nw),
                    daycomc.diverdxw, nw);
    spread(ichk1, ibasef ? 16 : 6, wel.maxdivw, wel.numdivw, daycom.idaydw, wel.diverw,
           daycomc.diverdxw, daycom.diverdw, daycomc.cdividyw, daycomc.cdividxw, welc.cdividw);
    spread(ichk1, 8, wel.maxdivw, wel.numdivw, daycom.idaydw, wel.diverirw, daycomc.diverd2,
           daycom.diveridw, daycomc.cdividyw, daycomc.cdividxw, welc.cdividw);
}

// The targets are kept by target slot (rs3.irsmin gives each slot's reservoir); in the baseflow
// modes the end-of-month contents by reservoir.
void reservoirs(bool ibasef, int ichk1) {
    if (ind.numres <= 0) return;
    const int m = mon();
    read(ichk1, unit::targetsDaily, ibasef ? 12 : 5, ind.maxres, ind.numres, daycomc.targex2,
         daycomc.cresidx);
    if (ibasef) {
        spread(ichk1, 14, ind.maxres, ind.numres, daycom.idayr, bases.resvol, daycomc.targex2,
               daycom.targetd, daycomc.cresidy, daycomc.cresidx, cid.cresid);
        return;
    }
    work.size(ind.numres);
    for (int ir = 1; ir <= ind.numres; ++ir)
        for (int k = 1; k <= 12; ++k) work.qm(k, ir) = 0.0f;
    for (int nr = 1; nr <= ind.numres; ++nr) {
        const int ir = rs3.irsmin(nr);
        if (ir > 0 && ir <= ind.numres)
            for (int k = 1; k <= 12; ++k) work.qm(k, ir) = rs3.targetx(k, nr);
    }
    spread(ichk1, 4, ind.maxres, ind.numres, daycom.idayr, work.qm, daycomc.targex2, daycom.targetd,
           daycomc.cresidy, daycomc.cresidx, cid.cresid);
    for (int nr = 1; nr <= ind.numres; ++nr) {
        const int ir = rs3.irsmin(nr);
        if (ir > 0 && ir <= ind.numres) rs3.targetx(m, nr) = work.qm(m, ir);
    }
}

void requirements(int ichk1) {
    if (effmaxc.ieffmax <= 0) return;
    const int nlog = ind.nlog;
    const int nin = ind.numdiv + wel.numdivw;
    if (nin > ind.maxdiv) {
        io::writeFmt(nlog, "(a,a)", "  Dayest; Problem diversion array is too small for",
                     " IWR data.  To do make new variable");
        io::writeFmt(nlog, "(a,i5,a,i5,a,i5,a,i5)", "          numdiv = ", ind.numdiv,
                     " numdivw = ", wel.numdivw, " total = ", nin, " Dimension = ", ind.maxdiv);
        stopIn("Dayest");
    }
    read(ichk1, unit::requirementDaily, 11, ind.maxdiv, nin, daycomc.diverdx, daycomc.cdividx);
    if (ind.numdiv > 0) {
        byUser(effmaxc.diwr);
        // A diversion's record is looked for among the first numdiv records only.
        spread(ichk1, 9, ind.maxdiv, ind.numdiv, daycom.idayd, work.qm, daycomc.diverdx,
               daycom.diwrd, daycomc.cdividy, daycomc.cdividx, cid.cdivid);
        backToUser(effmaxc.diwr);
    }
    // A well's record is looked for among all the requirement file's records.
    if (wel.numdivw > 0)
        spread(ichk1, 10, wel.maxdivw, wel.numdivw, daycom.idaydw, effmaxc.diwrw, daycomc.diverdx,
               daycom.diwrdw, daycomc.cdividyw, daycomc.cdividx, welc.cdividw, nin);
}

// Each diversion's total demand and requirement with its supplemental wells; every well tied to
// a diversion adds its share, so several wells on one diversion all count.
void totals() {
    const int m = mon();
    const bool varEff = effmaxc.ieffmax > 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const float eff = dv3.diveff(m, dv1.nduser(nd));
        for (int k = 1; k <= 32; ++k) {
            daycom.divertd(k, nd) = daycom.diverd(k, nd);
            daycom.diveritd(k, nd) =
                varEff ? daycom.diwrd(k, nd) : daycom.diverd(k, nd) * eff / 100.0f;
        }
    }
    if (wel.iwell <= 0 || wel.numdivw <= 0) return;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        const int nd = wel.idivcow2(nw);
        if (nd <= 0) continue;
        const float effd = dv3.diveff(m, dv1.nduser(nd)), effw = wel.diveffw(m, nw);
        const float f = (effd > 0.01f && wel.idemtyp == 2) ? effw / effd : 1.0f;
        for (int k = 1; k <= 32; ++k) {
            daycom.divertd(k, nd) += f * daycom.diverdw(k, nw);
            daycom.diveritd(k, nd) +=
                varEff ? daycom.diwrdw(k, nw) : daycom.diverdw(k, nw) * effw / 100.0f;
        }
    }
}

void monthly() {
    const int m = mon();
    const bool varEff = effmaxc.ieffmax > 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nu = dv1.nduser(nd);
        dv4.diver(m, nu) = daycom.diverd(32, nd);
        dv4.diverir(m, nu) = daycom.diverird(32, nd);
        effmaxc.diwr(m, nu) = daycom.diwrd(32, nd);
        dv4.divert(m, nu) = daycom.divertd(32, nd);
        dv4.diverirt(m, nu) = daycom.diveritd(32, nd);
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        wel.diverw(m, nw) = daycom.diverdw(32, nw);
        wel.diverirw(m, nw) = varEff ? daycom.diwrdw(32, nw) : daycom.diveridw(32, nw);
    }
}

} // namespace

void dayest_month() {
    const bool ibasef = mdainp_baseflow();
    const int ichk1 = ind.ichk == 6 ? 1 : 0;
    baseFlows(ibasef, ichk1);
    demands(ibasef, ichk1);
    if (!ibasef) instream(ichk1);
    wells(ibasef, ichk1);
    reservoirs(ibasef, ichk1);
    requirements(ichk1);
    if (ind.numdiv > 0) totals();
    monthly();
    if (dcallc.idcall != 0) dayest_call();
}
