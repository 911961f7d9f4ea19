// The daily working arrays of the baseflow mode: a month's days with differing flows, summed,
// averaged and stored; the day's recharge and use taken from the month's rates.
#include "support.h"

#include "baseflow/baseflow.h"

using testsupport::ModelTest;

namespace {

// Two river nodes, one gauge at node 1, one diversion; February of 1990 (28 days).
class DailyVirset : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::calendarYear(1990);
        ind.numsta = 2;
        ind.numrun = 1;
        sy2.irusta(1) = 1;
        ind.numdiv = ind.numuse = 1;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
    }
    // Day idy of month mon: the gauge's increment q, the ditch's diversion div.
    void day(int idy, float q, float div) {
        daycom.idy = idy;
        daycom.virind(idy, 1) = q;
        daycom.diverd(idy, 1) = div;
        virset(1);
        // What the step leaves: the base flow at node 1 and its term 8.
        vir1.qhistox(1) = q;
        vir2.temph(1) = q;
        vir2.tempd(1) = div;
        virset(2);
    }
};

} // namespace

TEST_F(DailyVirset, MonthOfDaysIsAveragedByItsDaysAndStored) {
    ind.mon = 2;
    ASSERT_EQ(sy1.mthday(2), 28);
    daycom.imd = 28;
    dv1.drechm(2, 1) = 5.0f;
    // Stale values of the month before must not survive in the days after the month's end.
    vir1.qhistod(30, 1) = 77.0f;
    for (int d = 1; d <= 28; ++d) day(d, d <= 14 ? 10.0f : -2.0f, d == 1 ? 3.0f : 20.0f);
    // The day's recharge is the month's rate; the use the rest of the diversion, never below 0.
    EXPECT_EQ(dv1.drech(1), 5.0f);
    EXPECT_EQ(dv1.duse(1), 15.0f);
    virset(3);
    // (14 x 10 - 14 x 2) / 28 = 4; the diversions (3 + 27 x 20) / 28 = 19.392857.
    EXPECT_FLOAT_EQ(vir1.qhistod(32, 1), 4.0f);
    EXPECT_FLOAT_EQ(vir2.temph(1), 4.0f);
    EXPECT_FLOAT_EQ(vir2.tempd(1), 543.0f / 28.0f);
    EXPECT_EQ(vir1.qhistod(14, 1), 10.0f);
    EXPECT_EQ(vir1.qhistod(15, 1), -2.0f);
    EXPECT_EQ(vir1.qhistod(30, 1), 0.0f);
    virset(5);
    EXPECT_FLOAT_EQ(bases.qhisto(2, 1), 4.0f);
    // The negative part follows the month's average, not its negative days.
    EXPECT_EQ(sy4.dum3(2, 1), 0.0f);
}

TEST_F(DailyVirset, UseOfADayWithLessThanItsRechargeIsZero) {
    ind.mon = 2;
    dv1.drechm(2, 1) = 5.0f;
    daycom.idy = 1;
    daycom.diverd(1, 1) = 3.0f;
    virset(1);
    EXPECT_EQ(dv1.drech(1), 5.0f);
    EXPECT_EQ(dv1.duse(1), 0.0f);
}

TEST_F(DailyVirset, NegativeMonthAverageStoresItsNegativePart) {
    ind.mon = 2;
    daycom.imd = 28;
    for (int d = 1; d <= 28; ++d) day(d, -1.5f, 0.0f);
    virset(3);
    virset(5);
    EXPECT_FLOAT_EQ(bases.qhisto(2, 1), -1.5f);
    EXPECT_FLOAT_EQ(sy4.dum3(2, 1), 1.5f);
}
