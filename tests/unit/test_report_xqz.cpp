// The storage program report: two years of both built-in reports compared line by line (a
// type-53 storage rule with its eight columns and the available flow, split rules with their
// destination counts, a rule the reports do not list, the columns in rule file order, year totals
// and averages), the warning in the log, the column counts of rules missing or rounded, the
// decimals, and the stop on too many columns.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

using testsupport::lines;
using testsupport::rjust;

namespace {

struct QzRule {
    const char* id;
    int type;
    float oprlimit;
};

class Xqz : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  CFS");
        ind.isigfig = 0;
    }
    // The rules and their detail records: value l of rule k in year iy is (10 k + l) times
    // (iy - 1989); the 41st value of month m is 100 + m.
    void rules(const std::vector<QzRule>& rs) {
        ind.numopr = (int)rs.size();
        for (int k = 1; k <= ind.numopr; ++k) {
            cid.corid(k) = rs[(size_t)k - 1].id;
            opr2.ityopr(k) = rs[(size_t)k - 1].type;
            opr2.oprlimit(k) = rs[(size_t)k - 1].oprlimit;
        }
        ASSERT_EQ(io::open(39, path("run.b39"), io::Status::Replace, io::Access::Direct, 164),
                  IoStat::Ok);
        float d[41];
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy)
            for (int m = 1; m <= 12; ++m)
                for (int k = 1; k <= ind.numopr; ++k) {
                    for (int l = 1; l <= 40; ++l) d[l - 1] = (float)((10 * k + l) * (iy - 1989));
                    d[40] = (float)(100 + m);
                    binWrite(39, binRecord(0, ind.iystr0, iy, m, ind.numopr, k), ioRun(&d[0], 41));
                }
    }
    // The report's lines after the 12 lines of its header.
    std::vector<std::string> run() {
        const std::string f = path("run.xqz");
        EXPECT_EQ(io::open(30, f, io::Status::Replace), IoStat::Ok);
        outqz();
        io::close(30);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        for (size_t i = 0; i < 12; ++i) EXPECT_EQ(all[i].substr(0, 1), "#") << i;
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
};

const char* kMon[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string row(int yr, const std::string& mo, const std::vector<int>& v) {
    std::string s = rjust(std::to_string(yr), 5) + "  " + mo;
    for (int x : v) s += rjust(std::to_string(x) + ".", 8);
    return s;
}
std::string groups(std::string s, int n) {
    for (int i = 0; i < n; ++i) s += " _______";
    return s;
}
std::string numbers(int n) {
    std::string s(10, ' ');
    for (int i = 1; i <= n; ++i) s += "    (" + rjust(std::to_string(i), 2) + ")";
    return s;
}

const std::string kHead3[2] = {
    "             Avail     Ark                                    Purg Conserv   Other  Mrb_II "
    " Kan_II Ft Rask  Tolmek   Amity   Durvo    Vorn  Pradix XY&Selk Buffalo Quenbar",
    "             Avail     Ark                                    Purg Conserv   Other T-Loss+ "
    "   WWSP  T-Loss MRb III  Kan II Ft Rask  Tolmek   Amity   Durvo    Vorn  Pradix XY&Selk "
    "Buffalo Quenbar"};
const std::string kHead4[2] = {
    " Year   Mo    Flow    Flow    AveB    AveE    PctB    PctE    Flow   Total   Total (60.0%) "
    "(40.0%) ( 9.9%) ( 2.3%) (49.5%)  (19.8%) ( 1.3%)( 2.4%) ( 5.1%) ( 8.5%)  (1.2%)",
    " Year   Mo    Flow    Flow    AveB    AveE    PctB    PctE    Flow   Total   Total (35.0%) "
    "(65.0%)  (1.7K) (68.6%) (31.4%) ( 9.9%) ( 2.3%) (49.5%) (19.8%) ( 1.3%) ( 2.4%) ( 5.1%) "
    "( 8.5%)  (1.2%)"};
const std::string kTitle2[2] = {
    " Kalvedo 1980 Storage Program Section II Conservation KalvedoR-Con",
    " Kalvedo 1980 Storage Program Section III Other KalvedoR-Oth"};
const std::string kTitleUnder[2] = {
    groups(" ____ ____", 20),
    groups(" ____ ____ _______ _______ _______ _______ ______ _______", 17)};
const std::string kUnder[2] = {groups(" ____ ____", 20), groups(" ____ ____", 23)};

} // namespace

// Rule file order: QZ-SecII-A (split, 2 destinations), Other (listed by neither report),
// QZ-SecII (storage rule), QZ-SecIII-B (split, 1.4 rounds to 1 destination). Report unit twice
// the cfs value. Report 1: QZ-SecII-A's values 11, 12 (x 2 = 22, 24), then QZ-SecII's 31 to 38
// (62 to 76), 10 columns behind the available flow 2 (100 + m). Report 2: QZ-SecII's 8 columns,
// then QZ-SecIII-B's 41 (82). Year 1991 doubles the rule values.
TEST_F(Xqz, BothReportsOverTwoYearsLineByLine) {
    ind.iyend = 1991;
    for (int m = 1; m <= 12; ++m) ind.fmo(m) = 2.0f;
    rules({{"QZ-SecII-A", 46, 2.0f},
           {"Other", 1, 0.0f},
           {"QZ-SecII", 53, 0.0f},
           {"QZ-SecIII-B", 46, 1.4f}});
    const std::vector<std::vector<int>> cols = {{11, 12, 31, 32, 33, 34, 35, 36, 37, 38},
                                                {31, 32, 33, 34, 35, 36, 37, 38, 41}};
    std::vector<std::string> want;
    for (int r = 0; r < 2; ++r) {
        const std::vector<int>& c = cols[(size_t)r];
        for (int iy = 1990; iy <= 1991; ++iy) {
            const int f = iy - 1989;
            want.insert(want.end(), {"", kTitle2[r], kHead3[r], kHead4[r],
                                     numbers((int)c.size() + 1), kTitleUnder[r]});
            for (int m = 1; m <= 12; ++m) {
                std::vector<int> v = {2 * (100 + m)};
                for (int x : c) v.push_back(2 * x * f);
                want.push_back(row(iy, kMon[m - 1], v));
            }
            want.push_back(kUnder[r]);
            // The available flow over the year: 2 (1200 + 78) = 2556.
            std::vector<int> t = {2556};
            for (int x : c) t.push_back(12 * 2 * x * f);
            want.push_back(row(iy, "TOT", t));
        }
        want.push_back("  ");
        want.push_back(kUnder[r]);
        // Averages of the two years: 2556, and (24 x + 48 x) / 2 = 36 x.
        std::vector<int> a = {2556};
        for (int x : c) a.push_back(36 * x);
        want.push_back(row(0, "AVE", a));
    }
    const std::vector<std::string> got = run();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;

    const std::string b16(16, ' ');
    EXPECT_TRUE(testsupport::has(
        log(), std::string(72, '_') + "\n  Subroutine OutQZ   \n\n  OutQZ;\n" +
                   "    Warning the *.xqz output file was designed\n"
                   "    to report the Kalvedo 1980 Operating Plan\n"
                   "    results using specific values for the operating rule\n"
                   "    IDs.  A future enhancement may allow different IDs to\n"
                   "    to be provided in a report file (*.rpt).\n\n"
                   "    For Report: KalvedoR-Con\n    The Operating Rule IDs should be:\n" +
                   b16 + "QZ-SecII    \n" + b16 + "QZ-SecII-A  \n" + b16 + "QZ-SecII-B  \n\n" +
                   "    For Report: KalvedoR-Oth\n    The Operating Rule IDs should be:\n" + b16 +
                   "QZ-SecII    \n" + b16 + "QZ-SecIII-A \n" + b16 + "QZ-SecIII-B \n" + b16 +
                   "QZ-SecIII-C \n" + b16 + "QZ-SecIII-D \n" + std::string(28, ' ') + "\n" +
                   std::string(28, ' ') + "\n\n"))
        << log();
    EXPECT_TRUE(testsupport::has(screen, "  Subroutine OutQZ   \n"));
}

// Report 1's first year with one rule: its column count and the decimals of isigfig; isigfig 3
// keeps the title and underlines only.
TEST_F(Xqz, ColumnCountsAndDecimals) {
    struct Case {
        const char* what;
        QzRule rule;
        int isigfig;
        std::vector<std::string> jan; // January's values, the available flow first
    } cases[] = {
        {"no listed rule", {"QZ-Sec", 53, 0.0f}, 1, {"0.0"}},
        {"0.4 destinations: no column", {"QZ-SecII-B", 46, 0.4f}, 0, {"0."}},
        {"2.5 destinations: 3 columns",
         {"QZ-SecII-B", 46, 2.5f},
         2,
         {"0.00", "11.00", "12.00", "13.00"}},
        {"available flow from QZ-SecII only", {"QZ-SecII", 46, 1.0f}, 0, {"101.", "11."}},
        {"no value lines", {"QZ-SecII", 53, 0.0f}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ind.isigfig = c.isigfig;
        rules({c.rule});
        const std::vector<std::string> got = run();
        const int n = c.isigfig == 3 ? 9 : (int)c.jan.size();
        ASSERT_GE(got.size(), 7u);
        EXPECT_EQ(got[4], numbers(n));
        if (c.jan.empty()) {
            // Title (6 lines), underline; the two-blank line and the underline: twice.
            EXPECT_EQ(got.size(), 18u);
            EXPECT_EQ(got[6], kUnder[0]);
            EXPECT_EQ(got[7], "  ");
            continue;
        }
        std::string jan = " 1990  JAN";
        for (const auto& v : c.jan) jan += rjust(v, 8);
        EXPECT_EQ(got[6], jan);
        EXPECT_EQ(got.size(), 2u * 23u);
    }
}

TEST_F(Xqz, MoreThanFortyColumnsStops) {
    rules({{"QZ-SecII", 53, 0.0f}, {"QZ-SecII-B", 46, 33.0f}}); // 8 + 33
    ASSERT_EQ(io::open(30, path("run.xqz"), io::Status::Replace), IoStat::Ok);
    testsupport::expectStop1([] { outqz(); });
    EXPECT_TRUE(testsupport::has(log(), "\n\n  OutQZ; Problem array size maxopr2 = 40 exceeded\n"
                                        "  Recommend you revise Ravmon and common\n"
                                        "  Stopped in outQZ\n"))
        << log();
    EXPECT_TRUE(testsupport::has(screen, "  Stopped in outQZ; see the log file (*.log)\n"));
}
