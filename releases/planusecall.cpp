// What the two plan use rules (divresp2, type 27; divrplp, type 28) share around the plan use
// steps: the opening lines of their trace header, the river operations and bookings once the
// amount is known, and the amounts and the shortage the call hands back.
#include "releases/releases.h"

#include <string>

#include "control/control.h"

namespace {
constexpr float small = 0.001f;

const char* yesNo(const bool& b) { return b ? "Yes" : "No"; }

const char* kindName(const int& ndtype) {
    switch (ndtype) {
    case 1: return "ISF";
    case 2: return "Reservoir";
    case 3: return "Diversion";
    case 7: return "Plan";
    default: return "NA";
    }
}
} // namespace

void planUseTraceTitle(const PlanUse& p, const char* title) {
    const int nlog = ind.nlog;
    const int l2 = p.l2;
    io::writeFmt(nlog, "(/,72('_'),/,a,a12)", title, cid.corid(l2));
    std::string l = "    Destination Type = ";
    l.append(kindName(p.ndtype));
    l.append(" Carrier (Y/N) = ").append(yesNo(opr2.intern(l2, 1) > 0));
    l.append(" T&C Plan (Y/N) = ").append(yesNo(p.iptc > 0));
    l.append(" WWSP User Plan (Y/N) = ").append(yesNo(p.ipww > 0));
    l.append(" Reuse Plan (Y/N) = ").append(yesNo(p.ipuse > 0));
    io::writeLine(nlog, l);
    l = "    Diversion Type = ";
    l.append(oprc.cdivtyp(l2).trim());
    l.append(" Called by Replace = ").append(yesNo(p.irep > 0));
    l.append(" Release to River = ")
        .append(p.nriver > 0 ? std::string(cid.cstaid(p.nriver).trim()) : std::string("NA"));
    io::writeLine(nlog, l);
}

void planUseDeliver(PlanUse& p) {
    if (!planUseRiverReturn(p)) return;
    planUseRiver(p);
    planUseBook(p);
}

void planUseAmounts(PlanUse& p, int& ishort, float& divactx, float& divacty) {
    if (p.ndtype == 3 && p.divalo > p.divact + small) ishort = 1;
    if (p.divact < -small) {
        ishort = 1;
        p.divact = 0.0f;
        p.relact = 0.0f;
    }
    divactx = -p.relact;
    divacty = p.divact;
}
