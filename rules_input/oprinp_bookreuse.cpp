// oprinp_bookreuse: the sections of types 34 "Bookover with Reuse" and 35 "Import with Reuse",
// for the rule in slot r.k.
//   type 34: the monthly switches and the carriers; when the whole part of the loss is not 0 the
//           carriers again with their losses (one record per carrier of the same count); with
//           Limit 2 a record naming an earlier rule whose source 1 is a plan (the limit rule:
//           its slot into iopsou(5), its plan's ID into ciopsox5). Destination a reservoir with
//           one of its accounts (iopdes(1), iopdes(2), iopdesr 2); source 1 a reservoir with
//           one of its accounts (iopsou(1), 0 when Sou1 Id is no reservoir; iopsour 2). Source 2
//           is what limits the bookover, the first found of: a diversion (iopsou(4) = 3), an
//           earlier rule (14) or a plan of type 9, 10 or 15 (7), its index in iopsou(3); none
//           leaves both 0. The reuse plan, when one is named, a plan of type 3, 5, 9 or 10.
//   type 35: the monthly switches and the carriers. Destination an accounting plan (type 11),
//           source 1 an import plan (type 7), both with account 1 (iopdes(1), iopdes(2),
//           iopdesr 7; iopsou(1), iopsou(2), iopsour 7); nothing else is read.
// A rule switched off at its card only has its extra records passed over. Lookups that fail
// stop the run in oprfind; a plan of the wrong type stops it here.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cmath>
#include <string>

namespace {
bool lossRecords(int k) { return std::trunc(opr2.oprloss(k)) != 0.0f; }

[[noreturn]] void limitPlanType(const OprRead& r, int iplntyp1) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,a12,a,i3)", "The source 2 plan specified = ", r.ciopso2,
                 " is a type = ", iplntyp1);
    for (const char* l :
         {"For this operating rule the plan type should be a:",
          "  Type 9 for Out-of-Priority Diversion or", "  Type 10 for Out-of-Priority Storage or",
          "  Type 15 for a WWSP User Plan",
          "Recommend you revise the operating rule or plan type."})
        io::writeLine(nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

// Type 34 switched off at its card: every extra record it has is passed over.
void passOver34(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprinp_switchRecords(r, 21);
    if (lossRecords(k)) {
        oprfind(type, 23, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        for (int i = 1; i <= wel.maxcary; ++i) {
            opr2.intern(k, i) = 0;
            opr2.internt(k, i) = 0;
            opr2.oprlossc(k, i) = 0.0f;
        }
    }
    if (opr2.ioprlim(k) == 2)
        oprfind(type, 24, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f, opr2.ioprsw(k),
                r.cidvri);
}

// Type 34, source 2: a diversion, else an earlier rule, else a plan; none is no limit.
void limitingSource(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int iops2 = 0, nx = 0, n = 0;
    opr2.iopsou(4, k) = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, n, iops2, nx, r.ciopso2, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n > 0) {
        opr2.iopsou(3, k) = n;
        opr2.iopsou(4, k) = 3;
        return;
    }
    // The rule only reads the earlier rule's step amount: its off state is not taken over.
    oprfind(type, 14, 0, k, -1, r.iprinto, n, iops2, nx, r.ciopso2, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n > 0) {
        opr2.iopsou(3, k) = n;
        opr2.iopsou(4, k) = 14;
        return;
    }
    oprfind(type, 7, 0, k, 0, r.iprinto, n, iops2, nx, r.ciopso2, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n == 0) return;
    opr2.iopsou(3, k) = n;
    opr2.iopsou(4, k) = 7;
    const int ityp = plancom.iplntyp(n);
    if (ityp != 9 && ityp != 10 && ityp != 15) limitPlanType(r, ityp);
}

void type34(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!r.on) {
        passOver34(r);
        return;
    }
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprinp_extraRecords(r);
    if (lossRecords(k))
        oprfind(type, 23, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
    if (opr2.ioprlim(k) == 2) {
        FStr<12> cassoc;
        oprfind(type, 24, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, cassoc, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        oprc.ciopsox5(k) = plancom.pid(oprinp_associatedPlan(r, opr2.iopsou(5, k)));
    }

    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 2;
    // A source that is no reservoir leaves none (index 0), without a message.
    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 1, 1,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 2;
    limitingSource(r);

    if (r.creuse.sub(1, 2) == "NA") return;
    oprfind(type, 7, 0, k, 0, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    const int ityp = plancom.iplntyp(opr1.ireuse(k));
    if (ityp == 3 || ityp == 5 || ityp == 9 || ityp == 10) return;
    oprinp_plantype(k, r.ciopde, r.creuse, ityp);
    oprinp_stop();
}

void type35(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_extraRecords(r)) return;
    int nx = 0;
    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 7;
    const int itypd = plancom.iplntyp(opr2.iopdes(1, k));
    if (itypd != 11) {
        // The import goes to an accounting plan only; the shared plan-type message names it.
        oprinp_plantype(k, r.ciopde, r.ciopde, itypd);
        oprinp_stop();
    }
    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 7;
    const int ityps = plancom.iplntyp(opr2.iopsou(1, k));
    if (ityps != 7) {
        oprinp_sourcePlanType(k, r.ciopso1, ityps);
        oprinp_stop();
    }
}
} // namespace

void oprinp_bookreuse(OprRead& r) {
    if (opr2.ityopr(r.k) == 34)
        type34(r);
    else
        type35(r);
}
