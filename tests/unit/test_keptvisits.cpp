// The flow stamps of a step's walks and the visits kept on them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "walkspeed/internal.h"
#include "rights/rights.h"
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
        // A new run: the lists of the entries by structure, station and well are made again.
        keptVisitsNewRun();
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
    // The call locations as the walk leaves them at its end (the stretches it repeated record
    // theirs when a node's location is next used, or at the end).
    int calledAt(const int& n) {
        keptVisitsWalkEnd();
        return callcom.imcdl(n);
    }
    // A walk that starts again: every call location cleared.
    void clearCalls() {
        keptVisitsCallsCleared();
        for (int n = 1; n <= 7; ++n) callcom.imcdl(n) = -1;
    }
    // A list of direct rights, 11, 12, ... of structures 1, 2, ... at the nodes given, on a
    // step's walk that started again.
    void directRights(const std::vector<int>& nodes) {
        const int n = (int)nodes.size();
        ind.numdiv = n;
        for (int iw = 1; iw <= n; ++iw) {
            sy2.nwrord(1, iw) = 3;
            sy2.nwrord(2, iw) = 10 + iw;
            dv3.idivco(1, 10 + iw) = iw;
            dv1.idvsta(iw) = nodes[(size_t)iw - 1];
        }
        keptVisitsStep(true, n);
        keptVisitsAgain();
    }
    void twoDirectRights(const int& n1, const int& n2) { directRights({n1, n2}); }
    // Keeps entry 1's visit a and entry 2's visit u with their reasons (again) on the flows as
    // they are, and clears the call locations.
    void keepTwo(KeptVisit a, const int& againA, KeptVisit u, const int& againU) {
        a.again = againA;
        u.again = againU;
        keptVisitKeep(1, flowStampsCount(), a);
        keptVisitKeep(2, flowStampsCount(), u);
        clearCalls();
    }
    // The nodes stamped with count c.
    std::string stampedWith(const unsigned& c) {
        std::string s;
        const unsigned* st = flowStampsData();
        for (int n = 1; n <= 7; ++n)
            if (st[n] == c) s += cid.cstaid(n).view().substr(0, 1);
        return s;
    }
};
// A direct right's kept visit: right l2 of structure nd at node iscd, its call node, check node,
// scope and shortage.
KeptVisit directVisit(int l2, int iscd, int nd, int call, int check, int scope, int ishort) {
    KeptVisit v;
    v.kind = 3;
    v.l2 = l2;
    v.iscd = iscd;
    v.nd = nd;
    v.call = call;
    v.check = check;
    v.scope = scope;
    v.ishort = ishort;
    v.outlet = flowStampsOutlet(iscd); // as a visit kept by the walk has it
    return v;
}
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

TEST_F(FlowStamps, AVisitHeldAtItsCallNodeHoldsByTheChangedNodesValues) {
    // A's visit held at its call node C at 0: every node above C more than 0, C at 0.
    set(3, 0.0f);
    const unsigned seq = flowStampsCount();
    set(2, 0.0005f); // B crosses 0.001 but stays above 0
    EXPECT_FALSE(flowStampsUnchanged(seq, 1, 3));
    EXPECT_TRUE(flowStampsStillHeld(seq, 1, 3, 0));
    set(6, 0.0f); // J below C: not on the way between
    EXPECT_TRUE(flowStampsStillHeld(seq, 1, 3, 0));
    // A itself at 0.0005: on the side of 0.001 its reason asks for, or not.
    set(1, 0.0005f);
    EXPECT_TRUE(flowStampsStillHeld(seq, 1, 3, 0));
    EXPECT_TRUE(flowStampsStillHeld(seq, 1, 3, -1));
    EXPECT_FALSE(flowStampsStillHeld(seq, 1, 3, 1));
    set(1, 5.0f);
    EXPECT_TRUE(flowStampsStillHeld(seq, 1, 3, 1));
    EXPECT_FALSE(flowStampsStillHeld(seq, 1, 3, -1));
    // B at 0 would be the call node; then C leaves 0.
    set(2, 0.0f);
    EXPECT_FALSE(flowStampsStillHeld(seq, 1, 3, 0));
    set(2, 1.0f);
    EXPECT_TRUE(flowStampsStillHeld(seq, 1, 3, 0));
    set(3, 1.0f);
    EXPECT_FALSE(flowStampsStillHeld(seq, 1, 3, 0));
    set(3, 0.0f);
    set(2, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(flowStampsStillHeld(seq, 1, 3, 0));
}

// A change on the way found among changes elsewhere wherever it lies among them, and none of
// those before the visit counted.
TEST_F(FlowStamps, TheChangesOnTheWayAreFoundAmongOthers) {
    for (int before = 0; before <= 5; ++before)
        for (int after = 0; after <= 5; ++after) {
            SCOPED_TRACE(testing::Message() << before << " before, " << after << " after");
            SetUp();
            set(3, 0.0f);
            for (int i = 0; i < 3; ++i) set(4, i % 2 == 0 ? 0.0f : 1.0f); // kept before them
            // A's visit held at its call node C at 0, then changes on T's tributary around B
            // coming to 0 (B would be the call node).
            const unsigned seq = flowStampsCount();
            for (int i = 0; i < before; ++i) set(4, i % 2 == 0 ? 0.0f : 1.0f);
            set(2, 0.0f);
            const unsigned atB = flowStampsCount();
            for (int i = 0; i < after; ++i) set(5, i % 2 == 0 ? 0.0f : 1.0f);
            EXPECT_FALSE(flowStampsStillHeld(seq, 1, 3, 0));
            EXPECT_TRUE(flowStampsStillHeld(atB, 1, 2, 0)); // kept after it, held at B
            set(2, 1.0f);
            EXPECT_TRUE(flowStampsStillHeld(seq, 1, 3, 0));
        }
}

TEST_F(FlowStamps, AVisitWithNothingLowBelowHoldsWhileTheChangedNodesStayAbove) {
    // T's visit with no node at 0.001 or less on its way down (call node 0).
    const unsigned seq = flowStampsCount();
    set(2, 0.0f); // B: not on T's way
    EXPECT_TRUE(flowStampsStillHeld(seq, 4, 0, 0));
    set(5, 0.0005f); // U crosses 0.001
    EXPECT_FALSE(flowStampsStillHeld(seq, 4, 0, 0));
    set(5, 2.0f); // and back: both changes see U as it is now
    EXPECT_TRUE(flowStampsStillHeld(seq, 4, 0, 0));
    set(7, 0.001f); // O at 0.001: at 0.001 or less
    EXPECT_FALSE(flowStampsStillHeld(seq, 4, 0, 0));
}

TEST_F(FlowStamps, ManyEventsSinceAVisitAreNotLookedAt) {
    const unsigned seq = flowStampsCount();
    for (int i = 0; i < 40; ++i) set(4, i % 2 == 0 ? 0.0f : 1.0f);
    // All of them on T's tributary: none on A's way to the outlet, however many.
    EXPECT_TRUE(flowStampsUnchanged(seq, 1, 0));
    EXPECT_TRUE(flowStampsUnchanged(seq, 1, 3));
    for (int i = 0; i < 140; ++i) set(6, i % 2 == 0 ? 0.0f : 1.0f);
    // At J, below A's call node C: too many to look at one by one.
    EXPECT_FALSE(flowStampsUnchanged(seq, 1, 3));
    const unsigned seq2 = flowStampsCount();
    set(6, 0.0f);
    EXPECT_TRUE(flowStampsUnchanged(seq2, 1, 3));
}

TEST_F(FlowStamps, KeptVisitsHoldUntilWhatTheyReadChanges) {
    // The list: 1 and 2 direct rights 11 and 12 of structures 1 and 2, 3 well right 13 of well
    // 1 supplementing structure 3, 4 direct right 14 of structure 3.
    ind.numdiv = 3;
    wel.numdivw = 1;
    const int l1s[] = {3, 3, 6, 3}, l2s[] = {11, 12, 13, 14};
    for (int iw = 1; iw <= 4; ++iw) {
        sy2.nwrord(1, iw) = l1s[iw - 1];
        sy2.nwrord(2, iw) = l2s[iw - 1];
    }
    dv3.idivco(1, 11) = 1;
    dv3.idivco(1, 12) = 2;
    dv3.idivco(1, 14) = 3;
    dv1.idvsta(1) = 1;
    dv1.idvsta(2) = 5;
    dv1.idvsta(3) = 2;
    wel.idivcow(1, 13) = 1;
    wel.idivcow2(1) = 3;
    keptVisitsStep(true, 4);
    // The step's first walk keeps nothing.
    EXPECT_FALSE(keptVisitsTaken(1));
    keptVisitsAgain();
    // Entry 1 at A held at C (0); entry 2 at U with nothing at 0.001 or less below it; entry 3
    // the well; entry 4 none.
    sy2b.avail(3) = 0.0f;
    keptLeastForget();
    const unsigned seq = flowStampsSync();
    const KeptVisit a = directVisit(11, 1, 1, 3, 3, 3, 0);
    const KeptVisit u = directVisit(12, 5, 2, 0, 7, 0, 1);
    KeptVisit w;
    w.kind = 6;
    w.l2 = 13;
    w.nwe = 1;
    w.nd2 = 3;
    keptVisitKeep(1, seq, a);
    keptVisitKeep(2, seq, u);
    keptVisitKeep(3, seq, w);
    clearCalls();
    callcom.imcdl(5) = 6;

    // All three repeat: A's call at C, U's cleared; the last is the well, the shortage U's.
    Repeated r = keptVisitsRepeat(1, 4);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.l1, 6);
    EXPECT_EQ(r.l2, 13);
    EXPECT_EQ(r.ishort, 1);
    EXPECT_TRUE(r.direct && r.well);
    EXPECT_EQ(calledAt(1), 3);
    EXPECT_EQ(calledAt(5), 0);
    // A location already recorded stays.
    callcom.imcdl(1) = 2;
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 1);
    EXPECT_EQ(calledAt(1), 2);

    // Above U on its tributary: nothing on U's way down.
    set(4, 0.0005f);
    EXPECT_EQ(keptVisitsRepeat(1, 4).count, 3);
    // J, below A's call node and on U's way to the outlet, crosses 0.001: U's visit holds no
    // more, A's does; the walk stops at U.
    set(6, 0.0005f);
    r = keptVisitsRepeat(1, 4);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.l2, 11);
    KeptVisit got;
    EXPECT_TRUE(keptVisitHolds(3, got));
    EXPECT_EQ(got.nwe, 1);
    // The diversion the well supplements forgets the well's visit; then the well itself.
    keptVisitsStructureChanged(3);
    EXPECT_FALSE(keptVisitHolds(3, got));
    keptVisitKeep(3, flowStampsCount(), w);
    EXPECT_TRUE(keptVisitHolds(3, got));
    keptVisitsWellChanged(1);
    EXPECT_FALSE(keptVisitHolds(3, got));
    // Another structure leaves A's visit; anything else forgets them all.
    keptVisitsStructureChanged(2);
    EXPECT_TRUE(keptVisitHolds(1, got));
    EXPECT_FALSE(keptVisitMayHold(2));
    keptVisitsForget();
    EXPECT_FALSE(keptVisitHolds(1, got));
    EXPECT_FALSE(keptVisitMayHold(1));
}

TEST_F(FlowStamps, TheWalkLooksAgainAtTheVisitsAChangeCanMove) {
    // Entry 1: direct right 11 at A held at C (0); entry 2: direct right 12 at U with nothing at
    // 0.001 or less below it.
    twoDirectRights(1, 5);
    set(3, 0.0f);
    keepTwo(directVisit(11, 1, 1, 3, 3, 3, 0), 0, directVisit(12, 5, 2, 0, 7, 0, 1), 1);

    // One change after the other, and how many entries the walk then repeats.
    const struct {
        int node;
        float value;
        int count;
        const char* what;
    } changes[] = {
        {4, 0.5f, 2, "T, on neither way: both repeat"},
        {2, 0.0f, 0, "B, between A and its call node, at 0: A's call node moves up"},
        {2, 5.0f, 2, "B above 0 again: A's visit holds by the values now"},
        {3, 1.0f, 0, "C leaves 0: A's visit holds no more"},
    };
    for (const auto& c : changes) {
        set(c.node, c.value);
        EXPECT_EQ(keptVisitsRepeat(1, 2).count, c.count) << c.what;
        if (c.count == 2) {
            EXPECT_EQ(calledAt(1), 3) << c.what;
            EXPECT_EQ(calledAt(5), 0) << c.what;
        }
    }
    // C at 0 again and J, below it, at 0.0005: A's visit holds; U's, with J on its way, is
    // made again from its flows and records J.
    set(3, 0.0f);
    set(6, 0.0005f);
    clearCalls();
    EXPECT_EQ(keptVisitsRepeat(1, 2).count, 2);
    EXPECT_EQ(calledAt(1), 3);
    EXPECT_EQ(calledAt(5), 6);
}

TEST_F(FlowStamps, TheCallLocationsOfARepeatedStretchAreRecordedInListOrder) {
    // Entries 1 and 2: direct rights 11 and 12 of structures 1 and 2, both at A; entry 1's
    // visit is kept held at C.
    twoDirectRights(1, 1);
    set(3, 0.0f);
    keptVisitKeep(1, flowStampsCount(), directVisit(11, 1, 1, 3, 3, 3, 0));
    clearCalls();

    // Entry 1 repeated; entry 2, made, finds entry 1's location and records water left below
    // (0), which the end of the walk leaves.
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 1);
    keptVisitsAt(2);
    EXPECT_EQ(keptVisitsCallAt(1), 3);
    keptVisitsCallAt(1) = 0;
    EXPECT_EQ(calledAt(1), 0);
    // A walk that starts again before the location is used drops what the stretch had still
    // to record.
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 1);
    clearCalls();
    keptVisitsAt(2);
    EXPECT_EQ(keptVisitsCallAt(1), -1);
}

// An entry the walk makes itself between two stretches records its own call location: what it
// had kept before is not recorded for it.
TEST_F(FlowStamps, AnEntryMadeBetweenStretchesRecordsOnlyItsOwnCallLocation) {
    // Entries 1 to 3: direct rights at A; 1 and 2 kept with water left below them (their call
    // locations cleared), 3 held at C at 0.
    directRights({1, 1, 1});
    set(3, 0.0f);
    keptVisitKeep(1, flowStampsCount(), directVisit(11, 1, 1, 0, 7, 0, 0));
    keptVisitKeep(2, flowStampsCount(), directVisit(12, 1, 2, 0, 7, 0, 0));
    keptVisitKeep(3, flowStampsCount(), directVisit(13, 1, 3, 3, 3, 3, 0));
    clearCalls();

    // Entry 1 repeated; entry 2 made: it finds entry 1's location (cleared), records B and is
    // not kept; entry 3 repeated, which leaves B (a location once set is kept).
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 1);
    keptVisitsAt(2);
    EXPECT_EQ(keptVisitsCallAt(1), 0);
    keptVisitsCallAt(1) = 2;
    keptVisitDrop(2);
    EXPECT_EQ(keptVisitsRepeat(3, 3).count, 1);
    EXPECT_EQ(calledAt(1), 2);
}

TEST_F(FlowStamps, AStepForgetsTheVisitsOfTheStepBefore) {
    ind.numdiv = 1;
    sy2.nwrord(1, 1) = 3;
    sy2.nwrord(2, 1) = 1;
    dv3.idivco(1, 1) = 1;
    keptVisitsStep(true, 2);
    keptVisitsAgain();
    KeptVisit a = directVisit(1, 1, 1, 0, 1, 0, 0);
    keptVisitKeep(1, flowStampsCount(), a);
    EXPECT_TRUE(keptVisitMayHold(1));
    // A structure outside the lists is not kept.
    a.nd = 2;
    keptVisitKeep(2, flowStampsCount(), a);
    EXPECT_FALSE(keptVisitMayHold(2));
    flowStampsReset();
    keptVisitsStep(true, 2);
    keptVisitsAgain();
    KeptVisit got;
    EXPECT_FALSE(keptVisitMayHold(1));
    EXPECT_FALSE(keptVisitHolds(1, got));
}

TEST_F(FlowStamps, AVisitWhoseFlowsChangedIsMadeAgainWhereItsReasonAllows) {
    // Entry 1: direct right 11 at A with nothing left to take; entry 2: direct right 12 at U,
    // the solver having found no flow below it.
    twoDirectRights(1, 5);
    set(6, 0.0f); // J at 0
    KeptVisit a = directVisit(11, 1, 1, 6, 6, 6, 0), u = directVisit(12, 5, 2, 6, 6, 6, 1);
    keepTwo(a, 1, u, 2);
    a.again = 1;
    u.again = 2;

    // C comes to 0 above J, on A's way: A's call location moves up to C; U's way is unchanged.
    set(3, 0.0f);
    Repeated r = keptVisitsRepeat(1, 2);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.ishort, 1);
    EXPECT_EQ(calledAt(1), 3);
    EXPECT_EQ(calledAt(5), 6);
    KeptVisit got;
    ASSERT_TRUE(keptVisitHolds(1, got));
    EXPECT_EQ(got.call, 3);
    EXPECT_EQ(got.check, 3);
    EXPECT_EQ(got.scope, 3);
    EXPECT_EQ(got.again, 1);

    // J gains: nothing at 0.001 or less on A's way any more, its location is cleared; below U
    // the solver would now find flow, so the walk stops at U and leaves its location alone.
    set(3, 4.0f);
    set(6, 2.0f);
    clearCalls();
    r = keptVisitsRepeat(1, 2);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.l2, 11);
    EXPECT_EQ(calledAt(1), 0);
    EXPECT_EQ(calledAt(5), -1);
    EXPECT_TRUE(keptVisitMayHold(2));
    // With no flow at U itself the visit is not made again either.
    keptVisitKeep(2, flowStampsCount(), u);
    set(6, 0.0f);
    set(5, 0.0f);
    EXPECT_EQ(keptVisitsRepeat(2, 2).count, 0);
    // A visit whose reason needs its structure's values is not made again.
    a.again = 0;
    keptVisitKeep(1, flowStampsCount(), a);
    set(6, 3.0f);
    EXPECT_EQ(keptVisitsRepeat(1, 2).count, 0);
}

// Enough rights that their visits lie in several blocks of the layout: each change finds
// exactly the visits on whose way it lies, wherever they lie among the blocks.
TEST_F(FlowStamps, AChangeFindsTheVisitsOnItsWayAmongManyRights) {
    // Entry iw: direct right iw of structure iw at node 1 + iw % 7, with nothing left to take
    // and nothing at 0.001 or less below it.
    const int n = 200;
    ind.numdiv = n;
    const auto nodeOf = [](const int& iw) { return 1 + iw % 7; };
    for (int iw = 1; iw <= n; ++iw) {
        sy2.nwrord(1, iw) = 3;
        sy2.nwrord(2, iw) = iw;
        dv3.idivco(1, iw) = iw;
        dv1.idvsta(iw) = nodeOf(iw);
    }
    keptVisitsStep(true, n);
    keptVisitsAgain();
    for (int iw = 1; iw <= n; ++iw) {
        KeptVisit v = directVisit(iw, nodeOf(iw), iw, 0, 7, 0, 0);
        v.again = 1;
        keptVisitKeep(iw, flowStampsCount(), v);
    }
    clearCalls();

    // One change after the other; the call node each right's visit has after the walk repeats
    // them all, by the right's node A B C T U J O.
    const struct {
        int node;
        float value;
        std::vector<int> calls;
        const char* what;
    } changes[] = {
        {3, 0.0005f, {3, 3, 3, 0, 0, 0, 0}, "C low: A, B and C find it"},
        {5, 0.0005f, {3, 3, 3, 5, 5, 0, 0}, "U low: T and U find it, A to C are off its way"},
        {6, 0.0f, {6, 6, 6, 6, 6, 6, 0}, "J at 0: all above it and J itself"},
        {2, 0.0f, {2, 2, 6, 6, 6, 6, 0}, "B at 0 above J: A and B, held at J, move up to B"},
        {6, 5.0f, {2, 2, 3, 5, 5, 0, 0}, "J leaves 0: those held at J, not those held at B"},
    };
    for (const auto& c : changes) {
        set(c.node, c.value);
        EXPECT_EQ(keptVisitsRepeat(1, n).count, n) << c.what;
        for (int iw = 1; iw <= n; ++iw) {
            KeptVisit got;
            ASSERT_TRUE(keptVisitAgainOf(iw, got)) << c.what << ", entry " << iw;
            EXPECT_EQ(got.call, c.calls[(size_t)nodeOf(iw) - 1]) << c.what << ", entry " << iw;
        }
    }
}

TEST_F(FlowStamps, AnInstreamVisitHoldsWhileTheFlowsOfItsWayDownDo) {
    // Instream right 1 of station 1 at A over the reach A, B (decree and demand 8 at both).
    ind.numifr = ind.numfrr = 1;
    ifr.ireach = 1;
    ifr.iifrco(1) = 1;
    ifr.ifrsta(1) = 1;
    ifr.ndnifb(1) = 1;
    ifr.ndnifs(1) = 2;
    ifr.ifrrsw(1) = 1;
    ifr.dcrifr(1) = 8.0f;
    ifr.flowrq(1) = 8.0f;
    ifr.florqr(1) = ifr.florqr(2) = 8.0f;
    sy2.nwrord(1, 1) = 1;
    sy2.nwrord(2, 1) = 1;
    keptVisitsStep(true, 1);
    keptVisitsAgain();
    set(1, 0.0f);
    set(2, 0.0f);
    clearCalls();
    int ncall = 0;

    // Nothing free at A or B: nothing reserved, 0 booked, called out at A; the visit is kept.
    ifrrig2(1, 1, ncall);
    EXPECT_EQ(ifr.flowrq(1), 8.0f);
    EXPECT_EQ(ifr.divi(1), 0.0f);
    EXPECT_EQ(callcom.imcdl(1), 1);
    ASSERT_TRUE(keptVisitMayHold(1));
    clearCalls();
    Repeated r = keptVisitsRepeat(1, 1);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.l1, 1);
    EXPECT_TRUE(r.instream);
    EXPECT_FALSE(r.direct || r.well);
    EXPECT_EQ(calledAt(1), 1);
    // Off its way (T comes to 0) it holds, and below its reach and its call node at 0 (J
    // comes to 0).
    set(4, 0.0f);
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 1);
    set(6, 0.0f);
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 1);
    // B gains water: an event at B alone, which the outlet's stamp does not show; the visit
    // no longer holds, and made it reserves 3 at B.
    set(2, 3.0f);
    EXPECT_EQ(keptVisitsRepeat(1, 1).count, 0);
    ifrrig2(1, 1, ncall);
    EXPECT_EQ(sy2b.avail(2), 0.0f);
    EXPECT_EQ(ifr.florqr(2), 5.0f);
    EXPECT_FALSE(keptVisitMayHold(1));
}

TEST_F(FlowStamps, TheComparisonStampsTheChangesThatMatter) {
    // 45 nodes in a row, 45 the outlet; the changes are spread over the blocks of the comparison
    // and the last, shorter one.
    std::vector<std::string> ids;
    for (int n = 1; n <= 45; ++n) ids.push_back("N" + std::to_string(n));
    std::vector<testsupport::NetNode> net;
    for (int n = 1; n <= 45; ++n)
        net.push_back({ids[(size_t)n - 1].c_str(), n < 45 ? n + 1 : 0, 46 - n});
    testsupport::setNetwork(net);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Change {
        int node;
        float from, to;
    } changes[] = {
        // Events that stamp their own node only (a node leaving 0, the outlet) and changes that
        // are none.
        {3, 5.0f, 4.0f},   // stays above 0.001
        {17, 0.0f, 3.0f},  // leaves 0
        {20, 0.0f, -0.0f}, // a 0 that changes sign
        {33, 0.0f, 2.0f},  // leaves 0
        {40, 7.0f, 6.0f},  // stays above 0.001
        {44, 0.0f, 1.0f},  // in the last, shorter block
        {45, nan, 1.0f},   // a number again
    };
    for (int n = 1; n <= 45; ++n) sy2b.avail(n) = 5.0f;
    for (const auto& c : changes) sy2b.avail(c.node) = c.from;
    keptLeastReset();
    flowStampsReset();
    const unsigned before = flowStampsCount();
    for (const auto& c : changes) sy2b.avail(c.node) = c.to;
    keptLeastForget();
    EXPECT_EQ(flowStampsSync() - before, 1u);
    const unsigned* st = flowStampsData();
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(st[n] > before, n == 17 || n == 33 || n == 44 || n == 45) << n;
}

namespace {
void takeAt(const int& n, const float& q) {
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, q, sy2.ndnnod(n), n);
}
} // namespace

// A visit kept at A is dropped after every kind of change that reaches its way down, made through
// the routine that makes it: a take-out that empties B, a release to the river above it, a return
// at B (upstream of its call node), a reservoir storage that leaves B at 0.001 cfs or less, and an
// operating rule that sets avail at B (through availSet, which reports it). A change
// off its way (the tributary T) leaves it. Held: the visit found no flow below (C at 0), else it
// had nothing to take with no node of its way at 0.001 cfs or less.
TEST_F(FlowStamps, AKeptVisitIsDroppedAfterEveryKindOfChangeOnItsWay) {
    const struct Case {
        const char* what;
        bool held;
        void (*change)();
        bool holds;
    } cases[] = {
        {"a take-out that empties B", true, [] { takeAt(2, 5.0f); }, false},
        {"a release to the river at A", true, [] { takeAt(1, -3.0f); }, false},
        {"a return at B", true,
         [] {
             // The current-step share of a return: the node and every node below it.
             walkAvailChanged(sy2b.avail);
             sy2b.avail(2) += 2.0f;
             riverFlowsBelow(3, sy2.ndnnod(3), 2.0f, true);
         },
         false},
        {"a storage at B that leaves it at 0.0005 cfs", false,
         [] {
             // A storage right at B takes the least flow of its way down, less 0.0005.
             int imcd = 2;
             dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, 2, sy2.ndnnod(2), imcd, "Test");
             takeAt(2, sy2b.avail(imcd) - 0.0005f);
         },
         false},
        {"an operating rule that sets avail at B", true,
         [] {
             walkEntry(2, 5);
             availSet(sy2b.avail, 2, 0.0f);
             walkEntryDone(5);
         },
         false},
        {"a take-out on the tributary", true, [] { takeAt(4, 1.0f); }, true},
        // An operating rule may also change what the visit read of its structure.
        {"an operating rule that gives the structure a demand", false,
         [] {
             walkEntry(2, 5);
             sy2b.divreq(1) = 4.0f;
             walkEntryDone(5);
         },
         false},
        {"an operating rule that changes nothing", false,
         [] {
             walkEntry(2, 5);
             walkEntryDone(5);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        directRights({1, 6});
        dv1.nduser(1) = 1;
        dv3.idivco(2, 11) = 1;
        ind.mon = 1;
        if (c.held) sy2b.avail(3) = 0.0f;
        keptLeastForget();
        const unsigned seq = flowStampsSync();
        KeptVisit a = c.held ? directVisit(11, 1, 1, 3, 3, 3, 1) : directVisit(11, 1, 1, 0, 7, 0, 0);
        a.again = c.held ? 2 : 1;
        keptVisitKeep(1, seq, a);
        KeptVisit was;
        ASSERT_TRUE(keptVisitHolds(1, was));
        c.change();
        flowStampsSync();
        EXPECT_EQ(keptVisitHolds(1, was), c.holds);
        TearDown();
    }
}
