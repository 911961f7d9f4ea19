// The winter water program summary: a year of one winter water plan compared line by line (the
// legend, the title block, a month line with rules into and out of the plan, a transit loss, the
// warning flag of a detail record, the year total), the other plans skipped or shown empty, the
// match rules by rule type, the storage carried into the next year of a water-year run, a plan
// without a river node, and the stop on a missing record.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

// One operating rule as the rule reader leaves it.
struct Rule {
    const char* id;
    int type;
    const char* source1;
    const char* source2;
    const char* reuse;
    const char* constraint;
    const char* dest1; // destination 1 (slot 1)
    const char* dest2; // destination 2 (slot 3) of a type 46 or 52 rule
    int pct2;          // its percentage (slot 4)
    int desKind;       // iopdesr
    float divo;        // amount of every month (cfs)
};

class Xww : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  CFS");
        ind.isigfig = 0;
        testsupport::setNetwork({{"N1", 2, 2}, {"N2", 0, 1}});
    }
    void plan(int np, const char* id, int type, int is) {
        plancom.nplan = std::max(plancom.nplan, np);
        plancom.pid(np) = id;
        plancom.iplntyp(np) = type;
        plancom.ipsta(np) = is;
        plancom.plntypc(np) = type == 14 ? "Winter Water Supply Plan" : "Other";
        plancom.psource(np) = "RES1";
        name1.pname1(np) = "Winter plan";
    }
    void rules(const std::vector<Rule>& rs) {
        ind.numopr = (int)rs.size();
        for (int k = 1; k <= ind.numopr; ++k) {
            const Rule& r = rs[(size_t)k - 1];
            cid.corid(k) = r.id;
            names.nameo(k) = std::string("Rule ") + r.id;
            right.ropnk(k) = 12345.5 + k;
            opr2.ityopr(k) = r.type;
            oprc.ciopsox(1, k) = r.source1;
            oprc.ciopsox2(k) = r.source2;
            oprc.creusex(k) = r.reuse;
            oprc.ciopsox5(k) = r.constraint;
            oprc.ciopdex(1, k) = r.dest1;
            oprc.ciopdex(3, k) = r.dest2;
            opr2.iopdes(4, k) = r.pct2;
            repx.iopdesr(k) = r.desKind;
        }
        divo.clear();
        for (const Rule& r : rs) divo.push_back(r.divo);
    }
    // The result files of years iystr to iyend: rule k's amount divo(k), its detail values l
    // (l = 1..40) and the 41st value x41(k, month).
    void results(float (*x41)(int k, int m)) {
        ASSERT_EQ(io::open(45, path("run.b45"), io::Status::Replace, io::Access::Direct, 4),
                  IoStat::Ok);
        ASSERT_EQ(io::open(39, path("run.b39"), io::Status::Replace, io::Access::Direct, 164),
                  IoStat::Ok);
        float d[41];
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy)
            for (int m = 1; m <= 12; ++m)
                for (int k = 1; k <= ind.numopr; ++k) {
                    const int rec = binRecord(0, ind.iystr0, iy, m, ind.numopr, k);
                    binWrite(45, rec, divo[(size_t)k - 1]);
                    for (int l = 1; l <= 40; ++l) d[l - 1] = (float)l;
                    d[40] = x41 ? x41(k, m) : 0.0f;
                    binWrite(39, rec, ioRun(&d[0], 41));
                }
    }
    // The report's lines after the 12 lines of its header.
    std::vector<std::string> run() {
        const std::string f = path("run.xww");
        EXPECT_EQ(io::open(29, f, io::Status::Replace), IoStat::Ok);
        outww();
        io::close(29);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        for (size_t i = 0; i < 12; ++i) EXPECT_EQ(all[i].substr(0, 1), "#") << i;
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
    std::vector<float> divo;
};

std::string f0(int v) { return rjust(std::to_string(v) + ".", 8); }
// A month or total line with no decimals: the three leading values, slots 1 to 20 (the rest 0),
// the total and the ending storage.
std::string line(const std::string& plan, const std::string& node, const std::string& warn, int yr,
                 const std::string& mo, int maxTo, int sto1, int total,
                 const std::vector<int>& slots, int sto2) {
    std::string s = pad(plan, 12) + " " + pad(node, 12) + "     " + pad(warn, 3) +
                    rjust(std::to_string(yr), 5) + "  " + mo + f0(maxTo) + f0(sto1) + f0(total);
    for (size_t i = 0; i < 20; ++i) s += f0(i < slots.size() ? slots[i] : 0);
    return s + f0(total) + f0(sto2);
}

std::vector<std::string> titleBlock() {
    std::string nums(43, ' '), under = "____________ ____________ _______ ____ ____";
    std::string signs = "ID           ID           Warning Year   Mo     N/A     N/A     N/A";
    for (int n = 1; n <= 25; ++n) {
        nums += "    (" + rjust(std::to_string(n), 2) + ")";
        under += " _______";
        if (n <= 20) signs += "     (+)";
    }
    std::string srcs;
    for (int n = 1; n <= 20; ++n) srcs += rjust("Src " + std::to_string(n), 8);
    return {"",
            "Winter Water Program Summary" + std::string(40, ' ') + "Plan Sources (1-20) ",
            std::string(48, ' ') + "Max Initial  Source " + std::string(167, '_') + "  Ending",
            "Plan         River          Alloc           To Plan Storage   Total" + srcs +
                "   Total Storage",
            signs + "     N/A     N/A",
            nums,
            under};
}
const std::string kUnder = titleBlock()[6];

const char* kMon[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string srcLine(int s, const std::string& id, const std::string& admin, int type,
                    const std::string& source, const std::string& pct) {
    return "Src  " + rjust(std::to_string(s), 2) + "   ID = " + pad(id, 12) +
           " Admin # = " + admin + "   Name = " + pad("Rule " + id, 24) +
           "   Opr Type = " + rjust(std::to_string(type), 3) + "   Source = " + pad(source, 12) +
           " Percent =" + pct + "   Status =  On";
}

} // namespace

// Plan 1 (type 3) is skipped; plan 2 (type 14 at N2) is named by four rules; plan 3 (type 15)
// by none. Each month: rule 1 (type 45, reuse plan) brings 10 in; rule 2 (type 29, first source)
// takes 4 out; rule 3 (type 46, destination 2 with 30 %) brings its detail value 2 (the amount 99
// is not its share); rule 4 is another plan's; rule 5 (type 45 to a diversion, second source)
// takes 2 out and books the transit loss +2 beside it. Month total 10 - 4 + 2 = 8 (the transit
// pair leaves it alone), storage 8 m after month m, positive supply 10 + 2 = 12 a month. Rule 3's
// detail record flags March (0.5) but not April (exactly 0.001).
TEST_F(Xww, OneYearOfAWinterWaterPlanLineByLine) {
    plan(1, "PLAN3", 3, 1);
    plan(2, "WW1", 14, 2);
    plan(3, "WW2", 15, 1);
    rules({{"R45IN", 45, "RES1", "", "WW1", "", "RES1", "", 0, 2, 10.0f},
           {"R29OUT", 29, "WW1", "", "", "", "DIV1", "", 0, 3, 4.0f},
           {"R46", 46, "RES1", "", "", "", "DIV1", "WW1", 30, 3, 99.0f},
           {"ROTHER", 45, "RES1", "", "PLAN3", "", "DIV1", "", 0, 3, 7.0f},
           {"R45DIV", 45, "RES1", "WW1", "", "", "DIV1", "", 0, 3, 2.0f}});
    results([](int k, int m) {
        return k == 3 && m == 3 ? 0.5f : k == 3 && m == 4 ? 0.001f : 0.0f;
    });
    const std::vector<std::string> got = run();

    std::vector<std::string> want = {
        "",
        "",
        "Plan Summary     CFS",
        "Plan Number    =     2",
        "Plan Type      =    14 Winter Water Supply Plan ",
        "Plan ID        = WW1         ",
        "Plan Name      = Winter plan             ",
        "Plan Source    = RES1        ",
        "River Location = N2          ",
        "",
        srcLine(1, "R45IN", "12346.50000", 45, "RES1", " 100.000"),
        srcLine(2, "R29OUT", "12347.50000", 29, "WW1", " 100.000"),
        srcLine(3, "R46", "12348.50000", 46, "RES1", "  30.000"),
        srcLine(4, "R45DIV", "12350.50000", 45, "RES1", " 100.000"),
        srcLine(5, "R45DIV", "12350.50000", 45, "RES1", " 100.000"),
    };
    for (const auto& l : titleBlock()) want.push_back(l);
    for (int m = 1; m <= 12; ++m)
        want.push_back(line("WW1", "N2", m == 3 ? "YES" : "", 1990, kMon[m - 1], 12 * m,
                            8 * (m - 1), 8, {10, -4, 2, -2, 2}, 8 * m));
    want.push_back(kUnder);
    // The year: positive supply 144, slot totals 12 times the month's; the year's start storage,
    // the sum of the month totals, the flag of any month.
    want.push_back(line("WW1", "N2", "YES", 1990, "TOT", 144, 0, 96, {120, -48, 24, -24, 24}, 96));
    // Plan 3: no legend, lines of zeros.
    for (const auto& l : titleBlock()) want.push_back(l);
    for (int m = 1; m <= 12; ++m)
        want.push_back(line("WW2", "N1", "", 1990, kMon[m - 1], 0, 0, 0, {}, 0));
    want.push_back(kUnder);
    want.push_back(line("WW2", "N1", "", 1990, "TOT", 0, 0, 0, {}, 0));

    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
    EXPECT_EQ(got[17].size(), 243u);
    EXPECT_TRUE(testsupport::has(screen, "  Subroutine OutWW   \n"));
    EXPECT_TRUE(testsupport::has(log(), std::string(72, '_') + "\n  Subroutine OutWW   \n"));
}

// Which IDs of a rule match the plan P and with what sign: every match takes a slot and the last
// one decides the sign; amount 5, detail value l in slot l.
TEST_F(Xww, MatchesByRuleType) {
    struct Case {
        const char* what;
        Rule rule;
        std::vector<int> slots;
    } cases[] = {
        {"reuse then second source", {"R", 26, "X", "P", "P", "", "D", "", 0, 3, 5.0f}, {0, -5}},
        {"type 45 second source then reuse",
         {"R", 45, "X", "P", "P", "", "D", "", 0, 2, 5.0f},
         {0, 5}},
        {"type 45 constraint plan", {"R", 45, "X", "", "", "P", "D", "", 0, 2, 5.0f}, {5}},
        {"type 29 first source", {"R", 29, "P", "", "", "", "D", "", 0, 3, 5.0f}, {-5}},
        {"first source of another type", {"R", 27, "P", "", "", "P", "D", "", 0, 3, 5.0f}, {}},
        {"type 46 first source", {"R", 46, "P", "", "", "", "D", "E", 50, 3, 5.0f}, {-5}},
        {"type 46 both destinations", {"R", 46, "X", "", "", "", "P", "P", 50, 7, 5.0f}, {0, 2}},
        {"type 52 destination 2", {"R", 52, "X", "", "", "", "D", "P", 0, 7, 5.0f}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plan(1, "P", 14, 1);
        rules({c.rule});
        results(nullptr);
        const std::vector<std::string> got = run();
        // The amount stands in the last slot; earlier slots of the rule stay 0.
        int total = 0;
        for (int v : c.slots) total += v;
        const int pos = c.slots.empty() ? 0 : std::max(c.slots.back(), 0);
        const std::string jan = line("P", "N1", "", 1990, "JAN", pos, 0, total, c.slots, total);
        bool found = false;
        for (const auto& l : got) found = found || l == jan;
        EXPECT_TRUE(found) << jan;
        // The legend lists the rule once, under its last slot; the plan summary block comes
        // before the source line of slot 1 only, so a rule that takes two slots gets none.
        const bool listed = !c.slots.empty();
        EXPECT_EQ(testsupport::has(testsupport::readFile(path("run.xww")), "Plan Summary"),
                  c.slots.size() == 1);
        if (listed) {
            EXPECT_TRUE(testsupport::has(testsupport::readFile(path("run.xww")),
                                         "Src  " + rjust(std::to_string(c.slots.size()), 2) +
                                             "   ID = R  "));
        }
    }
}

// A water year of two years with the report unit twice the cfs value: October to December show
// the calendar year before; the storage carries into the second year; the legend is written once.
// Rule 1 brings 3 a month, 6 in the report unit.
TEST_F(Xww, StorageCarriesIntoTheNextWaterYear) {
    names.cyr1 = "  WYR";
    static const char* wmon[13] = {"OCT", "NOV", "DEC", "JAN", "FEB", "MAR", "APR",
                                   "MAY", "JUN", "JUL", "AUG", "SEP", "TOT"};
    for (int m = 1; m <= 13; ++m) charx.xmonam(m) = std::string(wmon[m - 1]) + " ";
    ind.iyend = 1991;
    ind.isigfig = 2;
    for (int m = 1; m <= 12; ++m) ind.fmo(m) = 2.0f;
    plan(1, "WW1", 15, 2);
    rules({{"R1", 34, "RES1", "", "WW1", "", "D", "", 0, 3, 3.0f}});
    results(nullptr);
    const std::vector<std::string> got = run();
    auto f2 = [](const std::string& v) { return rjust(v, 8); };
    auto head = [](int yr, const char* mo) {
        return pad("WW1", 12) + " " + pad("N2", 12) + "        " + rjust(std::to_string(yr), 5) +
               "  " + mo;
    };
    std::vector<std::string> want;
    // Year 1991 in order: its title block (7 lines), then October 1990 with the storage of the
    // end of water year 1990 (72) in front.
    std::string oct = head(1990, "OCT") + f2("6.00") + f2("72.00") + f2("6.00") + f2("6.00");
    for (int i = 0; i < 19; ++i) oct += f2("0.00");
    oct += f2("6.00") + f2("78.00");
    std::string tot = head(1991, "TOT") + f2("72.00") + f2("72.00") + f2("72.00") + f2("72.00");
    for (int i = 0; i < 19; ++i) tot += f2("0.00");
    tot += f2("72.00") + f2("144.00");
    ASSERT_GE(got.size(), 11u + 2u * 21u);
    const size_t y2 = 11 + 21; // legend (3 + 6 + 1 lines and one source line), year 1990
    EXPECT_EQ(
        got[y2 - 1], head(1990, "TOT") + f2("72.00") + f2("0.00") + f2("72.00") + f2("72.00") +
                         [] {
                             std::string s;
                             for (int i = 0; i < 19; ++i) s += rjust("0.00", 8);
                             return s;
                         }() +
                         f2("72.00") + f2("72.00"));
    EXPECT_EQ(got[y2 + 7], oct);
    EXPECT_EQ(got[y2 + 10].substr(0, 43), head(1991, "JAN"));
    EXPECT_EQ(got.back(), tot);
    EXPECT_EQ(got.size(), 11u + 2u * 21u);
}

// A plan without a river node: the log says so and the report goes on with "NA" for the node.
TEST_F(Xww, PlanWithoutRiverNodeIsLoggedAndShownAsNA) {
    plan(1, "WW1", 14, 0);
    rules({{"R1", 34, "RES1", "", "WW1", "", "D", "", 0, 3, 1.0f}});
    results(nullptr);
    const std::vector<std::string> got = run();
    EXPECT_TRUE(testsupport::has(log(), "   OutWW; Problem is =            0\n")) << log();
    EXPECT_TRUE(testsupport::hasLine(testsupport::readFile(path("run.xww")),
                                     "River Location = NA          "));
    EXPECT_EQ(got.back(), line("WW1", "NA", "", 1990, "TOT", 12, 0, 12, {12}, 12));
}

TEST_F(Xww, IsigfigOutsideZeroToTwoLeavesOutTheValueLines) {
    ind.isigfig = 3;
    plan(1, "WW1", 14, 1);
    rules({});
    results(nullptr);
    std::vector<std::string> want = titleBlock();
    want.push_back(kUnder);
    EXPECT_EQ(run(), want);
}

TEST_F(Xww, MissingRecordStops) {
    plan(1, "WW1", 14, 1);
    rules({{"R1", 34, "RES1", "", "WW1", "", "D", "", 0, 3, 1.0f}});
    results(nullptr);
    ind.iyend = 1991; // the files hold 1990 only
    ASSERT_EQ(io::open(29, path("run.xww"), io::Status::Replace), IoStat::Ok);
    testsupport::expectStop1([] { outww(); });
    EXPECT_TRUE(testsupport::has(log(), "   OutWW; Requested data exceeds binary file size\n"));
    EXPECT_TRUE(testsupport::has(log(), "  Stopped in OutWW\n"));
    EXPECT_TRUE(testsupport::has(screen, "  Stopped in OutWW; see the log file (*.log)\n"));
}
