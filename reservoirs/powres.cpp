// powres: operating rule type 1 ("Res to ISF") when instream reaches are off. Releases account
// iopsou(2) of reservoir nr = iopsou(1) to the river for instream flow station nf = iopdes(1):
// the least of the station's remaining demand flowrq(nf), the room under the reservoir's maximum
// release flomax(nr) less the river at the station's node (not the reservoir's), and the
// account's water above what keeps the reservoir at volmin (cfs over the step's af per cfs). The
// release goes into the river at the reservoir's node and below (takout of its negative); the
// station holds it (avail at its node lowered by it, the nodes below keep it) and the reservoir's
// own node gains no free flow. Books cursto, curown, accr(12) and qres(12) (af), projtf and
// qdiv(15) at the station's node (cfs), lowers flowrq. Reasons: 0 released, or no room or no
// water (nothing released); 1 monthly or daily switch off; 3 reservoir off; 4 station off; 5 no
// demand. The rule input makes sure the station lies below the reservoir. Trace with ichk 101
// for the rule named ccall.
#include "reservoirs.h"

#include <algorithm>

#include "accounting/accounting.h"

void powresBook(const int& nr, const int& iown, const int& nf, const int& ifcd,
                const float& divact, const float& fac) {
    const float relaf = divact * fac;
    rs2.cursto(nr) = rs2.cursto(nr) - relaf;
    rs1.curown(iown) = rs1.curown(iown) - relaf;
    rs2.projtf(nr) = rs2.projtf(nr) + divact;
    ifr.flowrq(nf) = ifr.flowrq(nf) - divact;
    sy3.qres(12, nr) = sy3.qres(12, nr) + relaf;
    sy3.qdiv(15, ifcd) = sy3.qdiv(15, ifcd) + divact;
    account.accr(12, iown) = account.accr(12, iown) + relaf;
}

void powresTraceHeader(const int& l2, const char* who) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,2x,a,'; Reservoir Release to an Instream Flow  ID = ',a12)",
                 who, cid.corid(l2));
    io::writeLine(nlog, "");
    io::writeLine(nlog, "             iyr  mon  idy Res Node      iter      iw  nwrord      l2"
                        "     l2x      nf      NA      NA  availX demandX divaloS      NA  divact"
                        "    iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ ________________________");
}

void powresTraceLine(const char* label, const int& iw, const int& l2, const int& iscd,
                     const int& nf, const float& demandx, const float& divalos,
                     const float& divactx, const int& iwhy, const FStr<48>& cwhy) {
    const int mon = ind.mon;
    const FStr<12> node = iscd > 0 ? cid.cstaid(iscd) : FStr<12>();
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,8i8,5F8.1,i8,1x, a48)", FStr<12>(label),
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, node, ind.iwx, iw,
                 sy2.nwrord(1, iw), l2, l2, nf, -1, -1, -1.0f, demandx, divalos, -1.0f, divactx,
                 iwhy, cwhy);
}

void powres(const int& iw, const int& l2, float& divact, int& ncallx) {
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

    do {
        // Steps 2 and 3.
        if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch Off")) break;
        if (rs1.iressw(nr) == 0) {
            iwhy = 3;
            cwhy = "Source reservoir is off";
            break;
        }

        // Step 4: the reservoir's node and the entry check of its accounts.
        iscd = rs2.irssta(nr);
        const int ndns = sy2.ndnnod(iscd);
        chekres(nlog, ind.maxres, 0, 1, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);

        // Steps 5 and 6.
        nf = opr2.iopdes(1, l2);
        if (ifr.ifrrsw(nf) == 0) {
            iwhy = 4;
            cwhy = "Instream Structure is off";
            break;
        }
        if (ifr.flowrq(nf) <= 0.001f) {
            iwhy = 5;
            cwhy = "Instream Demand is zero";
            break;
        }

        // Step 7: the source account and the station's node.
        const int iown = accountIndex("PowRes", cid.corid(l2), nr, opr2.iopsou(2, l2));
        const int ifcd = ifr.ifrsta(nf);

        // Steps 8 and 9: no room or no water end the call without a reason of their own.
        const float ravcfs = std::max(rs1.flomax(nr) - sy2b.river(ifcd), 0.0f);
        if (ravcfs <= 0.001f) break;
        const float resavl =
            std::max(std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(iown)), 0.0f) / fac;
        if (resavl <= 0.001f) break;

        // Step 10: the release, the least of the demand, the river room and the water.
        divact = std::min(std::min(ifr.flowrq(nf), ravcfs), resavl);

        // Step 11: the release runs down the river, the station holds it at its node, and the
        // reservoir's own node keeps the free flow it had.
        const float avres = avail(iscd);
        const float relact = -divact;
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndns, iscd);
        availSet(avail, ifcd, avail(ifcd) - divact);
        availSet(avail, iscd, avres);

        // Step 12: the bookings of the reservoir, the account and the station.
        powresBook(nr, iown, nf, ifcd, divact, fac);
    } while (false);

    // Step 13: the rule's total and the trace, on every path.
    opr2.divo(l2) = opr2.divo(l2) + divact;
    if (traced) {
        if (ncallx == 0) powresTraceHeader(l2, "PowRes");
        ncallx = ncallx + 1;
        powresTraceLine("PowRes", iw, l2, iscd, nf, -1.0f, -1.0f, divact * fac, iwhy, cwhy);
    }
    chekres(nlog, ind.maxres, 1, 1, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}
