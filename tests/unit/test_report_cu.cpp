// The consumptive use set: the yearly lines of the diversions and the stand-alone wells with
// their shares, the year totals, the averages and the summary by reach, worked out by hand; a
// diversion whose node holds another structure, a year without demand, the decimals switch and a
// data set without diversions. The reservoir evaporation summary: the records of the reservoirs
// that are on, past the accounts, the plain sum of the year, and its stops.
#include "report_support.h"

#include "results/results.h"
#include "summaries/summaries.h"

using testsupport::has;
using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

using Vals = std::vector<std::pair<int, float>>;

class CuSummary : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        ind.iyend = 1991;
        ind.ndivo = 38;
        ind.nwelo = 19;
        ind.isigfig = 0;
        ind.ftot = 0.5f;
        // N1 (D1, reach UP), N2 (the stand-alone well W1), N3 (D2), N4 (D3, no demand); W2
        // supplements D1 and is not listed.
        testsupport::setNetwork({{"N1", 2, 3}, {"N2", 3, 2}, {"N3", 0, 1}, {"N4", 0, 1}});
        const char* nodes[4] = {"Node one", "Node two", "Node three", "Node four"};
        for (int is = 1; is <= 4; ++is) name1.stanam1(is) = nodes[is - 1];
        ind.numdiv = 3;
        const int at[3] = {1, 3, 4};
        const char* ids[3] = {"D1", "D2", "D3"};
        for (int nd = 1; nd <= 3; ++nd) {
            dv1.idvsta(nd) = at[nd - 1];
            cid.cdivid(nd) = ids[nd - 1];
            name1.divnam1(nd) = std::string("Ditch ") + ids[nd - 1];
            dv1.demsrc(nd) = 3.0f;
        }
        wel.numdivw = 2;
        wel.idvstaw(1) = 2;
        welc.cdividw(1) = "W1";
        name1.divnamw1(1) = "Well one";
        wel.demsrcw(1) = 6.0f;
        wel.idivcow2(1) = 0;
        wel.idvstaw(2) = 1;
        welc.cdividw(2) = "W2";
        wel.idivcow2(2) = 1;
        ind.maxdiv = 3060;
        rchcom.irch(1) = 1;
        for (int is = 2; is <= 4; ++is) rchcom.irch(is) = 2;
        rchcom.rchidr(1) = "UP";
        rchcom.rchidr(2) = "LOW";
        for (const auto& [nf, name] :
             {std::pair{33, "run.xcu"}, {34, "run.xsh"}, {35, "run.xsu"}, {37, "run.xwd"}})
            ASSERT_EQ(io::open(nf, path(name), io::Status::Replace), IoStat::Ok);
    }
    // Records of both years: D1 supply 10, shortage 5, use 6 (8 in 1991); D2 supply 4, use 2;
    // D3 nothing; W1 pumping 3, shortage 1, use 2; N2 counts d2Count structures at N3.
    void records(const int& d3Count = 1) {
        ASSERT_EQ(io::open(43, path("run.b43"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        ASSERT_EQ(io::open(42, path("run.b42"), io::Status::Replace, io::Access::Direct, 92),
                  IoStat::Ok);
        for (int iy = 1990; iy <= 1991; ++iy)
            for (int m = 1; m <= 12; ++m) {
                const Vals n[4] = {{{13, 10.0f},
                                    {14, 5.0f},
                                    {16, iy == 1990 ? 6.0f : 8.0f},
                                    {35, 1.0f},
                                    {36, 1.0f}},
                                   {{35, 12501.0f}, {36, 1.0f}},
                                   {{13, 4.0f}, {16, 2.0f}, {35, -2.0f}, {36, (float)d3Count}},
                                   {{35, 3.0f}, {36, 1.0f}}};
                for (int is = 1; is <= 4; ++is)
                    put(43, binRecord(0, 1990, iy, m, 4, is), n[is - 1], 38);
                put(42, binRecord(0, 1990, iy, m, 2, 1), {{3, 3.0f}, {7, 1.0f}, {9, 2.0f}}, 19);
                put(42, binRecord(0, 1990, iy, m, 2, 2), {{3, 50.0f}, {9, 50.0f}}, 19);
            }
    }
    static void put(int nf, int rec, const Vals& vals, int n) {
        float v[38] = {};
        for (const auto& p : vals) v[p.first - 1] = p.second;
        binWrite(nf, rec, ioRun(&v[0], n));
    }
    void run(const int& nreach = 2) {
        outcu(nreach);
        for (int u : {33, 34, 35, 37}) io::close(u);
    }
    std::vector<std::string> body(const std::string& name, size_t skip = 16) {
        std::vector<std::string> all = lines(testsupport::readFile(path(name)));
        if (all.size() < skip) return {};
        return std::vector<std::string>(all.begin() + (long)skip, all.end());
    }
};

// A line: lead, 13 values of 8 columns, then the rest as it stands.
std::string line(const std::string& lead, const std::vector<std::string>& v,
                 const std::string& rest) {
    std::string s = lead;
    for (const std::string& x : v) s += rjust(x, 8);
    return s + rest;
}
std::vector<std::string> months(const std::string& m, const std::string& year) {
    std::vector<std::string> v(12, m);
    v.push_back(year);
    return v;
}
std::string under(int n) {
    std::string s = "____ ____________";
    for (int i = 0; i < n; ++i) s += " _______";
    return s;
}

} // namespace

TEST_F(CuSummary, LinesTotalsAveragesAndReachesOfTheDiversionsAndStandAloneWells) {
    records();
    run();
    const std::vector<std::string> cu = body("run.xcu");
    // 1990: D1, D2, D3, W1, the underline, the total and an empty line.
    ASSERT_GT(cu.size(), 20u);
    // D1: 6 a month; the year 12 x 6 x ftot 0.5; supplied 60 of 90.
    EXPECT_EQ(cu[0], line("1990 D1          ", months("6.", "36."),
                          "   66.67 " + pad("Ditch D1", 24) + "       1      3."));
    // D2: the negative item code counts by its size; all its demand supplied.
    EXPECT_EQ(cu[1], line("1990 D2          ", months("2.", "12."),
                          "  100.00 " + pad("Ditch D2", 24) + "       1      3."));
    // D3: no demand: 100 % supplied, type 0.
    EXPECT_EQ(cu[2], line("1990 D3          ", months("0.", "0."),
                          "  100.00 " + pad("Ditch D3", 24) + "       0      3."));
    // W1: its own record; W2 supplements D1 and is not listed.
    EXPECT_EQ(cu[3], line("1990 W1          ", months("2.", "12."),
                          "   75.00 " + pad("Well one", 24) + "       1      6."));
    EXPECT_EQ(cu[4], under(14));
    // Supplied 102 of 138.
    EXPECT_EQ(cu[5], line("1990 Total       ", months("10.", "60."), "   73.91"));
    EXPECT_EQ(cu[6], "");
    EXPECT_EQ(cu[7], line("1991 D1          ", months("8.", "48."),
                          "   66.67 " + pad("Ditch D1", 24) + "       1      3."));

    // The averages over the two years, with the river node's name.
    const size_t a = 14;
    EXPECT_EQ(cu[a], "");
    EXPECT_EQ(cu[a + 1], "");
    EXPECT_EQ(cu[a + 2], " Average from  1990 1991");
    EXPECT_EQ(cu[a + 3], "");
    EXPECT_EQ(cu[a + 4],
              line("Ave  D1          ", months("7.", "42."), "   66.67 " + pad("Node one", 24)));
    EXPECT_EQ(cu[a + 7],
              line("Ave  W1          ", months("2.", "12."), "   75.00 " + pad("Node two", 24)));
    EXPECT_EQ(cu[a + 8], under(14));
    EXPECT_EQ(cu[a + 9], line("Ave  Total       ", months("11.", "66."), "   73.91"));
    EXPECT_EQ(cu[a + 10], "");
    EXPECT_EQ(cu.size(), a + 11);

    // Shortage and supply: the node's name ends the line.
    const std::vector<std::string> sh = body("run.xsh");
    EXPECT_EQ(sh[0],
              line("1990 D1          ", months("5.", "30."), "   33.33 " + pad("Node one", 24)));
    EXPECT_EQ(sh[5], line("1990 Total       ", months("6.", "36."), "   26.09"));
    const std::vector<std::string> su = body("run.xsu");
    EXPECT_EQ(su[3],
              line("1990 W1          ", months("3.", "18."), "   75.00 " + pad("Node two", 24)));
    EXPECT_EQ(su[5], line("1990 Total       ", months("17.", "102."), "   73.91"));

    // By reach: UP holds D1, LOW the well and D2 and D3; the total is their sum.
    const std::string wd = testsupport::readFile(path("run.xwd"));
    const std::vector<std::string> w = lines(wd);
    ASSERT_GT(w.size(), 24u);
    EXPECT_EQ(w[0], "# ");
    EXPECT_EQ(w[1], "# Consumptive Use by Reach        ");
    EXPECT_EQ(w[18], line("Ave  UP          ", months("7.", "42."), ""));
    EXPECT_EQ(w[19], line("Ave  LOW         ", months("4.", "24."), ""));
    EXPECT_EQ(w[20], under(13));
    EXPECT_EQ(w[21], line("Ave  Total       ", months("11.", "66."), ""));
    EXPECT_EQ(w[22], "# ");
    EXPECT_EQ(w[23], "# Supply Summary by Reach         ");
    EXPECT_TRUE(testsupport::hasLine(wd, line("Ave  LOW         ", months("7.", "42."), "")));
    EXPECT_TRUE(testsupport::hasLine(wd, "#  " + pad("Shortage by Reach", 31)));
    EXPECT_TRUE(testsupport::hasLine(wd, line("Ave  UP          ", months("5.", "30."), "")));
    EXPECT_TRUE(testsupport::inOrder(wd, {"# *.xwd       CU Summary by Water District",
                                          "# *.xwd       Supply Summary by Water District",
                                          "# *.xwd       Shortage Summary by Water District"}));
}

TEST_F(CuSummary, ADiversionSharingItsNodeIsLeftOutButAveragedAndLogged) {
    ind.isigfig = 1;
    records(2);
    run(1);
    const std::vector<std::string> cu = body("run.xcu");
    ASSERT_GT(cu.size(), 6u);
    // 1990: D1, D3, W1 only; the total without D2; the demand source with one decimal.
    EXPECT_EQ(cu[0].substr(0, 17), "1990 D1          ");
    EXPECT_EQ(cu[0].substr(cu[0].size() - 8), "     3.0");
    EXPECT_EQ(cu[1].substr(0, 17), "1990 D3          ");
    EXPECT_EQ(cu[2].substr(0, 17), "1990 W1          ");
    EXPECT_EQ(cu[4], line("1990 Total       ", months("8.0", "48.0"), "   68.42"));
    // Its average line: zeros, all supplied; 0 % short.
    const std::string t = testsupport::readFile(path("run.xcu"));
    EXPECT_TRUE(testsupport::hasLine(
        t, line("Ave  D2          ", months("0.0", "0.0"), "  100.00 " + pad("Node three", 24))));
    EXPECT_TRUE(testsupport::hasLine(
        testsupport::readFile(path("run.xsh")),
        line("Ave  D2          ", months("0.0", "0.0"), "    0.00 " + pad("Node three", 24))));
    EXPECT_EQ(testsupport::count(log(), "  Outcu; Warning diversion D2 is left out"), 1);
}

TEST_F(CuSummary, ADataSetWithoutDiversionsWritesOneLine) {
    ind.numdiv = 0;
    records();
    run();
    const char* none = " No active diversions for the current job\n";
    EXPECT_EQ(testsupport::readFile(path("run.xcu")), none);
    EXPECT_EQ(testsupport::readFile(path("run.xsh")), none);
    EXPECT_EQ(testsupport::readFile(path("run.xwd")), none);
    EXPECT_EQ(testsupport::readFile(path("run.xsu")), "");
    EXPECT_TRUE(has(screen, none));
}

TEST_F(CuSummary, ARecordPastTheEndStops) {
    records();
    ind.iyend = 1992;
    try {
        run();
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    EXPECT_TRUE(has(log(), "   Outcu; Requested data exceeds binary file size\n"
                           "  Stopped in Outcu, see the log file (*.log)\n"));
    EXPECT_TRUE(has(screen, "  Stopped in Outcu, see the log file (*.log)"));
}

// ---- the reservoir evaporation summary --------------------------------------------------------

class Evaporation : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  CFS");
        ind.nreso = 29;
        for (int m = 1; m <= 12; ++m) ind.fmo(m) = 2.0f;
        ind.ftot = 1.0f / 12.0f;
        // R1 on with three accounts, R2 off with one, R3 on with one.
        ind.numres = 3;
        const char* ids[3] = {"R1", "R2", "R3"};
        const int accounts[3] = {3, 1, 1};
        rs1.nowner(1) = 1;
        for (int nr = 1; nr <= 3; ++nr) {
            cid.cresid(nr) = ids[nr - 1];
            name1.resnam1(nr) = std::string("Lake ") + ids[nr - 1];
            rs1.iressw(nr) = nr == 2 ? 0 : 1;
            rs1.nowner(nr + 1) = rs1.nowner(nr) + accounts[nr - 1];
        }
        ind.nrsact = 2;
        ind.numown = 5;
        ASSERT_EQ(io::open(36, path("run.xev"), io::Status::Replace), IoStat::Ok);
    }
    // A month: R1's total (evaporation = the month's number), its accounts, R3's total (2), its
    // account; r1Count the count R1's total record gives.
    void records(const int& months = 12, const float& r1Count = 4.0f) {
        ASSERT_EQ(io::open(44, path("run.b44"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        for (int m = 1; m <= months; ++m) {
            const Vals recs[6] = {{{14, (float)m}, {27, 0.0f}, {28, r1Count}, {29, 1.0f}},
                                  {{14, 1000.0f}, {27, 1.0f}, {28, 4.0f}, {29, 1.0f}},
                                  {{14, 1000.0f}, {27, 2.0f}, {28, 4.0f}, {29, 1.0f}},
                                  {{14, 1000.0f}, {27, 3.0f}, {28, 4.0f}, {29, 1.0f}},
                                  {{14, 2.0f}, {27, 0.0f}, {28, 2.0f}, {29, 3.0f}},
                                  {{14, 1000.0f}, {27, 1.0f}, {28, 2.0f}, {29, 3.0f}}};
            for (int k = 1; k <= 6; ++k) {
                float v[29] = {};
                for (const auto& p : recs[k - 1]) v[p.first - 1] = p.second;
                binWrite(44, binRecord(0, 1990, 1990, m, 7, k), ioRun(&v[0], 29));
            }
        }
    }
    void expectStop(const std::string& text) {
        try {
            outrev();
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.code, 1);
        }
        EXPECT_TRUE(has(log(), text)) << log();
        EXPECT_TRUE(has(screen, text));
        EXPECT_FALSE(has(log(), "Stopped in"));
    }
};

TEST_F(Evaporation, ReservoirsThatAreOnPastTheirAccountsWithThePlainSumOfTheYear) {
    records();
    outrev();
    io::close(36);
    const std::vector<std::string> got = lines(testsupport::readFile(path("run.xev")));
    ASSERT_EQ(got.size(), 16u + 2u);
    EXPECT_EQ(got[15], "    1/1990  -     12/1990  CFS  CYR");
    // R1: 2 x the month's number, the year their sum (no ftot: 156 with cfs output).
    std::string r1 = "1990 R1          ";
    for (int m = 1; m <= 12; ++m) r1 += rjust(std::to_string(2 * m) + ".", 8);
    r1 += "    156." + std::string(9, ' ') + pad("Lake R1", 24);
    EXPECT_EQ(got[16], r1);
    // R3 four records on: R2 (off) takes no place.
    EXPECT_EQ(got[17], line("1990 R3          ", months("4.", "48."),
                            std::string(9, ' ') + pad("Lake R3", 24)));
    EXPECT_TRUE(has(screen, "  Subroutine Outrev\n  \n"));
}

TEST_F(Evaporation, NoReservoirsOrNoneOn) {
    ind.numres = 0;
    outrev();
    io::close(36);
    EXPECT_EQ(testsupport::readFile(path("run.xev")),
              " No active reservoirs for the current job\n");

    ind.numres = 3;
    ind.nrsact = 0;
    for (int nr = 1; nr <= 3; ++nr) rs1.iressw(nr) = 0;
    ASSERT_EQ(io::open(36, path("run.xev"), io::Status::Replace), IoStat::Ok);
    outrev();
    io::close(36);
    EXPECT_EQ(lines(testsupport::readFile(path("run.xev"))).size(), 16u);
}

TEST_F(Evaporation, ARecordPastTheEndOrNotATotalRecordStops) {
    records(11);
    expectStop("   Outrev; Requested data exceeds binary file size");

    io::closeAll();
    ASSERT_EQ(io::open(ind.nlog, path("test.log"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(36, path("run.xev"), io::Status::Replace), IoStat::Ok);
    // R1's count says two accounts: R3's total would be read at an account record of R1.
    records(12, 3.0f);
    expectStop("   Outrev; Problem record 4 of the reservoir binary file is not the total record "
               "of reservoir R3");
}

TEST_F(CuSummary, TheRunningSumsAreBoundByTheirTablesNotByTheDiversionLimit) {
    // Three diversions and two wells need six columns: more than a limit of four diversions,
    // within the tables' columns.
    ind.maxdiv = 4;
    records();
    run();
    EXPECT_TRUE(has(testsupport::readFile(path("run.xcu")), "Ave  Total       "));

    wel.numdivw = ind.maxsta;
    try {
        run();
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    EXPECT_TRUE(has(screen, "  Outcu; Dimension problem for storing average\n"
                            "         Dimension =  5000 Need =  5004\n"));
}
