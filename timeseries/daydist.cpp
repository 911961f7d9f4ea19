// daydist: spreads the month `mon` of one kind of data over the month's days, for the n
// structures of that kind, by each structure's daily pattern type iday(R):
//   0  every day the monthly value;           -1  the monthly value over the days;
//   1, 2  the daily record named by the structure's daily ID, scaled to the monthly value;
//   3  that record as read;                    4  lines through the mid-month points of the
//   previous, this and the next month, scaled; 5  a line from the previous month's end value
//   to this month's value (end-of-month values: contents, targets), unscaled.
// qm (12, nmax) the year's monthly values (in/out: the month becomes the days' average unless
// the type is 5); qdx (32, nmax) the month's records, cidx their IDs; qd (32, nmax) out, days
// 1..31 and their average in slot 32. Flows cfs, targets af. ityp the data type (the label).
// The records searched are the first nrec (n when nrec is negative); a structure whose record is
// missing stops the run.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <cmath>
#include <string>

namespace {

// Labels of the data types 1..20.
const char* const kDtype[20] = {"Stream File - Daily (*.rid)",
                                "Direct Flow Demand File - Daily (*.ddd)",
                                "Instream Flow Demand File - Daily (*.ifd)",
                                "Reservoir Target File - Daily (*.tad)",
                                "NA",
                                "Well Demand File - Daily (*.wed)",
                                "Diversion IWR via Demand not a data file",
                                "Well IWR via Demand not a daily file",
                                "Diversion IWR via IWR data - Daily (*.iwd)",
                                "Well Only IWR via IWR data - Daily (*.iwd)",
                                "Historic Stream File - Daily (*.riy)",
                                "Historic Diversion File - Daily (*.ddy)",
                                "",
                                "Reservoir EOD File - Daily (*.eoy)",
                                "NA",
                                "Historic Well Pumping File - Daily (*.wey)",
                                "",
                                "",
                                "",
                                ""};

std::string label(int ityp) {
    FStr<55> l;
    if (ityp >= 1 && ityp <= 20) l = kDtype[ityp - 1];
    return std::string(l.view());
}

// The ratio that scales a pattern of average p to the monthly value m; historic diversions
// (type 12) may be negative.
float ratioOf(float m, float p, int ityp) {
    if (std::fabs(p) < 0.001f) return 0.0f;
    if (p < 0.001f && ityp != 12) return 0.0f;
    return m / p;
}

[[noreturn]] void notFound(int ityp, int iyr, int monx, int r, const FStr<12>& cidy,
                           const FStr<12>& cid1, const FArray<FStr<12>, 1>& cidx, int nrec) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,2i5,a,a)", "  Daydist; Problem in year, month ", iyr, monx,
                 " data type ", label(ityp));
    io::writeFmt(nlog, "(a,i5,a,a12)", "           Station ", r, " uses Daily Id ", cidy);
    io::writeLine(nlog, "           but it cannot find that ID for this year and");
    io::writeLine(nlog, "           month in the daily data file");
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12)", "           For Station = ", cid1);
    io::writeLine(nlog, "           Available Daily distribution data is:");
    for (int i = 1; i <= nrec; ++i)
        if (cidx(i)(1) != ' ') io::writeFmt(nlog, "(11x,i5,1x,a12)", i, cidx(i));
    stopIn("Daydist", kSeeLogFile);
}

void ratioTable(float m, float p, float ratio, int imd) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "  Daydist;             qm        qdx(32)     qm/qdx(32)");
    io::writeLine(nlog, "           ______________ ______________ ______________");
    io::writeFmt(nlog, "(a,5x,3f15.2)", "  cfs", m, p, ratio);
    const float f = (float)imd * 1.9835f;
    io::writeFmt(nlog, "(a,5x,3f15.2)", "   af", m * f, p * f, ratio);
}

void detail(int r, int type, int j, const FStr<12>& cid1, const FStr<12>& cidxj, float m, float p,
            float ratio, int imd) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    std::string line =
        io::formatLine("(a,i5,a,i5,1x,a12)", "  Daydist; Type ", type, " Estimating # ", r, cid1);
    if (type == 0) line += " to Average. Monthly data controls.";
    if (type == -1) line += " to Total/days. Monthly data controls.";
    if (type == 1 || type == 2 || type == 3 || type == 4) {
        line += io::formatLine("(a,i5,1x,a12,a)", " using # ", j, cidxj, ".");
        line += type == 3 ? " Daily data controls." : " Monthly data controls.";
    }
    io::writeLine(nlog, line);
    if (type == 1 || type == 2 || type == 4) ratioTable(m, p, ratio, imd);
    if (type == 3) ratioTable(m, p, 1.0f, imd);
}

// Type 4: the daily values on the two lines through the mid-month points (before scaling).
void midMonthLines(int m, int r, const FArray<int, 1>& mthday, const FArray<float, 2>& qm,
                   float v[32]) {
    const int nd = mthday(m);
    int s = 0;
    for (int i = 1; i < m; ++i) s += mthday(i);
    const int p = m == 1 ? m : m - 1;
    const int q = m == 12 ? m : m + 1;
    const float x = (float)s + (float)nd / 2.0f;
    const float xp = (float)s - (float)mthday(p) / 2.0f;
    const float xq = (float)(s + nd) + (float)mthday(q) / 2.0f;
    const float mm = qm(m, r), mp = qm(p, r), mq = qm(q, r);
    for (int k = 1; k <= nd && k <= 31; ++k) {
        const float at = (float)(s + k);
        if (k <= nd / 2)
            v[k] = mp + (mm - mp) * (at - xp) / (x - xp);
        else
            v[k] = mm + (mq - mm) * (at - x) / (xq - x);
    }
}

} // namespace

void daydist(const int& ichk1, const int& ityp, const int& iyr, const int& monx, const int& mon,
             const int& imd, const FArray<int, 1>& mthday, const int& nmax, const int& n,
             const FArray<int, 1>& iday, FArray<float, 2>& qm, const FArray<float, 2>& qdx,
             FArray<float, 2>& qd, const FArray<FStr<12>, 1>& cidy, const FArray<FStr<12>, 1>& cidx,
             const FArray<FStr<12>, 1>& cid1, const int& nrec) {
    const int nlog = ind.nlog;
    const int m = mon, d = imd;
    const int nx = nrec < 0 ? n : nrec;
    (void)nmax;
    if (ichk1 == 1) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, std::string(60, '_'));
        io::writeLine(nlog, "  Daydist; " + label(ityp));
    }
    // The month's records, indexed once; a blank ID stands for no record.
    IdIndex records;
    records.build(cidx, nx);
    auto find = [&](int r) {
        if (cidy(r).blank()) return 0;
        return records.find(cidy(r), Match::First);
    };

    for (int r = 1; r <= n; ++r) {
        const float mm = qm(m, r);
        for (int k = 1; k <= 32; ++k) qd(k, r) = 0.0f;
        const int type = iday(r);
        int j = 0;
        float p = 0.0f, ratio = 0.0f;
        switch (type) {
        case 0:
            for (int k = 1; k <= d; ++k) qd(k, r) = mm;
            break;
        case 1:
        case 2:
        case 3:
            j = find(r);
            if (j == 0) notFound(ityp, iyr, monx, r, cidy(r), cid1(r), cidx, nx);
            p = qdx(32, j);
            ratio = type == 3 ? 1.0f : ratioOf(mm, p, ityp);
            for (int k = 1; k <= d; ++k) qd(k, r) = type == 3 ? qdx(k, j) : ratio * qdx(k, j);
            break;
        case -1:
            for (int k = 1; k <= d; ++k) qd(k, r) = mm / (float)d;
            break;
        case 4: {
            float v[32] = {};
            midMonthLines(m, r, mthday, qm, v);
            float sum = 0.0f;
            for (int k = 1; k <= mthday(m) && k <= 31; ++k) sum += v[k];
            p = sum / (float)d;
            ratio = ratioOf(mm, p, ityp);
            for (int k = 1; k <= d; ++k) qd(k, r) = ratio * v[k];
            break;
        }
        case 5: {
            float e = 0.0f;
            if (m > 1)
                e = qm(m - 1, r);
            else
                geteomx(r, e, cid1(r));
            const int nd = mthday(m);
            for (int k = 1; k <= nd && k <= 31; ++k) qd(k, r) = e + (mm - e) * (float)k / (float)nd;
            break;
        }
        default:
            notFound(ityp, iyr, monx, r, cidy(r), cid1(r), cidx, nx);
        }
        float sum = 0.0f;
        for (int k = 1; k <= d; ++k) sum += qd(k, r);
        qd(32, r) = sum / (float)d;
        if (type != 5) qm(m, r) = qd(32, r);
        if (ichk1 == 1 && type != 5) {
            // Type 4 names no record: its "using" fields show 0 and a blank ID.
            const FStr<12> idj = j > 0 ? cidx(j) : FStr<12>();
            detail(r, type, j, cid1(r), idj, mm, p, ratio, d);
        }
    }

    if (ichk1 != 1) return;
    io::writeList(nlog, " DayDist; Detailed data for: ", ityp, label(ityp));
    io::writeLine(nlog, "");
    std::string head = "  Daydist; " + label(ityp) + "    # ID            Type   YR  MON";
    for (int k = 1; k <= 31; ++k) head += io::formatLine("(i10)", k);
    io::writeLine(nlog, head + "   Ave-cfs  Total-af");
    for (int r = 1; r <= n; ++r)
        io::writeFmt(nlog, "(i5,1x,a12,1x,3i5,32f10.2,f10.0)", r, cid1(r), iday(r), iyr, monx,
                     qd.seq1(1, 32, r), qd(32, r) * (float)d * 1.9835f);
}
