// The diversion summary: page kinds from the item code, the page header, the year heading by
// starting column, the data and total lines with the control location and right, and the stop
// on a record past the end of the file.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

class Xdd : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        ind.ndivo = 38;
        oneYearStudy("  CFS");
        testsupport::setNetwork({{"N1", 2, 1}, {"N2", 0, 0}});
        name1.stanam1(1) = "Node one";
        name1.stanam1(2) = "Node two";
        ind.numdiv = 1;
        dv1.idvsta(1) = 1;
        dv1.divcap(1) = 125.0f;
        cid.cdivid(1) = "D1";
        name1.divnam1(1) = "Ditch one";
        ind.numdvr = 1;
        dv3.idivco(1, 1) = 1;
        dv3.dcrdiv(1) = 40.0f;
        ASSERT_EQ(io::open(43, path("run.b43"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        // Node 1: diversion 1, demand 10 and shortage 2 each month, controlled by itself but in
        // February by nothing (0); node 2 a plain node with an inflow of 5.
        for (int m = 1; m <= 12; ++m) {
            float v[38] = {};
            v[0] = 10.0f;
            v[13] = 2.0f;
            v[34] = 1.0f;
            v[35] = 1.0f;
            v[36] = m == 2 ? 0.0f : 1.0f;
            v[37] = 12345.5f;
            binWrite(43, binRecord(0, 1990, 1990, m, 2, 1), ioRun(&v[0], 38));
            float w[38] = {};
            w[24] = 5.0f;
            w[37] = 7.25f;
            binWrite(43, binRecord(0, 1990, 1990, m, 2, 2), ioRun(&w[0], 38));
        }
    }
    std::vector<std::string> run() {
        const std::string f = path("run.xdd");
        EXPECT_EQ(io::open(33, f, io::Status::Replace), IoStat::Ok);
        outdivw();
        io::close(33);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
};

// A data line: label, node, year, month, 29 values (given by position, the rest 0), location,
// right.
std::string dataLine(const std::string& label, const std::string& node, const std::string& yr,
                     const std::string& mo, const std::vector<std::pair<int, std::string>>& vals,
                     const std::string& loc, const std::string& right) {
    std::string s = pad(label, 12) + pad(node, 12) + rjust(yr, 5) + "  " + mo;
    for (int j = 1; j <= 29; ++j) {
        std::string v = "0.";
        for (const auto& p : vals)
            if (p.first == j) v = p.second;
        s += rjust(v, 8);
    }
    return s + " " + pad(loc, 12) + rjust(right, 12);
}

} // namespace

TEST_F(Xdd, PagesOfADiversionAndAPlainNode) {
    const std::vector<std::string> got = run();
    // Diversion page: 11 header lines, the structure data block (8), the heading (8), 12 months,
    // the underline, the total and the line of two blanks; gauge page: 8 header lines and the
    // same table.
    ASSERT_EQ(got.size(), 11u + 8u + 8u + 15u + 8u + 8u + 15u);
    const std::string t2 = "   " + pad("Title two", 80) + std::string(33, ' ') + "PAGE NO. ";
    const std::vector<std::string> head = {
        "",
        "   Diversion Summary   CFS",
        "   " + pad("Title one", 80),
        t2 + "  1",
        "",
        "    STRUCTURE ID (0 = total)  : D1                  1",
        "    STRUCTURE ACCT (0 = total): 0",
        "    STRUCTURE NAME            : " + pad("Ditch one", 24),
        "    RIVER LOCATION - FROM     : N1           " + pad("Node one", 24),
        "    RIVER LOCATION - TO       : N1           " + pad("Node one", 24),
        "",
    };
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 11), head);
    EXPECT_EQ(got[14], "      Diversion Capacity      :     1      125.     7438.     7686.");
    // The year heading.
    const size_t h = 19;
    EXPECT_EQ(got[h], "");
    EXPECT_EQ(got[h + 1].size(), 257u);
    EXPECT_EQ(got[h + 1].substr(143, 8), "Shortage");
    EXPECT_EQ(got[h + 1].substr(245, 7), "Balance");
    EXPECT_EQ(got[h + 2].size(), 258u);
    EXPECT_EQ(got[h + 2].substr(227), std::string(31, '_'));
    EXPECT_EQ(got[h + 3].size(), 291u);
    EXPECT_EQ(got[h + 3].substr(284), "Control");
    EXPECT_EQ(got[h + 4].substr(0, 14), "Structure   Ri");
    EXPECT_EQ(got[h + 4].substr(286), "Right");
    EXPECT_EQ(got[h + 5].substr(289), "NA");
    std::string nums = std::string(34, ' ');
    for (int n = 1; n <= 29; ++n) nums += "    (" + rjust(std::to_string(n), 2) + ")";
    nums += " (30)" + std::string(16, ' ') + "(31)";
    EXPECT_EQ(got[h + 6], nums);
    std::string under = "___________ ____________ ____ ____";
    for (int n = 0; n < 29; ++n) under += " _______";
    EXPECT_EQ(got[h + 7], under + " ____________ ___________");
    // January: its own node controlled (Hgate_Limit, -1); February: location 0 and short.
    const size_t d = h + 8;
    EXPECT_EQ(got[d], dataLine("D1", "N1", "1990", "JAN", {{1, "10."}, {14, "2."}}, "Hgate_Limit",
                               "-1.000"));
    EXPECT_EQ(got[d + 1], dataLine("D1", "N1", "1990", "FEB", {{1, "10."}, {14, "2."}},
                                   "Cap/Wr_Limit", "-1.000"));
    std::string und2 = "___________ ___________  ____ ____";
    for (int n = 0; n < 29; ++n) und2 += " _______";
    EXPECT_EQ(got[d + 12], und2 + " ____________ ___________");
    EXPECT_EQ(got[d + 13],
              dataLine("D1", "N1", "1990", "TOT", {{1, "120."}, {14, "24."}}, "NA", "-1.000"));
    EXPECT_EQ(got[d + 14], "  ");
    // The plain node: a gauge page, label NA, the right as stored.
    const size_t g = d + 15;
    EXPECT_EQ(got[g + 1], "    Gage  Summary   CFS");
    EXPECT_EQ(got[g + 3], t2 + "  2");
    EXPECT_EQ(got[g + 5], "    RIVER LOCATION - FROM     : N2           " + pad("Node two", 24));
    EXPECT_EQ(got[g + 6], "    RIVER LOCATION - TO       : N2           " + pad("Node two", 24));
    EXPECT_EQ(got[g + 8 + 8], dataLine("NA", "N2", "1990", "JAN", {{25, "5."}}, "NA", "7.250"));
    EXPECT_EQ(got[g + 8 + 8 + 13],
              dataLine("NA", "N2", "1990", "TOT", {{25, "60."}}, "NA", "-1.000"));
}

TEST_F(Xdd, RecordPastTheFileStops) {
    ind.iyend = 1991;
    ASSERT_EQ(io::open(33, path("run.xdd"), io::Status::Replace), IoStat::Ok);
    try {
        outdivw();
        ADD_FAILURE() << "the report did not stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    // The next line names the file and the record: node 1 of January 1991 is record 25.
    EXPECT_TRUE(testsupport::has(log(), "    Outdivw; Requested data exceeds binary file size\n"
                                        "    Outdivw; record 25 lies beyond the end of " +
                                            path("run.b43") + "\n"))
        << log();
    EXPECT_TRUE(testsupport::has(screen, "     Stopped in Outdivw\n     See the *.log file\n"));
}

TEST_F(Xdd, ProgressLinesOfARequestListOverMoreThan24Nodes) {
    // 30 nodes; the request list names nodes 5, 30 and 3. Above 24 nodes the line is written for
    // the first entry and for the entry whose node index equals the number of entries (3), not
    // for the last node of the network.
    static std::vector<std::string> ids;
    std::vector<testsupport::NetNode> net;
    for (int n = 1; n <= 30; ++n) ids.push_back("N" + std::to_string(n));
    for (int n = 1; n <= 30; ++n)
        net.push_back({ids[(size_t)n - 1].c_str(), n < 30 ? n + 1 : 0, 31 - n});
    testsupport::setNetwork(net);
    ind.numdiv = 0;
    ASSERT_EQ(io::open(43, path("run.b43"), io::Status::Replace, io::Access::Direct, 160),
              IoStat::Ok);
    for (int m = 1; m <= 12; ++m)
        for (int n = 1; n <= 30; ++n) {
            float v[38] = {};
            binWrite(43, binRecord(0, 1990, 1990, m, 30, n), ioRun(&v[0], 38));
        }
    std::ofstream(path("run.out")) << "Diversion\nTotal_Supply\n"
                                   << "N5           Five                     OTH     1\n"
                                   << "N30          Thirty                   OTH     1\n"
                                   << "N3           Three                    OTH     1\n-999\n";
    ASSERT_EQ(io::open(22, path("run.out"), io::Status::Old), IoStat::Ok);
    bases.ioutx = 1;
    screen.clear();
    run();
    EXPECT_EQ(
        screen,
        testsupport::joined(
            {"", std::string(72, '_'), "  Subroutine OutDivW ",
             "+   Printing Diversion & Stream Summary    1 of    30; or      17. % Complete",
             "+   Printing Diversion & Stream Summary    3 of    30; or      10. % Complete"}));
}
