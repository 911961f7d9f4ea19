// somnmy: the priority order of the administration numbers rwr(1..n) (8-byte reals, smaller is more
// senior), returned as the permutation l(1..n): l(1) is the position in rwr of the most senior
// entry. rwr is not reordered; maxnwr is the length of rwr and l.
//
// The order is defined by an exchange sort that walks the list from its end toward its front and
// swaps two neighbours only when the later number is smaller than the earlier one by more than kTol
// (the single-precision 1.0e-6, widened), computed as rwr(later) - rwr(earlier) < -kTol in double
// precision. Numbers within the tolerance keep their initial order. The tolerance makes "equal"
// intransitive: 1.6e-6, 0.8e-6, 0 in that initial order stay in that order, although the last is
// smaller than the first by more than kTol, so an ordinary sort with a tolerant comparator would
// give a different list.
//
// The exchange sort costs up to n*n/2 comparisons; the merge below gives the same list in
// O(n log n). Why it is the same list: call "b may pass a" (b later than a) the relation
// b - a < -kTol. It is transitive, so swapping neighbours where the later may pass the earlier
// always ends, whatever the order of the swaps, in one and the same arrangement, the one where no
// entry may pass its left neighbour: each swap removes exactly one pair that is out of order, and
// two overlapping swaps on a b c both continue to c b a. The exchange sort ends in that
// arrangement: no neighbour pair is left that may swap, also not at the front of its shrinking
// passes, since whatever later arrives right behind the entry a pass's front-most exchange left may
// pass all entries before it in the rest of the list, and such an entry able to pass the exchanged
// one as well would have been carried along by that pass. So does placing the entries one at a time
// in their initial order, each moved to the front as far as it may pass, that is right after the
// last placed entry it may not pass. The merge of two neighbouring runs, each already arranged,
// does that placing for the right run: its next entry goes right after the last entry of the left
// run that it may not pass, but never ahead of the right-run entry placed before it. The entries an
// entry may not pass form a downward-closed set of numbers, so the last of them in the left run is
// found by a search over the left run's suffix minima.
//
// A NaN may pass nothing and nothing may pass it (every comparison with it is false); in the minima
// it stands as -infinity, which no entry may pass either.
#include "control/control.h"
#include "input/input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The single-precision 1.0e-6 used in a double-precision comparison: 9.999999974752427e-7.
const double kTol = static_cast<double>(1.0e-6f);

// True when an entry with number z may not pass one with number y.
inline bool blocks(double y, double z) { return !(z - y < -kTol); }

// Merges the arranged runs cur[lo, mid) and cur[mid, hi) into nxt[lo, hi) (positions from 0).
// suf is scratch of at least mid - lo elements from 0; v holds the numbers, key the numbers with
// NaN as -infinity (both from 1).
void mergeRuns(const FArray<int, 1>& cur, FArray<int, 1>& nxt, FArray<double, 1>& suf,
               const FArray<double, 1>& v, const FArray<double, 1>& key, int lo, int mid, int hi) {
    const int m = mid - lo;
    suf(m - 1) = key(cur(mid - 1));
    for (int i = m - 2; i >= 0; --i) suf(i) = std::min(key(cur(lo + i)), suf(i + 1));

    int pos = 0; // left-run entries that stand ahead of the next right-run entry
    int j = 0;   // left-run entries copied so far
    int out = lo;
    for (int k = mid; k < hi; ++k) {
        const int e = cur(k);
        const double z = v(e);
        // blocks(suf[i], z) holds for i up to the last left-run entry that z may not pass and
        // fails after it; gallop from pos, then halve.
        if (pos < m && blocks(suf(pos), z)) {
            int good = pos;
            int bad = m;
            for (int step = 1;; step *= 2) {
                const int probe = good + step;
                if (probe >= m) break;
                if (!blocks(suf(probe), z)) {
                    bad = probe;
                    break;
                }
                good = probe;
            }
            while (bad - good > 1) {
                const int half = good + (bad - good) / 2;
                if (blocks(suf(half), z))
                    good = half;
                else
                    bad = half;
            }
            pos = good + 1;
        }
        while (j < pos) nxt(out++) = cur(lo + j++);
        nxt(out++) = e;
    }
    while (j < m) nxt(out++) = cur(lo + j++);
}

} // namespace

void somnmy(const FArray<double, 1>& rwr, FArray<int, 1>& l, const int& n, const int& maxnwr) {
    (void)maxnwr; // the bounds of rwr and l are checked on access
    if (n <= 0) return;
    (void)rwr(n);
    (void)l(n);

    FArray<double, 1> v, key, suf;
    FArray<int, 1> runs[2];
    v.dimension("somnmy numbers", n);
    key.dimension("somnmy keys", n);
    suf.dimension("somnmy suffix minima", Dim(0, n - 1));
    runs[0].dimension("somnmy order", Dim(0, n - 1));
    runs[1].dimension("somnmy merged order", Dim(0, n - 1));
    FArray<int, 1>* cur = &runs[0];
    FArray<int, 1>* nxt = &runs[1];
    for (int i = 1; i <= n; ++i) {
        v(i) = rwr(i);
        key(i) = std::isnan(v(i)) ? -std::numeric_limits<double>::infinity() : v(i);
        (*cur)(i - 1) = i;
    }

    for (int w = 1; w < n; w *= 2) {
        for (int lo = 0; lo < n; lo += 2 * w) {
            const int mid = std::min(lo + w, n);
            const int hi = std::min(lo + 2 * w, n);
            if (mid >= hi)
                for (int i = lo; i < hi; ++i) (*nxt)(i) = (*cur)(i);
            else
                mergeRuns(*cur, *nxt, suf, v, key, lo, mid, hi);
        }
        std::swap(cur, nxt);
    }
    for (int i = 1; i <= n; ++i) l(i) = (*cur)(i - 1);
}
