// checkBufferWraps: the set-up check that the circular future-return buffers wrap alike. The
// driver wraps the month slot imo after ndlymxx and the day slot ido after ndlymxd, while every
// booking routine wraps its slot once, after ndlymx; a mismatch would shift every lagged return
// silently. So: in a monthly run ndlymxx = ndlymx, in a daily run ndlymxd = ndlymx; the slots
// fit the buffers (ndlymxx <= maxdlm, ndlymxd <= maxdld); and no delay table is longer than
// ndlymx, so that one wrap is enough. Any failure is reported in the log and stops the run.
#include "accounting.h"

#include <string>

void checkBufferWraps() {
    const int nlog = ind.nlog;
    const bool daily = daycom.iday != 0;
    const int ndlymx = ind.ndlymx;
    const char* const lead = "  CheckBufferWraps; Problem ";
    const char* const more = "                    ";
    bool bad = false;
    const auto problem = [&](const std::string& l1, int v1, const std::string& l2, int v2) {
        if (!bad) io::writeLine(nlog, "");
        bad = true;
        io::writeFmt(nlog, "(a,a,i6,/,a,a,i6)", lead, l1, v1, more, l2, v2);
    };

    if (!daily && ind.ndlymxx != ndlymx)
        problem("the month slot wraps after ndlymxx =", ind.ndlymxx,
                "but returns are booked with a wrap after ndlymx =", ndlymx);
    if (daily && ind.ndlymxd != ndlymx)
        problem("the day slot wraps after ndlymxd =", ind.ndlymxd,
                "but returns are booked with a wrap after ndlymx =", ndlymx);
    if (ind.ndlymxx > ind.maxdlm)
        problem("the month slots ndlymxx =", ind.ndlymxx, "exceed the monthly buffer slots",
                ind.maxdlm);
    if (ind.ndlymxd > daycom.maxdld)
        problem("the day slots ndlymxd =", ind.ndlymxd, "exceed the daily buffer slots",
                daycom.maxdld);
    for (int t = 1; t <= ind.numdly; ++t) {
        if (ind.ndly(t) > ndlymx) {
            problem("delay table number", t, "is longer than the wrap ndlymx =", ndlymx);
            break;
        }
    }
    if (bad) stopPrimitive("CheckBufferWraps");
}
