// rgrg: the interstate compact rules, operating rule types 17 "Rio Grande Compact - RG" (compact
// irg 1) and 18 "Rio Grande Compact - CR" (compact irg 2), rule l2. Under a compact the upstream
// state owes a yearly delivery at the state line that depends on the year's index supply. Each
// call keeps the compact's index flow qindex and state-line delivery qdel of the month (cfs),
// estimates the year's index supply from the months past, the season forecast of the station
// and fixed winter volumes, looks the obligation up in the compact's table, takes off what was
// delivered, the credits and (from the payback year qdebt on) the carry-over qcarry, and spreads
// the need left over the months through October: that allowance becomes the demand of the
// instream station nf = iopdes(1) at the state line and is reserved at the station's node alone
// (avail drops there, nowhere else). Month volumes use the routine's own factors f(i) = days of
// month i times factor, whatever the time step.
// The walk calls it with icarry = irgout = 0; the end of a step with irgout 1 (the spill month's
// carry-over adjustment and the month's record of *.b66); the end of the year with icarry 1 as
// well (the twelfth month again, the carry-over of the year and the annual record). nrg counts
// the calls of the compact in the step; its first call restarts the step's largest need and
// allowance. The rule returns no amount to the driver; what it reserved is added to divo.
// In a daily run a node's flow is its mean over the days of the month so far, today included
// (the end-of-step call comes after the day was added in; the year end divides by the days of
// the twelfth month). With ichk 118 the calls of the rule named ccall are traced in the log.
#include "compacts.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"
#include "results/results.h"

namespace {

constexpr int kTable = 31; // points of the index-supply tables

// The obligation tables (af) over the index supply qrg = 50000 x (k - 1) af.
constexpr float kQrgd[kTable] = {0,      0,      0,      0,      60000,  65000,  75000,  86000,
                                 98000,  112000, 127000, 144000, 162000, 182000, 204000, 229000,
                                 257000, 292000, 335000, 380000, 430000, 485000, 540000, 590000,
                                 640000, 690000, 740000, 790000, 840000, 840000, 840000};
constexpr float kQcod[kTable] = {0,      0,      0,      20000,  45000,  75000,  109000, 147000,
                                 188000, 232000, 278000, 326000, 376000, 426000, 476000, 476000,
                                 476000, 476000, 476000, 476000, 476000, 476000, 476000, 476000,
                                 476000, 476000, 476000, 476000, 476000, 476000, 476000};

// The fixed volumes of each compact (af).
struct Volumes {
    float oct, nov, dec; // index volumes assumed while the month is ahead
    float native;        // November-December delivery credit
    float paper;         // "Paper" credit
    float surplus;       // largest yearly gain of the carry-over
};
constexpr Volumes kVolumes[2] = {{30000, 12500, 12500, 27000, 5000, 90000},
                                 {8000, 4000, 4000, 6000, 5000, 60000}};

// The index-supply axis qrg = 50000 x (k - 1) af and the two obligation columns, laid out once.
struct Tables {
    FArray<float, 1> qrg, qrgd, qcod;
    Tables() {
        qrg.dimension("qrg", kTable);
        qrgd.dimension("qrgd", kTable);
        qcod.dimension("qcod", kTable);
        for (int k = 1; k <= kTable; ++k) {
            qrg(k) = 50000.0f * (float)(k - 1);
            qrgd(k) = kQrgd[k - 1];
            qcod(k) = kQcod[k - 1];
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// The values of one call, in the names of the computation (cfs unless said).
struct Call {
    int irg = 0, nrg = 0, imon = 0, l2 = 0, nf = 0, ifcd = 0;
    float fac = 0;
    float fore1 = 0, qtodate = 0, adjfor = 0, qsupply = 0, c = 0;
    float qobl = 0, qjanmar = 0, xtodate = 0, qneed = 0;
    float qcbp = 0, qnative = 0, qndsc = 0, qpaper = 0;
    float flowrq1 = 0, tot = 0, aloifr = 0, actwrq = 0, curtail = 0;
    FVec<float, 12> f;
};

// The Supply and Deliver lines of a traced call, under their heading block.
void trace(const Call& k) {
    const int nlog = ind.nlog;
    const int irg = k.irg;
    io::writeLine(nlog, "");
    io::writeLine(nlog, " Rio Grande Compact");
    io::writeLine(nlog, "   Supply:  forecast, Jan-Mar index, Apr-to-date index, adjusted forecast,");
    io::writeLine(nlog, "            Oct index, Nov-Dec index and index supply of the year (cfs)");
    io::writeLine(nlog, "   Deliver: obligation, deliveries, need, credits, carry-over (af), total,");
    io::writeLine(nlog, "            delivery, allowance, take, taken in the step (cfs), % curtailed");
    const char* ints = "  Irg  Nrg   Yr   Mo  Day";
    const char* under = " ____ ____ ____ ____ ____";
    const char* u10 = " _________";
    io::writeFmt(nlog, "(a9,a25,7a10)", " Supply  ", ints, "Fore1", "Qindex1-3", "Qtodate",
                 "Adjfor", "Qindex10", "Qindx11-12", "Qsupply");
    io::writeFmt(nlog, "(a9,a25,7a10)", " _______ ", under, u10, u10, u10, u10, u10, u10, u10);
    io::writeFmt(nlog, "(a9,a25,16a10)", " Deliver ", ints, "Qobl", "Qjanmar", "Xtodate", "Qneed",
                 "Qcbp", "Qnative", "Qndsc", "Qpaper", "Qcarry", "Flowrq1", "Tot", "Qdel",
                 "Aloifr", "Actwrq", "Taken", "Curtail");
    io::writeFmt(nlog, "(a9,a25,16a10)", " _______ ", under, u10, u10, u10, u10, u10, u10, u10,
                 u10, u10, u10, u10, u10, u10, u10, u10, u10);
    const FArray<float, 2>& qindex = opr2.qindex;
    io::writeFmt(nlog, "(' Supply  ', 5i5, 20f10.3)", irg, k.nrg, ind.iyr, k.imon, daycom.idy,
                 k.fore1, qindex(1, irg) + qindex(2, irg) + qindex(3, irg), k.qtodate, k.adjfor,
                 qindex(10, irg), qindex(11, irg) + qindex(12, irg), k.qsupply);
    io::writeFmt(nlog, "(' Deliver ', 5i5, 20f10.3)", irg, k.nrg, ind.iyr, k.imon, daycom.idy,
                 k.qobl, k.qjanmar, k.xtodate, k.qneed, k.qcbp, k.qnative, k.qndsc, k.qpaper,
                 opr2.qcarry(irg), k.flowrq1, k.tot, opr2.qdel(k.imon, irg), k.aloifr, k.actwrq,
                 ifr.flowr(k.imon, k.nf) - ifr.flowrq(k.nf), k.curtail);
    io::writeLine(nlog, "");
}

// Record of compact irg, the run's year iyr and month slot m (13 the annual record) in *.b66.
int record(const int& irg, const int& m) {
    return opr2.numrg * ((ind.iyr - ind.iystr) * 13 + (m - 1)) + irg;
}

void writeRecord(const int& irg, const int& m, FVec<float, 24>& v) {
    v(24) = 0.0f;
    binWrite(66, record(irg, m), v.seq(1, 24));
}

// The monthly record of the call's month.
void monthRecord(const Call& k) {
    const int irg = k.irg, imon = k.imon;
    const float fac = k.fac;
    const FArray<float, 2>& qindex = opr2.qindex;
    const FVec<float, 12>& f = k.f;
    FVec<float, 24> v;
    v(1) = k.fore1 * fac;
    v(2) = qindex(1, irg) * f(1) + qindex(2, irg) * f(2) + qindex(3, irg) * f(3);
    v(3) = k.qtodate * fac;
    v(4) = k.adjfor * fac;
    v(5) = qindex(10, irg) * f(10);
    v(6) = qindex(11, irg) * f(11) + qindex(12, irg) * f(12);
    v(7) = k.c;
    v(8) = k.qobl * fac;
    v(9) = k.qjanmar * fac;
    v(10) = k.xtodate * fac;
    v(11) = rgrgc.qneed1(irg) * fac;
    v(12) = k.qcbp * fac;
    v(13) = k.qnative * fac;
    v(14) = k.qndsc * fac;
    v(15) = k.qpaper * fac;
    v(16) = opr2.qcarry(irg);
    v(17) = k.tot * fac;
    v(18) = rgrgc.aloifr1(irg) * fac;
    v(19) = sy3.qdiv(14, k.ifcd) * fac;
    v(20) = opr2.qdel(imon, irg) * fac;
    v(21) = k.curtail;
    v(22) = opr2.qdebt(irg);
    v(23) = opr2.rgspill(k.nf);
    writeRecord(irg, imon, v);
}

// The year end after the twelfth month's values: the carry-over of the year and the annual
// record.
void yearEnd(Call& k, const int& nrgspil) {
    const int irg = k.irg, nlog = ind.nlog;
    const float fac = k.fac;
    const FVec<float, 12>& f = k.f;
    const FArray<float, 2>& qindex = opr2.qindex;
    const FArray<float, 2>& qdel = opr2.qdel;
    // 1: the year's index and delivery volumes and the carry-over before.
    float sindex = 0.0f, sdel = 0.0f;
    for (int i = 1; i <= 12; ++i) sindex = sindex + f(i) * qindex(i, irg);
    for (int i = 1; i <= 12; ++i) sdel = sdel + f(i) * qdel(i, irg);
    const float qindex1 = sindex / fac;
    const float qdel1 = sdel / fac;
    const float qcarry1 = opr2.qcarry(irg);
    // 2: a spill year clears a carry-over of 0.1 or less; other years add the capped surplus.
    if (nrgspil > 0) {
        if (qcarry1 <= 0.1f) opr2.qcarry(irg) = 0.0f;
    } else {
        opr2.qcarry(irg) =
            qcarry1 + std::min((qdel1 - (k.qobl - k.qpaper)) * fac, kVolumes[irg - 1].surplus);
    }
    // 3: the annual record, curtailment -1.
    k.curtail = -1.0f;
    if (ind.ichk == 118 && cid.corid(k.l2) == charx.ccall) {
        io::writeList(nlog, "  Rgrg before annual print ; Month = ", k.imon);
        io::writeLine(nlog, "");
        io::writeLine(nlog, "Carryover  Irg  Nrg   Yr   Mo  Day"
                            " Surplus-1 Adj Index     Oblig     Paper Net Oblig"
                            "  Delivery   Surplus");
        io::writeLine(nlog, "_________ ____ ____ ____ ____ ____"
                            " _________ _________ _________ _________ _________"
                            " _________ _________");
        io::writeFmt(nlog, "('Carryover', 5i5, 20f10.0)", irg, k.nrg, ind.iyr, k.imon,
                     daycom.idy, qcarry1, qindex1, k.qobl, k.qpaper, k.qobl - k.qpaper, qdel1,
                     opr2.qcarry(irg));
    }
    FVec<float, 24> v;
    v(1) = -1.0f;
    v(2) = qindex(1, irg) * f(1) + qindex(2, irg) * f(2) + qindex(3, irg) * f(3);
    v(3) = k.qtodate * fac;
    v(4) = 0.0f;
    v(5) = qindex(10, irg) * f(10);
    v(6) = rgrgc.qnov(irg) + rgrgc.qdec(irg);
    v(7) = sindex;
    v(8) = k.qobl * fac;
    v(9) = k.qjanmar * fac;
    v(10) = k.xtodate * fac;
    v(11) = -1.0f;
    v(12) = (float)opr2.iopsou(8, k.l2);
    v(13) = k.qnative * fac;
    v(14) = k.qndsc * fac;
    v(15) = k.qpaper * fac;
    v(16) = opr2.qcarry(irg);
    v(17) = k.tot * fac;
    v(18) = -1.0f;
    v(19) = -1.0f;
    v(20) = sdel;
    v(21) = -1.0f;
    v(22) = opr2.qdebt(irg);
    v(23) = opr2.rgspill(k.nf);
    writeRecord(irg, 13, v);
}

} // namespace

void rgrg(const int& iw, const int& l2, const int& irg, int& nrg, const int& icarry,
          const int& irgout) {
    (void)iw;
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 2>& qindex = opr2.qindex;
    FArray<float, 2>& qdel = opr2.qdel;
    FArray<float, 1>& avtemp = sy4.avtemp;
    const Volumes& vol = kVolumes[irg - 1];
    const bool iday = daycom.iday == 1;
    const int idy = daycom.idy;

    // Step 1: count the call and take the rule's station and gauges.
    nrg = nrg + 1;
    Call k;
    k.irg = irg;
    k.nrg = nrg;
    k.l2 = l2;
    k.nf = opr2.iopdes(1, l2);
    const int nf = k.nf;
    const int ifcd = ifr.ifrsta(nf);
    k.ifcd = ifcd;
    const int is1 = opr2.iopsou(1, l2), is2 = opr2.iopsou(3, l2), is3 = opr2.iopsou(5, l2);
    if (nrg == 1) {
        rgrgc.qneed1(irg) = 0.0f;
        rgrgc.aloifr1(irg) = 0.0f;
    }
    // The rule reader takes only a payback year a whole number holds.
    const int idebt = (int)opr2.qdebt(irg);

    // Step 2. The month of the tests: the driver's month, 13 for the year end (the routine's own
    // month imon is then the twelfth; the driver's month stays a month of the year).
    const int mon = icarry == 1 ? 13 : ind.mon;
    k.imon = icarry == 1 ? 12 : ind.mon;
    const int imon = k.imon;
    float rimd = (float)idy;
    if (icarry == 1) rimd = (float)sy1.mthday(12);
    ifr.flowrq(nf) = std::max(ifr.flowrq(nf), 0.0f);
    FVec<float, 12>& f = k.f;
    for (int i = 1; i <= 12; ++i) f(i) = (float)sy1.mthday(i) * ind.factor;
    k.fac = f(imon);
    const float fac = k.fac;
    const bool traced = ind.ichk == 118 && cid.corid(l2) == charx.ccall;

    // Step 3. A walk call of a daily run counts today's flow, which the day's totals hold only
    // after the walks.
    const int numsta = ind.numsta;
    if (!iday) {
        for (int is = 1; is <= numsta; ++is) avtemp(is) = sy2b.river(is);
    } else if (irgout == 0) {
        for (int is = 1; is <= numsta; ++is)
            avtemp(is) = (daycom.riverm(is) + sy2b.river(is)) / rimd;
    } else {
        for (int is = 1; is <= numsta; ++is) avtemp(is) = daycom.riverm(is) / rimd;
    }
    // A gauge that is not given (node 0) adds nothing.
    const auto flowAt = [&](const int& is) { return is > 0 ? avtemp(is) : 0.0f; };

    // Step 4: the monthly switch (the year-end call skips it).
    if (mon <= 12) {
        const int sw = opr1.imonsw(l2, mon);
        if (sw == 0 || (iday && sw > std::max(idy, 0)) || (iday && sw < 0 && idy > -sw)) {
            if (traced && irgout == 0 && imon >= 10) trace(k);
            return;
        }
    }

    // Step 5: the compact's index flow of the month.
    const FArray<int, 2>& iopsou = opr2.iopsou;
    if (irg == 1) {
        qindex(imon, 1) = flowAt(is1);
    } else if (imon >= 4 && imon <= 10) {
        qindex(imon, 2) = (float)iopsou(2, l2) * flowAt(is1) + (float)iopsou(4, l2) * flowAt(is2) +
                          (float)iopsou(6, l2) * flowAt(is3);
    } else {
        qindex(imon, 2) = (float)iopsou(2, l2) * flowAt(is1);
    }
    if (imon == 11) rgrgc.qnov(irg) = qindex(11, irg) * fac;
    if (imon == 12) rgrgc.qdec(irg) = qindex(12, irg) * fac;
    for (int i = imon + 1; i <= 12; ++i) qindex(i, irg) = 0.0f;

    // Step 6: the fixed winter volumes of the months still ahead.
    if (imon <= 9) qindex(10, irg) = vol.oct / f(10);
    if (imon <= 10) qindex(11, irg) = vol.nov / f(11);
    if (imon <= 11) qindex(12, irg) = vol.dec / f(12);

    // Step 7: the index flow from April to the month before (through September).
    if (imon > 3) {
        float s = 0.0f;
        for (int i = 4; i <= std::min(imon - 1, 9); ++i) s = s + qindex(i, irg) * f(i);
        k.qtodate = s / fac;
    }

    // Step 8: the compact's delivery to the state line this month.
    if (irg == 1)
        qdel(imon, 1) = std::max(0.0f, (float)iopsou(2, l2) * avtemp(ifcd) +
                                           (float)iopsou(4, l2) * flowAt(is2));
    else
        qdel(imon, 2) = std::max(0.0f, (float)iopsou(2, l2) * avtemp(ifcd));
    for (int i = imon + 1; i <= 12; ++i) qdel(i, irg) = 0.0f;

    // Step 9: the delivery from April to the month before.
    if (imon > 3) {
        float s = 0.0f;
        for (int i = 4; i <= imon - 1; ++i) s = s + qdel(i, irg) * f(i);
        k.xtodate = s / fac;
    }

    // Step 10. The yearly "CBP" volume is spread evenly over the twelve months (a real division).
    k.qcbp = (float)iopsou(8, l2) / 12.0f / fac * (float)(13 - imon);
    k.qndsc = (float)iopsou(10, l2) / fac;
    k.qnative = vol.native / fac;
    k.qpaper = vol.paper / fac;

    // Step 11: the switch of the routine's own month: off ends the call, no record.
    if (opr1.imonsw(l2, imon) == 0) return;

    // Step 12: the season forecast and the part of it still ahead.
    k.fore1 = mon <= 9 ? std::max(-opr2.forecast(imon, nf), 0.0f) : k.qtodate;
    k.adjfor = std::max(k.fore1 - k.qtodate, 0.0f);

    // Step 13: the index supply of the year.
    {
        float s = k.adjfor * fac;
        for (int i = 1; i <= 12; ++i)
            if (i != imon) s = s + qindex(i, irg) * f(i);
        k.qsupply = s / fac;
        if (imon < 4 || imon > 9) k.qsupply = k.qsupply + qindex(imon, irg);
        k.c = k.qsupply * fac;
    }

    // Step 14: the year's obligation from the compact's table.
    interp(tables().qrg, irg == 1 ? tables().qrgd : tables().qcod, k.c, k.qobl, kTable, 3, l2, cid.corid(l2));
    k.qobl = k.qobl / fac;

    // Step 15: the need of the year left after the credits and the deliveries so far.
    const bool payback = ind.iyr >= idebt;
    {
        float q = k.qobl - k.qcbp - k.qnative - k.qndsc - k.qpaper;
        if (payback) q = q - opr2.qcarry(irg) / fac;
        q = q * fac;
        for (int i = 1; i <= imon - 1; ++i) q = q - qdel(i, irg) * f(i);
        k.qneed = q;
        rgrgc.qneed1(irg) = std::max({k.qneed / fac, 0.0f, rgrgc.qneed1(irg)});
    }

    // Step 16: the need in cfs less what the station took earlier in the step.
    const int c1 = std::max(11 - imon, 1);
    if (nrg != 1) k.flowrq1 = (ifr.flowr(imon, nf) - ifr.flowrq(nf)) * (float)c1;
    k.qneed = std::max(std::max(k.qneed / fac, 0.0f) - k.flowrq1, 0.0f);

    // Step 17: from the spill month on nothing is owed.
    const int nrgspil = (int)opr2.rgspill(nf);
    if (nrgspil > 0 && mon >= nrgspil) {
        k.qobl = 0.0f;
        k.qneed = 0.0f;
        rgrgc.qneed1(irg) = 0.0f;
    }

    // Step 18: the monthly allowance becomes the station's demand.
    k.aloifr = k.qneed / (float)c1;
    rgrgc.aloifr1(irg) = std::max(k.aloifr, rgrgc.aloifr1(irg));
    account.demcon(imon, ifcd) = rgrgc.aloifr1(irg);
    ifr.flowr(imon, nf) = rgrgc.aloifr1(irg);
    if (nrg == 1) {
        ifr.flowrq(nf) = k.aloifr;
        daycom.flowrd(idy, nf) = k.aloifr;
    }

    // Step 19. Only what was reserved counts: with no free flow at the node (avail at or below
    // 0) nothing is reserved and nothing added to divo.
    if (k.aloifr >= 0.00001f) {
        const float take = std::min(k.aloifr, avail(ifcd));
        if (take >= 0.00001f) {
            k.actwrq = take;
            takou2(irg == 1 ? 17 : 18, ind.maxsta, avail, sy2.idncod, k.actwrq, 1, ifcd);
            ifr.flowrq(nf) = ifr.flowrq(nf) - k.actwrq;
            sy3.qdiv(14, ifcd) = sy3.qdiv(14, ifcd) + k.actwrq;
        }
    }
    opr2.divo(l2) = opr2.divo(l2) + k.actwrq;

    // Step 20: the deliveries of January to March, the total and the curtailment.
    const auto total = [&](const bool& carry) {
        float t = k.qjanmar + k.xtodate + rgrgc.qneed1(irg) + k.qcbp + k.qnative + k.qndsc +
                  k.qpaper;
        if (carry) t = t + opr2.qcarry(irg) / fac;
        return t;
    };
    {
        float s = 0.0f;
        for (int i = 1; i <= std::min(imon - 1, 3); ++i) s = s + qdel(i, irg) * f(i);
        k.qjanmar = s / fac;
    }
    k.tot = total(payback);
    {
        const float d = k.adjfor + qindex(10, irg);
        k.curtail = d > 0.00001f ? std::min(100.0f * rgrgc.qneed1(irg) / d, 100.0f) : 0.0f;
    }

    // Steps 21 and 22: the end-of-step and year-end work (a walk call ends here).
    if (irgout == 1) {
        // The spill month's carry-over: a surplus keeps the spill value's fraction, anything
        // else becomes 0. A daily run adjusts it once, at the end of the month's last day on
        // which the rule is on (a month switched on through day n ends its rule on day n).
        if (nrgspil > 0 && mon == nrgspil) {
            const int sw = mon <= 12 ? opr1.imonsw(l2, mon) : 0;
            const int lastOn = sw < 0 ? std::min(-sw, daycom.imd) : daycom.imd;
            if (!iday || idy == lastOn) {
                if (opr2.qcarry(irg) <= 0.1f)
                    opr2.qcarry(irg) = 0.0f;
                else
                    opr2.qcarry(irg) = opr2.qcarry(irg) * (opr2.rgspill(nf) - (float)nrgspil);
            }
            k.tot = total(true);
        }
        monthRecord(k);
        if (icarry == 1) yearEnd(k, nrgspil);
    }

    // Step 23: the trace of the call in the log.
    if (traced && (irgout == 1 || imon >= 10)) trace(k);
}
