// rsrspu: operating rule type 6 ("Bookover"). Moves stored water on paper from account iopsou(2)
// of reservoir nr = iopsou(1) into account n (iopdes(2) = n > 0, all of it into that account)
// or the first n accounts (iopdes(2) = -n, by ownership) of reservoir nd = iopdes(1), which may
// be nr itself. The bookover (cfs over the step's af per cfs) is the least of what the source can
// give (its account; for another reservoir above the minimum content), what the destination can
// take (its accounts' free space; for another reservoir also the room below its target) and the
// cap coded in iopsou(3) by the rule input: -(10 d + 1) the capacity of diversion d less what
// this rule booked in the step (and, with iopsou(4) = 99, the diversion's remaining demand),
// -(10 k + 2) what rule k moved in the step less what this rule booked, else none. No river
// flow changes and no amount goes to the driver. Books cursto of both reservoirs, the accounts
// (accr(22) out, accr(4) in through accou), qres(22), qres(4) and qres(29) (af), divo, and a
// diversion cap's divmon when the reservoirs differ. With ioprlim 1 the rule acts once a step.
// Every call, whatever it did, counts a call (icallop) of each rule whose second source is this
// rule. Reasons: 0 booked; 1 switch off; 2 once a step, or source off; 3 destination off; 4
// diversion capacity, 5 diversion demand, 6 rule amount used up; 8 no source water; 10 no room.
// Trace with ichk 106 or 4 for the rule named ccall.
#include "reservoirs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "accounting/accounting.h"

namespace {
// What a call found, for its trace; -1 where not computed.
struct Bookover {
    int iw = 0, l2 = 0, nr = 0, nd = 0, ity = -1, iwhy = 0;
    float qres29a = -1.0f, qres29b = -1.0f, resavl = -1.0f, divreq1 = -1.0f, caprem = -1.0f,
          resalo = -1.0f, divaf = -1.0f;
    FStr<48> cwhy = "N/A";
    bool sourceOn = false; // the trace names the source once it is found on
};

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,'  RsrSpu; Bookover  Operation Right ID = ',a12)",
                 cid.corid(l2));
    io::writeLine(nlog, "");
    io::writeLine(nlog, "               iyr  mon  idy Source ID       iter      iw  nwrord      l2"
                        "     l2x      nd      nr     ity qres29a qres29b  ResAvl DivReq1  CapRem"
                        "  ResAlo  DivAct    iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________  _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ _______ ________________________");
}

void traceLine(const Bookover& b) {
    const int mon = ind.mon;
    const FStr<12> src = b.sourceOn ? cid.cresid(b.nr) : FStr<12>("NA");
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,1x, 8i8,7F8.0,i8, 1x, a48)",
                 FStr<12>(" RsrSpu"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, src, ind.iwx,
                 b.iw, sy2.nwrord(1, b.iw), b.l2, b.l2, b.nd, b.nr, b.ity, b.qres29a, b.qres29b,
                 b.resavl, b.divreq1, b.caprem, b.resalo, b.divaf, b.iwhy, b.cwhy);
}

// Steps 2 to 11: the bookover, which ends at the first reason that applies.
void book(Bookover& b) {
    const int l2 = b.l2;
    const float fac = ruleFac();
    const FStr<12>& id = cid.corid(l2);

    // Steps 2 and 3.
    if (ruleSwitchOff(l2, b.iwhy, b.cwhy, "Monthly switch is off")) return;
    if (opr2.icallop(l2) > 0 && opr2.ioprlim(l2) == 1) {
        b.iwhy = 2;
        b.cwhy = "Reoperation limited to once per time step";
        return;
    }

    // Steps 4 and 5.
    const int nr = opr2.iopsou(1, l2);
    b.nr = nr;
    if (rs1.iressw(nr) == 0) {
        b.iwhy = 2;
        b.cwhy = "Source Reservoir is off";
        return;
    }
    b.sourceOn = true;
    const int irow = accountIndex("RsrSpu", id, nr, opr2.iopsou(2, l2));
    const int nd = opr2.iopdes(1, l2);
    b.nd = nd;
    b.qres29a = sy3.qres(29, nd);
    if (rs1.iressw(nd) == 0) {
        b.iwhy = 3;
        b.cwhy = "Destination Reservoir is off";
        return;
    }

    // Step 6: one account, or the first nro by ownership.
    const BookoverAccounts acc = bookoverAccounts("RsrSpu", id, nd, opr2.iopdes(2, l2));

    // Step 7: the cap.
    float caprem = 1000000.0f / fac;
    int ity = 0, n = 0;
    if (opr2.iopsou(3, l2) < 0) {
        const int v = std::abs(opr2.iopsou(3, l2));
        ity = v % 10;
        n = v / 10;
        b.ity = ity;
        if (ity == 1) {
            caprem = std::max(dv1.divcap(n) - opr2.divo(l2), 0.0f);
            b.caprem = caprem * fac;
            if (caprem <= 0.001f) {
                b.iwhy = 4;
                b.cwhy = "Diversion Capacity Limit (Caprem) is zero";
                io::writeList(ind.nlog, " Rsrspu; ", dv1.divcap(n), opr2.divo(l2), caprem);
                return;
            }
            if (opr2.iopsou(4, l2) == 99) {
                // The remaining demand is the structure's own user's (its first).
                const float divreq1 = sy2b.divreq(dv1.nduser(n));
                b.divreq1 = divreq1;
                caprem = std::min(caprem, divreq1);
                b.caprem = caprem * fac;
                if (divreq1 <= 0.001f) {
                    b.iwhy = 5;
                    b.cwhy = "Diversion limit (DivReq1) is zero";
                    return;
                }
            }
        } else if (ity == 2) {
            caprem = std::max(opr2.divo(n) - opr2.divo(l2), 0.0f);
            b.caprem = caprem * fac;
            if (caprem <= 0.001f) {
                b.iwhy = 6;
                b.cwhy = "Operational Limit (Caprem) is zero";
                return;
            }
        }
    }

    // Step 8: the water the source account can give.
    const float resavl = bookoverSource(nr, nd, irow);
    b.resavl = resavl;
    if (resavl / fac <= 0.001f) {
        b.iwhy = 8;
        b.cwhy = "Reservoir Source (ResAvl) is zero";
        return;
    }

    // Step 9: the room of the destination accounts.
    float cursa = 0.0f;
    const float resalo = bookoverRoom(nr, nd, acc, cursa);
    b.resalo = resalo;
    if (resalo / fac <= 0.001f) {
        b.iwhy = 10;
        b.cwhy = "Destination Available (ResAlo) is zero";
        return;
    }

    // Steps 10 and 11.
    const float divact = std::min(std::min(resavl / fac, caprem), resalo / fac);
    const float divaf = divact * fac;
    b.divaf = divaf;
    rs2.cursto(nr) = rs2.cursto(nr) - divaf;
    rs1.curown(irow) = rs1.curown(irow) - divaf;
    rs2.cursto(nd) = rs2.cursto(nd) + divaf;
    accou(nd, rs2.ownmon, rs1.curown, account.accr, 4, rs1.ownmax, acc.idow, acc.nro, cursa, divaf,
          acc.irest1);
    if (ity == 1 && nd != nr && n > 0) dv1.divmon(n) = dv1.divmon(n) + divact;
    sy3.qres(4, nd) = sy3.qres(4, nd) + divaf;
    sy3.qres(22, nr) = sy3.qres(22, nr) + divaf;
    account.accr(22, irow) = account.accr(22, irow) + divaf;
    opr2.divo(l2) = opr2.divo(l2) + divaf / fac;
    sy3.qres(29, nd) = sy3.qres(29, nd) + divaf;
}
} // namespace

void rsrspu(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: the set-up and the trace switch.
    Bookover b;
    b.iw = iw;
    b.l2 = l2;
    const int ioutiw = cid.corid(l2) == charx.ccall ? iw : 0;
    const bool traced = (ind.ichk == 106 || ind.ichk == 4) && ioutiw == iw;
    if (traced) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, std::string(32, '_'));
        io::writeList(nlog, "Rsrspu; iout, iw, ioutX", 1, iw, ioutiw);
    }

    book(b);

    // Step 12: the trace and the exit check of the source reservoir.
    if (traced) {
        if (b.nd > 0) b.qres29b = sy3.qres(29, b.nd);
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(b);
    }
    if (b.nr > 0)
        chekres(nlog, ind.maxres, 1, 6, ind.iyr, ind.mon, b.nr, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);

    // Step 13, over the rules' second-source IDs as one run (both ends checked once), each
    // compared in its 12 characters.
    const int numopr = ind.numopr;
    if (numopr < 1) return;
    (void)oprc.ciopsox2(numopr);
    (void)opr2.icallop(numopr);
    const FStr<12>* sou2 = &oprc.ciopsox2(1);
    int* icallop = &opr2.icallop(1);
    const char* id = cid.corid(l2).view().data();
    for (int k = 0; k < numopr; ++k)
        if (std::memcmp(sou2[k].view().data(), id, 12) == 0) icallop[k] = icallop[k] + 1;
}
