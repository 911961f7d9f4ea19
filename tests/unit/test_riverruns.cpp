// The network's run table and the block sums along a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "accounting/accounting.h"
#include "walkspeed/internal.h"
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

// The flow state below a node changed run by run: the same nodes, by the same amount, in all
// three arrays, with or without the run table.
TEST_F(ReturnsBelow, FlowsBelowANodeChangeOnItsWayDown) {
    struct Case {
        int n, count;
        bool add;
        const char* changed; // the nodes changed, A B C T U J O
    } cases[] = {
        {1, 5, true, "ABCJO"}, // down the stem, across the runs
        {4, 4, false, "TUJO"}, // the tributary
        {2, 2, true, "BC"},    // only count nodes
        {7, 1, false, "O"},    // the outlet alone
    };
    for (const bool table : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << table << " " << c.n << " " << c.count);
            riverRunsKnown(table ? sy2.idncod.data() : nullptr, table ? ind.numsta : 0);
            for (int k = 1; k <= 7; ++k) sy2b.avail(k) = sy2b.river(k) = sy2b.avinp(k) = 5.0f;
            riverFlowsBelow(c.n, c.count, 0.75f, c.add);
            const std::string ids = "ABCTUJO";
            for (int k = 1; k <= 7; ++k) {
                const bool changed =
                    std::string(c.changed).find(ids[(size_t)k - 1]) != std::string::npos;
                const float want = changed ? (c.add ? 5.75f : 4.25f) : 5.0f;
                EXPECT_EQ(sy2b.avail(k), want) << k;
                EXPECT_EQ(sy2b.river(k), want) << k;
                EXPECT_EQ(sy2b.avinp(k), want) << k;
            }
        }
    }
    riverRunsKnown(nullptr, 0);
}

namespace {
// Runs of values drawn from a few that tie often (+0 and -0 among them), some with a NaN or an
// infinity, of every length around the blocks of four and sixteen.
std::vector<std::vector<float>> kernelRuns() {
    const float pool[] = {0.0f, -0.0f, 0.001f, 1.0f, std::nextafter(1.0f, 2.0f), 2.5f, 7.0f};
    std::vector<std::vector<float>> runs;
    unsigned r = 12345u;
    const auto next = [&r]() { return r = r * 1103515245u + 12345u, (r >> 16) & 0x7fff; };
    for (int len = 0; len <= 70; ++len)
        for (int variant = 0; variant < 4; ++variant) {
            std::vector<float> v((size_t)len);
            for (float& x : v) x = pool[next() % 7];
            if (len > 0 && variant == 2) v[next() % (unsigned)len] = NAN;
            if (len > 0 && variant == 3) v[next() % (unsigned)len] = INFINITY;
            runs.push_back(v);
        }
    return runs;
}

bool sameBits(const float& a, const float& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(RiverRunSums, RaisedAndHeldAtZeroOrBelow) {
    // Lengths around the block of four: each value raised by 0.5 and held at 0 or below; a sum
    // of exactly 0 stays +0, a value that is no number stays so.
    const std::vector<float> start = {-5.0f,  -0.5f, -1.0f,     -0.0f, NAN,
                                      -0.75f, 1.0f,  -INFINITY, -2.0f};
    const std::vector<float> held = {-4.5f, 0.0f, -0.5f, 0.0f, NAN, -0.25f, 0.0f, -INFINITY, -1.5f};
    for (int n = 0; n <= 9; ++n) {
        std::vector<float> p = start;
        riverRunAddAtMost0(p.data(), n, 0.5f);
        for (int i = 0; i < 9; ++i) {
            const float want = i < n ? held[(size_t)i] : start[(size_t)i];
            EXPECT_TRUE(std::isnan(want) ? std::isnan(p[(size_t)i]) : sameBits(p[(size_t)i], want))
                << n << " " << i;
        }
    }
    // -0 raised by -0 is -0, which 0 does not replace.
    std::vector<float> z(6, -0.0f);
    riverRunAddAtMost0(z.data(), 6, -0.0f);
    for (const float v : z) EXPECT_TRUE(sameBits(v, -0.0f));
}

// The climb keeps the walk's rule: the node of least value from each node down, of equal values
// the most upstream, over the blocks of four and the carried value.
TEST(RiverRunKernels, TheClimbFollowsTheWalksRule) {
    for (const auto& run : kernelRuns()) {
        const int n = (int)run.size();
        if (n == 0 || std::any_of(run.begin(), run.end(), [](float x) { return x != x; })) continue;
        std::vector<int> least((size_t)n + 1, -1);
        std::vector<unsigned> stamp((size_t)n + 1, 0u);
        int below = 77;
        float vb = 1.0f;
        ASSERT_TRUE(riverRunClimb(run.data(), 1, n, below, vb, least.data(), stamp.data(), 5u));
        for (int y = 1; y <= n; ++y) {
            // The walk from y: the first strictly less value takes over.
            int m = y;
            float v = run[(size_t)y - 1];
            for (int k = y + 1; k <= n; ++k)
                if (v > run[(size_t)k - 1]) m = k, v = run[(size_t)k - 1];
            if (v > 1.0f) m = 77;
            EXPECT_EQ(least[(size_t)y], m) << "length " << n << " node " << y;
            EXPECT_EQ(stamp[(size_t)y], 5u);
        }
        // The answer carried out of the run and its value, the walk's from node 1.
        EXPECT_EQ(below, least[1]) << "length " << n;
        EXPECT_TRUE(sameBits(vb, below == 77 ? 1.0f : run[(size_t)below - 1])) << "length " << n;
    }
}

// The least of a walk of several runs, run by run, is the walk's own node by node: the first node
// that is strictly less than every node before it, the walk's first node unless one is. The runs
// lie apart in the array, of lengths around the blocks of four and eight, among values that tie
// often (+0 and -0 among them); a value that is no number is passed over as the walk passes it.
TEST(RiverRunKernels, TheWalkOfRunsKeepsTheWalksRule) {
    const float pool[] = {0.0f, -0.0f, 0.001f, 1.0f, 2.5f, INFINITY};
    unsigned r = 777u;
    const auto next = [&r]() { return r = r * 1103515245u + 12345u, (r >> 16) & 0x7fff; };
    for (int round = 0; round < 400; ++round) {
        // Up to six runs, each placed after a gap of one node.
        std::vector<float> av;
        std::vector<int> a, e;
        const int nruns = 1 + (int)(next() % 6);
        for (int k = 0; k < nruns; ++k) {
            av.push_back(9.0f); // the gap, never on the walk
            const int len = 1 + (int)(next() % 40);
            a.push_back((int)av.size() + 1);
            for (int i = 0; i < len; ++i) av.push_back(pool[next() % (round % 5 + 2)]);
            e.push_back((int)av.size());
        }
        // Every other round a value that is no number somewhere on the walk.
        if (round % 2 == 1) {
            const int k = (int)(next() % (unsigned)nruns);
            const int at =
                a[(size_t)k] + (int)(next() % (unsigned)(e[(size_t)k] - a[(size_t)k] + 1));
            av[(size_t)at - 1] = NAN;
        }
        int want = a[0];
        float vwant = av[(size_t)a[0] - 1];
        for (int k = 0; k < nruns; ++k)
            for (int n = a[(size_t)k]; n <= e[(size_t)k]; ++n)
                if (vwant > av[(size_t)n - 1]) want = n, vwant = av[(size_t)n - 1];
        int least = a[0];
        float vleast = av[(size_t)a[0] - 1];
        for (int k = 0; k < nruns; ++k)
            riverRunLeast(av.data(), a[(size_t)k], e[(size_t)k], least, vleast);
        EXPECT_EQ(least, want) << round;
        EXPECT_TRUE(sameBits(vleast, vwant) || (vleast != vleast && vwant != vwant)) << round;
    }
}
