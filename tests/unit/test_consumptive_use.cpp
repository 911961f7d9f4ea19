// Consumptive use and return amount of a delivery (one piece of land, four land-use types), the
// soil moisture store filled by the unconsumed water and drawn on by the soil moisture rule.
// Expected values are worked by hand from the described arithmetic.
#include "support.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "accounting/accounting.h"
#include "driver/driver.h"

using testsupport::expectStop1;
using testsupport::joined;
using testsupport::ModelTest;
using testsupport::pad;

namespace {
constexpr float kFac = 59.505f; // af per cfs over a 30-day month (1.9835 x 30)

} // namespace

class ConsumptiveUse : public ModelTest {};

// One piece of land: the average rule, the variable rule with and without soil, the requirement
// tracked under switch 2, and the per-delivery switch forcing the average efficiency.
TEST_F(ConsumptiveUse, OnePieceOfLand) {
    struct Case {
        const char* what;
        int ieffmax, ieff2, isoil;
        float divact, effave, effmax, diwrx, soils, awcr;
        float cuact, rettot, qdivs, diwrxAfter, soilsAfter;
    } cases[] = {
        {"average rule", 0, 1, 0, 10, 60, 80, 5, 0, 0, 6, 4, 0, -1.0f / kFac, 0},
        {"variable rule, soil off", 1, 1, 0, 10, 60, 80, 5, 0, 0, 5, 5, 0, 0, 0},
        // c1 = 8 - 5 = 3 cfs; the room is 0.2 af, so 0.2 af goes in and the store is full.
        {"variable rule, soil nearly full", 1, 1, 1, 10, 60, 80, 5, 99.8f, 100, 5,
         5.0f - (100.0f - 99.8f) / kFac, (100.0f - 99.8f) / kFac, 0, 100},
        // Room of 50 af against 3 cfs x fac = 178.5 af: all 3 cfs go in.
        {"variable rule, room enough", 1, 1, 1, 10, 60, 80, 5, 50, 300, 5, 2, 3, 0,
         50.0f + 3.0f * kFac},
        // A room of 0.005 cfs over the step or less: nothing goes in.
        {"variable rule, room too small", 1, 1, 1, 10, 60, 80, 5, 99.99995f, 100, 5, 5, 0, 0,
         99.99995f},
        // Unconsumed 0.004 cfs: not above 0.005, nothing goes in.
        {"variable rule, little unconsumed", 1, 1, 1, 10, 60, 80, 7.996f, 50, 300, 7.996f, 2.004f,
         0, 0, 50},
        // The average rule leaves nothing unconsumed, so nothing reaches the soil.
        {"average rule, soil on", 0, 1, 1, 10, 60, 80, 5, 0, 100, 6, 4, 0, -1.0f / kFac, 0},
        {"switch 2: average use, requirement tracked", 2, 1, 0, 10, 60, 80, 5, 0, 0, 6, 4, 0, 0, 0},
        {"switch 2, requirement above the use", 2, 1, 0, 10, 60, 80, 8, 0, 0, 6, 4, 0, 2, 0},
        {"variable switch with ieff2 0", 1, 0, 0, 10, 60, 80, 5, 0, 0, 6, 4, 0, -1.0f / kFac, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float rettot = -9, diwrx = c.diwrx, dcux = 1, dcus = 2, cuact = -9, soils = c.soils;
        float qdivs = 7;
        return_(ind.nlog, 1, 0, c.ieffmax, c.ieff2, c.divact, c.effave, c.effmax, kFac, rettot,
                diwrx, dcux, dcus, cuact, c.isoil, soils, c.awcr, qdivs, 0, FStr<12>("D1"));
        EXPECT_NEAR(cuact, c.cuact, 1e-5f);
        EXPECT_NEAR(rettot, c.rettot, 1e-5f);
        EXPECT_NEAR(qdivs, c.qdivs, 1e-6f);
        EXPECT_NEAR(diwrx, c.diwrxAfter, 1e-6f);
        EXPECT_NEAR(soils, c.soilsAfter, 1e-3f);
        EXPECT_NEAR(dcux, 1 + c.cuact, 1e-5f);
        EXPECT_NEAR(dcus, 2 + c.cuact, 1e-5f);
    }
    EXPECT_EQ(log(), "");
}

// An efficiency of 120 percent uses more than the delivery: the detail lines, the problem line
// and the stop.
TEST_F(ConsumptiveUse, UseAboveTheDeliveryStops) {
    float rettot = 0, diwrx = 5, dcux = 0, dcus = 0, cuact = 0, soils = 0, qdivs = 0;
    expectStop1([&] {
        return_(ind.nlog, 1, 0, 0, 1, 10.0f, 120.0f, 0.0f, kFac, rettot, diwrx, dcux, dcus, cuact,
                0, soils, 0.0f, qdivs, 0, FStr<12>("D1"));
    });
    EXPECT_EQ(cuact, 12.0f);
    EXPECT_EQ(rettot, 0.0f);
    const std::string u7 = " _______ _______ _______ _______ _______ _______ _______";
    const std::string head = joined({
        "",
        "  Return; Detailed outut because iout > 0 or delta > 0",
        "          ID = D1           Div# =     1 Well# =     0",
        "          Note ieffmax =     0 and ieff2 =     1",
        "  Return  Divert  EffAve  EffMax     Eff   IWR-1   CUmax   CUact    CUsx  Return  EFFact"
        "   TotCU   IWR-2  Soil-1  ToSoil   Soil2   Delta",
        u7 + " _______ _______" + u7 + " _______",
        // 10 x fac, 120, 0, the 120 used, -1 (not tracked), 12 x fac three times, no return,
        // 120 percent achieved, total use 12 x fac, -1, no soil, delta 2 x fac.
        "  Return  595.05  120.00    0.00  120.00   -1.00  714.06  714.06  714.06    0.00  120.00"
        "  714.06   -1.00    0.00    0.00    0.00  119.01",
    });
    const std::string text = log();
    EXPECT_EQ(text.substr(0, head.size()), head);
    const std::string tail =
        joined({"  Return; Problem delta see above =     2.0000", "    Stopped in Return"});
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10); // head, a free-format line, tail
    EXPECT_EQ(screen, "    Stopped in Return\n    See the *.log file\n Stop 1\n");
}

// Four land-use types: a diversion's split over the types, the soil filled type by type, a
// well's pumping on sprinkler or flood land, and the average rule without a balance check.
TEST_F(ConsumptiveUse, FourLandUseTypes) {
    // clang-format off
    struct Case {
        const char* what;
        int ieffmax, itype, ispr, isoil;
        float divact, effave, diwr; // diwr: unmet requirement of every type
        float cuact, rettot, soilTotal, diwrx;
        float cu[4]; // use booked per type
    } cases[] = {
        // tofarm 8; potentials 1.0, 1.6, 1.0, 1.6; each type's use is its requirement 0.5.
        {"diversion, soil off", 1, 1, -1, 0, 10, 60, 0.5f, 2, 8, 0, 8, {0.5f, 0.5f, 0.5f, 0.5f}},
        // Unconsumed 0.5, 1.1, 0.5, 1.1 cfs fill a 100 af store in the order of the types:
        // 0.5 and 1.1 cfs go in whole, the ground-water flood part takes the rest of the room.
        {"diversion, soil on", 1, 1, -1, 1, 10, 60, 0.5f, 2, 8 - 100.0f / kFac, 100.0f / kFac,
         8, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"well on sprinkler land", 1, 2, 1, 1, 10, 60, 5, 5, 5, 0, 5, {0, 0, 0, 5}},
        {"well on flood land", 1, 2, 0, 0, 10, 60, 3, 3, 7, 0, 7, {0, 0, 3, 0}},
        {"well, other sprinkler code", 1, 2, -1, 0, 10, 60, 3, 0, 10, 0, 10, {0, 0, 0, 0}},
        {"average rule", 0, 1, -1, 1, 10, 60, 0.5f, 6, 4, 0, -1.0f / kFac, {0, 0, 0, 0}},
        // 120 percent: the use exceeds the delivery, the return is 0 and nothing stops.
        {"average rule above the delivery", 0, 1, -1, 0, 10, 120, 0.5f, 12, 0, 0, -1.0f / kFac,
         {0, 0, 0, 0}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float diwrsf = c.diwr, diwrss = c.diwr, diwrgf = c.diwr, diwrgs = c.diwr;
        float cusf = 1, cuss = 1, cugf = 1, cugs = 1;
        float rettot = -9, diwrx = 10, dcux = 0, dcus = 0, cuact = -9, soils = 0, qdivs1 = 0.25f;
        const float q = 0.25f, effc = c.itype == 1 ? 0.8f : 0.0f;
        return2(
            ind.nlog, c.ieffmax, 1, c.divact, c.itype, c.ispr, c.effave, kFac,
            {effc, 0.5f, 0.8f, q, q, q, q, diwrsf, diwrss, diwrgf, diwrgs, cusf, cuss, cugf, cugs},
            {rettot, diwrx, dcux, dcus, cuact}, {c.isoil, soils, 100.0f, qdivs1}, 0, FStr<12>("D1"),
            FStr<12>());
        EXPECT_NEAR(cuact, c.cuact, 1e-5f);
        EXPECT_NEAR(rettot, c.rettot, 1e-5f);
        EXPECT_NEAR(qdivs1, 0.25f + c.soilTotal, 1e-5f);
        EXPECT_NEAR(soils, c.soilTotal * kFac, 1e-3f);
        EXPECT_NEAR(diwrx, c.diwrx, 1e-5f);
        EXPECT_NEAR(dcux, c.cuact, 1e-5f);
        EXPECT_NEAR(dcus, c.cuact, 1e-5f);
        const float diwr[4] = {diwrsf, diwrss, diwrgf, diwrgs}, cu[4] = {cusf, cuss, cugf, cugs};
        for (int t = 0; t < 4; ++t) {
            EXPECT_NEAR(diwr[t], c.diwr - c.cu[t], 1e-6f) << t;
            EXPECT_NEAR(cu[t], 1 + c.cu[t], 1e-6f) << t;
        }
    }
    EXPECT_EQ(log(), "");
}

// Two deliveries in one step that each put 0.1 cfs into the soil: `return` keeps the inflow of
// its last call, return2 adds them up; the store holds both either way.
TEST_F(ConsumptiveUse, SoilInflowOfTwoDeliveries) {
    float qdivs = 0, soils = 0, rettot, dcux = 0, dcus = 0, cuact;
    for (int call = 0; call < 2; ++call) {
        float diwrx = 0.7f; // use 0.7 of a potential 0.8 cfs
        return_(ind.nlog, 1, 0, 1, 1, 1.0f, 60.0f, 80.0f, kFac, rettot, diwrx, dcux, dcus, cuact, 1,
                soils, 100.0f, qdivs, 0, FStr<12>("D1"));
    }
    EXPECT_NEAR(qdivs, 0.1f, 1e-6f);
    EXPECT_NEAR(soils, 0.2f * kFac, 1e-4f);

    float qdivs1 = 0, soils2 = 0;
    float cu[4] = {0, 0, 0, 0};
    for (int call = 0; call < 2; ++call) {
        float diwr[4] = {0.7f, 0, 0, 0}, diwrx = 5;
        return2(ind.nlog, 1, 1, 1.0f, 1, -1, 60.0f, kFac,
                {1.0f, 0.8f, 0.8f, 1.0f, 0.0f, 0.0f, 0.0f, diwr[0], diwr[1], diwr[2], diwr[3],
                 cu[0], cu[1], cu[2], cu[3]},
                {rettot, diwrx, dcux, dcus, cuact}, {1, soils2, 100.0f, qdivs1}, 0, FStr<12>("D1"),
                FStr<12>());
    }
    EXPECT_NEAR(qdivs1, 0.2f, 1e-6f);
    EXPECT_NEAR(soils2, 0.2f * kFac, 1e-4f);
    EXPECT_NEAR(cu[0], 1.4f, 1e-6f);
}

// soilin: what goes in, what is left alone, the scaled room and the trace of the traced ID.
TEST_F(ConsumptiveUse, SoilIn) {
    struct Case {
        const char* what;
        int itypsm;
        float soils, area, areat, cumax, cuact;
        float qdivs, soilsAfter; // qdivs starts at 7: kept when nothing goes in
    } cases[] = {
        {"room enough", 0, 40, 0, 0, 2, 1.5f, 0.5f, 45},
        {"room limits", 0, 97, 0, 0, 2, 1.5f, 0.3f, 100},
        {"nothing unconsumed", 0, 40, 0, 0, 1.5f, 1.5f, 7, 40},
        {"use above the potential", 0, 40, 0, 0, 1.5f, 2, 7, 40},
        {"unconsumed 0.001 or less", 0, 40, 0, 0, 1.5f, 1.4995f, 7, 40},
        {"store full", 0, 100, 0, 0, 2, 1.5f, 7, 100},
        // Half the room of 60 af: 30 af against 5 af unconsumed, then 3 of a room of 3.
        {"room scaled by the area share", 1, 40, 0.5f, 1, 2, 1.5f, 0.5f, 45},
        {"scaled room limits", 1, 94, 0.5f, 1, 2, 1.5f, 0.3f, 97},
    };
    const float fac = 10.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float soils = c.soils, qdivs = 7;
        soilin(ind.nlog, c.itypsm, 100.0f, soils, c.area, c.areat, c.cumax, c.cuact, qdivs, fac,
               FStr<12>("D1"), FStr<12>("D2"));
        EXPECT_NEAR(qdivs, c.qdivs, 1e-5f);
        EXPECT_NEAR(soils, c.soilsAfter, 1e-4f);
    }
    EXPECT_EQ(log(), "");

    float soils = 40, qdivs = 0;
    soilin(ind.nlog, 0, 100.0f, soils, 0.0f, 0.0f, 2.0f, 1.5f, qdivs, fac, FStr<12>("D1"),
           FStr<12>("D1"));
    const std::string u4 = " _______ _______ _______ _______";
    EXPECT_EQ(log(),
              joined({"",
                      "  SoilIn; ID            itypSM    Afac   cuMax   cuAct      c1    Awcr"
                      "   Soils      c2  soils1   qdivs   soils",
                      "          ____________ _______ _______ _______" + u4 + u4,
                      // afac 1, 20 and 15 af, 5 af unconsumed, 100 af capacity, 40 af content,
                      // 60 af room, 5 af in, 45 af after.
                      "          D1                 0      1.     20.     15.      5.    100."
                      "     40.     60.     40.      5.     45."}));
}

// soilcu: the store serves the unmet requirement.
TEST_F(ConsumptiveUse, SoilServesTheRequirement) {
    struct Case {
        const char* what;
        float soils, divreq, diwrreq;
        float divact, divreqAfter, diwrreqAfter, soilsAfter;
    } cases[] = {
        // 10 af over a 30-day month is 0.168 cfs against a requirement of 2 cfs.
        {"the content limits", 10, 5, 2, 10 / kFac, 5 - 10 / kFac, 2 - 10 / kFac, 0},
        {"the requirement limits", 100, 5, 1, 1, 4, 0, 100 - kFac},
        {"demand below the amount", 10, 0.1f, 2, 10 / kFac, 0, 2 - 10 / kFac, 0},
        {"content not above 0.001 af", 0.0005f, 5, 2, 0, 5, 2, 0.0005f},
        {"requirement not tracked", 10, 5, -1 / kFac, 0, 5, -1 / kFac, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float divreq = c.divreq, diwrreq = c.diwrreq, soils = c.soils, dcux = 3, divact = -9;
        soilcu(0.001f, kFac, divreq, diwrreq, soils, dcux, divact);
        EXPECT_NEAR(divact, c.divact, 1e-6f);
        EXPECT_NEAR(divreq, c.divreqAfter, 1e-6f);
        EXPECT_NEAR(diwrreq, c.diwrreqAfter, 1e-6f);
        EXPECT_NEAR(soils, c.soilsAfter, 1e-4f);
        EXPECT_NEAR(dcux, 3 + c.divact, 1e-6f);
    }
}

// The soil moisture rule: two diversions and two wells, one a sole source well; the monthly
// switch in a monthly and a daily run; a user index that is not the structure's own.
class SoilMoistureRule : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ind.numdiv = 2;
        ind.numuse = 2;
        for (int nd = 1; nd <= 3; ++nd) dv1.nduser(nd) = nd;
        cid.cdivid(1) = "D1";
        cid.cdivid(2) = "D2";
        wel.numdivw = 2;
        wel.idivcow2(1) = 0; // sole source
        wel.idivcow2(2) = 1; // supplements D1: no soil of its own here
        ind.factor = 1.9835f;
        ind.mon = 4;
        sy1.mthday(4) = 30;
        ind.numopr = 1;
        opr2.divo(1) = 0.5f;
        soilc.soils(1) = 10;
        sy2b.divreq(1) = 5;
        effmaxc.diwrreq(1) = 2;
        soilc.soils(2) = 0; // nothing to give
        effmaxc.diwrreq(2) = 2;
        soilc.soilsw(1) = 0.1f * kFac;
        effmaxc.diwrreqw(1) = 1;
        wel.divreqw(1) = 3;
        soilc.soilsw(2) = 50;
        effmaxc.diwrreqw(2) = 1;
    }
};

TEST_F(SoilMoistureRule, EveryStructureDrawsOnItsStore) {
    opr1.imonsw(1, 4) = 1;
    float divactx = -9;
    soilm(1, 1, divactx);
    EXPECT_NEAR(soilc.qdivso(1), 10 / kFac, 1e-6f);
    EXPECT_NEAR(sy2b.divreq(1), 5 - 10 / kFac, 1e-6f);
    EXPECT_NEAR(effmaxc.diwrreq(1), 2 - 10 / kFac, 1e-6f);
    EXPECT_NEAR(effmaxc.dcut(1), 10 / kFac, 1e-6f);
    EXPECT_EQ(soilc.qdivso(2), 0.0f);
    EXPECT_NEAR(soilc.qdivswo(1), 0.1f, 1e-6f);
    EXPECT_NEAR(wel.divreqw(1), 2.9f, 1e-6f);
    EXPECT_NEAR(effmaxc.dcutw(1), 0.1f, 1e-6f);
    EXPECT_EQ(soilc.soilsw(2), 50.0f);
    EXPECT_EQ(soilc.qdivswo(2), 0.0f);
    EXPECT_NEAR(divactx, 10 / kFac + 0.1f, 1e-6f);
    EXPECT_NEAR(opr2.divo(1), 0.5f + 10 / kFac + 0.1f, 1e-6f);
    // No river node changes.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(sy2b.avail(n), 0.0f);
    EXPECT_EQ(log(), "");
}

TEST_F(SoilMoistureRule, MonthlySwitch) {
    struct Case {
        int iday, isw, idy;
        bool on;
    } cases[] = {
        {0, 0, 0, false},   {0, 1, 0, true},     {0, -3, 0, true}, {1, 0, 5, false},
        {1, -10, 10, true}, {1, -10, 11, false}, {1, 5, 4, false}, {1, 5, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iday << " " << c.isw << " " << c.idy);
        SetUp();
        daycom.iday = c.iday;
        daycom.idy = c.idy;
        opr1.imonsw(1, 4) = c.isw;
        float divactx = -9;
        soilm(1, 1, divactx);
        // A daily step's fac is one day's acre-feet: the store gives 10 / 1.9835 > 2, so 2.
        const float d1 = c.iday == 0 ? 10 / kFac : 2.0f;
        const float w1 = c.iday == 0 ? 0.1f : 1.0f;
        EXPECT_NEAR(divactx, c.on ? d1 + w1 : 0.0f, 1e-5f);
        EXPECT_NEAR(soilc.soils(1), c.on ? 10 - d1 * (c.iday == 0 ? kFac : 1.9835f) : 10.0f, 1e-4f);
        EXPECT_NEAR(opr2.divo(1), 0.5f + (c.on ? d1 + w1 : 0.0f), 1e-5f);
    }
}

TEST_F(SoilMoistureRule, UserThatIsNotTheStructureStops) {
    opr1.imonsw(1, 4) = 1;
    dv1.nduser(2) = 1; // D1 has no user and D2 has users 1 and 2
    float divactx;
    expectStop1([&] { soilm(1, 1, divactx); });
    EXPECT_EQ(log(), joined({"  Soilm; Problem", "  Stopped in Soilm"}));
    EXPECT_EQ(screen, "  Stopped in Soilm, see the log file (*.log)\n Stop 1\n");
}
