// ifrrig2: instream flow right l2 over its station's reach (the instream reach switch on). At
// every reach node, from the station's node down, the amount asked for is the least of the
// decree left and the demand left at that node; the node reserves the least of that and its own
// avail, lowering avail there only (river and avinp stay). An amount below 0.001 cfs is not
// reserved at the node. The station is booked (flowrq, divi, qdiv column 14 of its node) the
// least node amount, even one below 0.001 cfs that no node reserved, and 0 when some node's
// decree or demand is used up; when that is more than 0.001 cfs below what the last reach node
// asked for, the call location is recorded. A station that is off reserves and books nothing.
// Clears the shared print flag ioutx. The trace of the right named ccall is on with ichk 201.
#include "rights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "keptvisits.h"

namespace {
// The lowest node of the way down from the station that a kept visit read (0: to the outlet):
// the reach's last node; with a call location, its node when that held 0 and lies below the
// reach (nothing below a first least node at 0 can move it), else the whole way.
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
} // namespace

void ifrrig2(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    bases.ioutx = 0;
    const bool iout = ind.ichk == 201 && cid.cisfwr(l2) == charx.ccall;
    if (iout) io::writeList(nlog, "  Ifrrig2; ", (int)iout, cid.cisfwr(l2), charx.ccall);
    // Called from the priority walk only, which forgets the least nodes kept unless the entries
    // before vouch for them; every change of avail made here is followed by keptLeastLowered, so
    // the call location's walk may be answered from the nodes kept.
    keptLeastEnable(true);

    // Step 1.
    const int nf = ifr.iifrco(l2);
    const int ifcd = ifr.ifrsta(nf);
    const int ib = ifr.ndnifb(nf);
    const int ie = ib + ifr.ndnifs(nf) - 1;
    int iss = ifcd;
    float actmin = 99999.0f, aloifr = 0.0f, actwrq = 0.0f;
    int imcd = 0, iwhy = 0;
    FStr<48> cwhy = "NA";

    // A visit that reserved nothing and booked 0 is kept (keptvisits.cpp): while the flows of
    // its way down and its station's reach values stay as they were, the next one would do the
    // same and record the same call location (in the check build it is made and compared).
    const bool kv = !iout && ind.iopout != -ifcd && keptVisitsTaken(iw);
    const unsigned gen0 = kv ? keptLeastGeneration() : 0u;
    const unsigned seq0 = kv ? flowStampsSync() : 0u;
    KeptVisit was;
    const bool repeat = kv && keptVisitHolds(iw, was) && was.kind == 1 && was.l2 == l2;
#ifndef WADIMORA_CHECKED
    if (repeat) {
        if (was.callOp) keptVisitCall(was.call, keptVisitsCallAt(ifcd));
        keptLeastEnable(false);
        return;
    }
#endif
#ifdef WADIMORA_CHECKED
    // The call location the kept visit would leave, compared with the visit's below.
    int imcdlRepeat = keptVisitsCallAt(ifcd);
    if (repeat && was.callOp) keptVisitCall(was.call, imcdlRepeat);
#endif
    bool reserved = false, called = false;
    int least = -1; // the call location's node, when known
    int last = 0;   // the reach's last node

    // Step 2.
    if (ifr.ifrrsw(nf) == 0) {
        iwhy = 4;
        cwhy = "Instream Structure is off";
    } else {
        if (ind.iopout == -ifcd) {
            io::writeList(nlog, "  Ifrrig2; l2, nf, ifcd, ib, ie ", l2, nf, ifcd, ib, ie);
            io::writeList(nlog, "  Ifrrig2; dcrifr, flowrq ", ifr.dcrifr(l2), ifr.flowrq(nf));
        }
        // Step 3: node by node, each limited by its own free flow.
        for (int i = ib; i <= ie; ++i) {
            aloifr = std::min(ifr.dcrifr(l2) - ifr.divir(l2, i), ifr.florqr(i));
            if (aloifr < 0.001f) {
                iwhy = 1;
                cwhy = "Decree or Demand=0";
                actwrq = 0.0f;
            } else {
                actwrq = std::min(aloifr, avail(iss));
                if (actwrq < 0.001f) {
                    iwhy = 2;
                    cwhy = "Available flow (avail) = 0";
                } else {
                    avail(iss) = avail(iss) - actwrq;
                    keptLeastLowered(iss);
                    reserved = true;
                    ifr.florqr(i) = ifr.florqr(i) - actwrq;
                    ifr.divir(l2, i) = ifr.divir(l2, i) + actwrq;
                    ifr.qdivr(i) = ifr.qdivr(i) + actwrq;
                }
            }
            if (actwrq < actmin) {
                actmin = actwrq;
                imcd = iss;
            }
            last = iss;
            iss = sy2.idncod(iss);
        }

        // Step 4.
        ifr.flowrq(nf) = ifr.flowrq(nf) - actmin;
        ifr.divi(l2) = ifr.divi(l2) + actmin;
        sy3.qdiv(14, ifcd) = sy3.qdiv(14, ifcd) + actmin;
        if (actmin < aloifr - 0.001f) {
            getcallLeast(ifcd, keptVisitsCallAt(ifcd), least);
            called = true;
        }
    }

    // Kept: nothing reserved, 0 booked to values that are no -0 (adding a 0 of either sign then
    // leaves them as they are), and the call location's node known, with its value.
    if (kv) {
        const bool on = ifr.ifrrsw(nf) != 0;
        const int outlet = flowStampsOutlet(ifcd);
        bool keep = !reserved && keptLeastGeneration() == gen0;
        if (keep && on)
            keep = actmin == 0.0f && !std::signbit(ifr.flowrq(nf)) && !std::signbit(ifr.divi(l2)) &&
                   !std::signbit(sy3.qdiv(14, ifcd)) && outlet >= 1;
        const float v = least >= 1 && least <= ind.numsta ? avail(least) : -1.0f;
        if (keep && called) keep = v >= 0.0f;
        KeptVisit now;
        if (keep) {
            now.kind = 1;
            now.l2 = l2;
            now.iscd = ifcd;
            now.nd = nf;
            now.check = on ? outlet : 0;
            now.callOp = called;
            now.call = called && v <= 0.001f ? least : 0;
            now.scope = on ? reachScope(called, least, v, last) : 0;
        }
#ifdef WADIMORA_CHECKED
        if (repeat &&
            (!keep || now.callOp != was.callOp || now.call != was.call || now.check != was.check ||
             now.scope != was.scope || keptVisitsCallAt(ifcd) != imcdlRepeat))
            runtimeError("ifrrig2: a kept visit of instream right " + std::to_string(l2) +
                         " is not repeated by the visit");
#endif
        if (keep)
            keptVisitKeep(iw, seq0, now);
        else
            keptVisitDrop(iw);
    }
    // What the station's rights reserved at its reach nodes changed.
    if (reserved) keptVisitsStationChanged(nf);
    keptLeastEnable(false);

    // Step 5.
    if (iout) {
        ncallx = ncallx + 1;
        const float fac = ind.factor * (float)sy1.mthday(mon);
        if (ncallx == 1) {
            io::writeLine(nlog, "");
            io::writeLine(nlog,
                          "  Ifrrig2     iyr mon   idy iter   iw   nf ifcd imcd Right ID      dcr"
                          "ifr    divi  flowrq  aloifr  actmin iwhy cwhy");
            io::writeLine(nlog,
                          " ___________ ____ ____ ____ ____ ____ ____ ____ ____ ____________ ____"
                          "___ _______ _______ _______ _______ ____ _____________________________"
                          "___________________");
        }
        const float actb = ifr.ifrrsw(nf) == 0 ? 0.0f : actmin;
        io::writeFmt(nlog, "(a12, i5,1x,a4, 6i5, 1x, a12, 5f8.0, i5, 1x, a48)", "  Ifrrig2   ",
                     sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx, iw, nf, ifcd, imcd,
                     cid.cisfwr(l2), ifr.dcrifr(l2) * fac, ifr.divi(l2) * fac, ifr.flowrq(nf) * fac,
                     aloifr * fac, actb * fac, iwhy, cwhy);
    }
}
