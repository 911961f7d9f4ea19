// rsrspup: operating rule type 34 ("Bookover with Reuse"). A bookover as rsrspu does it: stored
// water moves on paper from account iopsou(2) of reservoir nr = iopsou(1) into account n or the
// first n accounts (iopdes(2) n or -n) of reservoir nd = iopdes(1), with no river effect and no
// amount for the driver. The move (cfs over the step's af per cfs) needs free capacity in the
// carrier intern(l2, 1) when there is one, and is the least of the source's water, the
// destination's room (account space, for another reservoir up to its target) and big: 99 999 af
// over the step lowered by each limit computed, the limit of kind iopsou(4) on index m =
// iopsou(3) (3 the diversion's remaining demand and capacity less this rule's step amount, 14
// rule m's step amount less this rule's, 7 plan m's storage) and the volumes left to limit rule
// iopsou(5) (the lesser of its monthly and annual remainders). A booking credits reuse plan
// ireuse (psuply, psuplyt; storage psto2 and pdrive for plan types 3, 5, 9, 10; qdiv(28) at the
// plan's node set to its total supply), charges a limiting diversion's divmon or a limiting
// plan's storage (and a winter-water plan's supply), and charges limit rule iopsou(5) through
// setlimit with code ioprlim. The bookings of the reservoirs are those of rsrspu. Reasons: 0
// booked; 1 switch off; 2 source off (or none named); 3 destination off; 4 carrier full; 6
// diversion or rule limit used up; 7 plan empty; 8 volumes used up; 9 no source water; 10 no
// room; 11 nothing to move. Trace with ichk 134 for the rule named ccall.
#include "reservoirs.h"

#include <algorithm>

#include "accounting/accounting.h"

namespace {
// What a call found, for its trace; -1 where not computed.
struct Bookover {
    int iw = 0, l2 = 0, nr = 0, nd = 0, iwhy = 0;
    int np = 0; // the limiting plan, 0 none
    float qres29a = -1.0f, qres29b = -1.0f, resavl = -1.0f, tarcon = -1.0f;
    float capremd = -1.0f, capremo = -1.0f, capremp = -1.0f, capreml = -1.0f, big = -1.0f;
    float divaf = -1.0f;
    FStr<48> cwhy = "N/A";
};

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,'  RsrSpuP; Bookover with Reuse  Operation Right ID = ',a12)",
                 cid.corid(l2));
    io::writeLine(nlog, "");
    io::writeLine(nlog, "               iyr  mon  idy Source ID    Plan ID         iter      iw"
                        "  nwrord      l2     l2x      nd      nr      NA      NA qres29a qres29b"
                        "  ResAvl  TarCon CapremD CapremO CapremP CapremL     Big  DivAct    iwhy"
                        " cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ ____________ ______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " ________________________");
}

void traceLine(const Bookover& b) {
    const int mon = ind.mon;
    const float fac = ruleFac();
    auto af = [&](const float& v) { return v == -1.0f ? -1.0f : v * fac; };
    const FStr<12> src = b.nr > 0 ? cid.cresid(b.nr) : FStr<12>("NA");
    const FStr<12> plan = b.np > 0 ? plancom.pid(b.np) : FStr<12>("N/A");
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,1x, a12, i7, 8i8,10F8.0,i8, 1x, a48)",
                 FStr<12>(" RsrSpuP;"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, src, plan,
                 ind.iwx, b.iw, sy2.nwrord(1, b.iw), b.l2, b.l2, b.nd, b.nr, -1, -1, b.qres29a,
                 b.qres29b, b.resavl, b.tarcon, af(b.capremd), af(b.capremo), af(b.capremp),
                 af(b.capreml), af(b.big), b.divaf, b.iwhy, b.cwhy);
}

// Steps 2 to 12: the bookover, which ends at the first reason that applies.
void book(Bookover& b) {
    const int nlog = ind.nlog;
    const int l2 = b.l2;
    const float fac = ruleFac();
    const FStr<12>& id = cid.corid(l2);

    // Steps 2 and 3. A rule whose source named no reservoir (index 0) has nothing to book from.
    if (ruleSwitchOff(l2, b.iwhy, b.cwhy, "Monthly switch is off")) return;
    const int nr = opr2.iopsou(1, l2);
    b.nr = nr;
    if (nr < 1 || rs1.iressw(nr) == 0) {
        b.iwhy = 2;
        b.cwhy = "Source Reservoir is off";
        return;
    }
    const int nd = opr2.iopdes(1, l2);
    b.nd = nd;
    b.qres29a = sy3.qres(29, nd);
    if (rs1.iressw(nd) == 0) {
        b.iwhy = 3;
        b.cwhy = "Destination Reservoir is off";
        return;
    }

    // Step 4: the destination accounts.
    const BookoverAccounts acc = bookoverAccounts("RsrSpuP", id, nd, opr2.iopdes(2, l2));

    // Step 5: the room left in the carrier.
    const int ic = opr2.intern(l2, 1);
    if (ic > 0 && dv1.divcap(ic) - dv1.divmon(ic) < 0.001f) {
        b.iwhy = 4;
        b.cwhy = "Carrier Limit equals zero";
        return;
    }

    // Step 6: a limit found zero ends the call after the volume test.
    float big = 99999.0f / fac;
    const int kind = opr2.iopsou(4, l2);
    const int m = opr2.iopsou(3, l2);
    int izero = 0;
    FStr<48> czero;
    const int lopr = opr2.iopsou(5, l2);
    if (kind == 3) {
        // The remaining demand is the structure's own user's (its first).
        b.capremd =
            std::min(sy2b.divreq(dv1.nduser(m)) - opr2.divo(l2), dv1.divcap(m) - opr2.divo(l2));
        big = std::min(big, b.capremd);
        if (b.capremd < 0.001f) {
            izero = 6;
            czero = "Diversion Demand (CapremD) Limit equals zero";
        }
    } else if (kind == 14) {
        b.capremo = opr2.divo(m) - opr2.divo(l2);
        big = std::min(big, b.capremo);
        if (b.capremo < 0.001f) {
            izero = 6;
            czero = "Operating Rule (CapremO) Limit equals zero";
        }
    } else if (kind == 7) {
        b.np = m;
        b.capremp = plancom.psto2(m) / fac;
        big = std::min(big, b.capremp);
        if (b.capremp < 0.001f) {
            izero = 7;
            czero = "Plan Limit (CapremP) equals zero";
            if (lopr <= 0) {
                b.iwhy = izero;
                b.cwhy = czero;
                b.big = big;
                return;
            }
        }
    }

    // Step 7. The volume limit lowers big too, so that it caps the move.
    if (lopr > 0) {
        b.capreml = std::min(opr1.oprmaxm(lopr), opr1.oprmaxa(lopr)) / fac;
        if (b.capreml < 0.001f) {
            b.iwhy = 8;
            b.cwhy = "Volume Limit (capremL) = zero";
            b.big = big;
            return;
        }
        big = std::min(big, b.capreml);
    }
    b.big = big;
    if (izero != 0) {
        b.iwhy = izero;
        b.cwhy = czero;
        return;
    }

    // Step 8: the water the source account can give.
    const int irow = accountIndex("RsrSpuP", id, nr, opr2.iopsou(2, l2));
    const float resavl = bookoverSource(nr, nd, irow);
    b.resavl = resavl;
    if (resavl / fac < 0.001f) {
        b.iwhy = 9;
        b.cwhy = "Available reservoir or account equals zero";
        return;
    }

    // Step 9: the target room is not floored before the choice.
    b.tarcon = rs3.tarmax(nd) - rs2.cursto(nd);
    float cursa = 0.0f;
    const float resalo = bookoverRoom(nr, nd, acc, cursa) / fac;
    if (resalo < 0.001f) {
        b.iwhy = 10;
        b.cwhy = "Available account or target equals zero";
        return;
    }

    // Step 10: the bookover, the least of the water, the limits and the room.
    const float divact = std::min(std::min(resavl / fac, big), resalo);
    if (divact <= 0.001f) {
        b.iwhy = 11;
        b.cwhy = "Diversion or Opr Rule Capacity = zero";
        return;
    }
    const float divaf = divact * fac;
    b.divaf = divaf;

    // Step 11: the reuse plan first.
    const int np = opr1.ireuse(l2);
    if (np > 0) {
        plancom.psuply(np) = plancom.psuply(np) + divact;
        plancom.psuplyt(np) = plancom.psuplyt(np) + divact;
        const int t = plancom.iplntyp(np);
        if (t == 3 || t == 5 || t == 9 || t == 10) {
            plancom.psto2(np) = plancom.psto2(np) + divaf;
            plancom.pdrive(np) = plancom.pdrive(np) + divact;
        }
        sy3.qdiv(28, plancom.ipsta(np)) = plancom.psuplyt(np);
    }
    rs2.cursto(nr) = rs2.cursto(nr) - divaf;
    rs1.curown(irow) = rs1.curown(irow) - divaf;
    account.accr(22, irow) = account.accr(22, irow) + divaf;
    rs2.cursto(nd) = rs2.cursto(nd) + divaf;
    accou(nd, rs2.ownmon, rs1.curown, account.accr, 4, rs1.ownmax, acc.idow, acc.nro, cursa, divaf,
          acc.irest1);
    if (kind == 3) dv1.divmon(m) = dv1.divmon(m) + divact;
    if (kind == 7) {
        const int t = plancom.iplntyp(m);
        plancom.psto2(m) = std::max(plancom.psto2(m) - divaf, 0.0f);
        io::writeLine(nlog, "");
        io::writeList(nlog, "  RsrSpuP; np, iplnX", m, t);
        if (t == 14 || t == 15) {
            const float psuply1 = plancom.psuply(m);
            plancom.psuply(m) = std::max(plancom.psuply(m) - divact, 0.0f);
            io::writeLine(nlog, "");
            io::writeList(nlog, " RsrSpuP; np, iplnX, psuply1, divact, psuply(np)");
            io::writeList(nlog, " RsrSpuP;", m, t, psuply1 * fac, divaf, plancom.psuply(m) * fac);
        }
    }
    sy3.qres(4, nd) = sy3.qres(4, nd) + divaf;
    sy3.qres(22, nr) = sy3.qres(22, nr) + divaf;
    opr2.divo(l2) = opr2.divo(l2) + divaf / fac;
    sy3.qres(29, nd) = sy3.qres(29, nd) + divaf;

    // Step 12: the bookover charged to the limit rule's volumes.
    if (lopr > 0) {
        const int iplim = opr2.iopsou(1, lopr);
        float oprmaxm1 = 0.0f, oprmaxm2 = 0.0f;
        float psto2x = 0.0f;
        float& psto2 = iplim > 0 ? plancom.psto2(iplim) : psto2x;
        setlimit(lopr, iplim, opr2.ioprlim(l2), fac, divact, opr1.oprmaxm(lopr), opr1.oprmaxa(lopr),
                 opr1.oprmax(lopr, ind.mon), opr1.oprmax(lopr, 13), oprmaxm1, oprmaxm2, psto2);
    }
}
} // namespace

void rsrspup(const int& iw, const int& l2, int& ncallx) {
    // Step 1: the set-up and the trace switch.
    Bookover b;
    b.iw = iw;
    b.l2 = l2;
    const bool traced = ruleTraced(134, cid.corid(l2), iw);

    book(b);

    // Step 13: the trace and the exit check of the source reservoir.
    if (traced) {
        if (b.nd > 0) b.qres29b = sy3.qres(29, b.nd);
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(b);
    }
    if (b.nr > 0)
        chekres(ind.nlog, ind.maxres, 1, 6, ind.iyr, ind.mon, b.nr, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
}
