// execut_loop: the time loop of a simulation. Years iystr..iyend of the year type; at the start
// of a year the calendar, one year of every monthly series and the demand checks; for each month
// the counters and the step factor fac (af per cfs: factor times the month's days in a monthly
// run, factor in a daily run), the start-of-month set-up, in a daily run the month of the daily
// files, then the time steps (one a month, or one a day); at the end of a month the binary
// records, the call summary and the clearing of the month's slot of the circular future-return
// buffers (returns, depletions, plan obligations and supplies). The month slot imo wraps after
// ndlymxx, the day slot ido after ndlymxd. The compact rules dispatched in a step are called again
// at its end and, after the twelfth month, for the year end.
#include "driver.h"

#include "compacts/compacts.h"
#include "control/control.h"
#include "driver/execut.h"
#include "results/results.h"
#include "timeseries/timeseries.h"

namespace {

// The end-of-step (icarry 0) or year-end (icarry 1) calls of the compact rules of types 17 and
// 18 that the walk dispatched in the step. They come after the walks: their reservation at the
// state-line node goes through the accounting primitives like every change of avail.
void compacts(Executx& x, const int& icarry) {
    const int irgout = 1;
    if (opr2.irg1 > 0 && x.l2rgrg > 0) rgrg(x.iw, x.l2rgrg, 1, x.nrg1, icarry, irgout);
    if (opr2.irg2 > 0 && x.l2rgco > 0) rgrg(x.iw, x.l2rgco, 2, x.nrg2, icarry, irgout);
}

void monthEnd() {
    if (daycom.iday == 1) daymon(1);
    outmon(ind.maxsta);
    outcallr();
    const int imo = ind.imo;
    for (int nr = 1; nr <= ind.nstrtn; ++nr) {
        sy3.retur(imo, nr) = 0.0f;
        wel.depl(imo, nr) = 0.0f;
    }
    for (int ip = 1; ip <= plancom.nplan; ++ip) {
        plancom.pobl(imo, ip) = 0.0f;
        plancom.psup(imo, ip) = 0.0f;
    }
}

void month(Executx& x) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    if (ind.ichk >= 90)
        io::writeFmt(nlog, "(a,i5,1x,a4)", "  Execut; Year and month = ", sy1.iyrmo(mon),
                     charx.xmonam(mon));
    callcom.ioutc = logging.log_ioutc;
    callcom.ioutcr = logging.log_ioutcr;
    callcom.ioutcs = logging.log_ioutcs;
    io::writeFmt(io::kScreen, "('+',' Execut;  Year ',i5,' Month ',a4)", sy1.iyrmo(mon),
                 charx.xmonam(mon));

    ind.imo += 1;
    if (ind.ichk == 4) io::writeList(nlog, " Execut; imo=", ind.imo);
    if (ind.imo > ind.ndlymxx) ind.imo = 1;

    if (daycom.iday == 1) {
        daycom.imd = sy1.mthday(mon);
        x.fac = ind.factor;
    } else {
        daycom.imd = 1;
        x.fac = ind.factor * (float)sy1.mthday(mon);
    }

    if (ind.ichk == 94) io::writeLine(nlog, " Execut; Calling Bomsec");
    bomsec(x.iflow);
    if (daycom.iday == 1) dayest(x.iin, x.i12);
    if (ind.icall > 0) calldat(0, x.l1, x.l2, x.icallx, x.ishort, x.fac);
    x.icallx = 0;

    for (daycom.idy = 1; daycom.idy <= daycom.imd; ++daycom.idy) execut_step(x);
    // The loop leaves idy one past the month; the month's routines see its last day.
    daycom.idy = daycom.imd;

    monthEnd();
}

} // namespace

void execut_step(Executx& x) {
    // Step 1: the day's slot of the daily buffers, and in a daily run the day's demands.
    if (x.ioutr > 0) x.ioutr = 1;
    daycom.ido += 1;
    if (daycom.ido > ind.ndlymxd) daycom.ido = 1;
    if (daycom.iday == 1) dayset();

    // Step 2: the walk state of the step.
    x.iw = 0;
    ind.iwx = 1;
    dv2.iretsw = 0;
    dv2.ireop = 0;
    x.divsum = 0.0f;
    x.divactx = 0.0f;
    x.nrg1 = x.nrg2 = x.l2rgrg = x.l2rgco = 0;
    dv2.divchkr = 0.0f;
    for (int i = 1; i <= 200; ++i) x.ncall(i) = 0;
    x.nrepcall = 0;
    x.seept = 0.0f;
    x.isp2 = 0;
    x.iwxo = 0;
    x.ireop12 = 0;
    x.idcallx = 0;
    x.icallsp = x.icallsm = 0;

    // Step 3: the walks, the seepage passes and the evaporation.
    execut_walks(x);

    // Steps 4 and 5: the compact rules dispatched in the step, again after the walks.
    if (daycom.iday == 1) daymon(0);
    compacts(x, 0);
}

void execut_loop(Executx& x) {
    for (;;) {
        ind.iyr += 1;
        year(ind.iyr, sy1.iyrmo, sy1.imomo, names.cyr1);
        if (ind.iyr > ind.iyend) return;

        logRule(ind.nlog);
        io::writeFmt(ind.nlog, "(a,i5)", "  Execut; Year = ", ind.iyr);
        mdainp(x.iin, x.i12, x.itarx, x.iter);
        x.isjon = 0;
        int icx = 1;
        demcons(icx);

        for (ind.mon = 1; ind.mon <= 12; ++ind.mon) month(x);
        ind.mon = 12;
        // The year end of the compact rules dispatched in the year's last step (the month stays
        // the twelfth: the rule knows the year end by icarry).
        compacts(x, 1);
    }
}
