// The list of return nodes as the station and return readers extend it, and the walk down the
// river that their upstream checks take.
#include "control/control.h"
#include "input/input.h"
#include "state/scratch_blocks.h"

#include <string>

namespace {
// Kept between calls, so that a data set read again allocates nothing.
FArray<char, 1>& flags = scratch.returnNodeFlags;
} // namespace

FArray<char, 1>& returnNodeFlags(const int& numstax) {
    const int n = numstax > ind.numsta ? numstax : ind.numsta;
    if (flags.extent() < n) flags.dimension("return node flags", n);
    for (int i = 1; i <= ind.numsta; ++i) flags(i) = 0;
    return flags;
}

bool appendReturnNodes(const FArray<char, 1>& flag, const int& numsta, const int& maxrtna,
                       int& nstrtn, FArray<int, 1>& istrtn, FArray<int, 1>& irnord) {
    for (int n = 1; n <= numsta; ++n) {
        if (flag(n) == 0) continue;
        if (nstrtn + 1 > maxrtna) return false;
        ++nstrtn;
        istrtn(nstrtn) = n;
        irnord(n) = nstrtn;
    }
    return true;
}

bool appendReturnNodes(const FArray<char, 1>& flag, const int& nlog, std::string_view who,
                       LineHead head) {
    if (appendReturnNodes(flag, ind.numsta, ind.maxrtna, ind.nstrtn, sy2.istrtn, sy2.irnord))
        return true;
    logHead(nlog, head);
    io::writeFmt(nlog, "(a,a,i5)", std::string(" ").append(who).append("; Problem."),
                 " Too many return stations, max = ", ind.maxrtna);
    return false;
}

int walkMeets(const int& start, const int& count, const FStr<12>& id,
              const FArray<FStr<12>, 1>& cstaid, const FArray<int, 1>& idncod, const int& most) {
    int met = 0, n = start;
    for (int c = 1; c <= count && n > 0 && met < most; ++c) {
        if (cstaid(n) == id) ++met;
        n = idncod(n);
    }
    return met;
}
