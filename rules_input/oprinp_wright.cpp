// oprinp_wright: the sections of the water-right based rules, types 36 "Seasonal Water Right",
// 38 "OOP Diversion" and 39 "Alternate Point Diversion", for the rule in slot r.k. Each reads the
// monthly switches (for type 36 the season) and the carriers, then:
//   type 36: destination a diversion (iopdes(1), iopdesr 3); source a direct diversion right of
//           that diversion (iopsou(1), iopsour 13), switched off for the run when Sou1 Ac is 1.
//   type 38: destination a diversion (account 1; iopdes(1) > 0, iopdesr 3), else a reservoir
//           (iopdes(1) = minus its index, iopdesr 2); source the out-of-priority reservoir
//           storage right (iopsou(1), iopsour 12), whose administration number should not be
//           junior to the rule's (a warning); second right a direct diversion right
//           (iopsou(3) > 0), else a storage right (iopsou(3) = minus its index); reuse plan an
//           out-of-priority plan (type 9 or 10) or "NA". No right is switched off by the rule.
//   type 39: without wells the rule is switched off quietly. Destination a diversion (iopdes(1),
//           iopdesr 3); source a direct diversion right (as type 36); alternate point "NA"
//           (iopsou(3) = 0), a diversion (iopsou(3) > 0) or a well structure (iopsou(3) = minus
//           its index), with the destination account 1.
// Lookups that fail stop the run in oprfind.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
// Type 36: the source right belongs to another diversion than the destination.
[[noreturn]] void rightOfAnotherDiversion(const OprRead& r) {
    const int k = r.k;
    const int nlog = ind.nlog;
    const int nr = opr2.iopsou(1, k);
    logRule(nlog);
    io::writeFmt(nlog, "(a,i2,a,a12)",
                 "  Oprinp; Problem with Operating right type = ", opr2.ityopr(k),
                 " ID = ", r.cidvri);
    io::writeFmt(nlog, "(a,a12)", "          The source diversion right ID = ", cid.crigid(nr));
    io::writeFmt(nlog, "(a,a12)",
                 "          The source diversion ID       = ", cid.cdivid(dv3.idivco(1, nr)));
    io::writeFmt(nlog, "(a,a12)",
                 "          The destination diversion ID  = ", cid.cdivid(opr2.iopdes(1, k)));
    io::writeLine(nlog, "          The source and destination ID should be the same");
    io::writeLine(nlog, "          Recommend you revise the source or destination in "
                        "          the operating rule data.");
    oprinp_stop();
}

// Type 38: the rule is junior to its out-of-priority right; the reading goes on.
void juniorToTheRight(const OprRead& r) {
    const int k = r.k;
    const int nlog = ind.nlog;
    const int nr = opr2.iopsou(1, k);
    io::writeList(nlog, r.cidvri, right.ropnk(k), right.rrsnk(nr), k, nr);
    logRule(nlog);
    io::writeFmt(nlog, "(a,a12)", "  Oprinp; Problem with Operation right = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,f15.5)",
                 "For a type 38 rule the Admin number          = ", right.ropnk(k));
    io::writeFmt(nlog, "(10x,a,f15.5)",
                 "Should be less than the Source rights number = ", right.rrsnk(nr));
    io::writeLine(nlog, "          Recommend you revise one or both as appropriate");
}

// The destination diversion (kind 3, no account test, a miss stops) of types 36 and 39.
void destinationDiversion(OprRead& r) {
    const int k = r.k;
    int nx = 0;
    oprfind(opr2.ityopr(k), 3, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx,
            r.ciopde, 0, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 3;
}

// The source direct diversion right of types 36 and 39; Sou1 Ac 1 switches it off for the run.
void sourceRight(OprRead& r) {
    const int k = r.k;
    int nx = 0;
    const int ion = opr2.iopsou(2, k);
    oprfind(opr2.ityopr(k), 13, 0, k, ion, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx,
            r.ciopso1, 0, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 13;
}

void type36(OprRead& r) {
    const int k = r.k;
    destinationDiversion(r);
    sourceRight(r);
    if (dv3.idivco(1, opr2.iopsou(1, k)) != opr2.iopdes(1, k)) rightOfAnotherDiversion(r);
}

void type38(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 1,
            0.0f, opr2.ioprsw(k), r.cidvri);
    if (opr2.iopdes(1, k) > 0) {
        repx.iopdesr(k) = 3;
    } else {
        int nr = 0;
        oprfind(type, 2, 0, k, 0, r.iprinto, nr, opr2.iopdes(2, k), nx, r.ciopde, 1, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        opr2.iopdes(1, k) = -nr;
        repx.iopdesr(k) = 2;
    }

    oprfind(type, 12, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 12;
    if (right.ropnk(k) - right.rrsnk(opr2.iopsou(1, k)) > 0.001) juniorToTheRight(r);

    int n = 0;
    oprfind(type, 13, 0, k, 0, r.iprinto, n, opr2.iopsou(4, k), nx, r.ciopso2, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (n > 0) {
        opr2.iopsou(3, k) = n;
    } else {
        oprfind(type, 12, 0, k, 0, r.iprinto, n, opr2.iopsou(4, k), nx, r.ciopso2, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        opr2.iopsou(3, k) = -n;
    }

    if (r.creuse.sub(1, 2) == "NA") return;
    int iops2 = 0;
    oprfind(type, 7, 0, k, 0, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    const int ityp = plancom.iplntyp(opr1.ireuse(k));
    if (ityp != 9 && ityp != 10) {
        oprinp_planWrongType(k, r.creuse, ityp);
        oprinp_stop();
    }
}

void type39(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    // Without wells the alternate point rule cannot run; it goes off before any lookup.
    if (wel.iwell == 0) {
        opr2.ioprsw(k) = 0;
        return;
    }
    destinationDiversion(r);
    sourceRight(r);
    if (r.ciopso2.sub(1, 2) == "NA") return;

    // The alternate point takes the destination's account, which must be 1.
    int nx = 0, n = 0;
    int iacc2 = opr2.iopdes(2, k);
    oprfind(type, 3, 0, k, 0, r.iprinto, n, iacc2, nx, r.ciopso2, 1, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n > 0) {
        opr2.iopsou(3, k) = n;
        return;
    }
    oprfind(type, 6, 0, k, 0, r.iprinto, n, iacc2, nx, r.ciopso2, 1, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    opr2.iopsou(3, k) = -n;
}
} // namespace

void oprinp_wright(OprRead& r) {
    if (!oprinp_extraRecords(r)) return;
    switch (opr2.ityopr(r.k)) {
    case 36:
        type36(r);
        return;
    case 38:
        type38(r);
        return;
    default:
        type39(r);
        return;
    }
}
