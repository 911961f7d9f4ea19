// The demand an alternate structure of the alternate point rule can serve, and for a well its
// split into sprinkler and flood parts with what they consume. Values worked by hand.
#include "support.h"

#include "driver/driver.h"

using testsupport::ModelTest;

namespace {
struct Result {
    float effa = -9, effs1 = -9, efff1 = -9, areat = -9, divreqx = -9, divsprx = -9, divothx = -9,
          diwrgs1 = -9, diwrgf1 = -9;
};
Result call(int nd, int nw, int nd2, int iuse) {
    Result r;
    int ncallx = 0;
    setdem(0, nd, nw, nd2, iuse, 61.0f, r.effa, r.effs1, r.efff1, r.areat, r.divreqx, r.divsprx,
           r.divothx, r.diwrgs1, r.diwrgf1, ncallx);
    return r;
}
} // namespace

// Users 1 and 2 are diversions (user 2 the one that well 1 supplements); well 1 is supplemental,
// well 2 sole source. Diversion 2 has ground-water flood 0.3 and sprinkler 0.2; well 2 flood 0.6
// and sprinkler 0.4. Demands left: user 1 divreq 10, divsw 6; user 2 divreq 7; user 3 divreq 10;
// the wells' own pumping demands 9 and 10. Flood efficiency 50, sprinkler 80 percent; month
// efficiency 70 percent.
class AlternateDemand : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ind.mon = 4;
        sy2b.divreq(1) = 10;
        sy2b.divsw(1) = 6;
        sy2b.divreq(2) = 7;
        sy2b.divsw(2) = 7;
        sy2b.divreq(3) = 10;
        newcu.areagf(2) = 0.3f;
        newcu.areags(2) = 0.2f;
        newcu.areagfw(2) = 0.6f;
        newcu.areagsw(2) = 0.4f;
        wel.divreqw(1) = 9;
        wel.divreqw(2) = 10;
        for (int nw = 1; nw <= 2; ++nw) {
            wel.diveffw(4, nw) = 70;
            tsfilec.effmaxw(nw) = 50;
            tsfilec.effmaxs(nw) = 80;
        }
    }
};

// An alternate diversion serves divreq under demand types 1 to 3 and the remaining divsw under 4
// and 5; nothing else is set.
TEST_F(AlternateDemand, AlternateDiversion) {
    const struct Case {
        int idemtyp;
        float divreqx;
    } cases[] = {{1, 10}, {3, 10}, {4, 6}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idemtyp);
        wel.idemtyp = c.idemtyp;
        const Result r = call(1, 0, 0, 1);
        EXPECT_EQ(r.divreqx, c.divreqx);
        EXPECT_EQ(r.effa, -9.0f);
        EXPECT_EQ(r.areat, -9.0f);
        EXPECT_EQ(r.divsprx, -9.0f);
        EXPECT_EQ(r.diwrgf1, -9.0f);
    }
}

// An alternate well: a sole source well serves its own demand, split by its own ground-water
// fractions; a supplemental well under demand types 2 to 5 serves the supplemented user's demand
// left (10), split by that diversion's fractions (parts 2 and 3, the ground-water half), and under
// type 1 its own demand (9). Without ground-water area all of it is flood, and a supplemental well
// then serves diversion 2's own demand left (7).
TEST_F(AlternateDemand, AlternateWell) {
    const struct Case {
        const char* what;
        int idemtyp, nw, nd2, iuse;
        bool noArea;
        float areat, divreqx, divsprx, divothx, diwrgs1, diwrgf1;
    } cases[] = {
        {"sole source", 1, 2, 0, 3, false, 1.0f, 10, 4, 6, 3.2f, 3.0f},
        {"sole source, type 5", 5, 2, 0, 3, false, 1.0f, 10, 4, 6, 3.2f, 3.0f},
        {"supplemental, type 2", 2, 1, 2, 3, false, 0.5f, 10, 2, 3, 1.6f, 1.5f},
        {"supplemental, type 1", 1, 1, 2, 3, false, 0.5f, 9, 1.8f, 2.7f, 1.44f, 1.35f},
        {"supplemental without area, type 2", 2, 1, 2, 3, true, 0, 7, 0, 7, 0, 3.5f},
        {"sole source without area", 1, 2, 0, 3, true, 0, 10, 0, 10, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        wel.idemtyp = c.idemtyp;
        if (c.noArea) {
            newcu.areagf(2) = newcu.areags(2) = 0;
            newcu.areagfw(2) = newcu.areagsw(2) = 0;
        }
        const Result r = call(0, c.nw, c.nd2, c.iuse);
        EXPECT_NEAR(r.effa, 0.7f, 1e-6f);
        EXPECT_NEAR(r.effs1, 0.8f, 1e-6f);
        EXPECT_NEAR(r.efff1, 0.5f, 1e-6f);
        EXPECT_NEAR(r.areat, c.areat, 1e-6f);
        EXPECT_NEAR(r.divreqx, c.divreqx, 1e-5f);
        EXPECT_NEAR(r.divsprx, c.divsprx, 1e-5f);
        EXPECT_NEAR(r.divothx, c.divothx, 1e-5f);
        EXPECT_NEAR(r.diwrgs1, c.diwrgs1, 1e-5f);
        EXPECT_NEAR(r.diwrgf1, c.diwrgf1, 1e-5f);
    }
}
