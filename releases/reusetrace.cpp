// The opening of the trace header of the two reuse plan releases (divresr, type 32; divrplr,
// type 33): the rule's title and ID, the destination's kind and the carrier flag. What follows on
// the line (the reuse flag and the diversion type) each routine writes its own way.
#include "releases/releases.h"

#include <string>

std::string reuseTraceTitle(const ReuseRelease& r, const char* title) {
    const int l2 = r.l2;
    std::string l = title;
    l.append(cid.corid(l2).view());
    l.append(" Destination Type = ").append(reuseDestinationKind(repx.iopdesr(l2)));
    l.append(" Carrier (Y/N) = ").append(opr2.intern(l2, 1) > 0 ? "Yes" : "No");
    return l;
}
