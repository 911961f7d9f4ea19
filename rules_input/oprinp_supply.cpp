// oprinp_supply: the sections of the rules that take control of a direct diversion right, for
// the rule in slot r.k:
//   type 15 "Interruptible Supply": monthly switches, of which exactly two months must hold 2 or
//           -1; destination an instream station (account 1; iopdes(1), iopdesr 1); source 1 a
//           river node (iopsou(1), iopsour 0, iopsou(3) the destination account); source 2 a
//           direct diversion right n (account test on) into iopsou(2), the rule taking the
//           right's administration number. A right whose current switch is 0 turns the rule off
//           with a warning. The station must lie at or below the right's diversion.
//   type 16 "Direct Flow Storage": monthly switches and carriers; destination a reservoir with
//           its account (iopdes(1), iopdes(2), iopdesr 3); source 1 a direct diversion right n
//           (account not 0) into iopsou(1), its diversion into iopsou(5). The right's switch
//           becomes the rule's turned around, so that the right diverts by itself in exactly the
//           years the rule is off: rule switch 1 gives 0, any other s gives 1 - s. The diversion
//           (the first carrier when there are carriers) must be at or below the reservoir; the
//           source 2 account is the maximum diversion percent, 0 to 100 (0 warns).
// Lookups that fail stop the run in oprfind; a structure or right off as read turns the rule off.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
[[noreturn]] void switchCount(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(
        ind.nlog, "(a,a12,/,10x,a,/,10x,a,/,10x,12i5)",
        "  Oprinp; Problem with Operation right = ", r.cidvri,
        "   The monthly switches must include:",
        "   a 2 for month on and a -1 for month off you provided:", opr1.imonsw.seq2(r.k, 1, 12));
    oprinp_stop();
}

void rightOff(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a,/,10x,a,/,10x,a,i5)", "  Oprinp; ",
                 "Warning for Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri,
                 "It is turned off because the Source ID or", "destination ID is turned off",
                 "Called at Location ", 24);
}

[[noreturn]] void notDownstream(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,10x,a,a12,/,10x,a,a12)",
                 "  Oprinp; Problem with Operational right = ", r.cidvri,
                 " The destination instream flow ", r.ciopde,
                 " is not downstream of the source water right = ", r.ciopso2);
    oprinp_stop();
}

[[noreturn]] void percentRange(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,i5,/,10x,a)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          Has a max diversion %              = ", opr2.iopsou(4, k),
                 "It should be between 0 and 100");
    oprinp_stop();
}

// A warning after an empty line only.
void percentZero(const OprRead& r) {
    const int k = r.k;
    io::writeLine(ind.nlog, "");
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,i5,/,10x,a)",
                 "  Oprinp; Warning for Operational right      = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          Has a max diversion %              = ", opr2.iopsou(4, k),
                 "This is equivalent to having the rule off.");
}

void interruptible(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_monthlySwitches(r)) return;
    int nx = 0;
    int iops2 = opr2.iopdes(2, k);

    oprfind(type, 1, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 1;

    oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopsou(1, k), iops2, nx, r.ciopso1, 1, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 0;
    opr2.iopsou(3, k) = iops2;

    int n = 0;
    oprfind(type, 13, 0, k, 0, r.iprinto, n, iops2, nx, r.ciopso2, 1, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    opr2.iopsou(2, k) = n;
    right.ropnk(k) = right.rdvnk(n);
    const int d = dv3.idivco(1, n);

    int months = 0;
    for (int m = 1; m <= 12; ++m)
        if (opr1.imonsw(k, m) == 2 || opr1.imonsw(k, m) == -1) ++months;
    if (months != 2) switchCount(r);

    if (dv3.idvrsw(n) == 0) {
        rightOff(r);
        opr2.ioprsw(k) = 0;
    }

    // The station must be on the walk from the right's diversion to the outlet.
    const int ifs = ifr.ifrsta(opr2.iopdes(1, k));
    int iss = dv1.idvsta(d);
    const int ndns = sy2.ndnnod(iss);
    for (int i = 1; i <= ndns && iss > 0; ++i) {
        if (iss == ifs) return;
        iss = sy2.idncod(iss);
    }
    notDownstream(r);
}

void storage(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_extraRecords(r)) return;
    int nx = 0;

    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 3;

    oprfind(type, 13, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    const int n = opr2.iopsou(1, k);
    const int d = dv3.idivco(1, n);
    opr2.iopsou(5, k) = d;
    int isource = dv1.idvsta(d);

    // A rule that a lookup has turned off (switch 0) leaves the right as it is: the right keeps
    // a switch of 0 it was read with, and otherwise diverts by itself while the rule cannot.
    const int s = opr2.ioprsw(k);
    if (s == 1)
        dv3.idvrsw(n) = 0;
    else if (s != 0)
        dv3.idvrsw(n) = 1 - s;

    const int ires = rs2.irssta(opr2.iopdes(1, k));
    // Carriers read: the water reaches the reservoir through the first of them.
    if (opr2.intern(k, 1) > 0) isource = dv1.idvsta(opr2.intern(k, 1));
    int iss = ires;
    oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(ires), iss, isource, sy2.idncod, r.cidvri,
            cid.cstaid(ires), cid.cstaid(isource));

    const int pct = opr2.iopsou(4, k);
    if (pct < 0 || pct > 100) percentRange(r);
    if (pct == 0) percentZero(r);
}
} // namespace

void oprinp_supply(OprRead& r) {
    if (opr2.ityopr(r.k) == 15)
        interruptible(r);
    else
        storage(r);
}
