// resrgp: operating rule type 41 ("Storage w/ Special Limits"). Storage right nwr = iopsou(1)
// stores river water at the node of reservoir nr = iopdes(1) into its account m (iopdes(2) = m)
// or its first m accounts (iopdes(2) = -m), as much as the right's remaining decree ritrem, the
// reservoir's free capacity (caprem), the accounts' free space (cursa), the room below the
// target (tarcon; not applied with paper fill, iressw 3), the total volume plimit of the
// out-of-priority plans (types 9 and 10) listed in intern(l2, 1..10) (a slot of 0 or less names
// none and is passed over) and the least avail from the node to the outlet allow (af; flows
// cfs). The storage is taken out of the river (takout), charged to the decree and booked into
// cursto, qres(1) and the accounts' accr(1) through accou by ownership (af); no qdiv column is
// booked. Each listed plan gives up its share of the storage in proportion to its volume psto2.
// divo gains the storage (cfs); no amount goes to the driver. A listed plan of another type
// stops the run; a negative flow after the take-out is reported and the storage still booked.
// Reasons: 0 stored; 1 switch off, or reservoir off; 2 no decree left, or no flow at the node;
// 3 no plan volume; 4 no account space; 5 no reservoir room; 6 at the target; 7 no flow below.
// Trace with ichk 141 for the rule named ccall; with ichk 4 every call writes a line.
#include "reservoirs.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "driver/driver.h"

namespace {
// What a call found, for its trace; -1 (the node and the accounts -999 in part) where not
// computed.
struct Storage {
    int iw = 0, l2 = 0, nr = 0, ircd = 0, irow = 0, imcd = -999, iwhy = 0;
    float plimit = -1.0f, caprem = -1.0f, cursa = -1.0f, tarcon = -999.0f, stoalo = 0.0f;
    float availx = -1.0f, actaf = 0.0f;
    FStr<48> cwhy = "N/A";
};

// The header: the title with the rule's ID on one line, then the column titles.
void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog,
                 "('  ResRgP; Standard Reservoir Storage ',a12,' Destination Type = ',a12,"
                 "' Source Type = ',a12,' Carrier (Y/N) = ',a3,' Reuse Plan (Y/N) = ',a3)",
                 cid.corid(l2), FStr<12>("Reservoir"), FStr<12>("Priority"), FStr<3>("No"),
                 FStr<3>("No"));
    io::writeLine(nlog, "           In  iyr  mon  idy iter cstaid        iressw      iw  nwrord"
                        "      l2      nr  irsord   iownx    imcd  Plimit  Caprem   Cursa  TarCon"
                        "  StoAlo  AvailX  StoAct    iwhy Comment");
}

void traceLine(const Storage& s) {
    const int mon = ind.mon;
    const int nr = s.nr;
    // Before the reservoir's node is taken the line shows the reservoir's node all the same.
    const int node = s.ircd > 0 ? s.ircd : rs2.irssta(nr);
    io::writeFmt(ind.nlog, "(9x, a4,i5,1x,a4,2i5,1x, a12,8i8, 7F8.0, i8, 1x, a48)", " Out",
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx, cid.cstaid(node),
                 rs1.iressw(nr), s.iw, sy2.nwrord(1, s.iw), s.l2, nr, sy2b.irsord(2, node), s.irow,
                 s.imcd, s.plimit, s.caprem, s.cursa, s.tarcon, s.stoalo, s.availx, s.actaf, s.iwhy,
                 s.cwhy);
}

// The negative-flow report after the take-out: the storage is booked all the same.
void negativeFlow(const Storage& s, const int& imcd0, const int& imcd, const float& stoact,
                  const float& avail0) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  ResRgP; Warning negative avail after the storage");
    io::writeLine(nlog, "    # mon  cstaid             iw      l2    irow    ircd   imcd0    imcd"
                        "    StoAlo    StoAct    Avail0     Avail");
    io::writeFmt(nlog, "(i5,1x,a4,1x,a12,1x, 6i8, 20F10.2)", 0, charx.xmonam(mon),
                 cid.cstaid(s.ircd), s.iw, s.l2, s.irow, s.ircd, imcd0, imcd, s.stoalo, stoact,
                 avail0, sy2b.avail(imcd));
}

[[noreturn]] void planTypeProblem() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "  ResRgP; Problem a Type 41 Operating Rule requires");
    io::writeLine(nlog, "          Out-of-Priority Plan data");
    io::writeLine(nlog, "          Recommend you revise the operating rule (*.opr) file");
    stopPrimitive("ResRgP");
}

// Steps 2 to 15: the storage, which ends at the first reason that applies. Returns whether the
// call location is to be recorded (after a storage or the least flow below found 0).
bool store(Storage& s) {
    FArray<float, 1>& avail = sy2b.avail;
    const int l2 = s.l2;
    const float fac = ruleFac();
    const int nwr = opr2.iopsou(1, l2);
    const int nr = s.nr;
    float& ritrem = rs3.ritrem(nwr);

    // Steps 2 to 4.
    if (ruleSwitchOff(l2, s.iwhy, s.cwhy, "Monthly switch is off")) return false;
    if (ritrem <= 0.001f) {
        s.iwhy = 2;
        s.cwhy = "Remaining Reservoir Right = 0";
        return false;
    }
    if (rs1.iressw(nr) == 0) {
        s.iwhy = 1;
        s.cwhy = "Reservoir is off";
        return false;
    }

    // Step 5: the reservoir's node, its accounts and the entry check.
    s.ircd = rs2.irssta(nr);
    const int ircd = s.ircd;
    const int ndnr = sy2.ndnnod(ircd);
    const int iacc = opr2.iopdes(2, l2);
    const int nro = iacc > 0 ? 1 : -iacc;
    s.irow = iacc > 0 ? accountIndex("ResRgP", cid.corid(l2), nr, iacc)
                      : accountRun("ResRgP", cid.corid(l2), nr, 1, nro);
    chekres(ind.nlog, ind.maxres, 0, 25, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);

    // Step 6: the free flow at the reservoir's node.
    if (avail(ircd) < 0.001f) {
        s.iwhy = 2;
        s.cwhy = "Available Flow at reservoir = 0";
        return false;
    }

    // Step 7: the plans' volume, in slot order; a slot of 0 or less names no plan.
    float plimit = 0.0f;
    int nplans = 0;
    for (int i = 1; i <= 10; ++i) {
        const int p = opr2.intern(l2, i);
        if (p <= 0) continue;
        const int t = plancom.iplntyp(p);
        if (t != 9 && t != 10) planTypeProblem();
        plimit = plimit + plancom.psto2(p);
        ++nplans;
    }
    s.plimit = plimit;
    if (nplans == 0 || plimit <= 0.001f) {
        s.iwhy = 3;
        s.cwhy = "Storage Plan Limit = 0";
        return false;
    }

    // Steps 8 and 9.
    const float caprem = rs1.volmax(nr) - rs2.cursto(nr);
    s.caprem = caprem;
    if (caprem <= 0.001f) {
        s.iwhy = 5;
        s.cwhy = "Storage in Destination Reservoir = 0";
        return false;
    }
    float cursa = 0.0f;
    for (int a = s.irow; a <= s.irow + nro - 1; ++a)
        cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
    s.cursa = cursa;
    if (cursa <= 0.001f) {
        s.iwhy = 4;
        s.cwhy = "Storage in Destination Accounts = 0";
        return false;
    }

    // Step 10: paper fill stores regardless of the target and charges no paper fill.
    const float tarcon = rs3.tarmax(nr) - rs2.cursto(nr);
    s.tarcon = tarcon;
    float stoalo = 0.0f;
    if (rs1.iressw(nr) == 3) {
        stoalo = std::min(std::min(std::min(caprem, ritrem), plimit), cursa);
    } else {
        if (tarcon <= 0.001f) {
            s.iwhy = 6;
            s.cwhy = "Storage above target = 0";
            return false;
        }
        stoalo = std::min(std::min(std::min(std::min(caprem, tarcon), plimit), cursa), ritrem);
    }
    stoalo = std::max(stoalo, 0.0f);
    s.stoalo = stoalo;

    // Step 11: the least free flow below the reservoir.
    int imcd = ircd;
    dnmfso2(ind.maxsta, avail, sy2.idncod, ircd, ndnr, imcd, "ResRgP");
    s.imcd = imcd;
    s.availx = avail(imcd) * fac;
    if (avail(imcd) <= 0.001f) {
        s.iwhy = 7;
        s.cwhy = "Available Downstream Flow = 0";
        return true;
    }

    // Step 12: the storage, taken out of the river at the reservoir and below.
    const float avail0 = avail(imcd);
    const int imcd0 = imcd;
    const float stoact = std::min(stoalo / fac, avail(imcd));
    takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, stoact, ndnr, ircd);
    dnmfso2(ind.maxsta, avail, sy2.idncod, ircd, ndnr, imcd, "ResRgP");
    if (avail(imcd) < -0.001f) negativeFlow(s, imcd0, imcd, stoact, avail0);

    // Step 13: the bookings of the right, the reservoir and its accounts.
    const float actaf = stoact * fac;
    s.actaf = actaf;
    ritrem = ritrem - actaf;
    rs2.cursto(nr) = rs2.cursto(nr) + actaf;
    sy3.qres(1, nr) = sy3.qres(1, nr) + actaf;
    accou(nr, rs2.ownmon, rs1.curown, account.accr, 1, rs1.ownmax, s.irow, nro, cursa, actaf, 0);

    // Step 14: each plan gives up its share, in slot order.
    for (int i = 1; i <= 10; ++i) {
        const int p = opr2.intern(l2, i);
        if (p <= 0) continue;
        plancom.psto2(p) = std::max(plancom.psto2(p) - plancom.psto2(p) / plimit * actaf, 0.0f);
    }

    // Step 15: the rule's total.
    opr2.divo(l2) = opr2.divo(l2) + stoact;
    return true;
}
} // namespace

void resrgp(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: the set-up and the trace switch.
    Storage s;
    s.iw = iw;
    s.l2 = l2;
    s.nr = opr2.iopdes(1, l2);
    const bool traced = ruleTraced(141, cid.corid(l2), iw);
    if (ind.ichk == 4) io::writeLine(nlog, " ResrgP; Entering");
    if (traced) {
        if (ncallx == 0) {
            traceHeader(l2);
            ncallx = ncallx + 1;
        }
        io::writeFmt(nlog, "(9x,a4,i5,1x,a4,2i5)", "  In", sy1.iyrmo(ind.mon),
                     charx.xmonam(ind.mon), daycom.idy, ind.iwx);
    }

    const bool call = store(s);

    // Step 16: the call location when the storage fell short.
    if (call && s.stoalo - 0.001f > s.actaf) getcall(s.ircd, callcom.imcdl(s.ircd));

    // Step 17: the trace and the exit check of the accounts, on every path.
    if (traced) traceLine(s);
    chekres(nlog, ind.maxres, 1, 25, ind.iyr, ind.mon, s.nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}
