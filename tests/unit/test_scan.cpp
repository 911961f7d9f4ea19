// The block scan of a run of reals and the per-entry flow checks built on it, over networks long
// enough that the hits fall in several blocks and in the tail after them.
#include "support.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "accounting/accounting.h"
#include "walkspeed/internal.h"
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
            chekava(150, sy2b.avail, "DivRig");
            EXPECT_EQ(log(), "");
            continue;
        }
        expectStop1([&] { chekava(150, sy2b.avail, "DivRig"); });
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

// A walk of more runs than the walk's table holds: node n drains into n + 2, so every node is a
// run of its own and the walk from 1 or 2 passes 75 runs. Its least node is the walk's node by
// node: the first that is strictly less than all before it, on values that tie often.
TEST_F(RiverRuns, AWalkOfManyRunsKeepsTheWalksRule) {
    ind.numsta = 150;
    for (int n = 1; n <= 151; ++n) sy2.idncod(n) = n + 2 <= 150 ? n + 2 : 0;
    for (int n = 1; n <= 150; ++n) sy2.ndnnod(n) = (150 - n) / 2 + 1;
    const float pick[] = {-0.0f, 0.0f, 1.0f, 2.0f};
    unsigned seed = 99u;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 50; ++round) {
        for (int n = 1; n <= 150; ++n) sy2b.avail(n) = pick[next() % (round % 3 + 2)];
        for (const int iscd : {1, 2, 9}) {
            int want = iscd;
            float v = sy2b.avail(iscd);
            for (int n = iscd; n != 0; n = sy2.idncod(n))
                if (v > sy2b.avail(n)) want = n, v = sy2b.avail(n);
            EXPECT_EQ(walk(iscd, sy2.ndnnod(iscd)), want) << round << " " << iscd;
        }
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
    // The first questions are walked (the same question again, with nothing changed, has the
    // walk's answer again), and the walk passes the NaN over; once answers are kept there is
    // none.
    bool answered = true;
    for (int q = 0; q < 10 && answered; ++q) {
        const int iscd = q % 2 == 0 ? 101 : 100;
        answered = keptLeast(iscd, imcd);
        if (answered) {
            int want = iscd;
            dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, sy2.ndnnod(iscd), want, "Test");
            EXPECT_EQ(imcd, want) << iscd;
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

// The climb up a run of consecutive nodes a..b (each drains into the next, b into the node the
// answer below is carried from): each node's answer is the most upstream node of least value
// from it down, the carried node counting as the lowest. Runs of eight or more go four nodes at
// a time, so the cases put ties inside a block, across the edge between blocks and against the
// carried value, and runs that leave nodes over.
TEST(RiverRunClimb, EachNodeGetsTheMostUpstreamLeastBelowIt) {
    const float inf = std::numeric_limits<float>::infinity();
    // Nodes a..b, their values, the node below b and its value carried in, the expected answers
    // of nodes a..b and the node carried out above a.
    struct Case {
        int a, b;
        std::vector<float> v;
        int below;
        float vb;
        std::vector<int> least;
        int belowOut;
    } cases[] = {
        // ties inside a block and across its edge
        {1, 8, {5, 3, 3, 4, 6, 3, 7, 8}, 0, inf, {2, 2, 3, 6, 6, 6, 7, 8}, 2},
        // ties with the carried value; the carried value strictly less; never reached
        {1, 8, {5, 2, 9, 2, 3, 2, 4, 2}, 50, 2.0f, {2, 2, 4, 4, 6, 6, 8, 8}, 2},
        {1, 8, {5, 1, 9, 3, 3, 2, 4, 2}, 50, 1.0f, {2, 2, 50, 50, 50, 50, 50, 50}, 2},
        {1, 8, {5, 6, 7, 8, 5, 6, 7, 8}, 50, 1.0f, {50, 50, 50, 50, 50, 50, 50, 50}, 50},
        // -0 and +0 are equal, also against the carried value
        {1, 8, {0.0f, -0.0f, 1, 0.0f, -0.0f, 1, 1, 0.0f}, 0, inf, {1, 2, 4, 4, 5, 8, 8, 8}, 1},
        {1, 8, {1, 1, 1, 1, 1, 1, 0.0f, 1}, 9, -0.0f, {7, 7, 7, 7, 7, 7, 7, 9}, 7},
        // ten nodes: two blocks and two left over
        {1, 10, {3, 1, 3, 3, 3, 1, 3, 3, 1, 3}, 0, inf, {2, 2, 6, 6, 6, 6, 9, 9, 9, 10}, 2},
        // a short run node by node; the least at both ends
        {4, 8, {3, 1, 2, 1, 4}, 20, 1.0f, {5, 5, 7, 7, 20}, 5},
        {1, 9, {.25f, 2, 2, 2, 2, 2, 2, 2, .25f}, 0, inf, {1, 9, 9, 9, 9, 9, 9, 9, 9}, 1},
    };
    for (const auto& c : cases) {
        std::vector<float> av(20, 7.0f);
        for (size_t i = 0; i < c.v.size(); ++i) av[(size_t)c.a - 1 + i] = c.v[i];
        std::vector<int> least(21, -1);
        std::vector<unsigned> stamp(21, 0u);
        int below = c.below;
        float vb = c.vb;
        const std::string what = std::to_string(c.a) + ".." + std::to_string(c.b) + " from " +
                                 std::to_string(c.below) + ", out " + std::to_string(c.belowOut);
        ASSERT_TRUE(riverRunClimb(av.data(), c.a, c.b, below, vb, least.data(), stamp.data(), 4u))
            << what;
        for (int y = 1; y <= 20; ++y) {
            const bool in = y >= c.a && y <= c.b;
            EXPECT_EQ(least[(size_t)y], in ? c.least[(size_t)(y - c.a)] : -1) << what << " " << y;
            EXPECT_EQ(stamp[(size_t)y], in ? 4u : 0u) << what << " " << y;
        }
        EXPECT_EQ(below, c.belowOut) << what;
        EXPECT_EQ(vb, c.belowOut == c.below ? c.vb : av[(size_t)c.belowOut - 1]) << what;
    }
}

// A NaN stops the climb: the nodes below it keep their answers, it and those above get none,
// wherever it falls (the lowest node of a block, inside one, in the nodes left over).
TEST(RiverRunClimb, StopsAtANaNKeepingOnlyTheNodesBelowIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int nanAt;
        std::vector<int> least; // expected answers of nodes 1..12, 0 for none
    } cases[] = {
        {12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {7, {0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 11, 12}},
        {5, {0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 11, 12}},
        {2, {0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        std::vector<float> av(12, 2.0f);
        av[9] = 1.0f; // node 10
        av[(size_t)c.nanAt - 1] = nan;
        std::vector<int> least(13, 0);
        std::vector<unsigned> stamp(13, 0u);
        int below = 0;
        float vb = std::numeric_limits<float>::infinity();
        EXPECT_FALSE(riverRunClimb(av.data(), 1, 12, below, vb, least.data(), stamp.data(), 9u));
        for (int y = 1; y <= 12; ++y) {
            EXPECT_EQ(least[(size_t)y], c.least[(size_t)y - 1]) << c.nanAt << " " << y;
            EXPECT_EQ(stamp[(size_t)y], c.least[(size_t)y - 1] != 0 ? 9u : 0u)
                << c.nanAt << " " << y;
        }
    }
}

// The answers climb the tributary from the value carried over the junction at node 50, and
// later questions start from the answers kept by earlier ones. The first questions of a
// generation may be walked: the outlet is asked until it is kept.
TEST_F(RiverRuns, KeptLeastNodesClimbOverTheJunction) {
    for (auto [n, x] : {std::pair{60, 0.5f}, {99, 0.5f}, {103, 0.25f}, {120, 0.5f}, {145, 0.5f}})
        sy2b.avail(n) = x;
    keptLeastReset();
    keptLeastEnable(true);
    int imcd = -1;
    for (int q = 0; q < 8; ++q) ASSERT_TRUE(keptLeast(100, imcd));
    EXPECT_EQ(imcd, 100);
    const std::pair<int, int> asked[] = {{140, 145}, {101, 103}, {104, 120}, {121, 145},
                                         {146, 60},  {61, 99},   {1, 60},    {51, 60},
                                         {60, 60},   {151, 60},  {100, 100}, {98, 99}};
    for (auto [iscd, want] : asked) {
        ASSERT_TRUE(keptLeast(iscd, imcd)) << iscd;
        EXPECT_EQ(imcd, want) << iscd;
    }
    keptLeastEnable(false);
}

// Single nodes lowered between the questions (now and then a node and the one below it with no
// question between, and more of them than a generation keeps): every answer is still the walk's.
TEST_F(RiverRuns, KeptLeastNodesAgreeWithTheWalkAsSingleNodesAreLowered) {
    const float pick[] = {-0.0f, 0.0f, 1.0f, 1.5f, 2.0f};
    unsigned seed = 777;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    keptLeastReset();
    flowStampsReset();
    ASSERT_NE(flowStampsTin(), nullptr);
    keptLeastEnable(true);
    const auto lower = [&](const int n) {
        sy2b.avail(n) = std::min(sy2b.avail(n), pick[next() % 5]);
        keptLeastLowered(n);
    };
    for (int round = 0; round < 40; ++round) {
        for (int n = 1; n <= 151; ++n) sy2b.avail(n) = pick[2 + next() % 3];
        keptLeastForget();
        for (int q = 0; q < 80; ++q) {
            if (next() % 3 == 0) {
                const int n = 1 + (int)(next() % 151);
                lower(n);
                if (next() % 2 == 0 && sy2.idncod(n) != 0) lower(sy2.idncod(n));
            }
            const int iscd = 1 + (int)(next() % 151);
            int imcd = -1;
            ASSERT_TRUE(keptLeast(iscd, imcd));
            ASSERT_EQ(imcd, walk(iscd, sy2.ndnnod(iscd))) << round << " " << q << " " << iscd;
        }
    }
    keptLeastEnable(false);
    EXPECT_EQ(log(), "");
}

// Values from a few that tie often (with -0 and +0 among them): every node's kept answer is
// the walk's, asked in an order that starts each fill at some random height.
TEST_F(RiverRuns, KeptLeastNodesAgreeWithTheWalkOnManyTies) {
    const float pick[] = {-0.0f, 0.0f, 1.0f, 1.5f, 2.0f};
    unsigned seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    keptLeastReset();
    keptLeastEnable(true);
    for (int round = 0; round < 40; ++round) {
        for (int n = 1; n <= 151; ++n) sy2b.avail(n) = pick[next() % (round % 4 + 2)];
        keptLeastForget();
        for (int q = 0; q < 60; ++q) {
            const int iscd = 1 + (int)(next() % 151);
            int imcd = -1, want = -1;
            ASSERT_TRUE(keptLeast(iscd, imcd));
            dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, sy2.ndnnod(iscd), want, "Test");
            ASSERT_EQ(imcd, want) << round << " " << iscd;
        }
    }
    keptLeastEnable(false);
    EXPECT_EQ(log(), "");
}
