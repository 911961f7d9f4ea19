// roundof: the negative-flow round-off made at the start of every priority entry. Single-precision
// accounting lets avail drift a little below zero: values of avail(1..numsta) below 0 and above
// -0.5 cfs are set to 0. The first value of -0.5 cfs or less means some routine took more water
// than the river had: it is reported with the caller (icall, 1..11, in the name table) and the
// position itop within it, set to 0, and the run stops; the nodes after it are not visited.
// nbug is 0 on return.
#include "accounting.h"

#include <string>

#include "control/control.h"
#include "walkspeed/walkspeed.h"

namespace {
const char* const kCaller[11] = {"Bomsec  ", "Execut  ", "Divres  ", "Welrig  ",
                                 "DivresP ", "Divrpl  ", "DivrplP ", "QZStore ",
                                 "QZFlow  ", "DivRig  ", "DivCarL "};

// Node i holds v < 0: a round-off is set to 0; the first large value is reported and stops.
void negativeAt(FArray<float, 1>& avail, int i, float v, const int& icall, const int& itop,
                int& nbug) {
    walkAvailSet(avail, i);
    if (v > -0.5f) {
        avail(i) = 0.0f;
        return;
    }
    if (icall < 1 || icall > 11) arrayBoundsError("cname", 1, icall, 1, 11);
    const FStr<8> cname = kCaller[icall - 1];
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5,a,f20.8,a,a8,a,i5)", "   Roundof; Problem at node ", i,
                 " avail (cfs) = ", v, "  Called by ", cname, " at Step ", itop);
    avail(i) = 0.0f;
    nbug = 1;
    io::writeLine(io::kScreen, "   Stopped in Roundoff");
    stopWith("   See the *.log file",
             std::string("   Stopped in Roundoff after a call from ").append(cname.view()));
}
} // namespace

void roundof(FArray<float, 1>& avail, const int& numsta, const int& icall, const int& itop,
             int& nbug) {
    nbug = 0;
    // One pass: nodes before the first negative value are left as they are either way. The walk
    // calls this before every entry, so the nodes below 0 are asked of the walk's machinery (a
    // scan in blocks, or the nodes it keeps below 0).
    if (avail.lbound() == 1 && numsta <= avail.extent()) {
        const float* a = avail.data();
        for (int k = walkNextBelow(avail, numsta, 0.0f, 0); k < numsta;
             k = walkNextBelow(avail, numsta, 0.0f, k + 1))
            negativeAt(avail, k + 1, a[k], icall, itop, nbug);
        return;
    }
    for (int i = 1; i <= numsta; ++i) {
        const float v = avail(i);
        if (v < 0.0f) negativeAt(avail, i, v, icall, itop, nbug);
    }
}
