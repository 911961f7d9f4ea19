// setloss: the net efficiency and shape of rule l2's chain of up to ten slots (carriers with a
// loss percent, river reaches). oprefft = product of (100 - loss) / 100 over the carrier slots
// (fraction); ncnum = slots of either kind; nriver = node of the last river slot (0 none);
// internl = kind of the last slot met (0 none, 1 carrier, 2 river); ncarry = shape: 0 no
// carrier, 1 carriers only, 2 carriers and river reaches ending in a carrier, 3 ending in a
// river reach. The chain is walked only when slot 1 is used. ioprloss = whole-number part of the
// transit loss percent; tranloss its fraction, 0 below 1 percent. A net efficiency of 0.001 or
// less stops the run.
#include "accounting.h"

void setloss(const int& nlog, const int& l2, const FArray<int, 2>& intern,
             const FArray<float, 1>& oprloss, const FArray<float, 2>& oprlossc, int& ioprloss,
             int& ncarry, int& nriver, int& ncnum, float& oprlost, float& opreff1, float& oprefft,
             float& tranloss, const FArray<int, 2>& internt, int& internl, const FStr<12>& corid1) {
    ioprloss = (int)oprloss(l2);
    if (intern(l2, 1) > 0) ncarry = 1;

    nriver = 0;
    oprlost = 0.0f;
    internl = 0;
    tranloss = ioprloss >= 1 ? oprloss(l2) / 100.0f : 0.0f;
    opreff1 = 1.0f;
    oprefft = 1.0f;
    ncnum = 0;

    if (ncarry > 0) {
        for (int j = 1; j <= 10; ++j) {
            if (internt(l2, j) == 1) {
                ncnum += 1;
                oprefft = (100.0f - oprlossc(l2, j)) / 100.0f * oprefft;
                internl = 1;
            } else if (internt(l2, j) == 2) {
                nriver = intern(l2, j);
                ncnum += 1;
                internl = 2;
            }
        }
    }

    if (oprefft <= 0.001f) {
        io::writeFmt(nlog, "(a,a12)", "  SetLoss; Problem with operating rule ", corid1);
        io::writeFmt(nlog, "(a,f10.3)", "           The net carrier efficiency = ", oprefft);
        io::writeLine(nlog, "           Recommend you revise losses or turn off");
        io::writeLine(nlog, "           the operating rule (delivery will be zero");
        stopPrimitive("SetLoss");
    }

    if (nriver > 0) {
        if (internl == 1) ncarry = 2;
        if (internl == 2) ncarry = 3;
    } else if (internl == 1) {
        ncarry = 1;
    }
}
