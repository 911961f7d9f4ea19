// The least free flow below every node at once gives the node the walk from each node finds,
// ties included, and declines (so that callers walk) on a NaN or a count that does not reach the
// outlet.
#include <gtest/gtest.h>

#include <cmath>

#include "accounting/accounting.h"
#include "walkspeed/internal.h"
#include "support.h"

namespace {

class DnmfsoAll : public testsupport::ModelTest {};

// A tributary joining a main stem: 1 -> 2 -> 4 -> 5 (outlet), 3 -> 4.
void network() {
    testsupport::setNetwork({{"A", 2, 4}, {"B", 4, 3}, {"T", 4, 3}, {"C", 5, 2}, {"O", 0, 1}});
}

TEST_F(DnmfsoAll, SameNodeAsTheWalkFromEveryNode) {
    network();
    struct Case {
        float av[5];
    } cases[] = {
        {{5.0f, 3.0f, 7.0f, 3.0f, 9.0f}}, // a tie on the way: the upper node stays
        {{1.0f, 2.0f, 0.0f, 4.0f, 0.0f}}, // the outlet least below the main stem
        {{2.0f, 2.0f, 2.0f, 2.0f, 2.0f}}, // all equal: every node is its own least
        {{-0.0f, 0.0f, 1.0f, -1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 5; ++n) sy2b.avail(n) = c.av[n - 1];
        FArray<int, 1> least;
        least.dimension("least", 5);
        ASSERT_TRUE(dnmfsoAll(sy2b.avail, sy2.idncod, sy2.ndnnod, ind.numsta, least));
        for (int n = 1; n <= 5; ++n) {
            int imcd = 0;
            dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, n, sy2.ndnnod(n), imcd, "Test");
            EXPECT_EQ(least(n), imcd) << "node " << n;
        }
    }
    // By hand for the first case: below A (5) the least is B (3, the first of the two 3s).
    sy2b.avail(1) = 5.0f, sy2b.avail(2) = 3.0f, sy2b.avail(3) = 7.0f, sy2b.avail(4) = 3.0f;
    sy2b.avail(5) = 9.0f;
    FArray<int, 1> least;
    least.dimension("least", 5);
    ASSERT_TRUE(dnmfsoAll(sy2b.avail, sy2.idncod, sy2.ndnnod, ind.numsta, least));
    EXPECT_EQ(least(1), 2);
    EXPECT_EQ(least(3), 4);
    EXPECT_EQ(least(5), 5);
}

TEST_F(DnmfsoAll, DeclinesANanAndAShortCount) {
    network();
    for (int n = 1; n <= 5; ++n) sy2b.avail(n) = 1.0f;
    FArray<int, 1> least;
    least.dimension("least", 5);
    sy2b.avail(2) = std::nanf("");
    EXPECT_FALSE(dnmfsoAll(sy2b.avail, sy2.idncod, sy2.ndnnod, ind.numsta, least));
    sy2b.avail(2) = 1.0f;
    sy2.ndnnod(1) = 2; // stops short of the outlet
    EXPECT_FALSE(dnmfsoAll(sy2b.avail, sy2.idncod, sy2.ndnnod, ind.numsta, least));
}

} // namespace

// Whether every node's count of nodes to the outlet is the one below it plus one, down to an
// outlet that counts itself alone.
TEST_F(DnmfsoAll, CountsThatReachTheOutlet) {
    struct Case {
        int node, down, ndn; // a change to the network; node 0 none
        bool reach;
    } cases[] = {
        {0, 0, 0, true},  // as laid out
        {3, 4, 4, false}, // one count too many
        {2, 9, 3, false}, // draining outside the network
        {5, 0, 2, false}, // an outlet counting two
        {1, 2, 3, false}, // one count too few
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        network();
        if (c.node > 0) {
            sy2.idncod(c.node) = c.down;
            sy2.ndnnod(c.node) = c.ndn;
        }
        EXPECT_EQ(countsReachOutlet(sy2.idncod, sy2.ndnnod, ind.numsta), c.reach);
    }
}
