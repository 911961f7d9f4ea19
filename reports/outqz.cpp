// outqz: the storage program report *.xqz (unit 30) of the named reservoir from the operating rule
// detail file *.b39 (unit 39, 41 values a rule and month).
//
// Two fixed reports follow each other behind one common header: the conservation section and the
// other-uses section of the reservoir's storage program. Each report looks for its built-in list
// of operating rule IDs. Per year a title block, twelve month lines, an underline and a year total
// line; after the last year an underline and the average line (the sums over all years divided by
// the number of years). A month line holds the available flow below the reservoir (the 41st detail
// value of rule "QZ-SecII") and then the detail values of the listed rules in the order of the rule
// file: 8 for a storage rule of type 53 (available flow, the partition's average base and enhanced
// flows and percentages, the second river's flow, the amounts stored into its first two accounts),
// otherwise as many as the rule's destination count (oprlimit rounded). Every value is the
// record's monthly mean flow times fmo(im), the factor to the report unit of month im. isigfig 0,
// 1 or 2 gives the decimals; any other value leaves out the month, total and average lines.
// More than maxopr2 (40) columns in a month stops the run.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kUnit = 30;
constexpr int kReports = 2;
constexpr int kIds = 20; // rule ID slots of a report

// The built-in reports: their IDs and the rule IDs each one looks for (blank slots match
// nothing a rule file gives).
const FStr<12> kReportId[kReports] = {"KalvedoR-Con", "KalvedoR-Oth"};
const FStr<12> kRuleIds[kReports][kIds] = {
    {"QZ-SecII", "QZ-SecII-A", "QZ-SecII-B"},
    {"QZ-SecII", "QZ-SecIII-A", "QZ-SecIII-B", "QZ-SecIII-C", "QZ-SecIII-D"},
};
// The value columns of each report's designed heading (the available flow included).
const int kColumns[kReports] = {20, 23};

const std::string kHead3[kReports] = {
    "             Avail     Ark                                    Purg Conserv   Other  "
    "Mrb_II  Kan_II Ft Rask  Tolmek   Amity   Durvo    Vorn  Pradix XY&Selk Buffalo Quenb"
    "ar",
    "             Avail     Ark                                    Purg Conserv   Other T"
    "-Loss+    WWSP  T-Loss MRb III  Kan II Ft Rask  Tolmek   Amity   Durvo    Vorn  Prad"
    "ix XY&Selk Buffalo Quenbar",
};
const std::string kHead4[kReports] = {
    " Year   Mo    Flow    Flow    AveB    AveE    PctB    PctE    Flow   Total   Total ("
    "60.0%) (40.0%) ( 9.9%) ( 2.3%) (49.5%)  (19.8%) ( 1.3%)( 2.4%) ( 5.1%) ( 8.5%)  (1.2"
    "%)",
    " Year   Mo    Flow    Flow    AveB    AveE    PctB    PctE    Flow   Total   Total ("
    "35.0%) (65.0%)  (1.7K) (68.6%) (31.4%) ( 9.9%) ( 2.3%) (49.5%) (19.8%) ( 1.3%) ( 2.4"
    "%) ( 5.1%) ( 8.5%)  (1.2%)",
};

// Underline of the report's columns: the title block's last line (report 2's has one group of six
// dashes) and the block underline above the total and average lines.
std::string underline(const int& r, const bool& title) {
    std::string s = " ____ ____";
    for (int i = 1; i <= kColumns[r]; ++i) s += i == 5 && r == 1 && title ? " ______" : " _______";
    return s;
}

void announce() {
    io::writeFmt(io::kScreen, "(/,72('_'),/'  Subroutine ', a8)", "OutQZ   ");
    io::writeFmt(ind.nlog, "(/,72('_'),/'  Subroutine ', a8)", "OutQZ   ");
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,'  OutQZ;')");
    io::writeFmt(nlog, "('    Warning the *.xqz output file was designed')");
    io::writeFmt(nlog, "('    to report the Kalvedo 1980 Operating Plan')");
    io::writeFmt(nlog, "('    results using specific values for the operating rule')");
    io::writeFmt(nlog, "('    IDs.  A future enhancement may allow different IDs to')");
    io::writeFmt(nlog, "('    to be provided in a report file (*.rpt).')");
    static const int kListed[kReports] = {3, 7};
    for (int r = 0; r < kReports; ++r) {
        io::writeFmt(nlog, "(/,'    For Report: ',a12)", kReportId[r]);
        io::writeFmt(nlog, "('    The Operating Rule IDs should be:')");
        for (int i = 0; i < kListed[r]; ++i) io::writeFmt(nlog, "(16x,a12)", kRuleIds[r][i]);
    }
    io::writeFmt(nlog, "(a)", "");
}

[[noreturn]] void limitStop() {
    io::writeFmt(ind.nlog, "(/,'  OutQZ; Problem array size maxopr2 = ',i2,' exceeded')",
                 ind.maxopr2);
    io::writeFmt(ind.nlog, "('  Recommend you revise Ravmon and common')");
    stopIn("outQZ", "; see the log file (*.log)");
}

// The stop on a detail record that cannot be read: the result files of the run are incomplete.
[[noreturn]] void readStop(const int& irec) {
    const std::string line = "   OutQZ; Requested data exceeds binary file size";
    io::writeLine(io::kScreen, line);
    io::writeLine(ind.nlog, line);
    io::writeLine(ind.nlog, "   OutQZ; Record " + std::to_string(irec) +
                                " of the file on unit 39 cannot be read");
    stopIn("outQZ", "; see the log file (*.log)");
}

// Title block of report r with the column numbers 1 to n + 1.
void titleBlock(const int& r, const int& n) {
    static const char* const kTitle[kReports] = {
        "(/,' Kalvedo 1980 Storage Program Section II Conservation ',a12)",
        "(/,' Kalvedo 1980 Storage Program Section III Other ',a12)",
    };
    io::writeFmt(kUnit, kTitle[r], kReportId[r]);
    io::writeFmt(kUnit, "(a)", kHead3[r]);
    io::writeFmt(kUnit, "(a)", kHead4[r]);
    static const int kNums[41] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                  15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                  29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
    // As many groups as numbers, so that the line ends after the last one.
    const std::string fmtNums = "(10x," + std::to_string(n + 1) + "('    (',i2,')'))";
    io::writeFmt(kUnit, fmtNums, ioRun(&kNums[0], n + 1));
    io::writeFmt(kUnit, "(a)", underline(r, true));
}

// Report r: every year of the study period, then the averages.
void qzReport(const int& r, const char* fmtLine) {
    FArray<float, 1>& dat1 = datx.dat1;
    FArray<float, 1>& dat2 = datx.dat2;
    FArray<float, 1>& dat2t = datx.dat2t;
    const int maxopr2 = ind.maxopr2;
    const FStr<12> cavail = "QZ-SecII";
    float sums[41];
    for (float& v : sums) v = 0.0f;
    float availSum = 0.0f, ryears = 0.0f;
    int n = 0;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        for (int i = 1; i <= maxopr2; ++i) dat2t(i) = 0.0f;
        float availYear = 0.0f;
        for (int im = 1; im <= 12; ++im) {
            for (int i = 1; i <= maxopr2; ++i) dat2(i) = 0.0f;
            float avail = 0.0f;
            n = 0;
            int ifill = 0;
            const float fac = ind.fmo(im);
            for (int k = 1; k <= ind.numopr; ++k) {
                int neq = 0;
                for (int i = 0; i < kIds; ++i)
                    if (cid.corid(k) == kRuleIds[r][i]) ++neq;
                if (neq == 0) continue;
                const int c = opr2.ityopr(k) == 53 ? 8 : nint(opr2.oprlimit(k));
                n += neq * c;
                const int irec = binRecord(0, ind.iystr0, iy, im, ind.numopr, k);
                float x41 = 0.0f;
                if (io::readRec(39, irec, dat1.seq(1, maxopr2), x41) != IoStat::Ok) readStop(irec);
                if (cid.corid(k) == cavail) avail = fac * x41;
                for (int l = 1; l <= c; ++l) {
                    ++ifill;
                    if (ifill > maxopr2) limitStop();
                    const float v = fac * dat1(l);
                    dat2(ifill) = v;
                    dat2t(ifill) += v;
                    sums[ifill] += v;
                }
            }
            // The line holds the available flow and at most maxopr2 columns.
            if (n > maxopr2) limitStop();
            n = std::max(n, 0);
            if (im == 1) titleBlock(r, n);
            availYear += avail;
            availSum += avail;
            if (fmtLine)
                io::writeFmt(kUnit, fmtLine, sy1.iyrmo(im), charx.xmonam(im), avail,
                             dat2.seq(1, n));
        }
        io::writeFmt(kUnit, "(a)", underline(r, false));
        if (fmtLine)
            io::writeFmt(kUnit, fmtLine, sy1.iyrmo(13), FStr<3>("TOT"), availYear, dat2t.seq(1, n));
        ryears += 1.0f;
    }
    float ave[41];
    for (int i = 1; i <= n; ++i) ave[i] = sums[i] / ryears;
    const float availAve = availSum / ryears;
    io::writeFmt(kUnit, "('  ')");
    io::writeFmt(kUnit, "(a)", underline(r, false));
    if (fmtLine) io::writeFmt(kUnit, fmtLine, 0, FStr<3>("AVE"), availAve, ioRun(&ave[1], n));
}

} // namespace

void outqz() {
    announce();
    outtop(kUnit, 1, 66);
    reportPeriodCheck("outQZ"); // the averages divide by the number of years
    // 41 value fields, so that the available flow and maxopr2 columns stand on one line.
    static const char* const kLine[3] = {"(i5, 2x, a3, 41f8.0)", "(i5, 2x, a3, 41f8.1)",
                                         "(i5, 2x, a3, 41f8.2)"};
    const int isig = ind.isigfig;
    const char* fmtLine = isig >= 0 && isig <= 2 ? kLine[isig] : nullptr;
    for (int r = 0; r < kReports; ++r) qzReport(r, fmtLine);
}
