// directfs: the direct flow storage (operating rule type 16), one visit of the priority walk. A
// direct flow right ndr = iopsou(1) stores part of its yield in reservoir nd2 = iopdes(1)
// instead of diverting it: the rule's percentage iopsou(4) of the right's diversion allowance is
// taken out of the river at the reservoir's node and stored in account k = iopdes(2) (k > 0) or
// in the first -k accounts (k < 0), and the rest of the allowance, the bypass, is held in the
// river (avail only) from the reservoir's node down to the right's structure (iopsou(5), or the
// right's own). The allowance is the least of the structure's capacity left (and the carrier
// intern(1)'s), the decree left, the reservoir's room below its capacity and target and the
// accounts' free space, over the percentage. The right is charged the whole allowance used:
// stored / percentage. Nothing is booked to the structure and no return is made. Amounts cfs,
// volumes af; fac = af per cfs of the step. divactx = the amount stored (the driver discards it),
// ishort always 0. Reasons: 0 stored; 1 structure off, percentage 0 or switch off; 3 no demand
// this month; 9 a limit or the flow is zero. The detailed trace of the rule named ccall is on
// with ichk 116.
#include "operations.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
const FStr<12> kName = "DirectFS";

// One row of the trace (af unless said).
struct Row {
    int ndr = 0, nd1 = 0, iuse = 0, iscd = 0, nd2 = 0, iscd2 = 0, imcd = 0, pct = 0;
    float diver = 0, decrem = 0, divcap1 = 0, cursto = 0, volmax = 0, tarmax = 0, divres1 = 0;
    float cursa = 0, pavail = -1, divact = 0, bypass = 0;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
};

void heading(const int& l2) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a3,a,a3,a,a3,a,a12)",
                 "  DirectFS (Type 16); Operation Right ID = ", cid.corid(l2),
                 " Destination Type = ", FStr<12>("NA"), " Carrier (Y/N) = ", FStr<3>("No"),
                 " T&C Plan (Y/N) = ", FStr<3>("No"), " Reuse Plan (Y/N) = ", FStr<3>("No"),
                 " Diversion Type = ", FStr<12>("Diversion"));
    io::writeLine(nlog, "  Directfs   Yr   Mo  Day MoOn  ndr  nd1 iuse iscd  nd2 isd2 imcd Max%"
                        "   Diver  DecRem  DivCap  ResVol  ResMax  TarMax DivRes1 AccVol  AccMax"
                        "  Pavail  Divact  Bypass   Total  iwhy cwhy");
    std::string u(10, ' ');
    for (int i = 0; i < 12; ++i) u += " ____";
    for (int i = 0; i < 13; ++i) u += " _______";
    u += " ____ " + std::string(48, '_');
    io::writeLine(nlog, u);
}

void row(const char* label, const int& l2, const Row& r) {
    const int mon = ind.mon;
    io::writeFmt(ind.nlog, "(a10, i5,1x,a4,10i5,13f8.0, i5,1x,a48)", label, sy1.iyrmo(mon),
                 charx.xmonam(mon), daycom.idy, opr1.imonsw(l2, mon), r.ndr, r.nd1, r.iuse, r.iscd,
                 r.nd2, r.iscd2, r.imcd, r.pct, r.diver, r.decrem, r.divcap1, r.cursto, r.volmax,
                 r.tarmax, r.divres1, r.cursa, r.cursa, r.pavail, r.divact, r.bypass,
                 r.divact + r.bypass, r.iwhy, r.cwhy);
}

// Negative flow below the reservoir after the storage: every node's avail and river (cfs).
[[noreturn]] void negativeStop() {
    const int nlog = ind.nlog, n = ind.numsta;
    io::writeLine(nlog, "  DirectFS; Problem avail is negative");
    io::writeFmt(nlog, "('  DirectFS: avail  ',10f10.2)", sy2b.avail.seq(1, n));
    io::writeFmt(nlog, "('  DirectFS: river  ',10f10.2)", sy2b.river.seq(1, n));
    stopPrimitive("DirectFS", true);
}

// Steps 2 to 16; returns at the first reason that applies.
void store(const int& l2, const float& fac, Row& r, Row& in, float& divact) {
    // Step 2: the source right and its structure; one that is off stores nothing.
    const int ndr = opr2.iopsou(1, l2);
    r.ndr = ndr;
    const int nd1 = opr2.iopsou(5, l2) != 0 ? opr2.iopsou(5, l2) : dv3.idivco(1, ndr);
    r.nd1 = nd1;
    r.pct = opr2.iopsou(4, l2);
    in = r;
    if (dv1.idivsw(nd1) == 0) {
        r.iwhy = 1;
        r.cwhy = "Source structure is off";
        return;
    }

    // Step 3: the decree and the structure's capacity left.
    const int iscd = dv1.idvsta(nd1);
    const int iuse = dv1.nduser(nd1);
    r.iscd = iscd;
    r.iuse = iuse;
    const float decrem = dv3.dcrdiv(ndr) - dv3.divd(ndr);
    const float divcap1 = dv1.divcap(nd1) - dv1.divmon(nd1);
    r.decrem = decrem * fac;
    r.divcap1 = divcap1 * fac;
    r.diver = dv4.diver(ind.mon, iuse) * fac;
    in = r;

    // Step 4: a real division, so that 1 to 99 percent store.
    const float divmax = (float)opr2.iopsou(4, l2) / 100.0f;
    if (divmax < 0.001f) {
        r.iwhy = 1;
        r.cwhy = "Maximum Diversion % is zero";
        return;
    }

    // Step 5: a reservoir that is off stores nothing, without a reason.
    const int nd2 = opr2.iopdes(1, l2);
    const int iscd2 = rs2.irssta(nd2);
    const int ndns2 = sy2.ndnnod(iscd2);
    r.nd2 = nd2;
    r.iscd2 = iscd2;
    r.cursto = rs2.cursto(nd2);
    r.volmax = rs1.volmax(nd2);
    r.tarmax = rs3.tarmax(nd2);
    in = r;
    if (rs1.iressw(nd2) == 0) return;

    // Step 6: one account, or the first -k.
    const int k = opr2.iopdes(2, l2);
    const int nrown = k > 0 ? 1 : -k;
    const int iown = k > 0 ? accountIndex("DirectFS", cid.corid(l2), nd2, k)
                           : accountRun("DirectFS", cid.corid(l2), nd2, 1, nrown);

    // Step 7: the monthly switch, and the daily one in a daily run.
    if (ruleSwitchOff(l2, r.iwhy, r.cwhy, "Monthly switch is off")) return;

    // Step 8: the month's demand, also in a daily run.
    if (dv4.diver(ind.mon, iuse) <= 0.001f) {
        r.iwhy = 3;
        r.cwhy = "Demand (Diver) is zero (non irrigation season)";
        return;
    }

    // Step 9: the limits, each floored at 0.
    float e = std::max(divcap1, 0.0f);
    const int c = opr2.intern(l2, 1);
    if (c > 0) e = std::max(std::min(dv1.divcap(c) - dv1.divmon(c), divcap1), 0.0f);
    const float f = std::max(std::min(e, decrem), 0.0f);
    const float divres1 =
        std::min(rs1.volmax(nd2) - rs2.cursto(nd2), rs3.tarmax(nd2) - rs2.cursto(nd2)) / fac;
    const float g = std::max(std::min(divres1, f), 0.0f);
    float cursa = 0.0f;
    for (int a = iown; a <= iown + nrown - 1; ++a) cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
    const float divalo = std::max(std::min(g, cursa / fac) / divmax, 0.0f);
    r.divres1 = divres1 * fac;
    r.cursa = cursa;
    in = r;

    // Steps 10 and 11.
    const int imcd = leastBelow(iscd2, ndns2, kName);
    const float pavail = sy2b.avail(imcd);
    r.imcd = imcd;
    r.pavail = pavail * fac;
    divact = std::max(std::min(divalo, pavail) * divmax, 0.0f);
    if (divact <= 0.001f) {
        divact = 0.0f;
        r.iwhy = 9;
        r.cwhy = "Available Flow (Pavail) is zero";
        return;
    }

    // Step 12: the stored amount leaves the river at the reservoir's node.
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, divact, ndns2, iscd2);

    // Step 13: the bypass stays in the stream, held from the reservoir's node down to the source
    // structure's (or to the end of the walk when the structure is not on it).
    const float bypass = (1.0f - divmax) * divact;
    availSet(sy2b.avail, iscd2, sy2b.avail(iscd2) - bypass);
    if (iscd != iscd2) {
        int n = sy2.idncod(iscd2);
        for (int i = 1; i <= ndns2 - 1 && n > 0; ++i) {
            availSet(sy2b.avail, n, sy2b.avail(n) - bypass);
            if (n == iscd) break;
            n = sy2.idncod(n);
        }
    }

    // Step 14: no negative flow below the reservoir.
    const int imcd2 = leastBelow(iscd2, ndns2, kName);
    if (sy2b.avail(imcd2) < -0.001f) negativeStop();

    // Step 15: into the reservoir and its accounts.
    const float divaf = divact * fac;
    rs2.cursto(nd2) = rs2.cursto(nd2) + divaf;
    sy3.qres(3, nd2) = sy3.qres(3, nd2) + divaf;
    accou(nd2, rs2.ownmon, rs1.curown, account.accr, 3, rs1.ownmax, iown, nrown, cursa, divaf, 0);

    // Step 16: the right is charged the whole diversion the storage stands for.
    dv3.divd(ndr) = dv3.divd(ndr) + divact / divmax;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    r.divact = divaf;
    r.bypass = bypass * fac;

    // The Out row shows the reservoir, the accounts and the decree after the storage.
    r.cursto = rs2.cursto(nd2);
    r.decrem = (dv3.dcrdiv(ndr) - dv3.divd(ndr)) * fac;
    r.divres1 = std::min(rs1.volmax(nd2) - rs2.cursto(nd2), rs3.tarmax(nd2) - rs2.cursto(nd2));
    r.cursa = 0.0f;
    for (int a = iown; a <= iown + nrown - 1; ++a)
        r.cursa = r.cursa + (rs1.ownmax(a) - rs1.curown(a));
}
} // namespace

void directfs(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    // Step 1: set-up; nothing stored yet.
    const float fac = ruleFac();
    ishort = 0;
    divactx = 0.0f;
    float divact = 0.0f;
    Row r, in;
    store(l2, fac, r, in, divact);
    divactx = divact;

    if (ruleTraced(116, cid.corid(l2), iw)) {
        ncallx = ncallx + 1;
        if (ncallx == 1) heading(l2);
        in.pavail = -1.0f;
        in.divact = in.bypass = 0.0f;
        in.iwhy = 0;
        in.cwhy = "NA";
        row("    In    ", l2, in);
        row("    Out   ", l2, r);
    }
}
