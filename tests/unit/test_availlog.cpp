// The nodes of avail below 0 kept by the walk's machinery: after every change the primitives
// report, the round-off's and the checks' questions have the answers a scan of the nodes gives.
#include "support.h"

#include <limits>
#include <vector>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "platform/scan.h"
#include "walkspeed/internal.h"

namespace {

// Two branches, 1..100 to the outlet 100 and 101..151 joining at 50.
class KeptBelow : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ind.numsta = 151;
        ind.ntorig = 0;
        for (int n = 1; n <= 151; ++n) sy2.idncod(n) = n == 100 ? 0 : n == 151 ? 50 : n + 1;
        for (int n = 1; n <= 100; ++n) sy2.ndnnod(n) = 101 - n;
        for (int n = 101; n <= 151; ++n) sy2.ndnnod(n) = 152 - n + 51;
        for (int n = 1; n <= 151; ++n) sy2b.avail(n) = 2.0f;
        walkChoosePlain(false);
    }
    void TearDown() override {
        walkStepEnd();
        walkChoosePlain(false);
        ModelTest::TearDown();
    }
    static int scan(const float& limit, const int& from) {
        return from + firstBelow(sy2b.avail.data() + from, 151 - from, limit);
    }
    // Every question asked as the round-off and the checks ask it.
    static void expectTheScans(const char* what) {
        for (const float limit : {0.0f, -0.001f, -0.5f, -0.0f})
            for (const int from : {0, 1, 49, 50, 99, 120, 150})
                EXPECT_EQ(walkNextBelow(sy2b.avail, 151, limit, from), scan(limit, from))
                    << what << " limit " << limit << " from " << from;
    }
    static void take(const int& iscd, const float& amount) {
        takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, amount, sy2.ndnnod(iscd), iscd);
    }
};

TEST_F(KeptBelow, AnswersAsTheScanAfterEveryReportedChange) {
    walkStepStart();
    expectTheScans("at the start");
    // A take of more than the branch holds drives it and the nodes below below 0: the first
    // node below 0 is on the branch (101), the first below -0.5 too.
    take(101, 2.7f);
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 0), 49); // node 50: 2 - 2.7
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 100), 100);
    expectTheScans("after the take");
    // A negative take (water in) lifts 120 and below above 0 again, but not the nodes above.
    take(120, -1.0f);
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 100), 100); // node 101: -0.7
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 101), 101); // 102..119 still -0.7
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 119), 151); // 120 and below 0.3
    expectTheScans("after the water in");
    // A rule's own settings and a single node lowered.
    availSet(sy2b.avail, 7, -0.0001f);
    availSet(sy2b.avail, 101, 0.0f);
    walkAvailLowered(3);
    sy2b.avail(3) = sy2b.avail(3) - 2.25f;
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 0), 2);
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, -0.001f, 3), 101); // 7 is above the tolerance
    expectTheScans("after the settings");
    // The round-off clears every small negative value, node by node from the first.
    sy2b.avail(3) = 2.0f;
    walkAvailSet(sy2b.avail, 3);
    take(1, 0.0f);
    for (int n = 1; n <= 151; ++n)
        if (sy2b.avail(n) < 0.0f && sy2b.avail(n) <= -0.5f) availSet(sy2b.avail, n, -0.25f);
    int nbug = 7;
    roundof(sy2b.avail, 151, 2, 1, nbug);
    EXPECT_EQ(nbug, 0);
    EXPECT_EQ(scan(0.0f, 0), 151);
    EXPECT_TRUE(availNoneBelow());
    expectTheScans("after the round-off");
    EXPECT_EQ(log(), "");
}

// Reports of no place, more ways than are kept and a NaN: the answers stay the scan's.
TEST_F(KeptBelow, ChangesOfNoPlaceAndManyWaysAreScanned) {
    walkStepStart();
    unsigned seed = 7u;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 6000; ++round) {
        const int n = 1 + (int)(next() % 151);
        const float d = ((float)(next() % 200) - 100.0f) / 400.0f;
        if (round % 1000 == 999) {
            walkAvailChanged(sy2b.avail);
            for (int k = 1; k <= 151; ++k) sy2b.avail(k) = 2.0f - (float)(k % 3);
        } else if (round % 7 == 0) {
            availSet(sy2b.avail, n,
                     round % 500 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                      : sy2b.avail(n) - d);
        } else {
            take(n, d);
        }
        if (round % 97 == 0) expectTheScans("on the way");
    }
    expectTheScans("at the end");
}

// The plain path and an array other than the flow state's are scanned; a rule that leaves no
// value below 0 leaves the flow state clean on the fast path only, and one that changes nothing
// the least nodes kept.
TEST_F(KeptBelow, RulesLeaveTheFlowStateCleanOnTheFastPathOnly) {
    for (const bool plain : {false, true}) {
        walkChoosePlain(plain);
        for (int n = 1; n <= 151; ++n) sy2b.avail(n) = 2.0f;
        walkStepStart();
        // A rule that changes nothing leaves the least nodes kept; one that takes does not.
        const unsigned gen = keptLeastGeneration();
        walkEntry(1, 5);
        walkEntryDone(5);
        EXPECT_EQ(keptLeastGeneration(), gen);
        walkEntry(1, 5);
        take(140, 1.5f);
        walkEntryDone(5);
        EXPECT_NE(keptLeastGeneration(), gen);
        EXPECT_EQ(walkStillClean(), !plain);
        walkEntry(2, 5);
        take(140, 1.0f);
        walkEntryDone(5);
        EXPECT_FALSE(walkStillClean());
        EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 0), 49); // 50..100 below 140's
        EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 100), 139);
        // A power right reports nothing: what it set is found by a scan.
        walkEntry(3, 4);
        sy2b.avail(10) = -1.0f;
        EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 0), 9);
        walkEntryDone(4);
        EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 0), 9);
        sy4.avtemp(5) = -1.0f;
        EXPECT_EQ(walkNextBelow(sy4.avtemp, 151, 0.0f, 0), 4);
        walkStepEnd();
    }
}

// In the check build, a change that no primitive reported is found at the next question.
TEST_F(KeptBelow, AnUnreportedChangeStopsTheCheckBuild) {
    walkStepStart();
    take(140, 0.5f);
    EXPECT_EQ(walkNextBelow(sy2b.avail, 151, 0.0f, 0), 151);
    EXPECT_DEATH(
        {
            sy2b.avail(20) = -1.0f;
            walkNextBelow(sy2b.avail, 151, 0.0f, 0);
        },
        "availNextBelow: the kept nodes below 0 give node 152, the scan node 20");
}

} // namespace
