// ifrrig: instream flow right l2 at a point (the instream reach switch off). The amount asked for
// is the least of the decree left and the station's demand left; the right reserves the least of
// that and the least avail over the station's reach (ndnifs nodes from its node), by lowering
// avail alone at every reach node (takou2): the water stays in the river. An amount below 0.001
// cfs is neither reserved nor booked. Books flowrq, divi and qdiv column 14 of the station's node;
// a right short by more than 0.001 cfs records the call location. Nothing happens when the right
// asks for less than 0.001 cfs or its station is off. The trace of the right named ccall is on
// with ichk 201; iopout = -node lists avail (af) before the reservation at that node.
#include "rights.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "walkspeed/walkspeed.h"

void ifrrig(const int& iw, const int& l2, int& ncallx) {
    (void)iw;
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    const bool iout = ind.ichk == 201 && cid.cisfwr(l2) == charx.ccall;
    if (iout) io::writeList(nlog, "  Ifrrig; ", (int)iout, cid.cisfwr(l2), charx.ccall);

    // Steps 1 and 2: the station, its node and the amount asked for.
    const int nf = ifr.iifrco(l2);
    const int ifcd = ifr.ifrsta(nf);
    const float aloifr = std::min(ifr.dcrifr(l2) - ifr.divi(l2), ifr.flowrq(nf));
    float actwrq = 0.0f;
    int imcd = 0;
    float availx = -1.0f;

    // Steps 3 to 7: the least flow over the reach reserved, and the call location when short.
    if (!(aloifr < 0.001f || ifr.ifrrsw(nf) == 0)) {
        const int ndns = ifr.ndnifs(nf);
        dnmfso2(ind.maxsta, avail, sy2.idncod, ifcd, ndns, imcd, "Ifrrig");
        availx = avail(imcd);
        actwrq = std::min(aloifr, avail(imcd));
        if (ind.iopout == -ifcd) {
            const float fac = ind.factor * (float)sy1.mthday(mon);
            io::writeLine(nlog, "");
            // Acre-feet of every node, ten to a line.
            for (int i1 = 1; i1 <= ind.numsta; i1 += 10) {
                const int n = std::min(10, ind.numsta - i1 + 1);
                FVec<float, 10> af;
                for (int j = 1; j <= n; ++j) af(j) = avail(i1 + j - 1) * fac;
                io::writeFmt(nlog, "(10f8.0)", ioRun(&af(1), n));
            }
        }
        if (actwrq >= 0.001f) {
            takou2(201, ind.maxsta, avail, sy2.idncod, actwrq, ndns, ifcd);
            ifr.flowrq(nf) = ifr.flowrq(nf) - actwrq;
            ifr.divi(l2) = ifr.divi(l2) + actwrq;
            sy3.qdiv(14, ifcd) = sy3.qdiv(14, ifcd) + actwrq;
        }
        if (actwrq < aloifr - 0.001f) getcall(ifcd, walkCallAt(ifcd));
    }

    // Step 8: the trace of the visit.
    if (iout) {
        ncallx = ncallx + 1;
        const float fac = ind.factor * (float)sy1.mthday(mon);
        if (ncallx == 1) {
            io::writeLine(nlog, "");
            io::writeLine(nlog,
                          " Ifrrig     Yr   Mo   On   nf ifcd imcd Name                      dcri"
                          "fr    divi  flowrq  aloifr   avail  actwrq");
            io::writeLine(nlog,
                          " _______  ____ ____ ____ ____ ____ ____ ________________________ _____"
                          "__ _______ _______ _______ _______ _______");
        }
        io::writeFmt(nlog, "(a8, 1x, 6i5, 1x, a24, 6f8.0)", "  In    ", sy1.iyrmo(mon), mon,
                     ifr.ifrrsw(nf), nf, ifcd, imcd, name1.xfrnam1(nf), ifr.dcrifr(l2) * fac,
                     ifr.divi(l2) * fac, ifr.flowrq(nf) * fac, aloifr * fac, availx * fac,
                     actwrq * fac);
    }
}
