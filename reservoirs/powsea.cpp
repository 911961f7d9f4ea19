// powsea: operating rule type 9 ("Release to Target"). Releases to the river at its node the
// water that reservoir nr = iopsou(1) holds above its maximum target tarmax: from its account
// iopsou(2) (n >= 1, at most that account's content) or from all its accounts (0, at most the
// content, shared by their contents), as much as the room under the maximum release (flomax
// less the river at the reservoir's node) allows, and nothing when that is below 0.1 cfs. The
// reservoir's switch is not tested. The release runs down the river, the reservoir's own node
// gains no free flow. Books cursto, curown and accr(19) (af), projtf, powrel and qdiv(38) at the
// reservoir's node (cfs). divact: the release (cfs). An account slot below 0 and shares that do
// not add up to the release (by more than 0.1 af) stop the run once a release was made.
// Reasons: 0 released or nothing to release; 1 switch off. Trace with ichk 109 for the rule
// named ccall.
#include "reservoirs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"

namespace {
// What a call found, for its trace (af), -1 where not computed.
struct Target {
    int iw = 0, l2 = 0, nr = 0, iwhy = 0;
    float cursto1 = -1.0f, tarmax = -1.0f, curown0 = -1.0f, resval = -1.0f, ravcfs = -1.0f;
    float curown1 = -1.0f;
    FStr<48> cwhy = "NA";
};

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,a,a12,a,a12)", "  Powsea; Release to Target  ID = ",
                 cid.corid(l2), " Release type = ", oprc.cdivtyp(l2));
    io::writeLine(nlog, "");
    io::writeLine(nlog, "              iyr  mon  idy Res ID          iwx      iw      l2   Cursto"
                        "    Tarmax   Curown1    Resval    RavCfs   Curown2    Divact    iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ _______ _______ _______ _________"
                        " _________ _________ _________ _________ _________ _________ _______"
                        " ________________________");
}

void traceLine(const Target& t, const float& divact, const float& fac) {
    const int mon = ind.mon;
    const FStr<24> cwhy = t.cwhy.str().substr(0, 24);
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,3i8,6F10.0,f10.4,i8, 1x, a24)",
                 FStr<12>("  Powsea"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy,
                 cid.cresid(t.nr), ind.iwx, t.iw, t.l2, t.cursto1, t.tarmax, t.curown0, t.resval,
                 t.ravcfs, t.curown1, divact * fac, t.iwhy, cwhy);
}

[[noreturn]] void stop() { stopIn("Powsea"); }

// Steps 2 to 9: the release, which ends at the first reason that applies.
void release(Target& t, float& divact, const float& fac) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    const int l2 = t.l2;
    const int nr = t.nr;

    // Step 2: the monthly and daily switch.
    if (ruleSwitchOff(l2, t.iwhy, t.cwhy, "Monthly switch Off")) return;

    // Step 3: the source account and the reservoir's node.
    const int iacc = opr2.iopsou(2, l2);
    const int iown = iacc >= 1 ? accountIndex("Powsea", cid.corid(l2), nr, iacc) : 0;
    const int iscd = rs2.irssta(nr);
    const int ndns = sy2.ndnnod(iscd);
    t.cursto1 = rs2.cursto(nr);
    t.tarmax = rs3.tarmax(nr);

    // Step 4. All accounts give at most what the reservoir holds, also below a target under 0.
    float resval;
    if (iacc >= 1) {
        t.curown0 = rs1.curown(iown);
        resval = std::max(std::min(rs2.cursto(nr) - rs3.tarmax(nr), rs1.curown(iown)), 0.0f);
    } else {
        resval = std::max(std::min(rs2.cursto(nr) - rs3.tarmax(nr), rs2.cursto(nr)), 0.0f);
    }
    t.resval = resval;
    resval = resval / fac;
    if (resval <= 0.001f) return;

    // Step 5: the room under the maximum release at the reservoir's node.
    const float ravcfs = std::max(rs1.flomax(nr) - sy2b.river(iscd), 0.0f);
    t.ravcfs = ravcfs * fac;
    if (ravcfs <= 0.001f) return;

    // Step 6: the release; less than 0.1 cfs is not made.
    divact = std::min(resval, ravcfs);
    if (divact < 0.1f) {
        divact = 0.0f;
        return;
    }

    // Step 7: the release runs down the river; the reservoir's node keeps its free flow.
    const float relact = -divact;
    takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndns, iscd);
    availSet(avail, iscd, avail(iscd) - divact);

    // Step 8: the bookings of the reservoir.
    const float relaf = divact * fac;
    const float cursto1 = rs2.cursto(nr);
    rs2.cursto(nr) = rs2.cursto(nr) - relaf;
    rs2.projtf(nr) = rs2.projtf(nr) + divact;
    opr1.powrel(nr) = opr1.powrel(nr) + divact;
    sy3.qdiv(38, iscd) = sy3.qdiv(38, iscd) + divact;

    // Step 9: the bookings of the accounts.
    if (iacc >= 1) {
        rs1.curown(iown) = rs1.curown(iown) - relaf;
        account.accr(19, iown) = account.accr(19, iown) + relaf;
        t.curown1 = rs1.curown(iown);
    } else if (iacc == 0) {
        float ct = 0.0f;
        for (int n = rs1.nowner(nr); n <= rs1.nowner(nr + 1) - 1; ++n) {
            const float c = rs1.curown(n) / cursto1 * relaf;
            rs1.curown(n) = rs1.curown(n) - c;
            account.accr(19, n) = account.accr(19, n) + c;
            ct = ct + c;
        }
        const float small2 = 0.1f;
        if (std::fabs(ct - relaf) > small2) {
            for (const int u : {io::kScreen, nlog}) {
                io::writeLine(u, "Powsea; Problem in allocating target release ");
                io::writeLine(u, "        to accounts ct, relaf, ct-relaf, small2");
                io::writeList(u, ct, relaf, ct - relaf, small2);
            }
            stop();
        }
    } else {
        io::writeLine(nlog, "  Powsea; Can only make a target release");
        io::writeFmt(nlog, "(a,i5)", "to 1 or all accounts. iopsou(2,l2) = ", iacc);
        stop();
    }
}
} // namespace

void powsea(const int& iw, const int& l2, float& divact, int& ncallx) {
    // Step 1: the set-up and the trace switch.
    divact = 0.0f;
    const float fac = ruleFac();
    Target t;
    t.iw = iw;
    t.l2 = l2;
    t.nr = opr2.iopsou(1, l2);
    const bool traced = ruleTraced(109, cid.corid(l2), iw);

    release(t, divact, fac);

    // Step 10: the rule's total, the exit check and the trace, on every path.
    opr2.divo(l2) = opr2.divo(l2) + divact;
    chekres(ind.nlog, ind.maxres, 1, 9, ind.iyr, ind.mon, t.nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
    if (traced) {
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(t, divact, fac);
    }
}
