// The yearly table reports: the operating rule summary (*.xop) and the instream reach summary
// (*.xir), written from hand-made binary files of a two-year study and compared line by line
// after their common header.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

using testsupport::lines;

namespace {

class ReportTables : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        ind.iystr = ind.iystr0 = 1990;
        ind.iyend = 1991;
        names.cunitm = "  CFS";
    }
    void units(float fmo, float ftot) {
        for (int m = 1; m <= 12; ++m) ind.fmo(m) = fmo;
        ind.ftot = ftot;
    }
    void openBinary(int nf, int recl) {
        ASSERT_EQ(io::open(nf, path("run.b" + std::to_string(nf)), io::Status::Replace,
                           io::Access::Direct, recl),
                  IoStat::Ok);
    }
    // The report's lines after the 12 lines of its header.
    std::vector<std::string> run(int nout, void (*report)()) {
        const std::string f = path("report.txt");
        EXPECT_EQ(io::open(nout, f, io::Status::Replace), IoStat::Ok);
        report();
        io::close(nout);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        EXPECT_GE(all.size(), 12u);
        if (all.size() < 12) return {};
        for (size_t i = 0; i < 12; ++i) EXPECT_EQ(all[i].substr(0, 1), "#") << i;
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
};

const std::string kMonths =
    "YEAR    JAN     FEB     MAR     APR     MAY     JUN     JUL     AUG     SEP     OCT     NOV"
    "     DEC     TOT ";
const std::string kUnder = "____" + [] {
    std::string s;
    for (int i = 0; i < 13; ++i) s += " _______";
    return s;
}();

// A yearly line: the year and 13 values of 8 columns.
std::string row(const std::string& head, const std::vector<std::string>& v) {
    std::string s = head;
    for (const std::string& x : v) s += testsupport::rjust(x, 8);
    return s;
}

} // namespace

// Rule 1 moves m cfs in month m of 1990 and 24 cfs in January 1991; rule 2 nothing. With
// fmo 2 and ftot 1 (a sum) the 1990 line is 2, 4, ... 24 and 156, the 1991 line 48 and 48; the
// average line (each value halved) 25, 2, 3, ... 12 and 102.
TEST_F(ReportTables, OperatingRuleSummary) {
    units(2.0f, 1.0f);
    ind.isigfig = 1;
    ind.numopr = 2;
    const char* ids[2] = {"Rule1", "Rule2"};
    for (int k = 1; k <= 2; ++k) {
        cid.corid(k) = ids[k - 1];
        names.nameo(k) = std::string("Name of ") + ids[k - 1];
        opr2.ityopr(k) = k == 1 ? 45 : 8;
        oprc.ciopsox(1, k) = "Source";
        oprc.ciopdex(1, k) = "Dest";
        opr2.iobeg(k) = 0;
        opr2.ioend(k) = 9999;
    }
    right.ropnk(1) = 12345.00001;
    right.ropnk(2) = 1.5;
    openBinary(45, 4);
    for (int iy = 1990; iy <= 1991; ++iy)
        for (int m = 1; m <= 12; ++m)
            for (int k = 1; k <= 2; ++k) {
                const float v = k == 2 ? 0.0f : iy == 1990 ? (float)m : m == 1 ? 24.0f : 0.0f;
                binWrite(45, binRecord(0, 1990, iy, m, 2, k), v);
            }
    std::vector<std::string> y90, y91, avg, zero;
    for (int m = 1; m <= 12; ++m) {
        y90.push_back(std::to_string(2 * m) + ".0");
        y91.push_back(m == 1 ? "48.0" : "0.0");
        avg.push_back(m == 1 ? "25.0" : std::to_string(m) + ".0");
        zero.push_back("0.0");
    }
    y90.push_back("156.0");
    y91.push_back("48.0");
    avg.push_back("102.0");
    zero.push_back("0.0");
    const std::vector<std::string> want = {
        "",
        " Operational Right Summary   CFS",
        "",
        " ID = Rule1              Name = Name of Rule1            Opr Type =   45   Admin # = "
        "     12345.00001",
        " Source 1 = Source       Destination = Dest              Year On =     0   Year Off "
        "=  9999",
        kMonths,
        kUnder,
        row("1990", y90),
        row("1991", y91),
        row("AVG ", avg),
        "",
        " Operational Right Summary   CFS",
        "",
        " ID = Rule2              Name = Name of Rule2            Opr Type =    8   Admin # = "
        "         1.50000",
        " Source 1 = Source       Destination = Dest              Year On =     0   Year Off "
        "=  9999",
        kMonths,
        kUnder,
        row("1990", zero),
        row("1991", zero),
        row("AVG ", zero),
    };
    EXPECT_EQ(run(46, outopr), want);
    EXPECT_TRUE(testsupport::has(screen, "  Subroutine OutOpr  \n")) << screen;
}

TEST_F(ReportTables, OperatingRuleSummaryStopsPastTheFile) {
    units(1.0f, 1.0f);
    ind.numopr = 1;
    ind.iyend = 1992; // the file holds 1990 and 1991 only
    openBinary(45, 4);
    for (int r = 1; r <= 24; ++r) binWrite(45, r, 1.0f);
    ASSERT_EQ(io::open(46, path("report.txt"), io::Status::Replace), IoStat::Ok);
    try {
        outopr();
        ADD_FAILURE() << "the report did not stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    EXPECT_TRUE(testsupport::has(log(), "    Outopr; Requested data exceeds binary file size\n"));
    EXPECT_TRUE(testsupport::has(log(), "     Stopped in Outopr\n"));
    EXPECT_TRUE(testsupport::has(screen, "     See the *.log file\n"));
}

TEST_F(ReportTables, PeriodEndingBeforeItStartsIsRejected) {
    ind.iyend = 1989;
    ASSERT_EQ(io::open(46, path("report.txt"), io::Status::Replace), IoStat::Ok);
    try {
        outopr();
        ADD_FAILURE() << "the report did not stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    EXPECT_TRUE(testsupport::has(log(), "Outopr; Problem the report period ends (1989)")) << log();
}

// Instream flow 1 at node N2 with a reach of two nodes (N2, N3); its node's total supply is 12
// cfs a month in 1990 and 24 in 1991; the reach holds 3 cfs at its first node and 6 cfs at its
// second in 1990 only. In cfs (ftot 1/12) the totals are the twelve-month averages, the AVG line
// the means over the two years.
TEST_F(ReportTables, InstreamReachSummary) {
    units(1.0f, 1.0f / 12.0f);
    testsupport::setNetwork({{"N1", 2, 2}, {"N2", 3, 1}, {"N3", 0, 0}});
    for (int n = 1; n <= 3; ++n) name1.stanam1(n) = "Node N" + std::to_string(n);
    ind.numifr = 1;
    ifr.ifrsta(1) = 2;
    ifr.ifrrsw(1) = 1;
    cid.cifrid(1) = "Min1";
    name1.xfrnam1(1) = "Minimum flow 1";
    ifr.ndnifb(1) = 1;
    ifr.ndnifs(1) = 2;
    ind.numrea = 2;
    ind.ndivo = 38;
    ind.numtop = 0;
    openBinary(43, 160);
    openBinary(47, 4);
    for (int iy = 1990; iy <= 1991; ++iy)
        for (int m = 1; m <= 12; ++m) {
            for (int n = 1; n <= 3; ++n) {
                float v[38] = {};
                v[12] = n == 2 ? (iy == 1990 ? 12.0f : 24.0f) : 99.0f;
                binWrite(43, binRecord(0, 1990, iy, m, 3, n), ioRun(&v[0], 38));
            }
            binWrite(47, binRecord(0, 1990, iy, m, 2, 1), iy == 1990 ? 3.0f : 0.0f);
            binWrite(47, binRecord(0, 1990, iy, m, 2, 2), iy == 1990 ? 6.0f : 0.0f);
        }
    auto same = [](const std::string& v, const std::string& tot) {
        std::vector<std::string> r(12, v);
        r.push_back(tot);
        return r;
    };
    const std::string head = "Name _ Minimum flow 1           ID _ Min1         On(1)/Off(0) _   1";
    const std::vector<std::string> want = {
        "",
        "Instream Reach Summary   CFS",
        "",
        head,
        "Minimum Data          At N2           " + testsupport::pad("Node N2", 24),
        "",
        kMonths,
        kUnder,
        row("1990", same("12.", "12.")),
        row("1991", same("24.", "24.")),
        row("AVG ", same("18.", "18.")),
        "",
        "Instream Reach Summary   CFS",
        "",
        head,
        "Subreach Data   1/  2 At N2           " + testsupport::pad("Node N2", 24),
        "",
        kMonths,
        kUnder,
        row("1990", same("3.", "3.")),
        row("1991", same("0.", "0.")),
        row("AVG ", same("2.", "2.")), // 1.5 ties to even
        "",
        "Instream Reach Summary   CFS",
        "",
        head,
        "Subreach Data   2/  2 At N3           " + testsupport::pad("Node N3", 24),
        "",
        kMonths,
        kUnder,
        row("1990", same("6.", "6.")),
        row("1991", same("0.", "0.")),
        row("AVG ", same("3.", "3.")),
    };
    EXPECT_EQ(run(48, outifr), want);
}
