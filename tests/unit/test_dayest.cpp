// The daily file input: the month's records of a daily file (February's 28 days, the next
// month's record left to be read again, positions without a record) and the daily delay tables.
#include "mdainp_fixture.h"

using namespace mdainptest;

namespace {

// A daily record: year, month, ID and 31 values with two decimals.
std::string daily(int y, int m, const char* id, float first, float rest) {
    char b[40];
    std::snprintf(b, sizeof b, "%4d%4d %-12s", y, m, id);
    std::string s = b;
    for (int k = 1; k <= 31; ++k) {
        std::snprintf(b, sizeof b, "%8.2f", k <= 28 ? first : rest);
        s += b;
    }
    return s + "\n";
}

class Dayest : public MdainpTest {};

} // namespace

TEST_F(Dayest, DaydataReadsFebruaryAndLeavesTheNextMonth) {
    openText(81, "x.rid",
             daily(1991, 2, "A", 2, 9) + daily(1991, 2, "  B", 1, 0) + daily(1991, 3, "A", 5, 5));
    FArray<float, 2> q;
    q.dimension("q", 32, 4);
    FArray<FStr<12>, 1> ids;
    ids.dimension("ids", 4);
    ids(4) = "OLD"; // an earlier month's record
    daydata(0, 81, 1, 4, 4, ind.nlog, 1991, 2, 28, q, ids);
    EXPECT_EQ(ids(1), "A");
    EXPECT_EQ(ids(2), "B");             // left-adjusted
    EXPECT_NEAR(q(32, 1), 2.0f, 1e-5f); // days 29-31 (9) are not in February
    EXPECT_NEAR(q(29, 1), 9.0f, 1e-5f);
    EXPECT_NEAR(q(32, 2), 1.0f, 1e-5f);
    EXPECT_TRUE(ids(3).blank()); // March's record is not February's
    EXPECT_TRUE(ids(4).blank());
    EXPECT_EQ(q(1, 3), 0.0f);
    // March reads the record again, now for 31 days.
    daydata(0, 81, 1, 4, 4, ind.nlog, 1991, 3, 31, q, ids);
    EXPECT_EQ(ids(1), "A");
    EXPECT_NEAR(q(32, 1), 5.0f, 1e-5f);
    EXPECT_TRUE(ids(2).blank());
}

TEST_F(Dayest, DailyDelayTablesReplaceTheMonthlyOnes) {
    // Implied fractions (interv -100) in the second table; comments between tables.
    ind.interv = -100;
    ind.numdly = 0;
    name(42, "x.dld", "# daily delays\n1 3 0.5 0.3\n 0.2\n# next\n2 2\n0.6 0.4\n");
    int iin = 20;
    dayest_dly(iin);
    ASSERT_EQ(ind.numdly, 2);
    EXPECT_EQ(ind.ndly(1), 3);
    EXPECT_EQ(ind.ndly(2), 2);
    EXPECT_NEAR(daycom.dlyratd(1, 1), 50.0f, 1e-4f);
    EXPECT_NEAR(daycom.dlyratd(3, 1), 20.0f, 1e-4f);
    EXPECT_NEAR(daycom.dlyratd(2, 2), 40.0f, 1e-4f);
    EXPECT_NEAR(sy3.dlytot(1), 100.0f, 1e-3f);
    EXPECT_EQ(sy3.irtnid(2), 2);
    EXPECT_EQ(ind.ndlymx, 3);
    EXPECT_EQ(ind.ndlymxd, 3);
    EXPECT_EQ(ind.ndlymxx, 1);
    EXPECT_TRUE(has(log(), "Dayest; Number of daily delay tables read (numdly) ="));
}

TEST_F(Dayest, DailyDelayProblemsStop) {
    struct Case {
        const char* what;
        int interv;
        std::string text, message;
    };
    const Case cases[] = {
        {"positive interv", 3, "1 1 100\n",
         "  Dayest; The variable interv from the control file (*.ctl) must be a negative value"},
        {"a value that cannot be read", -1, "1 2 50 x\n",
         "  Dayest; Problem opening or reading the Daily delay file "},
        {"a negative count", -1, "1 -2 50\n", "  Dayest; Too many Daily delay table elements"},
    };
    for (const Case& c : cases) {
        ind.interv = c.interv;
        name(42, "x.dld", c.text);
        int iin = 20;
        EXPECT_THROW(dayest_dly(iin), RunStop) << c.what;
        EXPECT_TRUE(has(log(), c.message)) << c.what;
        EXPECT_TRUE(has(screen, "  Stopped in Dayest, see the log file (*.log)")) << c.what;
    }
}

TEST_F(Dayest, EverySupplementalWellAddsToTheDiversionsDailyTotals) {
    // Daily pattern type 0 everywhere and no daily files: each day takes the month's value.
    diversions({{"D1", 1, 50.0f}});
    wells({{"W1", 1, 100.0f}, {"W2", 1, 100.0f}});
    wel.idivcow2(1) = 1;
    wel.idivcow2(2) = 1;
    wel.idemtyp = 1;
    ind.mon = 5; // February of the water year
    dv4.diver(5, 1) = 4;
    wel.diverw(5, 1) = 1;
    wel.diverw(5, 2) = 2;
    dayest_month();
    EXPECT_NEAR(daycom.diverd(28, 1), 4.0f, 1e-5f);
    EXPECT_EQ(daycom.diverd(29, 1), 0.0f);
    EXPECT_NEAR(daycom.divertd(1, 1), 7.0f, 1e-5f);  // 4 + 1 + 2
    EXPECT_NEAR(daycom.diveritd(1, 1), 5.0f, 1e-5f); // 4 x 0.5 + 1 + 2
    EXPECT_NEAR(dv4.divert(5, 1), 7.0f, 1e-5f);
    EXPECT_NEAR(dv4.diverirt(5, 1), 5.0f, 1e-5f);
    EXPECT_NEAR(wel.diverw(5, 2), 2.0f, 1e-5f);
}
