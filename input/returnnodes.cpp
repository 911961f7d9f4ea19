// The list of return nodes as the diversion and well readers extend it, and the walk down the
// river that their upstream checks take.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
// Kept between calls, so that a data set read again allocates nothing.
FArray<int, 1> flags;
} // namespace

FArray<int, 1>& returnNodeFlags(const int& numstax) {
    const int n = numstax > ind.numsta ? numstax : ind.numsta;
    if (flags.extent() < n) flags.dimension("return node flags", n);
    for (int i = 1; i <= ind.numsta; ++i) flags(i) = 0;
    return flags;
}

bool appendReturnNodes(const FArray<int, 1>& flag, const int& nlog, std::string_view who,
                       LineHead head) {
    for (int n = 1; n <= ind.numsta; ++n) {
        if (flag(n) == 0) continue;
        if (ind.nstrtn + 1 > ind.maxrtna) {
            logHead(nlog, head);
            io::writeFmt(nlog, "(a,a,i5)", std::string(" ").append(who).append("; Problem."),
                         " Too many return stations, max = ", ind.maxrtna);
            return false;
        }
        ++ind.nstrtn;
        sy2.istrtn(ind.nstrtn) = n;
        sy2.irnord(n) = ind.nstrtn;
    }
    return true;
}

bool walkMeets(const int& start, const int& count, const FStr<12>& id,
               const FArray<FStr<12>, 1>& cstaid, const FArray<int, 1>& idncod) {
    int n = start;
    for (int c = 1; c <= count && n > 0; ++c) {
        if (cstaid(n) == id) return true;
        n = idncod(n);
    }
    return false;
}
