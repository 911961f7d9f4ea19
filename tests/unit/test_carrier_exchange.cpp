// The reservoir release to a carrier by exchange, type 7 (carrpl), on the cases a whole run does
// not show: a delivery of 0.001 cfs or less and the closing reservoir checks after a reservoir
// that is off. The step factor is 10 af per cfs (factor 1, a month of 10 days).
//
//   N1(1) -> N2(2) -> N3(3) -> N4(4) -> N5(5), the outlet, 30 cfs everywhere
//
// The carrier C at N2 (capacity 40) holds the direct right 1; the destination D at N3 (capacity
// 50, demand 20); neither has return entries. Reservoir R at N5 (one account of 500 af holding
// 200, maximum release 1000 cfs); reservoir R2 at N3 (one empty account of 500 af). Rule 1 is
// the type 14 rule of the right to D, limited by its volume divreqa (100 af); rule 2 the type 7
// rule from R's account for rule 1, exchange point N4.
#include "support.h"

#include "releases/releases.h"

using testsupport::ModelTest;

namespace {
enum { C = 1, D = 2 };
} // namespace

class CarrierExchange : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::ruleStepOnStraightRiver(30.0f);
        testsupport::straightRiverUser(C, "C", 2, 40, 0, 100);
        testsupport::straightRiverUser(D, "D", 3, 50, 20, 100);
        for (int u = 1; u <= 3; ++u) dv2.nrtn(u) = 1;
        rs1.nowner(1) = 1;
        testsupport::straightRiverReservoir("R", 5, {{500, 200}});
        testsupport::straightRiverReservoir("R2", 3, {{500, 0}});
        rs1.flomax(1) = rs1.flomax(2) = 1000;
        ind.numdvr = 1;
        dv3.idivco(1, 1) = C;
        // Rule 1: type 14, the right of C to D's user, within 100 af.
        testsupport::firstRule(14, "Car14");
        opr2.iopsou(1, 1) = -1;
        opr2.iopsou(4, 1) = 2;
        opr2.iopdes(1, 1) = D;
        opr2.iopdes(2, 1) = 1;
        opr2.divreqa(1) = 100;
        // Rule 2: type 7 from R's account for rule 1.
        ind.numopr = 2;
        opr2.ityopr(2) = 7;
        opr2.ioprsw(2) = 1;
        cid.corid(2) = "Exc7";
        for (int m = 1; m <= 12; ++m) opr1.imonsw(2, m) = 1;
        opr2.iopsou(1, 2) = 1;
        opr2.iopsou(2, 2) = 1;
        opr2.iopdes(1, 2) = 1;
        opr2.iexpoint(2) = 4;
    }
    float run() {
        float divactx = -1.0f;
        carrpl(1, 2, divactx, ncallx);
        return divactx;
    }
    int ncallx = 0;
};

TEST_F(CarrierExchange, ExchangeWithinTheVolumeOfTheCarrierRule) {
    // The demand 20, C's room 40 and the reach's 30 cfs allow more than rule 1's 100 af, 10 cfs:
    // 10 cfs are taken at N2 and released at N5, whose free flow stays 30.
    EXPECT_FLOAT_EQ(run(), 10);
    EXPECT_FLOAT_EQ(opr2.divo(2), 10);
    EXPECT_FLOAT_EQ(opr2.divreqa(1), 0);
    EXPECT_FLOAT_EQ(rs1.curown(1), 100);
    testsupport::expectAvail({30, 20, 20, 20, 30});
}

TEST_F(CarrierExchange, DeliveryOfAThousandthOfACfsOrLessIsKeptAndTakenOffTheVolume) {
    // 0.0005 cfs free at N3 limit the exchange: the rule ends with reason 9 and moves nothing in
    // the river or the reservoir, but the amount is returned, recorded in divo and taken off rule
    // 1's volume: 100 - 0.0005 x 10 = 99.995 af.
    sy2b.avail(3) = 0.0005f;
    EXPECT_FLOAT_EQ(run(), 0.0005f);
    EXPECT_FLOAT_EQ(opr2.divo(2), 0.0005f);
    EXPECT_FLOAT_EQ(opr2.divreqa(1), 99.995f);
    EXPECT_FLOAT_EQ(rs1.curown(1), 200);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 200);
    EXPECT_FLOAT_EQ(sy2b.divreq(D), 20);
    testsupport::expectAvail({30, 30, 0.0005f, 30, 30});
}

TEST_F(CarrierExchange, ClosingChecksRunWhenAReservoirIsOff) {
    // The closing check puts a reservoir's content back to its accounts' sum when the two differ
    // by less than 1 af; it runs after the source reservoir is found off (reason 2) and, for a
    // reservoir destination, after the destination is found off (reason 3).
    {
        SCOPED_TRACE("source off");
        rs1.iressw(1) = 0;
        rs2.cursto(1) = 200.5f;
        EXPECT_FLOAT_EQ(run(), 0);
        EXPECT_FLOAT_EQ(rs2.cursto(1), 200);
        EXPECT_FLOAT_EQ(opr2.divo(2), 0);
        EXPECT_FLOAT_EQ(opr2.divreqa(1), 100);
    }
    {
        SCOPED_TRACE("destination off");
        SetUp();
        opr2.iopdes(1, 1) = -2;
        rs1.iressw(2) = 0;
        rs2.cursto(2) = 0.5f;
        EXPECT_FLOAT_EQ(run(), 0);
        EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
        EXPECT_FLOAT_EQ(rs1.curown(1), 200);
    }
}
