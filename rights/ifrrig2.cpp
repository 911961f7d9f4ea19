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

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "walkspeed/walkspeed.h"

void ifrrig2(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    bases.ioutx = 0;
    const bool iout = ind.ichk == 201 && cid.cisfwr(l2) == charx.ccall;
    if (iout) io::writeList(nlog, "  Ifrrig2; ", (int)iout, cid.cisfwr(l2), charx.ccall);

    // Step 1: the station, its node and its reach.
    const int nf = ifr.iifrco(l2);
    const int ifcd = ifr.ifrsta(nf);
    const int ib = ifr.ndnifb(nf);
    const int ie = ib + ifr.ndnifs(nf) - 1;
    int iss = ifcd;
    float actmin = 99999.0f, aloifr = 0.0f, actwrq = 0.0f;
    int imcd = 0, iwhy = 0;
    FStr<48> cwhy = "NA";

    // A visit kept from before that reserved nothing and booked 0 is made by its outcome alone
    // while the flows of its way down and its station's reach values stay as they were.
    if (!iout && ind.iopout != -ifcd && walkVisitRepeat(VisitKey{1, iw, l2, ifcd})) return;
    bool reserved = false, called = false;
    int least = -1; // the call location's node, when known
    int last = 0;   // the reach's last node

    // Step 2: a station that is off reserves nothing.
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
                    walkAvailLowered(iss);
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

        // Step 4: the least node amount booked to the station; the call location when short.
        ifr.flowrq(nf) = ifr.flowrq(nf) - actmin;
        ifr.divi(l2) = ifr.divi(l2) + actmin;
        sy3.qdiv(14, ifcd) = sy3.qdiv(14, ifcd) + actmin;
        if (actmin < aloifr - 0.001f) {
            getcallLeast(ifcd, walkCallAt(ifcd), least);
            called = true;
        }
    }

    VisitEnd end;
    end.nf = nf;
    end.reserved = reserved;
    end.called = called;
    end.least = least;
    end.last = last;
    end.actmin = actmin;
    walkVisited(VisitKey{1, iw, l2, ifcd}, end);
    // What the station's rights reserved at its reach nodes changed.
    if (reserved) walkStationChanged(nf);

    // Step 5: the trace of the visit.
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
