// The daily result writer: 31 day slots a month with the filler records after a month of 28
// days, the daily station record value by value, reservoir volumes by the output unit, the free
// flow at a reservoir and its spill, wells of their own, and the day's bookings. A day's
// reservoir record is in the day's frame: it closes its storage and its station balance.
#include "binary_results_support.h"

using binsupport::BinaryResultsTest;
using binsupport::list;

// The stem network (binsupport::kStem), a calendar year from 1990 with factor 2.
class BinaryDaily : public BinaryResultsTest {
  protected:
    void SetUp() override {
        BinaryResultsTest::SetUp();
        network(binsupport::kStem);
    }
    void day(int mon, int idy) {
        ind.iyr = 1990;
        ind.mon = mon;
        daycom.idy = idy;
        daycom.ido = idy;
        dayoutr(ind.maxsta);
    }
    int rec(int mon, int idy, int nper, int k) {
        return binDayRecord(ind.numtop, 1990, 1990, mon, idy, nper, k);
    }
};

TEST_F(BinaryDaily, DaySlotsAndFillerRecords) {
    diversion(1, 2, "D1");
    reservoir(1, 3, "R1", 2);
    well(1, 5, "W1", 0);
    openDaily();
    ASSERT_EQ(ind.numtop, 135);
    struct File {
        int nf, n, nval;
    };
    const File files[] = {{49, 5, 38}, {50, 3, 29}, {65, 1, 19}};
    // Each day's records carry the day: the inflow of node 1, the reservoir's initial content,
    // the well's pumping.
    auto run = [&](int mon, int idy) {
        const float mark = (float)(100 * mon + idy);
        sy2b.avinp(1) = mark;
        rs2.volint(1) = mark * ind.factor;
        wel.divmonw(1) = mark;
        day(mon, idy);
    };
    auto mark = [&](int mon, int idy) {
        EXPECT_EQ(values(49, rec(mon, idy, 5, 1), 38)[20], (float)(100 * mon + idy));
        EXPECT_EQ(values(50, rec(mon, idy, 3, 1), 29)[1], (float)(100 * mon + idy));
        EXPECT_EQ(values(65, rec(mon, idy, 1, 1), 19)[3], (float)(100 * mon + idy));
    };

    // January: 31 days, no filler records; the files end with day 31.
    for (int d = 1; d <= 31; ++d) run(1, d);
    EXPECT_EQ(rec(1, 1, 5, 1), 135 + 1);
    EXPECT_EQ(rec(1, 2, 5, 1), 135 + 5 + 1);
    mark(1, 1);
    mark(1, 2);
    mark(1, 31);
    for (const File& f : files) EXPECT_FALSE(exists(f.nf, rec(1, 31, f.n, f.n) + 1)) << f.nf;

    // February: after day 28 the slots 29 to 31 are filled with zero records.
    for (int d = 1; d <= 27; ++d) run(2, d);
    for (const File& f : files) EXPECT_FALSE(exists(f.nf, rec(2, 27, f.n, f.n) + 1)) << f.nf;
    run(2, 28);
    mark(2, 28);
    for (const File& f : files) {
        SCOPED_TRACE(f.nf);
        for (int d = 29; d <= 31; ++d)
            for (int k = 1; k <= f.n; ++k)
                EXPECT_EQ(values(f.nf, rec(2, d, f.n, k), f.nval),
                          std::vector<float>((size_t)f.nval + 1, 0.0f));
        EXPECT_FALSE(exists(f.nf, rec(2, 31, f.n, f.n) + 1));
    }

    // March starts at numtop + 2 x 31 x n + 1, after the short month too.
    run(3, 1);
    EXPECT_EQ(rec(3, 1, 5, 1), 135 + 62 * 5 + 1);
    mark(3, 1);
    mark(2, 1);
}

TEST_F(BinaryDaily, DailyStationRecordValueByValue) {
    diversion(1, 2, "D1");
    plan(1, 4, "P1", 3);
    openDaily();
    stationInputs();
    ind.nstrtn = 1;
    sy2.istrtn(1) = 2;
    sy3.qdiv(21, 2) = 50.0f;
    daycom.divertd(5, 1) = 300;
    daycom.diveritd(5, 1) = 150;
    daycom.diverd(5, 1) = 250;
    daycom.returd(5, 1) = 7;
    wel.depld(5, 1) = 2;
    plancom.psuplyt(1) = 2;
    plancom.psuply(1) = 1;
    day(4, 5);

    // Storage 10 + 15 + 7 - 50 is not floored; other 50 + 23 + 26 + 29 + 30 + 31 (no plan
    // deliveries); carried 18 + 27 + 28; total supply 189 - 18 + 11 + 35 + 24 + 20 + 2 - 46 - 32
    // - 33; the return flow is today's slot alone; divert 152 - (35 + 20 - 73 - 32) - 24 + 33 -
    // 2; then the item code, count, call location and right at places 34 to 37.
    EXPECT_EQ(
        values(49, rec(4, 5, 5, 2), 38),
        list({300, 150, 11, -18, 189, 33,  24,  35, 20,  32, 73, 2,  152, 148, 50, 100, 4, 45, 3,
              500, 0,   7,  -23, 5,   535, 209, 25, 400, 30, 14, 45, 22,  0,   1,  1,   0, -1, 0}));
    EXPECT_EQ(sy3.qdiv(1, 2), 251.0f);
    EXPECT_EQ(sy3.qdiv(2, 2), 252.0f);
    EXPECT_EQ(sy3.qdiv(3, 2), 3.0f);
    EXPECT_EQ(sy3.qdiv(4, 2), 44.0f);
    EXPECT_EQ(sy3.qdiv(11, 2), 18.0f);
    // The daily writer leaves the station supply alone.
    EXPECT_EQ(sy2.totsup(2), 0.0f);
    // A plan of type 3 books its supply at its node but is no demand there.
    EXPECT_EQ(sy3.qdiv(12, 4), 2.0f);
    EXPECT_EQ(sy3.qdiv(11, 4), 1.0f);
    EXPECT_EQ(values(49, rec(4, 5, 5, 4), 38)[1], 0.0f);

    // With demands from the month's total every day shows the month's demand.
    daycom.idaydem = 1;
    vir1.diverx(1) = 250;
    day(4, 6);
    EXPECT_EQ(values(49, rec(4, 6, 5, 2), 38)[1], 250.0f);
}

// A day's volumes are divided by the acre-feet in one cfs over the day, the factor (2), whatever
// the output unit (with acre-feet output the daily unit factor, which is the factor too), never
// by the month's faf (60 in April): the day's contents and its flows share one frame.
TEST_F(BinaryDaily, ReservoirVolumesByTheOutputUnit) {
    struct Case {
        int iresop;
        float fz;
    } cases[] = {{1, 2.0f}, {2, 2.0f}, {4, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iresop);
        TearDown();
        SetUp();
        reservoir(1, 3, "R1", 1);
        openDaily();
        ind.iresop = c.iresop;
        ind.fdy(4) = c.iresop == 2 ? ind.factor : 1.0f;
        rs2.volint(1) = 600;
        rs2.cursto(1) = 1200;
        rs3.tarmax(1) = 2400;
        rs1.volmax(1) = 3000;
        rs1.sepact(1) = 60;
        opr1.powrel(1) = 0.5f;
        FArray<float, 2>& q = sy3.qres;
        q(8, 1) = 300;
        q(38, 1) = 120;
        q(30, 1) = 60;
        q(25, 1) = 60;
        q(2, 1) = 180;
        q(4, 1) = 240;
        q(27, 1) = 60;
        q(20, 1) = 120;
        q(29, 1) = 60;
        FArray<float, 2>& a = account.accr;
        a(20, 1) = 600;
        a(1, 1) = 120;
        a(2, 1) = 60;
        a(30, 1) = 30;
        // Of the 40 af computed, the account was charged 20 (a share of 0.1 af or less is not).
        rs2.evap(1) = 40;
        a(24, 1) = 20;
        const float fz = c.fz;
        day(4, 1);
        const std::vector<float> v = values(50, rec(4, 1, 2, 1), 29);
        EXPECT_EQ(v[1], 600 / fz);
        EXPECT_EQ(v[5], 0.0f); // no river loss
        EXPECT_EQ(v[10], 300 / fz);
        EXPECT_EQ(v[13], 300 / fz);                 // no column 38
        EXPECT_EQ(v[14], 20 / fz);                  // the evaporation charged
        EXPECT_EQ(v[15], 60 / fz + 0.5f + 60 / fz); // seepage, target release, column 25
        EXPECT_EQ(v[16], 1200 / fz);
        EXPECT_EQ(v[17], 2400 / fz);
        // The releases at the node: the seepage goes back through its return table.
        EXPECT_EQ(v[20], v[10] + v[11] + 0.5f);
        // Carried water 180 + 240 - 60 - 120 (column 20), kept in carry.
        EXPECT_EQ(v[24], 240 / fz);
        EXPECT_EQ(rs2.carry(1), 240 / fz);
        const std::vector<float> acc = values(50, rec(4, 1, 2, 2), 29);
        EXPECT_EQ(acc[1], 600 / fz);
        EXPECT_EQ(acc[9], 120 / fz + 60 / fz); // no river-loss term
        EXPECT_EQ(acc[14], 20 / fz);
        EXPECT_EQ(acc[16], 0.0f);
        EXPECT_EQ(acc[17], 2400 / fz);
        EXPECT_EQ(acc[27], 1.0f);
        EXPECT_EQ(acc[28], 2.0f);
        EXPECT_EQ(q(5, 1), 0.0f);
        EXPECT_EQ(a(1, 1), 120 / fz);
    }
}

// A day on which R1 (at node 3, 2.25 cfs flowing in) releases 9.75 cfs (19.5 af at 2 af per cfs)
// from its one account to a ditch below: River_Inflow 2.25 + River_Release 9.75 - River_Divert 0
// - River_By_Well 0 = River_Outflow 12, and its 100 af at the start (50) less the release (9.75)
// leave 80.5 af (40.25), in the total record and in the account's.
TEST_F(BinaryDaily, TheDaysRecordClosesItsStationAndStorageBalances) {
    reservoir(1, 3, "R1", 1);
    openDaily();
    sy2b.avinp(3) = 2.25f;
    sy2b.river(3) = 12.0f;
    rs2.volint(1) = 100;
    rs2.cursto(1) = 80.5f;
    rs1.curown(1) = 80.5f;
    rs1.volmax(1) = 300;
    sy3.qres(8, 1) = 19.5f;
    account.accr(8, 1) = 19.5f;
    account.accr(20, 1) = 100;
    day(4, 9);
    for (int pos : {1, 2}) {
        SCOPED_TRACE(pos == 1 ? "total" : "account");
        const std::vector<float> v = values(50, rec(4, 9, 2, pos), 29);
        EXPECT_EQ(v[19], 2.25f);
        EXPECT_EQ(v[20], 9.75f);
        EXPECT_EQ(v[21], 0.0f);
        EXPECT_EQ(v[22], 0.0f);
        EXPECT_EQ(v[23], 12.0f);
        EXPECT_EQ(v[19] + v[20] - v[21] - v[22], v[23]);
        EXPECT_EQ(v[1], 50.0f);
        EXPECT_EQ(v[9], 0.0f);
        EXPECT_EQ(v[13], 9.75f);
        EXPECT_EQ(v[14] + v[15], 0.0f);
        EXPECT_EQ(v[16], 40.25f);
        EXPECT_EQ(v[1] + v[9] - v[13] - v[14] - v[15], v[16]);
    }
}

TEST_F(BinaryDaily, FreeFlowAtAReservoirAndItsSpill) {
    reservoir(1, 3, "R1", 1);
    openDaily();
    const float avail[6] = {0, 100, 100, 80, 90, 95};
    for (int n = 1; n <= 5; ++n) {
        sy2b.avail(n) = avail[n];
        sy2b.river(n) = 200;
    }
    sy2b.river(3) = 50;
    day(4, 1);
    // Below a reservoir that is on the free flow counts at most its river flow ...
    EXPECT_EQ(values(49, rec(4, 1, 5, 1), 38)[29], 50.0f);
    EXPECT_EQ(values(49, rec(4, 1, 5, 3), 38)[29], 50.0f);
    // ... but the reservoir's spill uses the free flow at its own node.
    EXPECT_EQ(rs2.spill(1), 80.0f);
    // A reservoir that is off sets no bound.
    rs1.iressw(1) = 0;
    ind.nrsact = 0;
    day(4, 2);
    EXPECT_EQ(values(49, rec(4, 2, 5, 1), 38)[29], 80.0f);
}

TEST_F(BinaryDaily, WellsAndTheirNodes) {
    diversion(1, 2, "D1");
    well(1, 5, "W1", 0);
    well(2, 2, "W2", 1);
    openDaily();
    callcom.imcdl(5) = 5;
    callcom.istrtype(5) = 1;
    ind.numdvr = 1;
    dv3.idivco(1, 1) = 1;
    dv3.dcrdiv(1) = 100;
    daycomc.diverdxw(3, 1) = 12;
    daycom.diveridw(3, 1) = 7;
    effmaxc.dcutw(1) = 3;
    wel.divmonw(1) = 5;
    daycom.divertd(3, 1) = 20;
    daycom.diveritd(3, 1) = 9;
    effmaxc.dcut(1) = 4;
    day(6, 3);
    // A well of its own runs no call location lookup: places 36 and 37 stay -1.
    const std::vector<float> s = values(49, rec(6, 3, 5, 5), 38);
    EXPECT_EQ(s[34], 12501.0f);
    EXPECT_EQ(s[36], -1.0f);
    EXPECT_EQ(s[37], -1.0f);
    // The day's demands: of the well, its consumptive demand derived from the day's demand.
    const std::vector<float> w1 = values(65, rec(6, 3, 2, 1), 19);
    EXPECT_EQ(w1[1], 12.0f);
    EXPECT_EQ(w1[2], 7.0f);
    EXPECT_EQ(w1[7], 7.0f); // 12 - 5
    EXPECT_EQ(w1[8], 4.0f); // 7 - 3
    // Of the diversion the well supplies.
    const std::vector<float> w2 = values(65, rec(6, 3, 2, 2), 19);
    EXPECT_EQ(w2[1], 20.0f);
    EXPECT_EQ(w2[2], 9.0f);
    EXPECT_EQ(w2[8], 5.0f);
}

TEST_F(BinaryDaily, NoReservoirOnWritesNoReservoirRecordsOrFillers) {
    reservoir(1, 3, "R1", 2, false);
    openDaily();
    for (int d = 1; d <= 28; ++d) day(2, d);
    EXPECT_FALSE(exists(50, ind.numtop + 1));
    EXPECT_FALSE(exists(65, ind.numtop + 1));
    EXPECT_TRUE(exists(49, rec(2, 31, 5, 5)));
    EXPECT_FALSE(exists(49, rec(2, 31, 5, 5) + 1));
}
