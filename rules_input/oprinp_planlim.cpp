// oprinp_planlim: the sections of the plan-limit and reuse-to-plan rules, types 47 "Admin Plan
// Limits", 48 "Reuse to a Plan Direct" and 49 "Reuse to a Plan Exchange", for the rule in slot
// r.k.
//   type 47: the monthly switches; with Limit 1 the limits record (twelve monthly limits and the
//           annual limit into oprmax(k, 1..13), af). Source 1 a plan of type 12 (iopsou(1),
//           iopsour 7); Sou1 Ac the month 1..12 in which the limit is reset (iopsou(2)).
//   types 48, 49: the monthly switches, then the carriers (with their losses when the whole part
//           of the loss is not 0). Destination a plan (iopdes(1) its index, minus its index for
//           type 49; iopdesr 7); the reuse plan, when one is named, into iopdes(3) and ciopdex2.
//           Source 1 a reservoir with one of its accounts (iopsou(1), iopsour 2), else a plan
//           (iopsou(1) = minus its index, iopsour 7) with, when Sou2 Id is given, a reservoir and
//           one of its accounts (iopsou(3), iopsou(4)). Type 48: the destination and the reuse
//           plan, where the release is reserved, must lie below the source; a plan source of a
//           type other than 4, 6, 8, 11 or 13 turns the rule off with a warning. Type 49: a
//           plan source of type 1 or 2 stops; the exchange point of the destination and the
//           source goes to iexpoint.
// A rule switched off at its card only has its extra records passed over. Lookups that fail
// stop the run in oprfind; every other problem but the type 48 plan type stops it here.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cmath>

namespace {
// "  Oprinp; Problem with Operating right type = tt ID = <rule>".
void typeHead(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,i2,a,a12)",
                 "  Oprinp; Problem with Operating right type = ", opr2.ityopr(r.k),
                 " ID = ", r.cidvri);
}

[[noreturn]] void resetMonth(const OprRead& r) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a12,a,i5)", "  Oprinp; Problem with *.opr rule ID = ", r.cidvri,
                 " type ", opr2.ityopr(r.k));
    io::writeFmt(nlog, "(a,i5)", "         Variable iopsou(2,k) = ", opr2.iopsou(2, r.k));
    io::writeLine(nlog, "         It should be the month when the operational limit is");
    io::writeLine(nlog, "         reset. For example 1= January, 2=March, etc.");
    io::writeLine(nlog, "         Recommend you revise the Operating rule (*.opr) file data");
    oprinp_stop();
}

[[noreturn]] void limitPlanType(const OprRead& r, int iplntyp1) {
    const int nlog = ind.nlog;
    typeHead(r);
    io::writeFmt(nlog, "(a,a,a,a12,a,i3)", "          The ", "    Source 1",
                 " is a plan = ", r.ciopso1, " type = ", iplntyp1);
    io::writeLine(nlog, "          For this operating rule the plan type should be a ");
    io::writeFmt(nlog, "(a,i3,a,i3,a,i3,a,i3,a)", "          type ", 12, " or type ", 0,
                 " or type ", 0, " or type ", 0, " where 0 is NA");
    io::writeLine(nlog, "          Recommend you revise the plan type.");
    oprinp_stop();
}

// Type 48: a plan source that cannot be released to a plan; the rule goes off, reading goes on.
void reuseSourceOff(const OprRead& r, int iplntyp1) {
    const int nlog = ind.nlog;
    opr2.ioprsw(r.k) = 0;
    typeHead(r);
    io::writeFmt(nlog, "(a,a12,a)", "          The source 1 (Plan) = ", r.ciopso1, " and the");
    // The type in one column: a type of 10 or more prints as an asterisk.
    io::writeFmt(nlog, "(a,i1,12x,a)", "          Plan Type           = ", iplntyp1,
                 "are inconsistent.");
    for (const char* l : {"          The plan type must be a:",
                          "          Type 4 (non Res reuse) or Type 8 (recharge plan)",
                          "          Type 11 (administrative) or Type 13 (changed WR)",
                          "          Turning this right off and continuing to simulate"})
        io::writeLine(nlog, l);
}

void type47(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    if (!oprinp_monthlySwitches(r)) {
        // Off at its card: the limits record is passed over, the slots keep their set-up values.
        if (opr2.ioprlim(k) == 1) {
            oprfind(type, 22, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f, opr2.ioprsw(k),
                    r.cidvri);
            for (int m = 1; m <= 13; ++m) opr1.oprmax(k, m) = 0.0f;
        }
        return;
    }
    if (opr2.ioprlim(k) == 1)
        oprfind(type, 22, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
                r.cidvri);

    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(1, k), iops2, nx, r.ciopso1, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 7;
    const int m = opr2.iopsou(2, k);
    if (m < 1 || m > 12) resetMonth(r);
    const int ityp = plancom.iplntyp(opr2.iopsou(1, k));
    if (ityp != 12) limitPlanType(r, ityp);
}

// Types 48 and 49: the destination plan; returns its river node.
int destinationPlan(OprRead& r) {
    const int k = r.k;
    int np = 0, nx = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, np, opr2.iopdes(2, k), nx, r.ciopde, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    opr2.iopdes(1, k) = opr2.ityopr(k) == 49 ? -np : np;
    repx.iopdesr(k) = 7;
    return plancom.ipsta(np);
}

void reusePlan(OprRead& r) {
    const int k = r.k;
    if (r.creuse.sub(1, 2) == "NA") return;
    int iops2 = 0, nx = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, opr2.iopdes(3, k), iops2, nx, r.creuse, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    oprc.ciopdex2(k) = r.creuse;
}

// Types 48 and 49: source 1 a reservoir account, else a plan (with an optional reservoir as
// source 2). Returns the source's river node; np is the source plan (0 for a reservoir).
int source(OprRead& r, int& np) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nr = 0, nx = 0, iops2 = 0;
    np = 0;
    oprfind(type, 2, 0, k, 0, r.iprinto, nr, opr2.iopsou(2, k), nx, r.ciopso1, 1, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (nr > 0) {
        opr2.iopsou(1, k) = nr;
        repx.iopsour(k) = 2;
        return rs2.irssta(nr);
    }
    oprfind(type, 7, 0, k, 0, r.iprinto, np, iops2, nx, r.ciopso1, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    opr2.iopsou(1, k) = -np;
    repx.iopsour(k) = 7;
    if (!(r.ciopso2.sub(1, 2) == "NA"))
        oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopsou(3, k), opr2.iopsou(4, k), nx, r.ciopso2, 1,
                0, 0.0f, opr2.ioprsw(k), r.cidvri);
    return plancom.ipsta(np);
}

void type48(OprRead& r) {
    const int idest = destinationPlan(r);
    reusePlan(r);
    int np = 0;
    const int isource = source(r, np);
    int iss = isource;
    oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(isource), iss, idest, sy2.idncod, r.cidvri,
            cid.cstaid(isource), cid.cstaid(idest));
    // The release is also reserved at the reuse plan's node when one is named: it must lie
    // below the source as well.
    const int npr = opr2.iopdes(3, r.k);
    if (npr > 0) {
        const int ireuse = plancom.ipsta(npr);
        iss = isource;
        oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(isource), iss, ireuse, sy2.idncod, r.cidvri,
                cid.cstaid(isource), cid.cstaid(ireuse));
    }
    if (np == 0) return;
    const int ityp = plancom.iplntyp(np);
    if (ityp != 4 && ityp != 6 && ityp != 8 && ityp != 11 && ityp != 13) reuseSourceOff(r, ityp);
}

void type49(OprRead& r) {
    const int k = r.k;
    const int idest = destinationPlan(r);
    reusePlan(r);
    int np = 0;
    const int isource = source(r, np);
    if (np > 0 && plancom.iplntyp(np) <= 2) {
        oprinp_sourcePlanType(k, r.ciopso1, plancom.iplntyp(np));
        oprinp_stop();
    }
    oprexp(ind.nlog, ind.maxsta, idest, isource, sy2.idncod, sy2.ndnnod, opr2.iexpoint(k),
           r.cidvri);
}
} // namespace

void oprinp_planlim(OprRead& r) {
    const int type = opr2.ityopr(r.k);
    if (type == 47) {
        type47(r);
        return;
    }
    const int carriers = std::trunc(opr2.oprloss(r.k)) != 0.0f ? 23 : 21;
    if (!oprinp_switchRecords(r, carriers)) return;
    if (type == 48)
        type48(r);
    else
        type49(r);
}
