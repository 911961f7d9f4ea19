// virout_ave: the end of a baseflow run (kind 4 of virout). For each gauge, in *.xbi, the
// period's average of each month (in a daily run the sum of the month's days) and of the year of the 17 terms (acre-feet), read back from the
// scratch file (unit 75): a term's month and total sums add every year's value; once term 1, 8
// or 9 meets a missing value (within 0.1 of -999), or its total over the years comes within 0.1
// of -999, its sums are set to -999 times the years, so it shows -999 from then on. Then in the
// log the negative base flows at the gauges (their count, the average estimate, the adjustment
// written to the results, 0 when negatives are set to zero, and the total) and at the estimated
// nodes, each with a totals line.
#include "baseflow.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "control/control.h"

namespace {

constexpr const char* kSummary = "(i5, 1x, a12, 1x, a24, 1x, i8, 1x, 3f12.2, i12)";

struct Totals {
    int count = 0;
    float adj = 0.0f, grand = 0.0f;
};

void summaryHeading(const bool& gauges, const FStr<5>& unit, const std::string& time) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    const std::string per = std::string(unit.view()) + "/" + time;
    if (gauges) {
        io::writeLine(nlog, "  Virout; Negative Flows at GAGE Summary " + per);
        logLines(nlog, {"    Note: Count is the # of months for a monthly model and",
                        "             the # of days for a daily model and ",
                        "           Est is the average negative flow estimate ",
                        "             on a monthly basis (af/mo) or a daily basis (af/day)",
                        "           Adj is the adjusted value printed to results",
                        "           Total is the total adjustment (abs(# * Est)"});
    } else {
        io::writeLine(nlog, " Virout; Negative Flows at BASEFLOW LOCATIONS Summary " + per);
        logLines(nlog, {"   Note: Count is the # of months for a monthly model and",
                        "           the # of days for a daily model and ",
                        "         Est is the average negative flow estimate ",
                        "           on a monthly basis (af/mo) or a daily basis (af/day)",
                        "           Total is the total adjustment (abs(# * Est)"});
    }
    io::writeLine(nlog, std::string(62, ' ') + "Est         Adj       Total       River");
    io::writeLine(nlog, "    # ID           Name                        Count       af/" + time +
                            "      af/" + time + "        acft          ID");
    std::string under = " ____ ____________ ________________________ ________ ";
    for (int i = 0; i < 4; ++i) under += " ___________";
    io::writeLine(nlog, under);
}

void totalsLine(const Totals& t) {
    const float ave = t.count > 0 ? t.grand / (float)t.count : 0.0f;
    io::writeFmt(ind.nlog,
                 "(                                                            ' ____ "
                 "____________ ________________________ ________',           1x,4(' "
                 "___________'),/                                            5x, 1x, 'Total "
                 "Ave   ', 1x, 24x, 1x, i8, 1x, 3f12.2)",
                 t.count, ave, t.adj, t.grand);
}

// The period's table of gauge g in *.xbi.
void gaugeTable(const int& g, const FStr<5>& unit, const float& rn) {
    const int n = sy2.irusta(g);
    io::writeFmt(70,
                 "(///,' Naturalized Flow Estimate Information ',a5,' From ',i5,1x,a4,' To ',"
                 "i5,1x,a4,/"
                 "' Note: Annual Average Base Flows have negatives set to zero',/"
                 "'       Divert includes diversions from all sources ',"
                 "'(priority, storage, exchange, etc.) and uses ' "
                 "'(irrigate, storage, recharge, ...)',/"
                 "'       Return includes returns from diversions & wells',/"
                 "'       Wel Dep includes immediate and lagged depletions',/"
                 "'       CU does include net reservoir evaporation',/"
                 "'       Note: Ground Water storage to maintain streamflow ',"
                 "'at or greater than zero (To_From_GW_Stor) ','is not included',/)",
                 unit, ind.iystr, charx.xmonam(1), ind.iyend, charx.xmonam(12));
    virout_heading(70, FStr<4>("ACFT"));

    FVec<float, 17> tot, sum, rec;
    for (int i = 1; i <= 17; ++i) tot(i) = 0.0f;
    for (int m = 1; m <= 12; ++m) {
        for (int i = 1; i <= 17; ++i) sum(i) = 0.0f;
        // A daily run's records are by day, 31 slots a month; the month's days are read.
        const bool daily = daycom.iday == 1;
        const int ndays = daily ? sy1.mthday(m) : 1;
        for (int k = 0; k < ndays * (ind.iyend - ind.iystr + 1); ++k) {
            const int d = k / (ind.iyend - ind.iystr + 1) + 1;
            const int y = ind.iystr + k % (ind.iyend - ind.iystr + 1);
            const int irec = daily ? ind.numrun * ((y - ind.iystr) * 372 + (m - 1) * 31 + d - 1) + g
                                   : ind.numrun * ((y - ind.iystr) * 12 + m - 1) + g;
            if (io::readRec(75, irec, rec.seq(1, 17)) != IoStat::Ok) {
                io::writeFmt(ind.nlog,
                             "('  Virout; Problem reading file # ', i4,"
                             "                          '   File name: ', /,a256)",
                             75, FStr<256>("Scratch"));
                stopIn("Virout");
            }
            for (int i = 1; i <= 17; ++i) {
                const float v = rec(i);
                const bool missing = std::fabs(v + 999.0f) < 0.1f ||
                                     std::fabs(tot(i) / rn + 999.0f) < 0.1f;
                if (missing && (i == 1 || i == 8 || i == 9)) {
                    sum(i) = -999.0f * rn;
                    tot(i) = -999.0f * rn;
                } else {
                    sum(i) = sum(i) + v;
                    tot(i) = tot(i) + v;
                }
            }
        }
        for (int i = 1; i <= 17; ++i) sum(i) = sum(i) / rn;
        io::writeFmt(70,
                     "(' Ave', 1x,a4,   6x, a12, 9f10.0, ' |',                     8f10.0,  1x, "
                     "a24)",
                     charx.xmonam(m), cid.cstaid(n), sum.seq(1, 17), name1.stanam1(n));
    }
    io::writeList(70);
    for (int i = 1; i <= 17; ++i) tot(i) = tot(i) / rn;
    io::writeFmt(70,
                 "('____ ____ ____ ____________',9(' _________'),' |',7(' _________'),1x,"
                 "24('_'),/'Ave ',1x,'Tot ',6x,a12,9f10.0,' |',8f10.0,1x,a24)",
                 cid.cstaid(n), tot.seq(1, 17), name1.stanam1(n));
}

} // namespace

void virout_ave(int& /*irec*/) {
    const int nlog = ind.nlog;
    const bool daily = daycom.iday == 1;
    const FStr<5> unit = daily ? names.cunitd2 : names.cunitm2;
    const std::string time = daily ? "day" : "mon";
    const float rn = (float)(ind.iyend - ind.iystr + 1);

    summaryHeading(true, unit, time);
    Totals t;
    for (int g = 1; g <= ind.numrun; ++g) {
        const int n = sy2.irusta(g);
        gaugeTable(g, unit, rn);
        const int ineg = sy2b.ineg(n);
        if (ineg < 0) {
            const float est = -(sy2b.qneg(n) / (float)ineg);
            const float adj = ind.iopflo == 1 ? 0.0f : est;
            const float total = (float)ineg * est;
            io::writeFmt(nlog, kSummary, g, cid.cstaid(n), name1.stanam1(n), std::abs(ineg), est,
                         adj, total, n);
            t.count += std::abs(ineg);
            t.adj = t.adj + adj;
            t.grand = t.grand + -sy2b.qneg(n);
        } else {
            io::writeFmt(nlog, kSummary, g, cid.cstaid(n), name1.stanam1(n), ineg, 0.0f, 0.0f,
                         0.0f, n);
        }
    }
    totalsLine(t);

    summaryHeading(false, unit, time);
    Totals e;
    int k = 0;
    for (int n = 1; n <= ind.numsta; ++n) {
        const int ineg = sy2b.ineg(n);
        if (ineg > 0) {
            const float est = sy2b.qneg(n) / (float)ineg;
            const float total = (float)ineg * est;
            io::writeFmt(nlog, kSummary, ++k, cid.cstaid(n), name1.stanam1(n), ineg, est, 0.0f,
                         total, n);
            e.count += std::abs(ineg);
            e.grand = e.grand + sy2b.qneg(n);
        } else if (vir1.ibout(n) == 2) {
            io::writeFmt(nlog, kSummary, ++k, cid.cstaid(n), name1.stanam1(n), ineg, 0.0f, 0.0f,
                         0.0f, n);
        }
    }
    totalsLine(e);
}
