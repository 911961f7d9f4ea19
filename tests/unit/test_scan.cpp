// The block scan of a run of reals and the per-entry flow checks built on it, over networks long
// enough that the hits fall in several blocks and in the tail after them.
#include "support.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "platform/scan.h"

using testsupport::expectStop1;
using testsupport::joined;
using testsupport::ModelTest;

TEST(FirstBelow, FindsTheFirstValueUnderTheLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int n;
        std::vector<std::pair<int, float>> set; // (0-based position, value); others are 1
        float limit;
        int expected;
    } cases[] = {
        {0, {{0, -1.0f}}, 0.0f, 0},
        {200, {}, 0.0f, 200},
        {200, {{0, -1.0f}}, 0.0f, 0},
        {200, {{63, -1.0f}}, 0.0f, 63},               // the last value of the first block
        {200, {{64, -1.0f}, {150, -2.0f}}, 0.0f, 64}, // the first of two
        {200, {{199, -1.0f}}, 0.0f, 199},             // in the tail after three blocks
        {130, {{5, nan}, {129, -0.0f}}, 0.0f, 130},   // neither is below zero
        {130, {{70, -0.001f}, {100, -0.0011f}}, -0.001f, 100},
        {100, {{120, -1.0f}}, 0.0f, 100}, // only n values are looked at
    };
    for (const auto& c : cases) {
        std::vector<float> v(150 + 100, 1.0f);
        for (auto [k, x] : c.set) v[(size_t)k] = x;
        EXPECT_EQ(firstBelow(v.data(), c.n, c.limit), c.expected) << c.n << " " << c.expected;
    }
}

class LongNetworkChecks : public ModelTest {
  protected:
    void flows(std::vector<std::pair<int, float>> set) {
        for (int n = 1; n <= 151; ++n) sy2b.avail(n) = 2.0f;
        for (auto [k, x] : set) sy2b.avail(k) = x;
    }
};

TEST_F(LongNetworkChecks, RoundOffClearsEverySmallNegative) {
    flows({{3, -0.1f}, {64, -0.0001f}, {65, -0.49f}, {100, -0.0f}, {150, -0.3f}, {151, -3.0f}});
    int nbug = 7;
    roundof(sy2b.avail, 150, 2, 1, nbug);
    EXPECT_EQ(nbug, 0);
    for (int n = 1; n <= 150; ++n) {
        const float want = n == 3 || n == 64 || n == 65 || n == 150 ? 0.0f
                           : n == 100                               ? -0.0f
                                                                    : 2.0f;
        EXPECT_EQ(sy2b.avail(n), want) << n;
        EXPECT_EQ(std::signbit(sy2b.avail(n)), n == 100) << n;
    }
    EXPECT_EQ(sy2b.avail(151), -3.0f); // beyond numsta
    EXPECT_EQ(log(), "");
}

TEST_F(LongNetworkChecks, RoundOffStopsAtTheFirstLargeNegative) {
    flows({{10, -0.2f}, {130, -0.7f}, {140, -0.2f}});
    int nbug = 7;
    expectStop1([&] { roundof(sy2b.avail, 150, 2, 1, nbug); });
    EXPECT_EQ(nbug, 1);
    EXPECT_EQ(sy2b.avail(10), 0.0f);
    EXPECT_EQ(sy2b.avail(130), 0.0f);
    EXPECT_EQ(sy2b.avail(140), -0.2f); // not visited
    EXPECT_EQ(log(), joined({"",
                             "   Roundof; Problem at node   130 avail (cfs) =          -0.69999999"
                             "  Called by Execut   at Step     1",
                             "   Stopped in Roundoff after a call from Execut  "}));
}

TEST_F(LongNetworkChecks, FlowCheckNamesTheFirstNodeBelowTheTolerance) {
    struct Case {
        std::vector<std::pair<int, float>> set;
        int node; // 0: no stop
        const char* values;
    } cases[] = {
        {{{10, -0.0005f}, {90, -0.002f}, {120, -5.0f}}, 90, "    -0.002 cfs    -0.123 af"},
        {{{64, -0.001f}, {149, -5.0f}}, 149, "    -5.000 cfs  -307.443 af"},
        {{{64, -0.001f}, {151, -5.0f}}, 0, ""}, // the tolerance itself; beyond numsta
    };
    for (const auto& c : cases) {
        flows(c.set);
        screen.clear();
        if (c.node == 0) {
            chekava(0, ind.maxsta, 150, sy2b.avail, "DivRig");
            EXPECT_EQ(log(), "");
            continue;
        }
        expectStop1([&] { chekava(0, ind.maxsta, 150, sy2b.avail, "DivRig"); });
        EXPECT_EQ(log(),
                  joined({"", "    ChekAva; Checking Avail going into or out of routine DivRig  ",
                          "             Negative avail at node " + testsupport::i5(c.node) +
                              ". Avail = " + c.values,
                          "    Stopped in ChekAva"}));
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
    }
}

// The downstream walk follows idncod as it is at the call, also after the network has changed
// since the walks before it:
//   9 → 10 → 8 ─┐   7 → 8
//   1 → 2 → 3 → 4 → 5 → 6 (outlet)   12 → 11 → 4
TEST_F(LongNetworkChecks, DownstreamMinimumFollowsTheNetworkAsItIs) {
    const int down[] = {2, 3, 4, 5, 6, 0, 8, 3, 10, 8, 4, 11};
    const float av[] = {5, 5, 2, 7, 2, 1, 9, 3, 4, 6, 0.5f, 8};
    for (int n = 1; n <= 12; ++n) {
        sy2.idncod(n) = down[n - 1];
        sy2b.avail(n) = av[n - 1];
    }
    struct Case {
        int iscd, ndns, imcd;
    } cases[] = {
        {9, 7, 6}, // 9 10 8 3 4 5 6
        {9, 6, 3}, // the tie at 5 keeps 3
        {12, 5, 11}, {7, 3, 3}, {4, 1, 4}, {4, 0, 4},
    };
    for (const auto& c : cases) {
        int imcd = -1;
        dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, c.iscd, c.ndns, imcd, "Test");
        EXPECT_EQ(imcd, c.imcd) << c.iscd << " " << c.ndns;
    }
    sy2.idncod(10) = 11; // 9 → 10 → 11 → 4
    sy2.idncod(2) = 8;   // 1 → 2 → 8 → 3
    const Case changed[] = {{9, 6, 11}, {1, 6, 3}, {1, 2, 1}, {7, 3, 3}};
    for (const auto& c : changed) {
        int imcd = -1;
        dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, c.iscd, c.ndns, imcd, "Test");
        EXPECT_EQ(imcd, c.imcd) << c.iscd << " " << c.ndns;
    }
    EXPECT_EQ(log(), "");
}

// A stem numbered down the river, 1 → 2 → … → 100 (the outlet), and a tributary 101 → … → 151
// that joins it at node 50: the walks meet long runs of consecutive nodes.
class RiverRuns : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ind.numsta = 151;
        for (int n = 1; n <= 151; ++n) sy2.idncod(n) = n == 100 ? 0 : n == 151 ? 50 : n + 1;
        for (int n = 1; n <= 100; ++n) sy2.ndnnod(n) = 101 - n;
        for (int n = 101; n <= 151; ++n) sy2.ndnnod(n) = 152 - n + 51;
        for (int n = 1; n <= 151; ++n) sy2b.avail(n) = 2.0f;
    }
    int walk(int iscd, int ndns) {
        int imcd = -1;
        dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, ndns, imcd, "Test");
        return imcd;
    }
};

TEST_F(RiverRuns, TheWalkKeepsTheFirstOfEqualValuesAndPassesOverNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<std::pair<int, float>> set;
        int iscd, ndns, imcd;
    } cases[] = {
        {{}, 1, 100, 1},                                // all equal: the start node
        {{{20, 0.5f}, {30, 0.5f}}, 1, 100, 20},         // a tie in one run
        {{{25, -0.0f}, {15, 0.0f}}, 1, 100, 15},        // -0 is not below 0
        {{{10, nan}, {40, 1.0f}}, 1, 100, 40},          // a NaN is passed over
        {{{10, nan}, {40, 1.0f}}, 10, 91, 10},          // a NaN at the start stays
        {{{60, 0.1f}, {120, 0.1f}}, 101, 102, 120},     // across the junction, upstream first
        {{{60, 0.1f}, {120, 0.2f}}, 101, 102, 60},      // the lower value below the junction
        {{{36, 0.1f}, {35, 0.3f}}, 1, 35, 35},          // the count ends the walk at node 35
        {{{9, 1.0f}, {8, 1.5f}, {16, 1.0f}}, 3, 20, 9}, // the last of a block of four
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= 151; ++n) sy2b.avail(n) = 2.0f;
        for (auto [k, x] : c.set) sy2b.avail(k) = x;
        EXPECT_EQ(walk(c.iscd, c.ndns), c.imcd) << c.iscd << " " << c.ndns;
    }
    EXPECT_EQ(log(), "");
}

// The kept answers are the walk's, from every node, until avail changes and they are forgotten;
// a NaN on the way gives none once answers are kept.
TEST_F(RiverRuns, KeptLeastNodesAreTheWalksUntilForgotten) {
    keptLeastReset();
    int imcd = -1;
    EXPECT_FALSE(keptLeast(1, imcd)); // not enabled
    keptLeastEnable(true);
    sy2b.avail(70) = 0.5f;
    sy2b.avail(120) = 0.5f;
    sy2b.avail(80) = 0.5f;
    const std::pair<int, int> before[] = {{101, 120}, {1, 70},    {71, 80},
                                          {121, 70},  {100, 100}, {60, 70}};
    for (auto [iscd, want] : before) {
        ASSERT_TRUE(keptLeast(iscd, imcd)) << iscd;
        EXPECT_EQ(imcd, want) << iscd;
    }
    sy2b.avail(90) = 0.1f;
    keptLeastForget();
    const std::pair<int, int> after[] = {{1, 90}, {101, 90}, {95, 95}};
    for (auto [iscd, want] : after) {
        ASSERT_TRUE(keptLeast(iscd, imcd)) << iscd;
        EXPECT_EQ(imcd, want) << iscd;
    }
    sy2b.avail(130) = std::numeric_limits<float>::quiet_NaN();
    keptLeastForget();
    // The first questions are walked, and the walk passes the NaN over; once answers are kept
    // there is none.
    bool answered = true;
    for (int q = 0; q < 10 && answered; ++q) {
        answered = keptLeast(101, imcd);
        if (answered) {
            EXPECT_EQ(imcd, 90);
        }
    }
    EXPECT_FALSE(answered);
    ASSERT_TRUE(keptLeast(131, imcd)); // the NaN is above it
    EXPECT_EQ(imcd, 90);
    keptLeastEnable(false);
    EXPECT_FALSE(keptLeast(131, imcd));

    // A count that does not reach exactly the outlet: no answers.
    sy2.ndnnod(5) = 3;
    keptLeastReset();
    keptLeastEnable(true);
    EXPECT_FALSE(keptLeast(1, imcd));
    keptLeastEnable(false);
}
