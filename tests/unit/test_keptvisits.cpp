// The flow stamps of a step's walks and the visits kept on them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "accounting/accounting.h"
#include "rights/keptvisits.h"
#include "support.h"

namespace {
// The stem A B C J O with the tributary T U joining at J.
class FlowStamps : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setStemAndTributary();
        for (int n = 1; n <= 7; ++n) sy2b.avail(n) = 5.0f;
        keptLeastReset();
        flowStampsReset();
    }
    void TearDown() override {
        keptVisitsStep(false, 0);
        riverRunsKnown(nullptr, 0);
        ModelTest::TearDown();
    }
    // A change of avail, told as the walks tell it, and the comparison.
    unsigned set(const int& n, const float& v) {
        sy2b.avail(n) = v;
        keptLeastForget();
        return flowStampsSync();
    }
    // The nodes stamped with count c.
    std::string stampedWith(const unsigned& c) {
        std::string s;
        for (int n = 1; n <= 7; ++n)
            if (flowStampAt(n) == c) s += cid.cstaid(n).view().substr(0, 1);
        return s;
    }
};
} // namespace

TEST_F(FlowStamps, NumberTheChangesThatCanMoveACallNode) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int node;
        float value;
        const char* stamped; // "" no event
    } cases[] = {
        {2, 4.0f, ""},          // stays above 0.001
        {4, 0.0f, "TUJO"},      // comes to 0: the node and every node below
        {4, -0.0f, ""},         // a 0 that changes sign
        {4, 3.0f, "T"},         // leaves 0: only the node (it could only have been a call node)
        {1, 0.0005f, "ABCJO"},  // crosses 0.001
        {1, 0.0007f, "ABCJO"},  // changes at 0.001 or less
        {1, 2.0f, "ABCJO"},     // crosses back
        {5, nan, "UJO"},        // no number
        {5, 1.0f, "UJO"},       // a number again
        {3, -0.25f, "CJO"},     // below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.node << " " << c.value);
        const unsigned before = flowStampsCount();
        const unsigned now = set(c.node, c.value);
        if (*c.stamped == 0) {
            EXPECT_EQ(now, before);
        } else {
            EXPECT_EQ(now, before + 1);
            EXPECT_EQ(stampedWith(now), c.stamped);
        }
    }
}

TEST_F(FlowStamps, AreCheckedOnTheWayOfTheVisitOnly) {
    const unsigned seq = flowStampsCount();
    set(4, 0.0f); // T comes to 0
    // From A to its call node C, or to the outlet: T is on neither way.
    EXPECT_TRUE(flowStampsUnchanged(seq, 1, 3));
    EXPECT_TRUE(flowStampsUnchanged(seq, 1, 0));
    // From U (below T) and from T itself.
    EXPECT_TRUE(flowStampsUnchanged(seq, 5, 0));
    EXPECT_FALSE(flowStampsUnchanged(seq, 4, 6));
    const unsigned seq2 = flowStampsCount();
    set(6, 0.0f); // J comes to 0: below A's call node C, on A's way to the outlet
    EXPECT_TRUE(flowStampsUnchanged(seq2, 1, 3));
    EXPECT_FALSE(flowStampsUnchanged(seq2, 1, 0));
    EXPECT_FALSE(flowStampsUnchanged(seq2, 1, 6));
    // Only the events after seq count.
    EXPECT_TRUE(flowStampsUnchanged(flowStampsCount(), 4, 6));
    // The outlets.
    EXPECT_EQ(flowStampsOutlet(1), 7);
    EXPECT_EQ(flowStampsOutlet(4), 7);
}

TEST_F(FlowStamps, ManyEventsSinceAVisitAreNotLookedAt) {
    const unsigned seq = flowStampsCount();
    for (int i = 0; i < 40; ++i) set(4, i % 2 == 0 ? 0.0f : 1.0f);
    // Every one of them is on T's tributary, not on A's way; too many to look at.
    EXPECT_FALSE(flowStampsUnchanged(seq, 1, 0));
}

TEST_F(FlowStamps, KeptVisitsHoldUntilWhatTheyReadChanges) {
    ind.numdiv = 3;
    wel.numdivw = 2;
    keptVisitsStep(true, 4);
    // The step's first walk keeps nothing.
    EXPECT_EQ(keptVisitAt(1), nullptr);
    keptVisitsAgain();
    // Entry 1: a direct right at A held at C (0); entry 2: one at U with nothing at 0.001 or
    // less below it; entry 3: a well right; entry 4: none.
    sy2b.avail(3) = 0.0f;
    keptLeastForget();
    const unsigned seq = flowStampsSync();
    KeptVisit a;
    a.seq = seq;
    a.kind = 3;
    a.l2 = 11;
    a.iscd = 1;
    a.nd = 1;
    a.call = 3;
    a.check = 3;
    a.scope = 3;
    a.ishort = 0;
    KeptVisit u = a;
    u.l2 = 12;
    u.iscd = 5;
    u.nd = 2;
    u.call = 0;
    u.check = 7;
    u.scope = 0;
    u.ishort = 1;
    KeptVisit w;
    w.seq = seq;
    w.kind = 6;
    w.l2 = 13;
    w.nwe = 1;
    w.nd2 = 3;
    *keptVisitAt(1) = a;
    *keptVisitAt(2) = u;
    *keptVisitAt(3) = w;
    for (int n = 1; n <= 7; ++n) callcom.imcdl(n) = -1;
    callcom.imcdl(5) = 6;

    // All three repeat: A's call at C, U's cleared; the last is the well, the shortage U's.
    Repeated r = keptVisitsRepeat(1, 4);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.l1, 6);
    EXPECT_EQ(r.l2, 13);
    EXPECT_EQ(r.ishort, 1);
    EXPECT_TRUE(r.direct && r.well);
    EXPECT_EQ(callcom.imcdl(1), 3);
    EXPECT_EQ(callcom.imcdl(5), 0);
    // A location already recorded stays.
    callcom.imcdl(1) = 2;
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 1);
    EXPECT_EQ(callcom.imcdl(1), 2);

    // Above U on its tributary: nothing on U's way down.
    set(4, 0.0005f);
    EXPECT_EQ(keptVisitsRepeat(1, 4).count, 3);
    // J, below A's call node and on U's way to the outlet, crosses 0.001: U's visit holds no
    // more, A's does; the walk stops at U.
    set(6, 0.0005f);
    r = keptVisitsRepeat(1, 4);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.l2, 11);
    EXPECT_TRUE(keptVisitHolds(*keptVisitAt(3)));
    // The diversion the well supplements, then the well itself.
    keptVisitsStructureChanged(3);
    EXPECT_FALSE(keptVisitHolds(*keptVisitAt(3)));
    keptVisitAt(3)->seq = flowStampsCount();
    EXPECT_TRUE(keptVisitHolds(*keptVisitAt(3)));
    keptVisitsWellChanged(1);
    EXPECT_FALSE(keptVisitHolds(*keptVisitAt(3)));
    // A's structure; then anything else forgets them all.
    EXPECT_TRUE(keptVisitHolds(*keptVisitAt(1)));
    keptVisitsStructureChanged(2);
    EXPECT_TRUE(keptVisitHolds(*keptVisitAt(1)));
    keptVisitsForget();
    EXPECT_FALSE(keptVisitHolds(*keptVisitAt(1)));
    EXPECT_FALSE(keptVisitMayHold(1));
}

TEST_F(FlowStamps, AStepForgetsTheVisitsOfTheStepBefore) {
    ind.numdiv = 1;
    wel.numdivw = 0;
    keptVisitsStep(true, 2);
    keptVisitsAgain();
    KeptVisit w;
    w.seq = flowStampsCount();
    w.kind = 6;
    w.l2 = 1;
    w.nwe = 0;
    // A well outside the stamps is never kept by the routines; a well of the step is.
    wel.numdivw = 1;
    keptVisitsStep(true, 2);
    keptVisitsAgain();
    w.nwe = 1;
    w.seq = flowStampsCount();
    *keptVisitAt(1) = w;
    EXPECT_TRUE(keptVisitMayHold(1));
    flowStampsReset();
    keptVisitsStep(true, 2);
    keptVisitsAgain();
    EXPECT_FALSE(keptVisitMayHold(1));
    EXPECT_FALSE(keptVisitHolds(*keptVisitAt(1)));
}
