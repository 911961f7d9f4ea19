// oprinp_resplan: the sections of three storage rules of reservoirs and plans, types 30
// "Reservoir Re Diversion", 41 "Storage w/ Special Limits" and 42 "Plan Reset", for the rule in
// slot r.k:
//   type 30: monthly switches and carriers; destination a reservoir (iopdes(1), account as read,
//           iopdesr 2); source an earlier rule s (iopsou(1) = s, iopsour 14; off when s is off);
//           source 2 a plan (iopsou(3), iopsou(4) = 1). Rule s must be a reuse release to a
//           plan (type 48) from this reservoir and account to this plan, else a stop; a source
//           rule that is off only takes this rule off.
//   type 41: monthly switches, then n = idumc (positive) or |idumc| - 12 out-of-priority plans
//           (type 9 or 10) read in fixed columns 37-156, ten a line, into intern(1..n);
//           destination a reservoir with an account of it (iopdes(1), iopdes(2)); source a
//           storage right of that reservoir (iopsou(1), iopsour 12), switched off for the run
//           since only the rule stores under it. A rule whose administration number differs from
//           the right's by more than 0.001 takes the right's and gets a line in the
//           administration-number table.
//   type 42: monthly switches; source a plan of type 1, 2, 9 or 10 (iopsou(1) = minus its index,
//           iopsou(2) = 1, iopsour 7).
// Lookups that fail stop the run in oprfind.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cmath>
#include <string>

namespace {
constexpr int kUnit = unit::shared;

// A reservoir or plan ID for a message, "NA" for an index outside its table.
FStr<12> resId(int nr) { return nr >= 1 && nr <= ind.numres ? cid.cresid(nr) : FStr<12>("NA"); }
FStr<12> planId(int np) {
    return np >= 1 && np <= plancom.nplan ? plancom.pid(np) : FStr<12>("NA");
}

// Type 30: the source rule s does not release from this reservoir and account to this plan.
[[noreturn]] void sourceRuleMismatch(const OprRead& r, int s) {
    const int k = r.k;
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,a12)", "  Oprinp; ",
                 "Problem with Operation Right:                         ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,a12,1x,i3,1x,a12)",
                 "The destination reservoir, account, and plan:         ", resId(opr2.iopdes(1, k)),
                 opr2.iopdes(2, k), planId(opr2.iopsou(3, k)));
    io::writeFmt(nlog, "(10x,a,a12,1x,i3,1x,a12)",
                 "Must match the source reservoir, account and plan:    ", resId(opr2.iopsou(1, s)),
                 opr2.iopsou(2, s), planId(std::abs(opr2.iopdes(1, s))));
    io::writeFmt(nlog, "(10x,a,a12)",
                 "Associated with this oper rule source (an oper rule): ", r.ciopso1);
    if (opr2.ityopr(s) != 48)
        io::writeFmt(nlog, "(10x,a,i3)",
                     "The source oper rule must be a type 48 (Reuse to a Plan Direct); it is ",
                     opr2.ityopr(s));
    oprinp_stop();
}

void type30(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_extraRecords(r)) return;
    int nx = 0;
    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 2;
    oprfind(type, 14, 0, k, 1, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 14;
    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(3, k), opr2.iopsou(4, k), nx, r.ciopso2, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);

    // A source rule that is off has taken this rule off with it; its slots were never filled,
    // so there is nothing to compare.
    const int s = opr2.iopsou(1, k);
    if (opr2.ioprsw(s) == 0) return;
    int iprob = 0;
    if (opr2.iopsou(1, s) != opr2.iopdes(1, k)) iprob = 1;
    if (opr2.iopsou(2, s) != opr2.iopdes(2, k)) iprob = 2;
    // Only a type 48 rule with a reservoir source keeps the released water for re-diversion,
    // and it holds its destination plan as a positive index.
    if (opr2.iopdes(1, s) != opr2.iopsou(3, k)) iprob = 3;
    if (opr2.ityopr(s) != 48) iprob = 4;
    if (iprob == 0) return;
    io::writeList(ind.nlog, "  Oprinp; iprob, nop", iprob, s, opr2.iopsou(3, k), opr2.iopsou(3, s));
    sourceRuleMismatch(r, s);
}

[[noreturn]] void tooManyPlans(const OprRead& r, int n) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,i2,a,a12)",
                 "  Oprinp; Problem with Operating right type = ", opr2.ityopr(r.k),
                 " ID = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,i5)", "The number of Out-of-Priority Plans = ", n);
    io::writeFmt(nlog, "(10x,a,i5)", "is more than the maximum             = ", wel.maxcary);
    io::writeLine(nlog, "          Recommend you revise the operating rule file");
    oprinp_stop();
}

[[noreturn]] void rightOfAnotherReservoir(const OprRead& r) {
    const int k = r.k;
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,a12)", "The source reservoir right = ", r.ciopso1);
    io::writeFmt(nlog, "(10x,a,a12)",
                 "is tied to reservoir ID = ", cid.cresid(rs3.iresco(1, opr2.iopsou(1, k))));
    io::writeFmt(nlog, "(10x,a,a12)", "It should be the same as the destination ID = ", r.ciopde);
    io::writeLine(nlog, "          Recommend you revise the operating rule.");
    oprinp_stop();
}

void type41(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    const bool on = oprinp_switchRecords(r, 0);
    const int n = r.idumc > 0 ? r.idumc : std::abs(r.idumc) - 12;
    if (n <= 0) {
        if (!on) return;
        oprinp_noIntern(k);
        oprinp_stop();
    }
    if (n > wel.maxcary) tooManyPlans(r, n);
    if (io::readFmt(kUnit, "(36x,10a12)", cid.cntern.seq(1, n)) != IoStat::Ok) {
        oprinp_cannotReadRight(k);
        oprinp_stop();
    }
    // A rule off at its card has its plan lines passed over.
    if (!on) return;

    int nx = 0, iops2 = 0;
    for (int i = 1; i <= n; ++i) {
        oprfind(type, 7, 0, k, 0, r.iprinto, opr2.intern(k, i), iops2, nx, cid.cntern(i), 0, 0,
                0.0f, opr2.ioprsw(k), r.cidvri);
        const int ityp = plancom.iplntyp(opr2.intern(k, i));
        if (ityp != 9 && ityp != 10) {
            oprinp_planWrongType(k, cid.cntern(i), ityp);
            oprinp_stop();
        }
    }
    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    oprfind(type, 12, 0, k, 1, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 12;
    const int nr = opr2.iopsou(1, k);
    if (rs3.iresco(1, nr) != opr2.iopdes(1, k)) rightOfAnotherReservoir(r);

    // The rule stores under the right, so it takes the right's administration number.
    if (std::abs(right.rrsnk(nr) - right.ropnk(k)) > 0.001) {
        const double asRead = right.ropnk(k);
        right.ropnk(k) = right.rrsnk(nr);
        oprinp_adminTable(r, right.rrsnk(nr), asRead);
    }
}

[[noreturn]] void resetPlanType(const OprRead& r, int ityp) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,a12,a,i3)", "The source or destination plan = ", r.ciopso1,
                 " a type = ", ityp);
    for (const char* l :
         {"For this operating rule the plan type should be a:",
          "  Type 1 for a Term and Condition Plan", "  Type 2 for a Well Augmentation Plan",
          "  Type 9 for an Out-of-Priority Plan", "Recommend you revise the plan type."})
        io::writeLine(nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

void type42(OprRead& r) {
    const int k = r.k;
    if (!oprinp_switchRecords(r, 0)) return;
    int nx = 0, np = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, np, opr2.iopsou(2, k), nx, r.ciopso1, 1, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    opr2.iopsou(1, k) = -np;
    repx.iopsour(k) = 7;
    const int ityp = plancom.iplntyp(np);
    if (ityp != 1 && ityp != 2 && ityp != 9 && ityp != 10) resetPlanType(r, ityp);
}
} // namespace

void oprinp_resplan(OprRead& r) {
    switch (opr2.ityopr(r.k)) {
    case 30:
        type30(r);
        return;
    case 41:
        type41(r);
        return;
    default:
        type42(r);
        return;
    }
}
