// stafind: the position nx of the 12-character ID cx in the list cstaidx(1..nsta), compared in
// all 12 characters (callers left-adjust the ID); the first match wins, 0 when it is absent.
// istop 0: a missing ID is reported in the log and stops the run; any other value: the caller
// deals with nx = 0. itype (1 instream, 2 reservoir, 3 diversion, 6 well, 7 plan, others "NA")
// only names the kind in the message; ccallby names the caller. A caller that has searched the
// list through an index of its own writes the report of a missing ID with stafindMissing.
#include "control.h"

#include <string>

namespace {
const char* const kKindWord[10] = {"InStream", "Reservoir", "Diversion", "NA", "NA",
                                   "Well",     "Plan",      "NA",        "NA", "NA"};
} // namespace

void stafind(const int& nlog, const int& istop, const int& itype, const int& nsta, int& nx,
             const FStr<12>& cx, const FArray<FStr<12>, 1>& cstaidx, const FStr<12>& ccallby) {
    nx = findId(cstaidx, nsta, cx, Match::First);
    if (nx != 0 || istop != 0) return;
    stafindMissing(nlog, itype, cx, ccallby);
}

void stafindMissing(const int& nlog, const int& itype, const FStr<12>& cx,
                    const FStr<12>& ccallby) {
    const FStr<12> word = (itype >= 1 && itype <= 10) ? kKindWord[itype - 1] : "NA";
    std::string line = "  Stafind; Warning A ";
    line.append(word.view()).append(" structure with ID = ").append(cx.view());
    logRule(nlog, {line, std::string(11, ' ').append("Called by: ").append(ccallby.view()),
                   "           Could not be found in its station file"});
    const char* stopped = "  Stopped in Stafind, see the log file (*.log)";
    stopWith(stopped, stopped, LineHead::none, LineHead::none, nlog);
}
