// The network's run table and the block sums along a run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "accounting/accounting.h"
#include "support.h"

namespace {
// idncod of 12 nodes: 1..5 in a row, 5 draining into 9; 6..12 in a row, 12 the outlet.
// down0[k - 1] is idncod(k).
const std::vector<int> kDown = {2, 3, 4, 5, 9, 7, 8, 9, 10, 11, 12, 0};
} // namespace

TEST(RiverRunTable, GivesTheEndsOfTheScan) {
    struct Case {
        int a, last, expected;
    } cases[] = {
        {1, 12, 5},                           // 1..5 numbered one after the other, 5 drains into 9
        {3, 12, 5},                           // from inside the run
        {1, 3, 3},                            // cut by the count
        {5, 12, 5},                           // a node that drains elsewhere ends its run
        {6, 12, 12},                          // 6, 7, 8, 9, ... 12 in a row to the outlet
        {6, 8, 8},   {12, 12, 12}, {4, 2, 4}, // a last above the start gives the start
    };
    for (const auto& c : cases) {
        EXPECT_EQ(riverRunScan(kDown.data(), c.a, c.last), c.expected) << c.a << " " << c.last;
        riverRunsKnown(kDown.data(), (int)kDown.size());
        EXPECT_EQ(riverRunEnd(kDown.data(), c.a, c.last), c.expected) << c.a << " " << c.last;
        riverRunsKnown(nullptr, 0);
    }
}

TEST(RiverRunTable, IsOnlyTakenForItsOwnNetwork) {
    std::vector<int> down = kDown, other = kDown;
    other[0] = 7; // node 1 drains into 7 in the other network
    riverRunsKnown(down.data(), (int)down.size());
    EXPECT_EQ(riverRunEnd(other.data(), 1, 12), 1);
    EXPECT_EQ(riverRunEnd(down.data(), 1, 12), 5);
    riverRunsKnown(nullptr, 0);
    down[2] = 9; // changed after the table was cleared: the scan sees it
    EXPECT_EQ(riverRunEnd(down.data(), 1, 12), 3);
}

TEST(RiverRunSums, EachValueOnItsOwn) {
    // Lengths around the block of four; values whose sums round, a -0 and an infinity.
    for (int n = 0; n <= 9; ++n) {
        std::vector<float> p = {1.0f, -0.0f, 16777216.0f, 0.1f, 3.0f, -2.5f, 1e-8f, INFINITY, 7.0f};
        std::vector<float> q = p;
        p.resize(9);
        riverRunAdd(p.data(), n, 1.0f);
        const float added[] = {2.0f, 1.0f, 16777216.0f, 1.1f, 4.0f, -1.5f, 1.0f, INFINITY, 8.0f};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(p[i], i < n ? added[i] : q[i]) << n << " " << i;
        riverRunSub(q.data(), n, 0.0f);
        // x - 0 keeps every value, -0 included.
        EXPECT_TRUE(n < 2 || std::signbit(q[1]));
    }
}

namespace {
// 1 A -> 2 -> 3 -> 6 J -> 7 O (outlet); 4 T -> 5 -> 6 J: the stem numbered down the river in two
// runs (1..3, 6..7), the tributary a run of its own.
class ReturnsBelow : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setStemAndTributary();
    }
};
} // namespace

TEST_F(ReturnsBelow, TheSameWithTheRunTableAsNodeByNode) {
    struct Case {
        int idcd, ircd, ndnnt;
        bool below;
    } cases[] = {
        {1, 2, 4, true},  {1, 3, 4, true},  {1, 7, 4, true},  // down the stem, across the runs
        {1, 1, 4, false},                                     // the diverting node itself
        {1, 5, 4, false}, {2, 1, 3, false},                   // another branch, upstream
        {1, 7, 3, false}, {1, 6, 3, true},                    // only ndnnt nodes are looked at
        {4, 6, 3, true},  {4, 3, 3, false}, {7, 7, 0, false}, // the tributary; the outlet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idcd << " " << c.ircd << " " << c.ndnnt);
        EXPECT_EQ(returnsBelow(c.idcd, c.ircd, c.ndnnt), c.below);
        riverRunsKnown(sy2.idncod.data(), ind.numsta);
        EXPECT_EQ(returnsBelow(c.idcd, c.ircd, c.ndnnt), c.below);
        riverRunsKnown(nullptr, 0);
    }
}
