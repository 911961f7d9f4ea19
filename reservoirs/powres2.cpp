// powres2: operating rule type 1 ("Res to ISF") when instream reaches are on (ireach not 0). As
// powres: account iopsou(2) of reservoir nr = iopsou(1) is released for instream flow station
// nf = iopdes(1), as much as the station's remaining demand flowrq, the account's water above the
// minimum content and the room under the maximum release (flomax less the river at the station's
// node) allow, tested in that order; the release enters the river at the reservoir's node and
// the reservoir's node gains no free flow. Here the station holds the release over its whole
// reach: avail drops by it at the ndnifs(nf) nodes from the station's node down (takou2), and
// every reach node ndnifb(nf) .. ndnifb(nf) + ndnifs(nf) - 1 has its remaining demand florqr
// lowered and its delivery qdivr raised by the whole release (cfs; florqr may go below 0). The
// bookings are those of powres (qdiv(15) at the station's node). Reasons: 0 released; 1 monthly
// or daily switch off; 2 reservoir off; 3 station off; 4 no demand; 5 no water in the account;
// 6 no room under the maximum release. Trace with ichk 101 for the rule named ccall.
#include "reservoirs.h"

#include <algorithm>

#include "accounting/accounting.h"

void powres2(const int& iw, const int& l2, float& divact, int& ncallx) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;

    // Step 1: the set-up and the trace switch.
    divact = 0.0f;
    const float fac = ruleFac();
    int iwhy = 0;
    FStr<48> cwhy = "N/A";
    const bool traced = ruleTraced(101, cid.corid(l2), iw);
    const int nr = opr2.iopsou(1, l2);
    int iscd = 0, nf = 0;
    int ib = 0, ie = -1; // the reach, once known
    float demandx = -1.0f, divalos = -1.0f;

    do {
        if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch is off")) break;
        if (rs1.iressw(nr) == 0) {
            iwhy = 2;
            cwhy = "Reservoir is off";
            break;
        }
        chekres(nlog, ind.maxres, 0, 24, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);
        iscd = rs2.irssta(nr);
        const int ndns = sy2.ndnnod(iscd);

        nf = opr2.iopdes(1, l2);
        if (ifr.ifrrsw(nf) == 0) {
            iwhy = 3;
            cwhy = "Instream Destination is off";
            break;
        }
        ib = ifr.ndnifb(nf);
        ie = ib + ifr.ndnifs(nf) - 1;
        demandx = ifr.flowrq(nf) * fac;
        if (ifr.flowrq(nf) <= 0.001f) {
            iwhy = 4;
            cwhy = "Instream Demand is zero";
            break;
        }

        const int iown = accountIndex("PowRes2", cid.corid(l2), nr, opr2.iopsou(2, l2));
        const int ifcd = ifr.ifrsta(nf);

        const float resavl =
            std::max(std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(iown)), 0.0f) / fac;
        divalos = resavl * fac;
        if (resavl <= 0.001f) {
            iwhy = 5;
            cwhy = "Reservoir supply is zero";
            break;
        }
        const float ravcfs = std::max(rs1.flomax(nr) - sy2b.river(ifcd), 0.0f);
        if (ravcfs <= 0.001f) {
            iwhy = 6;
            cwhy = "Available River Flow is zero";
            break;
        }

        divact = std::min(std::min(ifr.flowrq(nf), ravcfs), resavl);

        // The release runs down the river, the reach holds it, and the reservoir's own node keeps
        // the free flow it had.
        const float avres = avail(iscd);
        const float relact = -divact;
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndns, iscd);
        if (ifr.ndnifs(nf) >= 1)
            takou2(1, ind.maxsta, avail, sy2.idncod, divact, ifr.ndnifs(nf), ifcd);
        availSet(avail, iscd, avres);

        powresBook(nr, iown, nf, ifcd, divact, fac);
    } while (false);

    opr2.divo(l2) = opr2.divo(l2) + divact;
    // Every reach node is credited with the whole release.
    for (int i = ib; i <= ie; ++i) {
        ifr.florqr(i) = ifr.florqr(i) - divact;
        ifr.qdivr(i) = ifr.qdivr(i) + divact;
    }
    if (traced) {
        if (ncallx == 0) powresTraceHeader(l2, "PowRes2");
        ncallx = ncallx + 1;
        powresTraceLine("PowRes2", iw, l2, iscd, nf, demandx, divalos,
                        divact > 0.0f ? divact * fac : -1.0f, iwhy, cwhy);
    }
    chekres(nlog, ind.maxres, 1, 24, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}
