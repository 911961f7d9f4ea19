// oprinp_oop: the section of rule type 8 "OOP Bookover", for the rule in slot r.k. The rule books
// water a junior storage right took out of priority over to its senior user: within one
// reservoir (reservoir shape) or back into a plan (plan shape).
//
// "# Str" must be 2, 14 or -14: -14 reads twelve monthly switches first; then the identifier
// record, in fixed columns from column 37 (not left-adjusted): 2 identifiers for 2 and -14, 14
// for 14 (ten on the first line, four on the next; only the first two count) into cntern:
//   cntern(1): a reservoir storage right (intern(k,1) > 0), else a direct diversion right
//              (intern(k,1) = minus its index);
//   cntern(2): an operating rule above this one (intern(k,2) = its slot).
// Destination a reservoir (iopdes(1) > 0, account iopdes(2), iopdesr 2), else a plan (iopdes(1) =
// minus its index, account 1, iopdesr 7). Source 1 a reservoir (iopsou(1), 0 when it is none),
// iopsour 2; source 2 a reservoir storage right (iopsou(3)); the reuse plan an out-of-priority
// plan of type 9 (ireuse). The reservoir shape needs source 1 = the destination reservoir, one of
// its accounts (1..n), and a storage right first; the plan shape needs no source reservoir and a
// diversion right first. Rights found switch nothing off but a diversion right off as read turns
// the rule off; a structure or plan that is off turns it off with a warning. Every problem stops
// the run.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
constexpr int kUnit = unit::shared;

bool countOk(int idumc) { return idumc == 2 || std::abs(idumc) - 12 == 2; }
int identifiers(int idumc) { return std::max(idumc, std::abs(idumc) - 12); }

[[noreturn]] void badCount(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,i5)",
                 "  Oprinp; Problem with Operatingal right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k));
    for (const char* l :
         {"A Bookover Right (type 8) requires two intern values",
          "intern(1) = the destination water right ID and",
          "intern(2) = the associated OOP right ID", "Recommend you revise the *.opr file"})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void destinationNotFound(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,i2,/,a,a12,a,/,a,/,a)",
                 "  Oprinp; Problem with Operating Right ", r.cidvri, " Type = ", opr2.ityopr(r.k),
                 "          The destination ID = ", r.ciopde, " cannot be found",
                 "          Recommend you confirm it exists and is a structure",
                 "          type supported by this operating rule.");
    oprinp_stop();
}

[[noreturn]] void notSameReservoir(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,10x,a,a12,/,10x,a,a12,/,10x,a,/,10x,a)",
                 "  Oprinp; Problem with Operation right = ", r.cidvri,
                 "For a type 8 rule the Source ID = ", r.ciopso1,
                 "and Destination ID              = ", r.ciopde, "should be the same",
                 "Recommend you revise accordingly");
    oprinp_stop();
}

[[noreturn]] void sourceNotForPlan(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,10x,a,a12,/,10x,a,a12,/,10x,a)",
                 "  Oprinp; Problem with Operation right = ", r.cidvri,
                 "For a Book Over (type 8) when the Source 1 ID = ", r.ciopso1,
                 "The Destination ID should be a plan, not       = ", r.ciopde,
                 "Recommend you revise accordingly");
    oprinp_stop();
}

[[noreturn]] void wrongRightKind(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,i2,a,a12)",
                 "  Oprinp; Problem with Operating right type = ", opr2.ityopr(r.k),
                 " ID = ", r.cidvri);
    io::writeLine(ind.nlog, "          A type 8 with a reservoir destination requires");
    io::writeLine(ind.nlog, "          variable dumx > 0 and so that an Out-of-Priority water");
    io::writeLine(ind.nlog, "          right can be read as variable cntern(1)");
    io::writeFmt(ind.nlog, "(10x,a,i5,a,a12)", "Note dumx = ", r.idumc,
                 " and cntern(1) = ", cid.cntern(1));
    oprinp_stop();
}

[[noreturn]] void noReusePlan(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,i2,a,a12,/,a,a12,/,a,a,/,a,/,a)",
                 "  Oprinp; Problem with Operating right type = ", opr2.ityopr(r.k),
                 " ID = ", r.cidvri, "          It is tied to a plan ID = ", r.creuse,
                 "          It must be tied to a Out-of-Priority Plan", " (type 9)",
                 "          Recommend you revise the plan data in ",
                 "          the operating rule data.");
    oprinp_stop();
}

// A rule switched off at its card: its switch record and identifier lines are passed over.
void passOver(OprRead& r) {
    if (!countOk(r.idumc)) return;
    const int k = r.k;
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
    std::string line;
    for (int i = 0; i < (identifiers(r.idumc) + 9) / 10; ++i)
        if (io::readLine(kUnit, line) != IoStat::Ok) return;
}
} // namespace

void oprinp_oop(OprRead& r) {
    if (!r.on) {
        passOver(r);
        return;
    }
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;

    // Monthly switches (twelve for -14 only), the count, the identifier record.
    oprfind(type, 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (!countOk(r.idumc)) badCount(r);
    const int n = identifiers(r.idumc);
    if (io::readFmt(kUnit, "(36x,10a12)", cid.cntern.seq(1, n)) != IoStat::Ok) {
        oprinp_cannotReadRight(k);
        oprinp_stop();
    }

    // The destination right: a storage right, else a diversion right stored negated.
    int nright = 0;
    oprfind(type, 12, 0, k, -1, r.iprinto, nright, iops2, nx, cid.cntern(1), 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (nright > 0) {
        opr2.intern(k, 1) = nright;
    } else {
        oprfind(type, 13, 0, k, -1, r.iprinto, nright, iops2, nx, cid.cntern(1), 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        opr2.intern(k, 1) = -nright;
    }
    oprfind(type, 14, 0, k, -1, r.iprinto, opr2.intern(k, 2), iops2, nx, cid.cntern(2), 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);

    // Destination: a reservoir, else a plan.
    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 1,
            0.0f, opr2.ioprsw(k), r.cidvri);
    if (opr2.iopdes(1, k) > 0) {
        repx.iopdesr(k) = 2;
    } else {
        int np = 0;
        oprfind(type, 7, 0, k, 0, r.iprinto, np, opr2.iopdes(2, k), nx, r.ciopde, 1, 1, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        if (np == 0) destinationNotFound(r);
        opr2.iopdes(1, k) = -np;
        repx.iopdesr(k) = 7;
    }

    // Source 1 a reservoir or none; source 2 the senior storage right.
    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 1, 1,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 2;
    oprfind(type, 12, 0, k, -1, r.iprinto, opr2.iopsou(3, k), iops2, nx, r.ciopso2, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);

    if (opr2.iopdes(1, k) > 0) {
        if (opr2.iopsou(1, k) != opr2.iopdes(1, k)) notSameReservoir(r);
        if (opr2.intern(k, 1) <= 0) wrongRightKind(r);
        // The bookover takes from one account of the reservoir.
        oprinp_checkAccount(r, "Source 1", r.ciopso1, opr2.iopsou(1, k), opr2.iopsou(2, k), 1);
    } else {
        if (opr2.iopsou(1, k) != 0) sourceNotForPlan(r);
        if (opr2.intern(k, 1) >= 0) wrongRightKind(r);
    }

    // The out-of-priority plan.
    if (r.creuse.sub(1, 2) == "NA") noReusePlan(r);
    oprfind(type, 7, 0, k, -1, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    const int ip = opr1.ireuse(k);
    if (plancom.iplntyp(ip) != 9) {
        oprinp_planWrongType(k, r.creuse, plancom.iplntyp(ip));
        oprinp_stop();
    }
}
