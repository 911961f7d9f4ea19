// Well rights: the pumping limited by demand, decree and capacity, never by the river; the
// stream depletion now and in later months through the depletion table; the well's return to the
// node below; ground water making up nodes the depletion drove negative, in node index order;
// the demand booking of a well that supplements a diversion; the reasons and the trace; the
// sprinkler rule (type 21). The network is laid into the blocks by hand and every expected value
// is worked by hand from the described arithmetic.
#include "support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "rights/rights.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;
using testsupport::pad;
using testsupport::rjust;

namespace {

// A stem U -> W -> B -> O (outlet), the well at W; return-node positions equal node numbers.
class WellRights : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        network({{"U", 2, 4}, {"W", 3, 3}, {"B", 4, 2}, {"O", 0, 1}});
        testsupport::calendarYear(1990);
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.iyr = 1990;
        ind.mon = 1;
        ind.imo = 11;
        ind.ndlymx = ind.ndlymxx = 12;
        dv2.divchk = 0.01f;
        // Table 1 spreads over three months, table 2 returns all in the month.
        sy3.dlyrat(1, 1) = 50.0f;
        sy3.dlyrat(2, 1) = 30.0f;
        sy3.dlyrat(3, 1) = 20.0f;
        ind.ndly(1) = 3;
        sy3.dlyrat(1, 2) = 100.0f;
        ind.ndly(2) = 1;
        ind.numdly = 2;

        // W1 at W, sole source: demand 6, capacity 8, efficiency 75; right R1 of 10 cfs.
        wel.iwell = 1;
        wel.numdivw = 1;
        wel.idemtyp = 1;
        welc.cdividw(1) = "W1";
        wel.idivsww(1) = 1;
        wel.idvstaw(1) = 2;
        wel.divcapw(1) = 8.0f;
        wel.divreqw(1) = 6.0f;
        for (int m = 1; m <= 12; ++m) wel.diveffw(m, 1) = 75.0f;
        wel.numdvrw = 1;
        welc.crigidw(1) = "R1";
        wel.idivcow(1, 1) = 1;
        wel.dcrdivw(1) = 10.0f;
        wel.idvrsww(1) = 1;
        // Depletion: all at W by table 1; returns: all at B by table 2.
        wel.nrtnw2(1) = 1;
        wel.nrtnw2(2) = 2;
        wel.irnstaw2(1) = 2;
        wel.pcttotw2(1) = 100.0f;
        wel.irtndlw2(1) = 1;
        wel.nrtnw(1) = 1;
        wel.nrtnw(2) = 2;
        wel.irnstaw(1) = 3;
        wel.pcttotw(1) = 100.0f;
        wel.irtndlw(1) = 2;
        for (int n = 1; n <= ind.numsta; ++n) callcom.imcdl(n) = -1;
        sy2.nwrord(1, 1) = 6;
        sy2.nwrord(2, 1) = 1;
    }
    static void network(const std::vector<testsupport::NetNode>& net) {
        testsupport::setNetwork(net);
        for (int n = 1; n <= ind.numsta; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
        }
        ind.nstrtn = ind.numsta;
    }
    static void flows(float v) {
        for (int n = 1; n <= ind.numsta; ++n) {
            sy2b.avail(n) = sy2b.river(n) = v;
            sy2b.avinp(n) = 0.0f;
        }
    }
    // One visit of right 1 from the walk; the amount pumped.
    float pump(int* ncall = nullptr) {
        int n = 0;
        float retx = 0.0f, divact = -9.0f;
        welrig3(1, 1, 0, retx, divact, ncall ? *ncall : n);
        lastRet = retx;
        return divact;
    }
    float lastRet = 0.0f;
};

void expectAvail(std::initializer_list<float> want) {
    int n = 0;
    for (float w : want) {
        ++n;
        EXPECT_NEAR(sy2b.avail(n), w, 1e-5f) << "avail " << n;
    }
}

} // namespace

// 6 cfs pumped (demand 6 < capacity 8 < decree 10). Depletion 6 x 100 / 10000 = 0.06 a percent:
// 3 now (50 %), 1.8 x 31 / 28 in February, 1.2 in March, in slots 11, 12 and 1 (wrapped). Use
// 6 x 75 % = 4.5, return 1.5 at B now. W: 10 - 3 = 7; B and O: 10 - 3 + 1.5 = 8.5.
TEST_F(WellRights, PumpingDepletesTheRiverOverThreeMonthsAndReturnsBelow) {
    flows(10.0f);
    EXPECT_FLOAT_EQ(pump(), 6.0f);
    EXPECT_NEAR(lastRet, 1.5f, 1e-5f);
    expectAvail({10.0f, 7.0f, 8.5f, 8.5f});
    EXPECT_NEAR(sy2b.river(2), 7.0f, 1e-5f);
    EXPECT_NEAR(sy2b.avinp(2), 0.0f, 1e-6f);  // the depletion node's inflow is not changed
    EXPECT_NEAR(sy2b.avinp(3), -3.0f, 1e-5f); // the return node's own inflow is not raised
    EXPECT_NEAR(sy2b.avinp(4), -1.5f, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(25, 2), 3.0f, 1e-5f);
    EXPECT_NEAR(wel.rdepw(1), 3.0f, 1e-5f);
    EXPECT_NEAR(wel.depl(11, 2), 3.0f, 1e-5f);
    EXPECT_NEAR(wel.depl(12, 2), 1.8f * 31.0f / 28.0f, 1e-5f);
    EXPECT_NEAR(wel.depl(1, 2), 1.2f, 1e-5f);
    EXPECT_EQ(wel.depl(2, 2), 0.0f);
    EXPECT_NEAR(sy3.retur(11, 3), 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(sy3.qdiv(24, 2), 6.0f);
    EXPECT_FLOAT_EQ(wel.divmonw(1), 6.0f);
    EXPECT_FLOAT_EQ(wel.usemonw(1), 6.0f);
    EXPECT_FLOAT_EQ(wel.divdw(1), 6.0f);
    EXPECT_FLOAT_EQ(wel.divreqw(1), 0.0f);
    EXPECT_NEAR(effmaxc.dcuw(1), 4.5f, 1e-5f);
    EXPECT_EQ(wel.gw2riv(2), 0.0f);
    EXPECT_EQ(callcom.imcdl(2), 0); // water left below the well
    EXPECT_EQ(dv2.ireop, 1);        // the return's current share is above the threshold
}

// Capacity 4 limits: depletion 2 now, use 3, return 1: B 10 - 2 + 1 = 9. The next visit finds
// no capacity left and pumps nothing.
TEST_F(WellRights, CapacityLimitsThePumping) {
    flows(10.0f);
    wel.divcapw(1) = 4.0f;
    ind.ichk = 206;
    charx.ccall = "W1";
    int ncall = 0;
    EXPECT_FLOAT_EQ(pump(&ncall), 4.0f);
    expectAvail({10.0f, 8.0f, 9.0f, 9.0f});
    EXPECT_FLOAT_EQ(wel.divreqw(1), 2.0f);
    EXPECT_FLOAT_EQ(pump(&ncall), 0.0f);
    EXPECT_FLOAT_EQ(wel.divmonw(1), 4.0f);
    expectAvail({10.0f, 8.0f, 9.0f, 9.0f});
    EXPECT_EQ(ncall, 2);
    EXPECT_TRUE(has(log(), "Remaining capacity is zero")) << log();
}

// A dry river: W -3, B and O -3 + 1.5 = -1.5. Ground water gives W its 3 cfs, which lifts B and
// O to 1.5; nothing else needs it. The call location of the well is its own node.
TEST_F(WellRights, GroundWaterMakesUpTheNodesTheDepletionDroveNegative) {
    flows(0.0f);
    EXPECT_FLOAT_EQ(pump(), 6.0f);
    expectAvail({0.0f, 0.0f, 1.5f, 1.5f});
    EXPECT_NEAR(wel.gw2riv(2), 3.0f, 1e-5f);
    EXPECT_EQ(wel.gw2riv(3), 0.0f);
    EXPECT_EQ(wel.gw2riv(4), 0.0f);
    EXPECT_NEAR(sy2b.river(3), 1.5f, 1e-5f);
    EXPECT_NEAR(sy2b.avinp(3), 0.0f, 1e-5f); // -3 depleted, +3 from ground water above it
    EXPECT_NEAR(sy2b.avinp(4), 1.5f, 1e-5f);
    EXPECT_EQ(callcom.imcdl(2), 2);
}

// The outlet is node 1, the well's node 2 above it; the return goes to the outlet. After the
// depletion and return: outlet -3 + 1.5 = -1.5, W -3. Node 1 is visited first and gets 1.5; then
// W gets 3, which also reaches the outlet: outlet 3, W 0.
TEST_F(WellRights, GroundWaterVisitsTheNodesInIndexOrder) {
    network({{"O", 0, 1}, {"W", 1, 2}});
    wel.irnstaw(1) = 1;
    flows(0.0f);
    EXPECT_FLOAT_EQ(pump(), 6.0f);
    expectAvail({3.0f, 0.0f});
    EXPECT_NEAR(wel.gw2riv(1), 1.5f, 1e-5f);
    EXPECT_NEAR(wel.gw2riv(2), 3.0f, 1e-5f);
}

// The reasons, tested in the order demand, decree, capacity; nothing pumped, depleted or
// returned.
TEST_F(WellRights, ReasonsForNotPumping) {
    struct Case {
        const char* what;
        int wellOn;
        float demand, decree, capacity;
        const char* why;
    };
    const Case cases[] = {
        {"well off", 0, 6.0f, 10.0f, 8.0f, "Well is off"},
        {"demand 0.001", 1, 0.001f, 10.0f, 8.0f, "Demand is zero"},
        {"demand and decree zero", 1, 0.0f, 0.0f, 8.0f, "Demand is zero"},
        {"decree 0.001", 1, 6.0f, 0.001f, 8.0f, "Remaining decree is zero"},
        {"decree and capacity zero", 1, 6.0f, 0.0f, 0.0f, "Remaining decree is zero"},
        {"capacity 0.001", 1, 6.0f, 10.0f, 0.001f, "Remaining capacity is zero"},
    };
    ind.ichk = 206;
    charx.ccall = "R1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flows(10.0f);
        wel.idivsww(1) = c.wellOn;
        wel.divreqw(1) = c.demand;
        wel.dcrdivw(1) = c.decree;
        wel.divcapw(1) = c.capacity;
        const std::string before = log();
        EXPECT_FLOAT_EQ(pump(), 0.0f);
        expectAvail({10.0f, 10.0f, 10.0f, 10.0f});
        EXPECT_EQ(sy3.qdiv(25, 2), 0.0f);
        EXPECT_EQ(wel.depl(11, 2), 0.0f);
        const std::string added = log().substr(before.size());
        EXPECT_TRUE(has(added, pad(c.why, 48))) << added;
        EXPECT_EQ(callcom.imcdl(2), -1);
    }
}

// The trace: the heading once, then the line of the layout, in af (x 1.9835 x 31 = 61.4885).
TEST_F(WellRights, TraceLine) {
    flows(10.0f);
    ind.ichk = 206;
    charx.ccall = "R1";
    ind.iwx = 1;
    int ncall = 0;
    pump(&ncall);
    const float f = 1.9835f * 31.0f;
    auto f81 = [](float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%8.1f", (double)v);
        return std::string(b);
    };
    std::string want = "  WelRig3    1990 JAN     0 W1          ";
    for (int v : {1, 1, 6, 1, 1, 1}) want += rjust(std::to_string(v), 8);
    // divreqx, avail0 (least below W before pumping), avail1 and avail2 (whole network after
    // the returns: 7 at W), decree left, capacity left, pumped before, divdw, gw2riv, two plan
    // values, divreqw after, divact.
    for (float v : {6.0f * f, 10.0f * f, 7.0f * f, 7.0f * f, 10.0f * f, 8.0f * f, 0.0f, 6.0f * f,
                    0.0f, -1.0f, -1.0f, 0.0f, 6.0f * f})
        want += f81(v);
    want += "    0 " + pad("NA", 48);
    const std::string text = log();
    EXPECT_TRUE(has(text, "  WelRig3;  Well Right ID = R1           Destination Type = "
                          "Diversion    Demand Type =     1\n"))
        << text;
    EXPECT_TRUE(testsupport::hasLine(text, want)) << text << "\n" << want;
    EXPECT_EQ(ncall, 1);
}

// A well that supplements diversion D1 (user 1, demand 15): demand type 2 works against the
// diversion's demand; with efficiencies 40 (diversion) and 80 (well) the ratio is 0.5, so 10 cfs
// pumped lower both demands by 20 (the diversion's not below 0). With a well efficiency of 0 the
// ratio is taken as 1 and the log says so. Type 1 works against the well's own demand and leaves
// the diversion's alone. No call location is recorded for such a well.
TEST_F(WellRights, SupplementalWellDemandBooking) {
    struct Case {
        const char* what;
        int idemtyp;
        float wellEff;
        float pumped, divreqAfter, divreqwAfter;
        bool warned;
    };
    const Case cases[] = {
        {"type 2, ratio 0.5", 2, 80.0f, 10.0f, 0.0f, 10.0f, false},
        {"type 2, well efficiency 0", 2, 0.0f, 10.0f, 5.0f, 20.0f, true},
        {"type 1", 1, 80.0f, 10.0f, 15.0f, 20.0f, false},
        {"type 3", 3, 80.0f, 10.0f, 5.0f, 20.0f, false},
    };
    ind.numdiv = 1;
    cid.cdivid(1) = "D1";
    dv1.nduser(1) = 1;
    wel.idivcow2(1) = 1;
    wel.nrtnw(2) = 1; // no returns, no depletion: only the booking changes
    wel.nrtnw2(2) = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flows(10.0f);
        wel.idemtyp = c.idemtyp;
        for (int m = 1; m <= 12; ++m) {
            dv3.diveff(m, 1) = 40.0f;
            wel.diveffw(m, 1) = c.wellEff;
        }
        wel.divcapw(1) = 12.0f;
        wel.divreqw(1) = 30.0f;
        sy2b.divreq(1) = 15.0f;
        wel.divmonw(1) = wel.divdw(1) = 0.0f;
        const std::string before = log();
        EXPECT_FLOAT_EQ(pump(), c.pumped);
        EXPECT_FLOAT_EQ(sy2b.divreq(1), c.divreqAfter);
        EXPECT_FLOAT_EQ(wel.divreqw(1), c.divreqwAfter);
        EXPECT_EQ(has(log().substr(before.size()), "  WelRig3; Warning well W1"), c.warned);
        EXPECT_EQ(callcom.imcdl(2), -1);
    }
}

// Without depletion entries a well changes nothing but ireop and depx, not even its lost share.
TEST_F(WellRights, DepletionWithoutEntriesChangesNothing) {
    flows(10.0f);
    wel.nrtnw2(2) = 1;
    wel.pctlosw2(1) = 10.0f;
    dv2.ireop = 1;
    float depx = 5.0f;
    deplete(6.0f, depx, 1, 1);
    EXPECT_EQ(depx, 0.0f);
    EXPECT_EQ(dv2.ireop, 0);
    EXPECT_EQ(wel.rlossw2(1), 0.0f);
    expectAvail({10.0f, 10.0f, 10.0f, 10.0f});
}

// In the baseflow modes only the loss and the buffer change.
TEST_F(WellRights, DepletionInTheBaseflowModeFillsOnlyTheBuffer) {
    flows(10.0f);
    ind.ioptio = 1;
    wel.pctlosw2(1) = 10.0f;
    float depx = 5.0f;
    deplete(6.0f, depx, 1, 1);
    EXPECT_EQ(depx, 0.0f);
    EXPECT_EQ(dv2.ireop, 0);
    EXPECT_NEAR(wel.rlossw2(1), 0.6f, 1e-6f);
    EXPECT_NEAR(wel.depl(11, 2), 3.0f, 1e-5f);
    EXPECT_EQ(sy3.qdiv(25, 2), 0.0f);
    expectAvail({10.0f, 10.0f, 10.0f, 10.0f});
}

// The sprinkler rule: wells W1 (sprinkler acreage, mode 1, rights 3 off, 4 and 5 on), W2 (mode
// 0) and W3 (0.0005 acres). Rights 4 and 5 of W1 pump 3 and 4 cfs: divo 7, divact 4.
class SprinklerRule : public WellRights {
  protected:
    void SetUp() override {
        WellRights::SetUp();
        wel.numdivw = 3;
        for (int nw = 1; nw <= 3; ++nw) {
            welc.cdividw(nw) = "W" + std::to_string(nw);
            wel.idivsww(nw) = 1;
            wel.idvstaw(nw) = 2;
            wel.divcapw(nw) = 20.0f;
            wel.divreqw(nw) = 20.0f;
            wel.nrtnw(nw) = wel.nrtnw2(nw) = 1; // no returns, no depletion
            tsfilec.areasp(nw) = 5.0f;
            tsfilec.effmaxs(nw) = 80.0f;
            tsfilec.igwmode(nw) = 1;
        }
        wel.nrtnw(4) = wel.nrtnw2(4) = 1;
        tsfilec.igwmode(2) = 0;
        tsfilec.areasp(3) = 0.0005f;
        const int well[5] = {2, 3, 1, 1, 1};
        const float decree[5] = {5.0f, 5.0f, 5.0f, 3.0f, 4.0f};
        wel.numdvrw = 5;
        for (int k = 1; k <= 5; ++k) {
            welc.crigidw(k) = "R" + std::to_string(k);
            wel.idivcow(1, k) = well[k - 1];
            wel.dcrdivw(k) = decree[k - 1];
            wel.idvrsww(k) = 1;
        }
        wel.idvrsww(3) = 0;
        ind.numopr = 1;
        opr1.imonsw(1, 1) = 1;
        flows(10.0f);
    }
    float run() {
        float divact = -9.0f;
        int ncall = 0;
        spruse(1, 1, divact, ncall);
        return divact;
    }
};

TEST_F(SprinklerRule, QualifyingRightsPumpInRightOrder) {
    EXPECT_FLOAT_EQ(run(), 4.0f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 7.0f);
    EXPECT_FLOAT_EQ(wel.divmonw(1), 7.0f);
    EXPECT_FLOAT_EQ(wel.divdw(3), 0.0f);
    EXPECT_FLOAT_EQ(wel.divmonw(2), 0.0f);
    EXPECT_FLOAT_EQ(wel.divmonw(3), 0.0f);
}

TEST_F(SprinklerRule, OffThisMonth) {
    opr1.imonsw(1, 1) = 0;
    run();
    EXPECT_FLOAT_EQ(opr2.divo(1), 0.0f);
    EXPECT_FLOAT_EQ(wel.divmonw(1), 0.0f);
}

TEST_F(SprinklerRule, DailySwitchFromOrThroughADay) {
    daycom.iday = 1;
    daycom.idy = 10;
    struct Case {
        int sw;
        float divo;
    };
    for (const Case c : {Case{11, 0.0f}, Case{10, 7.0f}, Case{-9, 0.0f}, Case{-10, 7.0f}}) {
        SCOPED_TRACE(c.sw);
        opr1.imonsw(1, 1) = c.sw;
        opr2.divo(1) = 0.0f;
        for (int k = 1; k <= 5; ++k) wel.divdw(k) = 0.0f;
        wel.divmonw(1) = 0.0f;
        run();
        EXPECT_FLOAT_EQ(opr2.divo(1), c.divo);
    }
}

TEST_F(SprinklerRule, SprinklerAcreageWithoutEfficiencyStops) {
    tsfilec.effmaxs(2) = 0.0f;
    expectStop1([&] { run(); });
    EXPECT_TRUE(has(log(), "  SprUse; Problem simulating baseflow with sprinkler use first "
                           "(isprink=1)\n         but no sprinkler eff data for id W2          \n"
                           "  Stopped in SprUse\n"))
        << log();
    EXPECT_TRUE(has(screen, "  Stopped in SprUse, see the log file (*.log)\n")) << screen;
}

// Well returns with two entries at B and O (table 2, all in the month) whose current shares
// are 5 and 0.005 cfs (monthly run, divchk 0.01): the flag ends at 0 and divchkr at 0.005; in
// the reverse order at 1. The use split: 10 cfs pumped at 75 % returns 2.5; the percents
// 200 and 0.2 of it give 5 and 0.005.
TEST_F(WellRights, ReturnFlagFollowsTheLastEntry) {
    struct Case {
        float pct1, pct2;
        int ireop;
        float divchkr;
    };
    for (const Case c : {Case{200.0f, 0.2f, 0, 0.005f}, Case{0.2f, 200.0f, 1, 5.0f}}) {
        SCOPED_TRACE(c.pct1);
        flows(10.0f);
        for (int k = 1; k <= 2; ++k) sy3.retur(11, k + 2) = 0.0f;
        wel.nrtnw(2) = 3;
        wel.irnstaw(1) = 3;
        wel.pcttotw(1) = c.pct1;
        wel.irtndlw(1) = 2;
        wel.irnstaw(2) = 4;
        wel.pcttotw(2) = c.pct2;
        wel.irtndlw(2) = 2;
        float retx = 0.0f, rlossx = 0.0f, cuact = 0.0f;
        rtnsecw(10.0f, retx, rlossx, cuact, 1, 0, 1, 0);
        EXPECT_NEAR(cuact, 7.5f, 1e-5f);
        EXPECT_NEAR(retx, 5.005f, 1e-5f);
        EXPECT_EQ(dv2.ireop, c.ireop);
        EXPECT_NEAR(dv2.divchkr, c.divchkr, 1e-6f);
        const float atB = 2.5f * c.pct1 / 100.0f;
        expectAvail({10.0f, 10.0f, 10.0f + atB, 15.005f});
    }
}

// A well without return entries computes no use or loss: cuact and rlossx keep the caller's
// values, retx and ireop are 0.
TEST_F(WellRights, ReturnsWithoutEntriesBookNothing) {
    flows(10.0f);
    wel.nrtnw(2) = 1;
    wel.pctlosw(1) = 10.0f;
    dv2.ireop = 1;
    float retx = 3.0f, rlossx = 4.0f, cuact = 5.0f;
    rtnsecw(10.0f, retx, rlossx, cuact, 1, 0, 1, 0);
    EXPECT_EQ(retx, 0.0f);
    EXPECT_EQ(rlossx, 4.0f);
    EXPECT_EQ(cuact, 5.0f);
    EXPECT_EQ(dv2.ireop, 0);
    EXPECT_EQ(effmaxc.dcuw(1), 0.0f);
    expectAvail({10.0f, 10.0f, 10.0f, 10.0f});
}
