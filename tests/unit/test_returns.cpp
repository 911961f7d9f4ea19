// Return flows of a diversion: the loss, the current-step share in the flow state, the future
// slots of the circular buffers with their wrap and day factors, the reoperation flag; the trial
// returns on the copy avtemp; the set-up check of the buffers' wrap lengths. The network is laid
// into the blocks by hand and the expected values are worked by hand.
#include "support.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "walkspeed/mode.h"

using testsupport::expectStop1;
using testsupport::joined;
using testsupport::ModelTest;
using testsupport::rjust;

namespace {
std::string listLine(const std::string& text, std::initializer_list<int> values) {
    std::string s = " " + text;
    for (int v : values) s += " " + rjust(std::to_string(v), 11);
    return s;
}

// A return entry: node, percent, delay table.
struct Entry {
    int node;
    float pct;
    int table;
};
// A slot of the future-return buffer: slot, return-node position, value.
struct Slot {
    int kk, pos;
    float value;
};
} // namespace

// A stem through the diverting node D with a tributary joining below it:
//   1 U ── 2 D ── 3 B ── 4 O (outlet)
//                 │
//          5 T ───┘
// Return-node positions: B 1, U 2, D 3, T 4, O 5. One structure D1 at D with one user.
class Returns : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 4}, {"D", 3, 3}, {"B", 4, 2}, {"O", 0, 1}, {"T", 3, 3}});
        const int pos[5] = {2, 3, 1, 5, 4};
        for (int n = 1; n <= 5; ++n) {
            sy2.irnord(n) = pos[n - 1];
            sy2.istrtn(pos[n - 1]) = n;
        }
        ind.nstrtn = 5;
        ind.numdiv = ind.numuse = 1;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        dv1.idvsta(1) = 2;
        cid.cdivid(1) = "D1";
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) {
            sy1.mthday(m) = days[m - 1];
            dv3.diveff(m, 1) = 60;
        }
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.mon = 2;
        ind.imo = 5;
        ind.ndlymx = ind.ndlymxx = 6;
        dv2.divchk = 0.01f;
        table(1, {10, 60, 30});
        table(2, {100});
        table(3, {0.25f, 99.75f});
        table(4, {0.475f, 99.525f});
        ind.numdly = 4;
        flows();
    }
    static void table(int t, std::initializer_list<float> v) {
        int j = 0;
        for (float x : v) sy3.dlyrat(++j, t) = x;
        ind.ndly(t) = j;
    }
    static void dailyTable(int t, std::initializer_list<float> v) {
        int j = 0;
        for (float x : v) daycom.dlyratd(++j, t) = x;
        ind.ndly(t) = j;
    }
    static void flows() {
        for (int n = 1; n <= 5; ++n) {
            sy2b.avail(n) = 10.0f * (float)n;
            sy2b.river(n) = 10.0f * (float)n + 100.0f;
            sy2b.avinp(n) = 10.0f * (float)n + 200.0f;
        }
    }
    static void entries(const std::vector<Entry>& es) {
        dv2.nrtn(1) = 1;
        dv2.nrtn(2) = 1 + (int)es.size();
        int k = 0;
        for (const auto& e : es) {
            ++k;
            dv2.irnsta(k) = e.node;
            dv2.pcttot(k) = e.pct;
            dv2.irtndl(k) = e.table;
        }
    }
    // The flow state changed by the given amounts per node.
    static void expectFlows(const float (&avail)[5], const float (&river)[5],
                            const float (&avinp)[5]) {
        for (int n = 1; n <= 5; ++n) {
            const float b = 10.0f * (float)n;
            EXPECT_NEAR(sy2b.avail(n), b + avail[n - 1], 1e-5f) << "avail " << n;
            EXPECT_NEAR(sy2b.river(n), b + 100.0f + river[n - 1], 1e-5f) << "river " << n;
            EXPECT_NEAR(sy2b.avinp(n), b + 200.0f + avinp[n - 1], 1e-5f) << "avinp " << n;
        }
    }
    // Exactly these slots of a buffer hold values.
    static void expectSlots(FArray<float, 2>& buf, int nslots, const std::vector<Slot>& slots) {
        for (int kk = 1; kk <= nslots; ++kk) {
            for (int r = 1; r <= 5; ++r) {
                float want = 0;
                for (const auto& s : slots)
                    if (s.kk == kk && s.pos == r) want += s.value;
                EXPECT_NEAR(buf(kk, r), want, 1e-6f) << "slot " << kk << " position " << r;
            }
        }
    }
};

// A monthly run, a diversion of 10 cfs at 60 percent average efficiency: a return amount of 4
// cfs spread by the user's table.
TEST_F(Returns, MonthlyReturnsByTable) {
    // clang-format off
    struct Case {
        const char* what;
        std::vector<Entry> es;
        float pctlos;
        int idcd, imo, ioptio;
        float avail[5], river[5], avinp[5];
        std::vector<Slot> slots;
        int ireop;
        float divchkr;
    } cases[] = {
        // 80 percent to B over three months (10, 60, 30 percent), 20 percent lost: 0.8 cfs
        // lost; 0.032 x 10 now; the days of February over those of March and April later;
        // the slots 5, 6, 1 (wrap after 6).
        {"three months with a lost share", {{3, 80, 1}}, 20, 2, 5, 2,
         {0, 0, 0.32f, 0.32f, 0}, {0, 0, 0.32f, 0.32f, 0}, {0, 0, 0, 0.32f, 0},
         {{5, 1, 0.32f}, {6, 1, 1.92f * 28 / 31}, {1, 1, 0.96f * 28 / 30}}, 0, 0.32f},
        {"slots after the last one wrap to 1", {{3, 100, 1}}, 0, 2, 6, 2,
         {0, 0, 0.4f, 0.4f, 0}, {0, 0, 0.4f, 0.4f, 0}, {0, 0, 0, 0.4f, 0},
         {{6, 1, 0.4f}, {1, 1, 2.4f * 28 / 31}, {2, 1, 1.2f * 28 / 30}}, 0, 0.4f},
        // Upstream of the diversion: D's avail keeps its value, D's river and avinp rise.
        {"return upstream raises the flag", {{1, 100, 2}}, 0, 2, 5, 2,
         {4, 0, 4, 4, 0}, {4, 4, 4, 4, 0}, {0, 4, 4, 4, 0}, {{5, 2, 4}}, 1, 4},
        {"return at the diverting node", {{2, 100, 2}}, 0, 2, 5, 2,
         {0, 0, 4, 4, 0}, {0, 4, 4, 4, 0}, {0, 0, 4, 4, 0}, {{5, 3, 4}}, 1, 4},
        {"return on another branch", {{5, 100, 2}}, 0, 2, 5, 2,
         {0, 0, 4, 4, 4}, {0, 0, 4, 4, 4}, {0, 0, 4, 4, 0}, {{5, 4, 4}}, 1, 4},
        {"no diverting node: no test, no exception", {{1, 100, 2}}, 0, 0, 5, 2,
         {4, 4, 4, 4, 0}, {4, 4, 4, 4, 0}, {0, 4, 4, 4, 0}, {{5, 2, 4}}, 0, 4},
        // The last entry's current return, 0.02 x 0.25 = 0.005, is more than 0.001 below
        // the threshold 0.01: the flag set by the first entry is cleared.
        {"a small last return clears the flag", {{1, 50, 2}, {3, 50, 3}}, 0, 2, 5, 2,
         {2, 0, 2.005f, 2.005f, 0}, {2, 2, 2.005f, 2.005f, 0}, {0, 2, 2, 2.005f, 0},
         {{5, 2, 2}, {5, 1, 0.005f}, {6, 1, 0.02f * 99.75f * 28 / 31}}, 0, 0.005f},
        // 0.02 x 0.475 = 0.0095: within 0.001 of the threshold, the flag stays.
        {"a last return near the threshold keeps it", {{1, 50, 2}, {3, 50, 4}}, 0, 2, 5, 2,
         {2, 0, 2.0095f, 2.0095f, 0}, {2, 2, 2.0095f, 2.0095f, 0}, {0, 2, 2, 2.0095f, 0},
         {{5, 2, 2}, {5, 1, 0.0095f}, {6, 1, 0.02f * 99.525f * 28 / 31}}, 1, 0.0095f},
        {"baseflow mode: buffers only", {{1, 100, 2}}, 0, 2, 5, 1,
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {{5, 2, 4}}, 1, 4},
        // Without entries the lost percent is 100: all 4 cfs are lost.
        {"no return entries", {}, 100, 2, 5, 2,
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {}, 0, 7.5f},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        entries(c.es);
        dv2.pctlos(1) = c.pctlos;
        ind.imo = c.imo;
        ind.ioptio = c.ioptio;
        dv1.rloss(1) = 0.5f;
        dv2.ireop = 1;
        dv2.divchkr = 7.5f;
        int ieff2 = 1;
        rtnsec(12, 10.0f, 3, 1, c.idcd, 1, ieff2);
        EXPECT_NEAR(dv1.rloss(1), 0.5f + 4 * c.pctlos / 100, 1e-6f);
        EXPECT_NEAR(effmaxc.dcut(1), 6, 1e-6f);
        EXPECT_NEAR(effmaxc.dcu(1), 6, 1e-6f);
        EXPECT_NEAR(effmaxc.diwrreq(1), -1 / (1.9835f * 28), 1e-7f);
        EXPECT_EQ(ieff2, 1);
        expectFlows(c.avail, c.river, c.avinp);
        expectSlots(sy3.retur, 6, c.slots);
        EXPECT_EQ(dv2.ireop, c.ireop);
        EXPECT_NEAR(dv2.divchkr, c.divchkr, 1e-6f);
    }
    EXPECT_EQ(log(), "");
}

// A daily run: day slots without a day factor, and a flag that the threshold of 0.001 cfs never
// clears.
TEST_F(Returns, DailyReturnsByTable) {
    // clang-format off
    struct Case {
        const char* what;
        std::vector<Entry> es;
        float avail[5], river[5], avinp[5];
        std::vector<Slot> slots;
        int ireop;
    } cases[] = {
        {"three days, wrapping after day 10", {{3, 100, 1}},
         {0, 0, 0.8f, 0.8f, 0}, {0, 0, 0.8f, 0.8f, 0}, {0, 0, 0, 0.8f, 0},
         {{9, 1, 0.8f}, {10, 1, 2}, {1, 1, 1.2f}}, 0},
        // Nothing today: 0 - 0.001 is not below -0.001.
        {"an upstream return due tomorrow keeps the flag", {{1, 100, 2}},
         {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {{9, 2, 0}, {10, 2, 4}}, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        daycom.iday = 1;
        daycom.ido = 9;
        ind.ndlymx = ind.ndlymxd = 10;
        dv2.divchk = 0.001f;
        dailyTable(1, {20, 50, 30});
        dailyTable(2, {0, 100});
        entries(c.es);
        int ieff2 = 1;
        rtnsec(12, 10.0f, 3, 1, 2, 1, ieff2);
        EXPECT_NEAR(effmaxc.diwrreq(1), -1 / 1.9835f, 1e-7f);
        expectFlows(c.avail, c.river, c.avinp);
        expectSlots(daycom.returd, 10, c.slots);
        expectSlots(sy3.retur, 6, {});
        EXPECT_EQ(dv2.ireop, c.ireop);
    }
}

// The split follows the structure: land-use types with variable efficiency, and a carrier that
// always takes the average efficiency.
TEST_F(Returns, SplitOfTheStructure) {
    entries({{3, 100, 2}});
    effmaxc.ieffmax = 1;
    newcu.areasf(1) = 1;
    newcu.effc(1) = 1;
    newcu.efff(1) = 0.6f;
    newcu.diwrsf(1) = 10;
    effmaxc.diwrreq(1) = 10;
    int ieff2 = 1;
    rtnsec(12, 10.0f, 3, 1, 2, 1, ieff2);
    EXPECT_NEAR(newcu.cuactsf(1), 6, 1e-6f);
    EXPECT_NEAR(newcu.diwrsf(1), 4, 1e-6f);
    EXPECT_NEAR(effmaxc.diwrreq(1), 4, 1e-6f);
    EXPECT_NEAR(sy2b.river(3), 134, 1e-5f); // a return amount of 4

    SetUp();
    entries({{3, 100, 2}});
    effmaxc.ieffmax = 1;
    tsfilec.effmax(1) = 80;
    effmaxc.diwrreq(1) = 100;
    dv2.irturn(1) = 3;
    ieff2 = 1;
    rtnsec(12, 10.0f, 3, 1, 2, 1, ieff2);
    EXPECT_EQ(ieff2, 0);
    EXPECT_NEAR(sy2b.river(3), 134, 1e-5f); // 60 percent, not 80
    EXPECT_NEAR(effmaxc.diwrreq(1), -1 / (1.9835f * 28), 1e-7f);
}

TEST_F(Returns, BadStructureOrUserStops) {
    struct Case {
        int nd, iuse;
        std::string log;
    } cases[] = {
        {0, 1,
         joined({listLine("  Rtnsec; nd, iuse, mon, icx", {0, 1, 2, 12}),
                 "  Rtnsec; Problem when called by routine #    12", " nd =               0"})},
        {1, 0,
         joined({"   Rtnsec; D1          ", listLine("  Rtnsec; nd, iuse, mon, icx", {1, 0, 2, 12}),
                 "  Rtnsec; Problem when called by routine #    12", " nd =               1"})},
        {3061, 1,
         joined({"  Rtnsec; Problem when called by routine #    12", " nd =            3061"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nd);
        SetUp();
        screen.clear();
        entries({{3, 100, 2}});
        int ieff2 = 1;
        expectStop1([&] { rtnsec(12, 10.0f, 3, c.iuse, 2, c.nd, ieff2); });
        EXPECT_EQ(log(), c.log);
        EXPECT_EQ(screen, " Stop 1\n");
        EXPECT_EQ(sy2b.river(3), 130.0f);
    }
}

// The trial: only avtemp changes; the structure's state, the loss, the flow state and the
// buffers stay as they were.
TEST_F(Returns, TrialReturnsOnTheCopy) {
    struct Case {
        const char* what;
        std::vector<Entry> es;
        int irturn;
        float rettot, ret1;
        float dtemp[5];
        int ireop, ieff2;
    } cases[] = {
        // Variable efficiency with the soil on: use 5, 3 cfs into the soil, 2 return.
        {"entry at the diverting node", {{2, 100, 2}}, 0, 2, 2, {0, 0, 2, 2, 0}, 1, 1},
        {"two entries: the last one's current return",
         {{3, 80, 2}, {4, 20, 2}},
         0,
         2,
         0.4f,
         {0, 0, 1.6f, 2, 0},
         0,
         1},
        {"no return entries", {}, 0, 2, 0, {0, 0, 0, 0, 0}, 0, 1},
        // A carrier takes the average efficiency: 4 cfs return.
        {"carrier", {{1, 100, 2}}, 3, 4, 4, {4, 0, 4, 4, 0}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        entries(c.es);
        dv2.irturn(1) = c.irturn;
        effmaxc.ieffmax = 1;
        tsfilec.effmax(1) = 80;
        effmaxc.diwrreq(1) = 5;
        effmaxc.dcut(1) = 1;
        effmaxc.dcu(1) = 2;
        soilc.isoil = 1;
        soilc.awcr(1) = 1000;
        soilc.soils(1) = 50;
        soilc.qdivs(1) = 0.7f;
        dv1.rloss(1) = 0.5f;
        dv2.pctlos(1) = 10;
        dv2.divchkr = 7.5f;
        for (int n = 1; n <= 5; ++n) sy4.avtemp(n) = 1000.0f + (float)n;
        int ieff2 = 1;
        float rettot = -9, ret1 = -9;
        rtnsecx(100, 10.0f, 1, 2, 1, ieff2, rettot, ret1, FStr<12>("R1"));
        EXPECT_NEAR(rettot, c.rettot, 1e-5f);
        EXPECT_NEAR(ret1, c.ret1, 1e-6f);
        for (int n = 1; n <= 5; ++n)
            EXPECT_NEAR(sy4.avtemp(n), 1000.0f + (float)n + c.dtemp[n - 1], 1e-4f) << n;
        EXPECT_EQ(dv2.ireop, c.ireop);
        EXPECT_EQ(ieff2, c.ieff2);
        EXPECT_EQ(effmaxc.diwrreq(1), 5.0f);
        EXPECT_EQ(effmaxc.dcut(1), 1.0f);
        EXPECT_EQ(effmaxc.dcu(1), 2.0f);
        EXPECT_EQ(soilc.soils(1), 50.0f);
        EXPECT_EQ(soilc.qdivs(1), 0.7f);
        EXPECT_EQ(dv1.rloss(1), 0.5f);
        EXPECT_EQ(dv2.divchkr, 7.5f);
        const float none[5] = {0, 0, 0, 0, 0};
        expectFlows(none, none, none);
        expectSlots(sy3.retur, 6, {});
    }

    // The land-use requirements and uses are copies too.
    SetUp();
    entries({{3, 100, 2}});
    effmaxc.ieffmax = 1;
    newcu.areasf(1) = 1;
    newcu.effc(1) = 1;
    newcu.efff(1) = 0.6f;
    newcu.diwrsf(1) = 10;
    newcu.cuactsf(1) = 0.25f;
    int ieff2 = 1;
    float rettot = 0, ret1 = 0;
    rtnsecx(100, 10.0f, 1, 2, 1, ieff2, rettot, ret1, FStr<12>("R1"));
    EXPECT_NEAR(rettot, 4, 1e-6f);
    EXPECT_EQ(newcu.diwrsf(1), 10.0f);
    EXPECT_EQ(newcu.cuactsf(1), 0.25f);
}

TEST_F(Returns, TrialWithBadStructureStops) {
    entries({{3, 100, 2}});
    int ieff2 = 1;
    float rettot = 0, ret1 = 0;
    expectStop1([&] { rtnsecx(100, 10.0f, 0, 2, 1, ieff2, rettot, ret1, FStr<12>("R1")); });
    EXPECT_EQ(log(), joined({"  RtnSecX; D1          R1          ",
                             listLine(" RtnSecX; nd, iuse, mon, icx", {1, 0, 2, 100}),
                             "  RtnSecX; Problem when called by routine #   100",
                             " nd =               1"}));
    EXPECT_EQ(screen, " Stop 1\n");
}

// The set-up check of the wrap lengths.
TEST_F(Returns, WrapLengthsAgree) {
    const std::string lead = "  CheckBufferWraps; Problem ";
    const std::string more = "                    ";
    struct Case {
        const char* what;
        int iday, ndlymx, ndlymxx, ndlymxd, longest;
        std::string log; // empty: no stop
    } cases[] = {
        {"monthly run", 0, 10, 10, 0, 10, ""},
        {"daily run", 1, 400, 14, 400, 400, ""},
        {"monthly slots and booking differ", 0, 10, 12, 0, 10,
         lead + "the month slot wraps after ndlymxx =    12\n" + more +
             "but returns are booked with a wrap after ndlymx =    10\n"},
        {"daily slots and booking differ", 1, 400, 14, 300, 400,
         lead + "the day slot wraps after ndlymxd =   300\n" + more +
             "but returns are booked with a wrap after ndlymx =   400\n"},
        {"more month slots than the buffer holds", 1, 7320, 245, 7320, 7320,
         lead + "the month slots ndlymxx =   245\n" + more +
             "exceed the monthly buffer slots   240\n"},
        {"a table longer than the wrap", 0, 10, 10, 0, 11,
         lead + "delay table number     2\n" + more + "is longer than the wrap ndlymx =    10\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        screen.clear();
        daycom.iday = c.iday;
        ind.ndlymx = c.ndlymx;
        ind.ndlymxx = c.ndlymxx;
        ind.ndlymxd = c.ndlymxd;
        ind.numdly = 3;
        ind.ndly(1) = 3;
        ind.ndly(2) = c.longest;
        ind.ndly(3) = 1;
        if (c.log.empty()) {
            checkBufferWraps();
            EXPECT_EQ(log(), "");
        } else {
            expectStop1([] { checkBufferWraps(); });
            EXPECT_EQ(log(), "\n" + c.log + "    Stopped in CheckBufferWraps\n");
            EXPECT_EQ(screen, "    Stopped in CheckBufferWraps\n    See the *.log file\n Stop 1\n");
        }
    }
}

// The steps of a delay table into a future buffer, from November at the buffer's fifth of six
// slots: the slots wrap after slot 6 and the months after December, each step scaled by the
// days of November over those of the month it arrives in; what the buffer held stays.
class FutureSteps : public ModelTest {};

TEST_F(FutureSteps, WrapSlotsAndMonths) {
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
    ind.mon = 11;
    ind.imo = 5;
    ind.ndlymx = 6;
    ind.ndly(1) = 4;
    const float pct[4] = {10, 20, 30, 40};
    for (int j = 1; j <= 4; ++j) sy3.dlyrat(j, 1) = pct[j - 1];
    for (int k = 1; k <= 6; ++k) sy3.retur(k, 2) = 1.0f;
    addFuture(sy3.retur, 0.5f, 1, 2, false);
    EXPECT_FLOAT_EQ(sy3.retur(5, 2), 1.0f + 0.5f * 10 * 30 / 30); // November
    EXPECT_FLOAT_EQ(sy3.retur(6, 2), 1.0f + 0.5f * 20 * 30 / 31); // December
    EXPECT_FLOAT_EQ(sy3.retur(1, 2), 1.0f + 0.5f * 30 * 30 / 31); // January
    EXPECT_FLOAT_EQ(sy3.retur(2, 2), 1.0f + 0.5f * 40 * 30 / 28); // February
    EXPECT_FLOAT_EQ(sy3.retur(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(sy3.retur(4, 2), 1.0f);
    EXPECT_FLOAT_EQ(sy3.retur(5, 1), 0.0f); // another position
}

TEST_F(FutureSteps, LongTableAcrossTheSlotsEndAndALeapFebruary) {
    int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    ind.mon = 1; // booked in January
    ind.imo = 3;
    ind.ndlymx = 12;
    ind.ndly(1) = 11; // slots 3..12, then slot 1
    for (int j = 1; j <= 11; ++j) sy3.dlyrat(j, 1) = (float)j;
    for (int leap = 0; leap <= 1; ++leap) {
        SCOPED_TRACE(leap ? "leap year" : "common year");
        days[1] = leap ? 29 : 28;
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        for (int k = 1; k <= 12; ++k) sy3.retur(k, 1) = 2.0f;
        addFuture(sy3.retur, 0.5f, 1, 1, false);
        // Step j arrives in month j (January first) and lands in slot j + 2, step 11 in slot 1.
        for (int j = 1; j <= 11; ++j) {
            const int slot = j <= 10 ? j + 2 : 1;
            EXPECT_FLOAT_EQ(sy3.retur(slot, 1), 2.0f + 0.5f * j * 31 / days[j - 1]) << j;
        }
        EXPECT_FLOAT_EQ(sy3.retur(2, 1), 2.0f); // no step lands there
    }
}

// A daily table from today's slot ido on: step j lands in slot ido + j - 1, wrapped after ndlymx,
// as the amount times its percent, with no scaling by month lengths; what the buffer held stays.
// A table of eleven steps from slot 7 of 12 crosses the wrap with a stretch of six and one of five
// (longer than one block of four, shorter than two), and both paths of the booking agree.
TEST_F(FutureSteps, DailyStepsFromTodaysSlotWrapAfterTheLastSlot) {
    ind.ndlymx = 12;
    daycom.ido = 7;
    ind.ndly(1) = 11;
    const float pct[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0.1f};
    for (int j = 1; j <= 11; ++j) daycom.dlyratd(j, 1) = pct[j - 1];
    const bool was = walkPlain();
    for (const bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain path" : "fast path");
        walkChoosePlain(plain);
        for (int k = 1; k <= 12; ++k) {
            daycom.returd(k, 1) = 0.0f;
            daycom.returd(k, 2) = 3.0f;
        }
        addFuture(daycom.returd, 0.3f, 1, 2, true);
        for (int j = 1; j <= 11; ++j) {
            const int slot = j <= 6 ? j + 6 : j - 6;
            EXPECT_EQ(daycom.returd(slot, 2), 3.0f + 0.3f * pct[j - 1]) << j;
        }
        EXPECT_EQ(daycom.returd(6, 2), 3.0f); // the day before today's slot gets no step
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(daycom.returd(k, 1), 0.0f) << k;
    }
    walkChoosePlain(was);
}
