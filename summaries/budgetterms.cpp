// The month's terms of a water budget from the node records, its totals and the year's row;
// shared by the basin and the reach budgets. The terms are kept in t[1..21] in the order of the
// report's columns (budget::kIn ... budget::kSal), in the output unit.
#include "summaries.h"

#include <algorithm>
#include <cstdlib>

void budgetNode(const FArray<float, 1>& dat, const bool& resNode, const bool& outlet, float* t,
                float& adjtst, float& adjtot) {
    using namespace budget;
    t[kIn] += dat(21);
    t[kRet] += dat(22);
    t[kGwin] += dat(24);
    t[kFrsm] += dat(12);
    t[kPump] += dat(7);
    t[kPlan] += dat(34);
    // Divert: the river diversions by priority, by storage and by other means and the diversion
    // from a carrier, less the diversions for an instream flow and for power. At a reservoir node
    // the river diversion is storage, counted in the reservoir's change: it goes to the Diversion
    // to Storage adjustment instead.
    if (!resNode) {
        t[kDiv] += dat(3) + dat(4) + dat(5) + dat(32) - dat(30) - dat(31);
    } else {
        t[kDiv] += dat(32) - dat(30) - dat(31);
        const float adjts = dat(3) + dat(4) + dat(5);
        if (adjts > kSmall) {
            adjtst += adjts;
            adjtot -= adjts;
        }
    }
    t[kWell] += dat(27);
    t[kDep] += dat(23);
    t[kCu] += dat(16);
    t[kTosm] += dat(17);
    t[kDelsm] += dat(12) - dat(17);
    t[kLoss] += dat(19);
    t[kSal] += dat(33);
    if (outlet) t[kOut] += dat(28);
}

void budgetTotals(float* t) {
    using namespace budget;
    t[kSwin] = t[kIn] + t[kRet] + t[kGwin] + t[kFrsm] + t[kPlan];
    t[kSwout] = t[kDiv] + t[kWell] + t[kDep] + t[kEvap] + t[kSep] + t[kOut] + t[kSto] + t[kTosm] +
                t[kDelsm];
    t[kDel] = t[kSwin] - t[kSwout];
}

void budgetAnnual(const float* s, float* row) {
    using namespace budget;
    float f[kCols + 1];
    for (int c = 1; c <= kCols; ++c) f[c] = s[c];
    budgetTotals(f);
    // Delta stays the sum of the months' Deltas.
    f[kDel] = s[kDel];
    for (int c = 1; c <= kCols; ++c) row[c] = f[c] * ind.ftot;
}

bool budgetResNode(const int& is) {
    const int code = std::abs(callcom.istrtype(is));
    return code >= 7501 && code <= 10000;
}
