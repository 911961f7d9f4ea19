// The visits of the direct, instream and well rights that took nothing, kept for their next
// visit (keptvisits.cpp keeps them): what each right's visit tells at its start and at its end.
#include "internal.h"

#include <cmath>

#include "accounting/accounting.h"
#include "driver/driver.h"

namespace {
// The visit at hand may be kept: its start is noted.
void arm(const int& iw) {
    walkst.armed = true;
    walkst.iw = iw;
    walkst.gen0 = keptLeastGeneration();
    walkst.seq0 = flowStampsSync();
    walkst.quiet = true;
}
// Whether the visit of entry iw is the one armed (and disarms it).
bool armedFor(const int& iw) {
    const bool a = walkst.armed && walkst.iw == iw;
    walkst.armed = false;
    return a;
}
// Whether entry iw of the list is right l2 of kind l1.
bool entryIs(const int& iw, const int& l1, const int& l2) {
    const FArray<int, 2>& nwrord = sy2.nwrord;
    return nwrord.within(iw, 2) && nwrord(1, iw) == l1 && nwrord(2, iw) == l2;
}

// The value at a direct right's call node mcall (-1: none known) and, where the visit can be kept
// (that value 0 or above, avail unchanged since gen0, an outlet below its node), its call
// location, check node and scope (as KeptVisit describes them) set in now.
inline bool keptCallNodes(const int& mcall, const unsigned& gen0, const int& outlet, KeptCall& now) {
    const float v = mcall >= 1 && mcall <= ind.numsta ? sy2b.avail.data()[mcall - 1] : -1.0f;
    if (!(v >= 0.0f && keptLeastGeneration() == gen0 && outlet >= 1)) return false;
    now.call = v <= 0.001f ? mcall : 0;
    now.check = v == 0.0f ? mcall : outlet;
    now.scope = v == 0.0f ? mcall : 0;
    return true;
}

// The lowest node of an instream reach right's way down that a kept visit read (0: to the
// outlet): the reach's last node; with a call location, its node when that held 0 and lies below
// the reach (nothing below a first least node at 0 can move it), else the whole way.
int reachScope(const bool& called, const int& least, const float& v, const int& last) {
    if (last < 1 || last > ind.numsta) return 0;
    if (!called) return last;
    if (v != 0.0f) return 0;
    const int* tin = flowStampsTin();
    const int* tout = flowStampsTout();
    if (tin == nullptr || tout == nullptr) return 0;
    // The reach's last node drains through the call node: the call node is at or below it.
    const bool below = tin[least] <= tin[last] && tin[last] <= tout[least];
    return below ? least : last;
}

void directVisited(const int& iw, const int& l2, const int& iscd, const VisitEnd& e) {
    // A visit that changed avail only quietly leaves nothing for the next comparison of the
    // flows to look at (which is then not made).
    if (walkst.quiet) flowStampsQuiet(walkst.gen0);
    // Kept when it took nothing for a reason that holds while its flows and its structure's own
    // values stay as they are: the structure off, nothing left to take, no flow at its node, or
    // (the solver's first test) none below it; with its call node (the first least) at 0.001 or
    // less, or none there.
    const int outlet = e.divact == 0.0f && (!e.solver || e.iwhy2 == 1) ? flowStampsOutlet(iscd) : 0;
    KeptCall at;
    if (outlet == 0 || !keptCallNodes(e.mcall, walkst.gen0, outlet, at)) {
        keptVisitDrop(iw);
        return;
    }
    KeptVisit now;
    now.outlet = outlet;
    now.call = at.call;
    now.check = at.check;
    now.scope = at.scope;
    now.kind = 3;
    now.l2 = l2;
    now.iscd = iscd;
    now.nd = e.nd;
    now.ishort = e.ishort;
    now.again = e.solver ? 2 : e.iwhy == 1 || e.iwhy == 2 ? 1 : 0;
    now.transmountain = e.iuse >= 1 && dv2.irturn(e.iuse) == 4;
    keptVisitKeep(iw, walkst.seq0, now);
}

void instreamVisited(const int& iw, const int& l2, const int& ifcd, const VisitEnd& e) {
    // Kept: nothing reserved, 0 booked to values that are no -0 (adding a 0 of either sign then
    // leaves them as they are), and the call location's node known, with its value.
    const bool on = ifr.ifrrsw(e.nf) != 0;
    const int outlet = flowStampsOutlet(ifcd);
    bool keep = !e.reserved && keptLeastGeneration() == walkst.gen0;
    if (keep && on)
        keep = e.actmin == 0.0f && !std::signbit(ifr.flowrq(e.nf)) && !std::signbit(ifr.divi(l2)) &&
               !std::signbit(sy3.qdiv(14, ifcd)) && outlet >= 1;
    const float v = e.least >= 1 && e.least <= ind.numsta ? sy2b.avail(e.least) : -1.0f;
    if (keep && e.called) keep = v >= 0.0f;
    if (!keep) {
        keptVisitDrop(iw);
        return;
    }
    KeptVisit now;
    now.kind = 1;
    now.l2 = l2;
    now.iscd = ifcd;
    now.nd = e.nf;
    now.check = on ? outlet : 0;
    now.callOp = e.called;
    now.call = e.called && v <= 0.001f ? e.least : 0;
    now.scope = on ? reachScope(e.called, e.least, v, e.last) : 0;
    keptVisitKeep(iw, walkst.seq0, now);
}

void wellVisited(const int& iw, const int& l2, const int& nwe, const VisitEnd& e) {
    if (!e.keep) {
        keptVisitDrop(iw);
        return;
    }
    KeptVisit now;
    now.kind = 6;
    now.l2 = l2;
    now.nwe = nwe;
    now.nd2 = e.nd2;
    keptVisitKeep(iw, flowStampsCount(), now);
}
} // namespace

bool walkVisitRepeat(const VisitKey& k, int* ishort) {
    walkst.armed = false;
    if (!keptvs.kept.active || !keptVisitsTaken(k.iw)) return false;
    // An instream right's entry is looked at first (the walk's own repeats go by the list).
    if (k.kind == 1 && !entryIs(k.iw, 1, k.l2)) return false;
    arm(k.iw);
    KeptVisit was;
    if (!(keptVisitHolds(k.iw, was) && was.kind == k.kind && was.l2 == k.l2)) return false;
    if (k.kind == 6 && was.nwe != k.at) return false;
    walkst.armed = false;
    if (k.kind == 3) {
        if (ishort != nullptr) *ishort = was.ishort;
        keptVisitCall(was.call, keptVisitsCallAt(k.at));
    } else if (k.kind == 1 && was.callOp) {
        keptVisitCall(was.call, keptVisitsCallAt(k.at));
    }
    return true;
}

void walkVisited(const VisitKey& k, const VisitEnd& e) {
    if (!armedFor(k.iw)) return;
    if (k.kind == 3)
        directVisited(k.iw, k.l2, k.at, e);
    else if (k.kind == 1)
        instreamVisited(k.iw, k.l2, k.at, e);
    else if (k.kind == 6)
        wellVisited(k.iw, k.l2, k.at, e);
}

bool divrigAgainAt(const int& iscd, const int& again, const bool& transmountain, const int& nd,
                   const int& outlet, int& imcd1, bool& keep, KeptCall& now) {
    const FArray<float, 1>& avail = sy2b.avail;
    keep = false;
    if (iscd < 1 || iscd > ind.numsta) return false;
    const unsigned gen0 = keptLeastGeneration();
    int mcall = -1;
    keptLeastEnable(true);
    if (again == 1) {
        // The structure off, or nothing left to take: the visit records its call location.
        getcallLeast(iscd, imcd1, mcall);
    } else if (again == 2) {
        // The solver's first test: no flow below the node (the least flow, for a transmountain
        // user also the flow of the step's start), with flow at the node itself.
        static const FStr<12> cname = "DsaMod-DivRi";
        if (!(avail(iscd) > 0.001f)) {
            keptLeastEnable(false);
            return false;
        }
        int m = iscd;
        dnmfsoKept(iscd, sy2.ndnnod(iscd), m, cname);
        float pavail = avail(m);
        if (transmountain) pavail = std::min(pavail, sy2.qstern(nd));
        pavail = std::max(pavail, 0.0f);
        if (!(pavail < 0.001f)) {
            keptLeastEnable(false);
            return false;
        }
        getcallAt(m, imcd1);
        mcall = m;
    } else {
        keptLeastEnable(false);
        return false;
    }
    keptLeastEnable(false);
    // Kept again as the visit would keep itself.
    keep = keptCallNodes(mcall, gen0, outlet, now);
    return true;
}
