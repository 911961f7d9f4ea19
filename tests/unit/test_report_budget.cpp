// The water budgets: the basin budget's month, year and average rows from three nodes and a
// reservoir worked out by hand (scaling by fmo, ftot, the reservoir-node diversion, the carried
// water, the recharge term without reservoir evaporation, the adjustment rows and notes), the
// ground-water budget, the thresholds and the floor of Divert, the "Annual" and "Report" forms,
// the decimals switch, and the stops; the reach budget's reaches (upstream inflow, outflow at the
// end node only when it belongs to the reach, carried water as inflow) and its system block,
// which equals the basin budget, From Plan included.
#include "report_support.h"

#include "results/results.h"
#include "summaries/summaries.h"

#include <sstream>

using testsupport::has;
using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

// A node record's values by number (the rest 0).
using Vals = std::vector<std::pair<int, float>>;

// The reservoir node N2's river diversion, and the reservoir's carried water.
struct Knobs {
    float resDivert = 8.0f;
    float carried = 0.25f;
    int months = 12;
};

class Budget : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        ind.ndivo = 38;
        ind.nreso = 29;
        ind.isigfig = 2;
        for (int m = 1; m <= 12; ++m) ind.fmo(m) = (float)m;
        ind.ftot = 0.5f;
        // N1 (a diversion) -> N2 (reservoir R1) -> N3 (the outlet).
        testsupport::setNetwork({{"N1", 2, 3}, {"N2", 3, 2}, {"N3", 0, 1}});
        callcom.istrtype(1) = 1;
        callcom.istrtype(2) = 7501;
        ind.numres = 1;
        ind.nrsact = 1;
        ind.numown = 1;
        rs1.iressw(1) = 1;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 2;
        rs2.irssta(1) = 2;
        wel.iwell = 1;
        ASSERT_EQ(io::open(ind.ntmp, path("run.tmp"), io::Status::Replace), IoStat::Ok);
    }
    void records(const Knobs& k = {}) {
        ASSERT_EQ(io::open(43, path("run.b43"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        ASSERT_EQ(io::open(44, path("run.b44"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        const Vals n1 = {{21, 100.0f}, {3, 20.0f},  {5, 5.0f},  {16, 10.0f}, {17, 2.0f},
                         {12, 1.0f},   {19, 3.0f},  {7, 4.0f},  {27, 1.5f},  {23, 0.5f},
                         {24, 0.25f},  {33, 0.75f}, {34, 6.0f}, {30, 1.0f},  {28, 90.0f}};
        const Vals n2 = {{3, k.resDivert}, {32, 2.0f}, {28, 80.0f}, {22, 7.0f}};
        const Vals n3 = {{28, 70.0f}, {21, 3.0f}};
        const Vals res = {{1, 500.0f},     {16, 508.0f}, {14, 2.0f}, {26, 1.0f}, {25, 0.5f},
                          {24, k.carried}, {27, 0.0f},   {28, 2.0f}, {29, 1.0f}};
        const Vals acc = {{14, 999.0f}, {27, 1.0f}, {28, 2.0f}, {29, 1.0f}};
        for (int iy = ind.iystr0; iy <= ind.iyend; ++iy)
            for (int m = 1; m <= k.months; ++m) {
                int is = 0;
                for (const Vals* v : {&n1, &n2, &n3})
                    put(43, binRecord(0, ind.iystr0, iy, m, 3, ++is), *v);
                put(44, binRecord(0, ind.iystr0, iy, m, 2, 1), res);
                put(44, binRecord(0, ind.iystr0, iy, m, 2, 2), acc);
            }
    }
    static void put(int nf, int rec, const Vals& vals) {
        float v[38] = {};
        for (const auto& p : vals) v[p.first - 1] = p.second;
        binWrite(nf, rec, ioRun(&v[0], nf == 43 ? 38 : 29));
    }
    void openOutputs() {
        ASSERT_EQ(io::open(27, path("run.xwb"), io::Status::Replace), IoStat::Ok);
        ASSERT_EQ(io::open(28, path("run.xgw"), io::Status::Replace), IoStat::Ok);
    }
    void basin(const char* cplot = "            ") {
        openOutputs();
        outbal2(ind.iystr, ind.iyend, FStr<12>(cplot));
        io::close(27);
        io::close(28);
    }
    // The lines of an output after its 12-line header.
    std::vector<std::string> body(const std::string& name) {
        std::vector<std::string> all = lines(testsupport::readFile(path(name)));
        if (all.size() < 12) return {};
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
    template <class F> void expectStop(F f, const std::string& text) {
        try {
            f();
            ADD_FAILURE() << "the report did not stop";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.code, 1);
        }
        EXPECT_TRUE(has(log(), text)) << log();
    }
};

// A row: the lead (year and month, or "Ave   JAN "), then each value in 12 columns.
std::string row(const std::string& lead, const std::vector<std::string>& v) {
    std::string s = lead;
    for (const std::string& x : v) s += rjust(x, 12);
    return s;
}

// The hand-worked month of the fixture, month factor 1: inflow 100 + 3, return 7, ground-water
// storage 0.25, from soil 1, from plan 6 (117.25 in); Divert 20 + 5 - 1 at N1 plus 2 from a
// carrier at the reservoir node less 0.25 carried water (25.75), river by well 1.5, depletion
// 0.5, evaporation 2, seepage 1, outflow 70 at the outlet, storage change 8, to soil 2, soil
// change 1 - 2 (109.75 out); Delta 7.5; CU 10 + 2, loss 3 + 0.5, pumping 4, salvage 0.75.
const std::vector<float> kMonth = {103, 7, 0.25f, 1,  6,       117.25f, 25.75f, 1.5f, 0.5f, 2,    1,
                                   70,  8, 2,     -1, 109.75f, 7.5f,    12,     3.5f, 4,    0.75f};
// The ground water: recharge 25.75 + 4 - 10 - (-1) (the node CU, without evaporation), river by
// well, depletion, -1, inflow, pumping, return, loss, storage, -1, outflow, delta, salvage.
const std::vector<float> kGwMonth = {20.75f, 1.5f,  0.5f, -1,     22.75f, 4,    7,
                                     3.5f,   0.25f, -1,   14.75f, 8,      0.75f};

std::vector<std::string> scaled(const std::vector<float>& v, float f, int dec = 2,
                                bool keepMinusOne = false) {
    std::vector<std::string> s;
    for (float x : v) {
        const float y = keepMinusOne && x == -1.0f ? -1.0f : x * f;
        std::ostringstream o;
        o.setf(std::ios::fixed);
        o.precision(dec);
        o << y;
        std::string t = o.str();
        if (dec == 0) t += ".";
        s.push_back(t);
    }
    return s;
}

} // namespace

TEST_F(Budget, MonthYearAndAverageRowsOfTheBasinAddTheNodesAndTheReservoir) {
    records();
    basin();
    const std::vector<std::string> got = body("run.xwb");
    // Heading (7 lines and the underline), 12 months, underline, total row.
    ASSERT_GT(got.size(), 22u);
    EXPECT_EQ(got[1], std::string(30, ' ') + " Water Budget   ACF");
    EXPECT_EQ(got[6].substr(0, 30), "                  ( 1)        ");
    EXPECT_EQ(got[6].size(), 10u + 21u * 12u);
    EXPECT_EQ(got[7].size(), 10u + 21u * 12u);
    EXPECT_EQ(got[8], row(" 1990 JAN ", scaled(kMonth, 1)));
    EXPECT_EQ(got[9], row(" 1990 FEB ", scaled(kMonth, 2)));
    EXPECT_EQ(got[19], row(" 1990 DEC ", scaled(kMonth, 12)));
    EXPECT_EQ(got[20], got[7]);
    // The year: 78 times the month (1 + 2 + ... + 12) times ftot 0.5.
    EXPECT_EQ(got[21], row(" 1990 Tot ", scaled(kMonth, 39)));

    // The averages over one year: the months again, then the adjustment rows: the reduction
    // of Divert, (8 + 0.25) x 78 x 0.5, and Divert with it added back, (25.75 + 8.25) x 39.
    const size_t a = 22;
    EXPECT_EQ(got[a + 1], std::string(30, ' ') + " Water Budget   ACF");
    EXPECT_EQ(got[a + 8], row("Ave   JAN ", scaled(kMonth, 1)));
    EXPECT_EQ(got[a + 19], row("Ave   DEC ", scaled(kMonth, 12)));
    EXPECT_EQ(got[a + 21], row("Ave   Tot ", scaled(kMonth, 39)));
    EXPECT_EQ(got[a + 22], std::string(82, ' ') + "      321.75 (6,7)");
    EXPECT_EQ(got[a + 23], std::string(82, ' ') + " ___________");
    EXPECT_EQ(got[a + 24], std::string(82, ' ') + "     1326.00");
    EXPECT_EQ(got[a + 25], "");
    const std::string t = testsupport::readFile(path("run.xwb"));
    EXPECT_TRUE(testsupport::hasLine(
        t, "              Diversion to Storage                          312. af/yr"));
    EXPECT_TRUE(testsupport::hasLine(
        t, "              Reservoir to Carrier                           10. af/yr"));
    EXPECT_TRUE(testsupport::hasLine(
        t, "              Total                                         322. af/yr"));
    // The average annual Delta, 7.5 x 39 = 292.5, to the nearest even.
    EXPECT_TRUE(has(log(), "  Outbal2; Average Inflow - Outflow =     292."));
    EXPECT_TRUE(has(screen, "  Outbal2; Average Inflow - Outflow =     292."));

    // The ground-water budget: its own heading, months, year (inflow, outflow and delta from the
    // sums; -1 for the terms not modelled) and averages, the total always without decimals.
    const std::vector<std::string> gw = body("run.xgw");
    ASSERT_GT(gw.size(), 45u);
    EXPECT_EQ(gw[1], std::string(30, ' ') + " Ground Water Budget   ACF");
    EXPECT_EQ(gw[8], row(" 1990 JAN ", scaled(kGwMonth, 1, 2, true)));
    EXPECT_EQ(gw[11], row(" 1990 APR ", scaled(kGwMonth, 4, 2, true)));
    EXPECT_EQ(gw[21], row(" 1990 Tot ", scaled(kGwMonth, 39, 2, true)));
    EXPECT_EQ(gw[22 + 8], row("Ave   JAN ", scaled(kGwMonth, 1, 2, true)));
    EXPECT_EQ(gw[22 + 21], row("Ave   Tot ", {"809.", "58.", "20.", "-0.", "887.", "156.", "273.",
                                              "136.", "10.", "-0.", "575.", "312.", "29."}));
    EXPECT_EQ(gw[22 + 22], "");
    EXPECT_EQ(gw[22 + 23].substr(0, 40), "  Note: (1) Recharge = Divert + Pumping ");
}

TEST_F(Budget, SmallReservoirNodeDiversionsAndCarriedWaterAndTheFloorOfDivert) {
    for (int m = 1; m <= 12; ++m) ind.fmo(m) = 1.0f;
    ind.ftot = 1.0f;
    wel.iwell = 0;
    // A river diversion of 0.01 at the reservoir node is counted nowhere; carried water of 0.004
    // still comes off Divert but is no adjustment.
    records({0.01f, 0.004f});
    basin();
    std::vector<std::string> got = body("run.xwb");
    ASSERT_GT(got.size(), 50u);
    // Divert 24 + 2 - 0.004.
    const std::string jan = got[8];
    EXPECT_EQ(jan.substr(10 + 6 * 12, 12), rjust("26.00", 12)) << jan;
    // No reduction: minus a zero total, with its sign.
    EXPECT_EQ(got[22 + 22], std::string(82, ' ') + "       -0.00 (6,7)");
    const std::string t = testsupport::readFile(path("run.xwb"));
    EXPECT_TRUE(testsupport::hasLine(
        t, "              Diversion to Storage                            0. af/yr"));
    EXPECT_TRUE(testsupport::hasLine(
        t, "              Reservoir to Carrier                            0. af/yr"));
    // The xgw stays empty with wells off.
    EXPECT_EQ(testsupport::readFile(path("run.xgw")), "");

    // Carried water of 100 takes Divert to 0, not below.
    io::closeAll();
    ASSERT_EQ(io::open(ind.nlog, path("test.log"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(ind.ntmp, path("run.tmp"), io::Status::Replace), IoStat::Ok);
    records({8.0f, 100.0f});
    basin();
    got = body("run.xwb");
    EXPECT_EQ(got[8].substr(10 + 6 * 12, 12), rjust("0.00", 12)) << got[8];
    // The reductions: 8 to storage and 100 carried a month, whatever the floor kept.
    EXPECT_EQ(got[22 + 22], std::string(82, ' ') + "     1296.00 (6,7)");
}

TEST_F(Budget, AnnualLeavesOutTheMonthsAndReportAddsTheCommaSeparatedSummaries) {
    records();
    basin("Annual      ");
    const std::vector<std::string> got = body("run.xwb");
    // The heading once, the year, then the average section.
    EXPECT_EQ(testsupport::count(testsupport::readFile(path("run.xwb")), " Water Budget   ACF"), 2);
    ASSERT_GT(got.size(), 10u);
    EXPECT_EQ(got[8], row(" 1990 Tot ", scaled(kMonth, 39)));
    EXPECT_EQ(got[9], "");
    const std::vector<std::string> gw = body("run.xgw");
    ASSERT_GT(gw.size(), 1u);
    EXPECT_EQ(gw[0], row(" 1990 Tot ", scaled(kGwMonth, 39, 2, true)));
    EXPECT_EQ(gw[1], "");

    io::closeAll();
    ASSERT_EQ(io::open(ind.nlog, path("test.log"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(ind.ntmp, path("run.tmp"), io::Status::Replace), IoStat::Ok);
    charx.filenc = path("run");
    records();
    basin("Report      ");
    const std::vector<std::string> ywb = body("run.Ywb");
    ASSERT_EQ(ywb.size(), 2u * (6u + 13u));
    EXPECT_EQ(ywb[1], std::string(30, ' ') + " Water Budget Report Format  ACF");
    EXPECT_EQ(ywb[5], "     ,     ,         1,         2,         3,         4,         5,"
                      "         6,         7,         8,         9,        10,        11,");
    EXPECT_EQ(ywb[6], "Ave  , JAN ,      103.,        7.,        0.,        1.,        6.,"
                      "      117.,       26.,        2.,        0.,        2.,        1.");
    EXPECT_EQ(ywb[18], "Ave  , Tot ,     4017.,      273.,       10.,       39.,      234.,"
                       "     4573.,     1004.,       58.,       20.,       78.,       39.");
    EXPECT_EQ(ywb[19 + 5], "     ,     ,        12,        13,        14,        15,        16,"
                           "        17,        18,        19,        20,        21,");
    // Ten values: the line ends with the comma after the tenth.
    EXPECT_EQ(ywb[19 + 6], "Ave  , JAN ,       70.,        8.,        2.,       -1.,      110.,"
                           "        8.,       12.,        4.,        4.,        1.,");
    const std::vector<std::string> ycu = body("run.Ycu");
    ASSERT_EQ(ycu.size(), 5u);
    EXPECT_EQ(ycu[1], "Item       ,   Tolvena,  Wadimora,     Delta,   Delta %");
    // Ag. CU (12 - 2) x 39, Res. CU 2 x 39, Total 12 x 39.
    EXPECT_EQ(ycu[2], "Ag. CU      ,       -1.,      390.,       -1.,       -1.");
    EXPECT_EQ(ycu[3], "Res. CU     ,       -1.,       78.,       -1.,       -1.");
    EXPECT_EQ(ycu[4], "Total CU    ,       -1.,      468.,       -1.,       -1.");
}

TEST_F(Budget, DecimalsOutsideZeroToTwoLeaveOutTheRowsButNotTheGroundWaterTotal) {
    ind.isigfig = 3;
    records();
    basin();
    const std::string t = testsupport::readFile(path("run.xwb"));
    EXPECT_FALSE(has(t, " 1990 JAN"));
    EXPECT_FALSE(has(t, "Ave  "));
    EXPECT_FALSE(has(t, "  Note: (1)"));
    EXPECT_EQ(testsupport::count(t, " Water Budget   ACF"), 2);
    const std::string g = testsupport::readFile(path("run.xgw"));
    EXPECT_FALSE(has(g, " 1990 JAN"));
    EXPECT_TRUE(has(g, row("Ave   Tot ", {"809."})));
    EXPECT_TRUE(has(g, "  Note: (1) Recharge = Divert + Pumping"));
}

TEST_F(Budget, RecordsOutsideTheFileStopTheBudgets) {
    // A month past the end of the file.
    records({8.0f, 0.25f, 11});
    openOutputs();
    expectStop([] { outbal2(ind.iystr, ind.iyend, FStr<12>()); },
               "   Outbal2; Requested data exceeds binary file size");
    EXPECT_TRUE(has(log(), "\n  Stopped in OutBal2\n"));
    EXPECT_TRUE(has(screen, "   Outbal2; Requested data exceeds binary file size"));

    // A report year before the file's first year asks for a record of the header area.
    io::closeAll();
    ASSERT_EQ(io::open(ind.nlog, path("test.log"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(ind.ntmp, path("run.tmp"), io::Status::Replace), IoStat::Ok);
    records();
    ind.numtop = 5;
    ind.iystr0 = 1991;
    ind.iyend = 1991;
    openOutputs();
    expectStop([] { outbal2(1990, 1991, FStr<12>()); },
               "   Outbal2; Requested data exceeds binary file size");

    // A record layout of another version.
    io::closeAll();
    ASSERT_EQ(io::open(ind.nlog, path("test.log"), io::Status::Replace), IoStat::Ok);
    ind.nreso = 30;
    openOutputs();
    expectStop([] { outbal2(1990, 1990, FStr<12>()); },
               " Outbal2; Problem key output variables for Reservoirs were developed\n"
               "          Based on    29 output variables but ndivO =   30\n"
               "          Recommend you revise OutBal2 appropriately\n"
               "  Stopped in OutBal2\n");
}

// ---- the reach budget ------------------------------------------------------------------------

class ReachBudget : public Budget {
  protected:
    void SetUp() override {
        Budget::SetUp();
        // UP holds N1 and flows into LOW, which holds N2 (with the reservoir) and N3.
        rchcom.irch(1) = 1;
        rchcom.irch(2) = 2;
        rchcom.irch(3) = 2;
        rchcom.nrchto(1) = 2;
        rchcom.nrchend(1) = 1;
        rchcom.nrchend(2) = 3;
        rchcom.rchidr(1) = "UP";
        rchcom.rchnamer(1) = "Upper reach";
        rchcom.rchidr(2) = "LOW";
        rchcom.rchnamer(2) = "Lower reach";
    }
    std::vector<std::string> reaches(const int& nreach) {
        EXPECT_EQ(io::open(22, path("run.xrw"), io::Status::Replace), IoStat::Ok);
        outrchr(nreach, FStr<12>());
        io::close(22);
        return body("run.xrw");
    }
    // The n-th row (from 1) that starts with lead: with one year, block n's.
    static std::string nth(const std::vector<std::string>& got, const std::string& lead, int n) {
        for (const std::string& l : got)
            if (l.rfind(lead, 0) == 0 && --n == 0) return l;
        return "";
    }
};

TEST_F(ReachBudget, ReachesTakeTheirNodesAndTheSystemBlockIsTheBasinBudget) {
    records();
    const std::vector<std::string> got = reaches(2);
    // UP: gain 100, ground water 0.25, soil 1, plan 6 (107.25 in); Divert 24, by well 1.5,
    // depletion 0.5, outflow 90 at its end node, to soil 2, soil change -1 (117 out).
    EXPECT_EQ(
        nth(got, " 1990 JAN ", 1),
        row(" 1990 JAN ", {"100.00", "0.00",  "0.25", "1.00",  "6.00", "107.25", "24.00", "1.50",
                           "0.50",   "0.00",  "0.00", "90.00", "0.00", "2.00",   "-1.00", "117.00",
                           "-9.75",  "10.00", "3.00", "4.00",  "0.75", "1.00"}));
    // LOW: UP's outflow 90, gain 3 and the reservoir's carried water 0.25 in; return 7; Divert
    // only the carrier's 2, evaporation 2, seepage 1, outflow 70, storage change 8.
    EXPECT_EQ(
        nth(got, " 1990 JAN ", 2),
        row(" 1990 JAN ", {"93.25", "7.00", "0.00", "0.00",  "0.00", "100.25", "2.00", "0.00",
                           "0.00",  "2.00", "1.00", "70.00", "8.00", "0.00",   "0.00", "83.00",
                           "17.25", "2.00", "0.50", "0.00",  "0.00", "2.00"}));
    // The system: the basin budget's row, From Plan included.
    std::vector<std::string> basinRow = scaled(kMonth, 1);
    basinRow.push_back("3.00");
    EXPECT_EQ(nth(got, " 1990 JAN ", 3), row(" 1990 JAN ", basinRow));
    EXPECT_EQ(nth(got, " 1990  TOT", 3), row(" 1990  TOT", scaled(kMonth, 39)));
    EXPECT_EQ(nth(got, " 1990 JAN ", 4), "");

    // The system block's ID and name, the reach notes with the reach's gain and carried water.
    const std::string t = testsupport::readFile(path("run.xrw"));
    EXPECT_TRUE(has(t, " Water Budget   ACF Reach # =  3 Reach ID = Total        Reach Name = "
                       "Total                   "));
    EXPECT_TRUE(has(t, " Reach # =  2 Reach ID = LOW          Reach Name = Lower reach"));
    EXPECT_EQ(rchcom.rchidr(3), "Total");
    // LOW: gain 3 x 39, carried 0.25 x 39; the system: diverted to storage 8 x 39.
    EXPECT_TRUE(testsupport::hasLine(t, "              1     312. af/yr for Diverted to Storage."));
    EXPECT_TRUE(
        testsupport::hasLine(t, "              1     117. af/yr of Gain-Loss in this reach &"));
    EXPECT_TRUE(testsupport::hasLine(t, "              2      10. af/yr for Carrier to Storage."));

    // The log: the heading of reach 0 "Total", one average row per block without decimals, the
    // underline before the system's.
    const std::string l = log();
    EXPECT_TRUE(
        has(l, " Water Budget   ACF Reach # =  0 Reach ID = Total        Reach Name = Total"));
    EXPECT_TRUE(testsupport::inOrder(
        l, {row("  AVE  TOT", {"3900.", "0.", "10."}), row("  AVE  TOT", {"3637.", "273."}),
            " ____ ____ ___________", row("  AVE  TOT", {"4017.", "273.", "10."})}));
    EXPECT_TRUE(has(screen, "  OutRchR; Average Inflow - Outflow =     292. Reach =       3."));
}

TEST_F(ReachBudget, AnEndNodeOfAnotherReachGivesNoOutflowAndNoReachesLeaveTheSystemAlone) {
    rchcom.nrchend(1) = 2; // N2 belongs to LOW
    records();
    std::vector<std::string> got = reaches(2);
    EXPECT_EQ(nth(got, " 1990 JAN ", 1).substr(10 + 11 * 12, 12), rjust("0.00", 12));
    // LOW takes the river outflow at N2 (80), although N2 is its own node.
    EXPECT_EQ(nth(got, " 1990 JAN ", 2).substr(10, 12), rjust("83.25", 12));

    io::closeAll();
    ASSERT_EQ(io::open(ind.nlog, path("test.log"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(ind.ntmp, path("run.tmp"), io::Status::Replace), IoStat::Ok);
    records();
    got = reaches(0);
    const std::string t = testsupport::readFile(path("run.xrw"));
    EXPECT_FALSE(has(t, "Reach # =  2"));
    EXPECT_TRUE(has(t, " Reach # =  1 Reach ID = Total        Reach Name = Total"));
    std::vector<std::string> basinRow = scaled(kMonth, 1);
    basinRow.push_back("1.00");
    EXPECT_EQ(nth(got, " 1990 JAN ", 1), row(" 1990 JAN ", basinRow));
    EXPECT_EQ(nth(got, " 1990 JAN ", 2), "");
}
