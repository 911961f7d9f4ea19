// soilm: operating rule type 22, soil moisture use, at priority position iw (not used) with rule
// index l2. Every diversion and every sole source well with an unmet irrigation water
// requirement draws on its soil moisture store (soilcu); the amounts of the call (cfs) are left
// in qdivso and qdivswo, their total in divactx and added into divo(l2). Soil water is not river
// water: no river node changes. The rule's monthly switch imonsw(l2, mon) 0 is off for the
// month; in a daily run a positive n is on from day n, a negative -n on through day n. A
// diversion whose user index is not its own stops the run.
#include "driver.h"

#include "control/control.h"

void soilm(const int& /*iw*/, const int& l2, float& divactx) {
    divactx = 0.0f;
    const float small = 0.001f;
    const int mon = ind.mon;
    const float fac = daycom.iday == 0 ? ind.factor * (float)sy1.mthday(mon) : ind.factor;
    const bool trace = ind.ichk == 122;
    const int nlog = ind.nlog;

    const int isw = opr1.imonsw(l2, mon);
    if (isw == 0) return;
    if (daycom.iday == 1) {
        if (isw > 0 && daycom.idy < isw) return;
        if (isw < 0 && daycom.idy > -isw) return;
    }

    float divtot = 0.0f;
    const int nw0 = 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu) {
            if (iu != nd) {
                io::writeLine(nlog, "  Soilm; Problem");
                stopIn("Soilm");
            }
            const float dem1 = sy2b.divreq(iu), iwr1 = effmaxc.diwrreq(iu);
            const float soils1 = soilc.soils(iu), cu1 = effmaxc.dcut(iu);
            const float qdivso1 = soilc.qdivso(iu);
            soilcu(small, fac, sy2b.divreq(iu), effmaxc.diwrreq(iu), soilc.soils(iu),
                   effmaxc.dcut(iu), soilc.qdivso(iu));
            divtot = divtot + soilc.qdivso(nd);
            if (trace) {
                io::writeFmt(nlog,
                             "(/,'   SoilM; for ID = ', a12, ' Div# = ', i5, ' Well# = ', i5,"
                             "'   User# = ', i5,/,"
                             "'   Dem-1   IWR-1 Soils-1  Soils-2   CU-1    CU-2',"
                             "' Qdivso1 Qdivso2'/"
                             "' _______ _______ _______ _______ _______ _______',"
                             "' _______ _______')",
                             cid.cdivid(nd), nd, nw0, iu);
                // Flows in acre-feet of the step; the soil contents are acre-feet already.
                io::writeFmt(nlog, "(20f8.0)", dem1 * fac, iwr1 * fac, soils1, soilc.soils(iu),
                             cu1 * fac, effmaxc.dcut(iu) * fac, qdivso1 * fac,
                             soilc.qdivso(iu) * fac);
            }
        }
    }

    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivcow2(nw) != 0) continue;
        soilcu(small, fac, wel.divreqw(nw), effmaxc.diwrreqw(nw), soilc.soilsw(nw),
               effmaxc.dcutw(nw), soilc.qdivswo(nw));
        divtot = divtot + soilc.qdivswo(nw);
    }

    opr2.divo(l2) = opr2.divo(l2) + divtot;
    divactx = divtot;
}
