// resrg1p: operating rule type 30 ("Reservoir Re Diversion"). Stores again, in account iopdes(2)
// of reservoir nr = iopdes(1), the water that reuse rule iopr = iopsou(1) released from it since
// the start of the month (preuse(iopr), cfs), taking it out of the river at the reservoir's node
// as far as the reservoir's free capacity, the account's free space (signed) and the least free
// flow downstream allow; preuse(iopr) falls by what is stored. No target, decree or paper fill
// limits it; the storage is booked without accou, in no qdiv column, and records no call
// location. There is no monthly switch. No amount goes to the driver. Reasons: 0 stored; 1
// reservoir off; 2 nothing released or no free flow at the reservoir; 3 no room; 4 no free flow
// downstream. Trace with ichk 130 for every type 30 rule, or with iopout = minus the
// reservoir's node.
#include "reservoirs.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "control/control.h"

namespace {
struct Trace {
    int iw = 0, l2 = 0, nr = 0, ircd = 0, iown = 0, imcd = -999, iwhy = 0;
    float caprem = 0, cursa = 0, stoalo = 0, availx = 0, preuse1 = 0, actaf = 0;
    FStr<45> cwhy = "N/A";
};

void traceHeader(const int& nlog) {
    io::writeLine(nlog, "");
    io::writeLine(nlog, " Resrg1P;");
    io::writeLine(nlog, "            In  iyr  mon cstaid        iressw      iw  nwrord      l2"
                        "      nr  irsord    iown    imcd  volmax  cursto  caprem  tarmax  tarcon"
                        "  ritrem   cursa  stoalo  availx preuseX   ACTAF    iwhy Comment");
    io::writeLine(nlog, "          ____ ____ ____ ____________ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______"
                        " _____________________________________________");
}

// marker 0 after the limits, 1 leaving, -1 before the stop on negative flow. A call that ended
// before the reservoir's node was taken shows the node as NA and its rank as 0.
void traceLine(const int& nlog, const int& marker, const Trace& t, bool& headed) {
    if (!headed) traceHeader(nlog);
    headed = true;
    const int nr = t.nr;
    const FStr<12> node = t.ircd > 0 ? cid.cstaid(t.ircd) : FStr<12>("NA");
    const int rank = t.ircd > 0 ? sy2b.irsord(2, t.ircd) : 0;
    // The rule holds no storage right: its remaining-decree column is -1.
    io::writeFmt(nlog, "(9x, 3I5,1x, a12,8i8, 11F8.0, i8, 1x, a45)", marker, ind.iyr, ind.mon,
                 node, rs1.iressw(nr), t.iw, sy2.nwrord(1, t.iw), t.l2, nr, rank, t.iown, t.imcd,
                 rs1.volmax(nr), rs2.cursto(nr), t.caprem, rs3.tarmax(nr), -999.0f, -1.0f,
                 t.cursa, t.stoalo, t.availx, t.preuse1, t.actaf, t.iwhy, t.cwhy);
}
} // namespace

void resrg1p(const int& iw, const int& l2, int& ncallx) {
    (void)ncallx;
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    const float fac = ruleFac();

    // Step 1: the set-up and the trace switch.
    Trace t;
    t.iw = iw;
    t.l2 = l2;
    const int nr = opr2.iopdes(1, l2);
    const int iopr = opr2.iopsou(1, l2);
    t.nr = nr;
    float stoact = 0.0f;
    bool traced = ind.ichk == 130;
    bool headed = false; // every traced call writes its own header

    do {
        // Step 2: the reservoir's switch.
        if (rs1.iressw(nr) == 0) {
            t.iwhy = 1;
            t.cwhy = "Reservoir is off";
            break;
        }

        // Step 3: the account, the reservoir's node and the plan's water.
        t.iown = accountIndex("ResRg1P", cid.corid(l2), nr, opr2.iopdes(2, l2));
        const int ircd = rs2.irssta(nr);
        t.ircd = ircd;
        traced = traced || ind.iopout == -ircd;
        const int ndnr = sy2.ndnnod(ircd);
        t.preuse1 = plancom.preuse(iopr) * fac;
        if (t.preuse1 <= 0.001f) {
            t.iwhy = 2;
            t.cwhy = "Release to T&C =0";
            break;
        }

        // Step 4: the free flow at the reservoir's node.
        if (avail(ircd) < 0.001f) {
            t.iwhy = 2;
            t.cwhy = "Available at reservoir = 0";
            break;
        }

        // Step 5: the room, the least of capacity, account space and plan water.
        t.caprem = rs1.volmax(nr) - rs2.cursto(nr);
        t.cursa = rs1.ownmax(t.iown) - rs1.curown(t.iown);
        t.stoalo = std::min(std::min(t.caprem, t.cursa), t.preuse1);
        if (traced) traceLine(nlog, 0, t, headed);
        if (t.stoalo / fac < 0.001f) {
            t.iwhy = 3;
            t.cwhy = "Allowable storage = 0";
            break;
        }

        // Step 6: the storage, no more than the least free flow below.
        dnmfso2(ind.maxsta, avail, sy2.idncod, ircd, ndnr, t.imcd, cid.corid(l2));
        stoact = std::min(t.stoalo / fac, avail(t.imcd));
        t.availx = avail(t.imcd) * fac;
        if (stoact < 0.001f) {
            stoact = 0.0f;
            t.iwhy = 4;
            t.cwhy = "Downstream Available flow = 0";
            break;
        }

        // Step 7: the storage taken out of the river at the reservoir and below.
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, stoact, ndnr, ircd);
        dnmfso2(ind.maxsta, avail, sy2.idncod, ircd, ndnr, t.imcd, cid.corid(l2));
        if (avail(t.imcd) < -0.001f) {
            traceLine(nlog, -1, t, headed);
            io::writeLine(io::kScreen, "    Stopped in Resrg1P");
            io::writeLine(io::kScreen, "    See the *.log file");
            io::writeLine(nlog, "    Stopped in Resrg1P");
            stopRun(1);
        }

        // Step 8: the bookings of the reservoir and its account.
        t.actaf = stoact * fac;
        rs2.cursto(nr) = rs2.cursto(nr) + t.actaf;
        sy3.qres(1, nr) = sy3.qres(1, nr) + t.actaf;
        rs2.ownmon(t.iown) = rs2.ownmon(t.iown) + t.actaf;
        rs1.curown(t.iown) = rs1.curown(t.iown) + t.actaf;
        account.accr(1, t.iown) = account.accr(1, t.iown) + t.actaf;

        // Step 9: the plan gives up what was stored.
        plancom.preuse(iopr) = std::max(plancom.preuse(iopr) - stoact, 0.0f);
    } while (false);

    opr2.divo(l2) = opr2.divo(l2) + stoact;
    if (traced) traceLine(nlog, 1, t, headed);

    // Step 10: the exit check of the accounts.
    chekres(nlog, ind.maxres, 1, 18, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}
