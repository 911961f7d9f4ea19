// The daily distribution of monthly values: every daily pattern type on one or two structures,
// a month of 28 days, the ratio guards, the end-of-previous-month start of type 5 and the stop
// of a structure whose daily record is missing.
#include "support.h"

#include "timeseries/timeseries.h"

using namespace testsupport::text;

namespace {

struct Arrays {
    FArray<int, 1> mthday, iday;
    FArray<float, 2> qm, qdx, qd;
    FArray<FStr<12>, 1> cidy, cidx, cid1;
    Arrays() {
        mthday.dimension("mthday", 12);
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) mthday(m) = days[m - 1];
        iday.dimension("iday", 3);
        qm.dimension("qm", 12, 3);
        qdx.dimension("qdx", 32, 3);
        qd.dimension("qd", 32, 3);
        cidy.dimension("cidy", 3);
        cidx.dimension("cidx", 3);
        cid1.dimension("cid1", 3);
        cid1(1) = "A";
        cid1(2) = "B";
        cid1(3) = "C";
    }
    // Record j: ID and days 1..31 (slot 32 the average over `days` days, as the reader sets).
    void record(int j, const char* id, float first, float second, int split, int days) {
        cidx(j) = id;
        float sum = 0.0f;
        for (int k = 1; k <= 31; ++k) {
            qdx(k, j) = k <= split ? first : second;
            if (k <= days) sum += qdx(k, j);
        }
        qdx(32, j) = sum / (float)days;
    }
    void run(int ityp, int mon, int n) {
        daydist(0, ityp, 1991, mon, mon, mthday(mon), mthday, 3, n, iday, qm, qdx, qd, cidy, cidx,
                cid1);
    }
};

class DailyDistribution : public testsupport::ModelTest {};

} // namespace

TEST_F(DailyDistribution, EachPatternTypeSpreadsTheMonth) {
    struct Case {
        const char* what;
        int type, ityp, mon;
        const char* dailyId;
        float m, prev, next;
        float day1, dayLast, avg, monthAfter;
    };
    // Record A: days 1-14 at 1, days 15-31 at 3; over February's 28 days its average is 2,
    // over 31 days (14 + 51) / 31.
    const Case cases[] = {
        {"type 0, February", 0, 2, 2, "", 5, 0, 0, 5, 5, 5, 5},
        {"type -1, 31 days", -1, 2, 1, "", 62, 0, 0, 2, 2, 2, 2},
        {"type 1, scaled to the month", 1, 2, 2, "A", 10, 0, 0, 5, 15, 10, 10},
        {"type 2, another structure's record", 2, 2, 2, "A", 4, 0, 0, 2, 6, 4, 4},
        {"type 3, as read", 3, 2, 2, "A", 99, 0, 0, 1, 3, 2, 2},
        // Mid-month lines; first month flat up to day 15, then towards (45, 20); the sum of the
        // unscaled days is 353.38983, so the ratio is 310 / 353.38983 = 0.8772182.
        {"type 4, first month", 4, 2, 1, "", 10, 0, 20, 8.772182f, 13.381295f, 10, 10},
        // 1000 + 300 k / 31; the month's value stays.
        {"type 5, month 3", 5, 4, 3, "", 1300, 1000, 0, 1009.6774f, 1300, 1154.8387f, 1300},
    };
    for (const Case& c : cases) {
        resetState();
        Arrays a;
        a.record(1, "A", 1, 3, 14, a.mthday(c.mon));
        a.iday(1) = c.type;
        a.cidy(1) = c.dailyId;
        if (c.type == 2) {
            // Structure 1 has no record of its own; structure 2's pattern is A's.
            a.cidx(1) = "A";
        }
        a.qm(c.mon, 1) = c.m;
        if (c.mon > 1) a.qm(c.mon - 1, 1) = c.prev;
        if (c.mon < 12) a.qm(c.mon + 1, 1) = c.next;
        a.run(c.ityp, c.mon, 1);
        const int d = a.mthday(c.mon);
        EXPECT_NEAR(a.qd(1, 1), c.day1, 1e-3f) << c.what;
        EXPECT_NEAR(a.qd(d, 1), c.dayLast, 1e-3f) << c.what;
        EXPECT_NEAR(a.qd(32, 1), c.avg, 1e-3f) << c.what;
        EXPECT_NEAR(a.qm(c.mon, 1), c.monthAfter, 1e-3f) << c.what;
        for (int k = d + 1; k <= 31; ++k) EXPECT_EQ(a.qd(k, 1), 0.0f) << c.what << " day " << k;
    }
}

TEST_F(DailyDistribution, RatioGuardsAndNegativeHistoricDiversions) {
    // A pattern averaging -5: 0 every day, except for historic diversions (type 12).
    for (int ityp : {2, 12}) {
        Arrays a;
        a.record(1, "A", -5, -5, 31, 28);
        a.iday(1) = 1;
        a.cidy(1) = "A";
        a.qm(2, 1) = 10;
        a.run(ityp, 2, 1);
        EXPECT_NEAR(a.qd(1, 1), ityp == 12 ? 10.0f : 0.0f, 1e-4f) << ityp;
        EXPECT_NEAR(a.qm(2, 1), ityp == 12 ? 10.0f : 0.0f, 1e-4f) << ityp;
    }
    // A pattern averaging 0 gives 0 and sets the month to 0.
    Arrays z;
    z.record(1, "A", 0, 0, 31, 28);
    z.iday(1) = 1;
    z.cidy(1) = "A";
    z.qm(2, 1) = 10;
    z.run(2, 2, 1);
    EXPECT_EQ(z.qd(5, 1), 0.0f);
    EXPECT_EQ(z.qm(2, 1), 0.0f);
}

TEST_F(DailyDistribution, TypeFiveStartsFromTheContentBeforeTheYear) {
    Arrays a;
    vir1.resvol1(1) = 100;
    a.iday(1) = 5;
    a.qm(1, 1) = 400;
    a.run(4, 1, 1);
    EXPECT_NEAR(a.qd(1, 1), 100.0f + 300.0f / 31.0f, 1e-3f);
    EXPECT_NEAR(a.qd(31, 1), 400.0f, 1e-3f);
    EXPECT_EQ(a.qm(1, 1), 400.0f);
}

TEST_F(DailyDistribution, AMissingDailyRecordStopsWithItsMessage) {
    for (int type : {1, 3, 7}) {
        Arrays a;
        a.record(1, "A", 1, 1, 31, 31);
        a.cidx(2) = "";
        a.iday(1) = 0;
        a.iday(2) = type;
        a.cidy(2) = "ZZ";
        EXPECT_THROW(a.run(2, 1, 2), RunStop) << type;
        const std::string l = log();
        EXPECT_TRUE(has(l, "  Daydist; Problem in year, month  1991    1 data type Direct Flow "
                           "Demand File - Daily (*.ddd)"));
        EXPECT_TRUE(has(l, "\n           Station     2 uses Daily Id ZZ          \n"));
        EXPECT_TRUE(has(l, "\n           For Station = B           \n"));
        EXPECT_TRUE(has(l, "\n               1 A           \n"));
        EXPECT_FALSE(has(l, "\n               2 "));
        EXPECT_TRUE(has(l, "  Stopped in Daydist\n"));
        EXPECT_TRUE(has(screen, "  Stopped in Daydist, see log file (*.log)\n"));
    }
}
