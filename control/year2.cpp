// year2: the calendar of the year type cyr1 ("  CYR" January to December, "  WYR" October to
// September, "  IYR" November to October; right-justified, all 5 characters compared). Sets
// imstr, the calendar month of model month 1; mthday(1..12), the days of each model month
// (February always 28); xmon(1..12) and xmonam(1..12), the month names in model order, with
// xmonam(13) "TOT " and xmonam(14) "AVE " for the total and average columns. Any other year type
// stops the run. nlog is not written to.
#include "control.h"

#include <string>

namespace {
constexpr const char* kMonth[12] = {"JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ",
                                    "JUL ", "AUG ", "SEP ", "OCT ", "NOV ", "DEC "};
constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
} // namespace

void year2(const int& nlog, FArray<int, 1>& mthday, FVec<FStr<4>, 12>& xmon,
           FArray<FStr<4>, 1>& xmonam, const FStr<5>& cyr1, int& imstr) {
    (void)nlog;
    int s;
    if (cyr1 == "  CYR") {
        s = 1;
    } else if (cyr1 == "  WYR") {
        s = 10;
    } else if (cyr1 == "  IYR") {
        s = 11;
    } else {
        logLines(io::kScreen, {"", "  Datinp; Problem. Year type must be CYR, WYR or IYR",
                               std::string("     Not ").append(cyr1.view()),
                               "          Also if reading old control format it must",
                               "          be right justified (e.g. xxCYR)"});
        datinp_stop();
    }
    imstr = s;
    for (int i = 1; i <= 12; ++i) {
        int c = (s + i - 2) % 12 + 1;
        mthday(i) = kDays[c - 1];
        xmon(i) = kMonth[c - 1];
        // Report columns follow the model months, so the names do too.
        xmonam(i) = xmon(i);
    }
    xmonam(13) = "TOT ";
    xmonam(14) = "AVE ";
}
