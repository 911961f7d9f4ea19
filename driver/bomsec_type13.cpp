// bomsec_type13: the compact rules of type 13 set the month's demand of their instream flow from
// the flow at their index node: a percent (iopsou(2)) of river at the index node (iopsou(1)), at
// most the instream demand as read; 0 in a month the rule is switched off. The demand replaces
// flowrq and the month's flowr of the instream flow (iopdes(1)); its reach nodes keep theirs.
// With ichk 113 each rule's calculation goes to the log (af by fac, the af per cfs of the month).
#include "driver.h"

#include <algorithm>

void bomsec_type13(const float& fac) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    for (int k = 1; k <= ind.numopr; ++k) {
        if (opr2.ityopr(k) != 13 || opr2.ioprsw(k) == 0) continue;
        const int nf = opr2.iopdes(1, k);
        const int ifcd = ifr.ifrsta(nf);
        const int isx = opr2.iopsou(1, k);
        float riverx = -1.0f, cp = 0.0f, demmax = 0.0f, demlim = 0.0f, avindx = 0.0f;
        if (opr1.imonsw(k, mon) != 0) {
            riverx = sy2b.river(isx);
            cp = (float)opr2.iopsou(2, k) / 100.0f;
            demmax = riverx * cp;
            demlim = ifr.flowrx(mon, nf);
            avindx = std::min(demmax, demlim);
        }
        ifr.flowrq(nf) = avindx;
        ifr.flowr(mon, nf) = avindx;

        if (ind.ichk == 113) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12,a)",
                         "  Bomsec; (Type 13); Operation Right ID = ", cid.corid(k),
                         " Demand Calculations");
            io::writeLine(nlog, "  BomSec   Yr Mo    Day Iter   On   nf ifcd  isx Pcnt"
                                "  riverx      cp  demmax  demlim  avindx Name");
            io::writeLine(nlog,
                          " _______ ____ ____ ____ ____ ____ ____ ____ ____ ____"
                          " _______ _______ _______ _______ _______ ________________________");
            io::writeFmt(nlog, "(a8, i5, 1x, a4, 7i5, 5f8.0, 1x, a24)", "  BomSec", sy1.iyrmo(mon),
                         charx.xmonam(mon), daycom.idy, ind.iwx, opr1.imonsw(k, mon), nf, ifcd, isx,
                         opr2.iopsou(2, k), riverx * fac, cp * 100.0f, demmax * fac, demlim * fac,
                         avindx * fac, name1.xfrnam1(nf));
        }
    }
}
