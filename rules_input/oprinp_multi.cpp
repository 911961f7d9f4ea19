// oprinp_multi: the sections of the rules that split one source among a list of destinations, for
// the rule in slot r.k. The destination field begins "Multiple" and the Limit (ioprlim) counts
// the destination records after the monthly switches; lines whose first character is '#' are
// passed over before each of them. Destination n is held in iopdes(2n-1) and iopdes(2n) with
// its real share in ropdes(2n).
//   type 46 "Multiple Ownership": source 1 a plan of type 11, 13, 14 or 15 (iopsou(1), iopsour 7,
//           iopsou(2) 0); up to 20 records "plan ID, percent": the plan (iopdes(2n-1), of type 11,
//           13, 14 or 15, at or below the source plan on the river), the percent (ropdes(2n),
//           its whole part in iopdes(2n)), its ID in ciopdex(2n-1) and the source's in
//           ciopsox(2n-1). The percents of the plans that are on sum to 100. A winter water
//           supply source (plan type 14) is on in exactly one month, and only one such rule and
//           month may exist in the run (plancom.iwwplan, the month); a switch other than 0 or 1
//           (part of a month) is refused.
//   type 52 "Multiple Res Bookover": source 1 a reservoir with one of its accounts (iopsou(1),
//           iopsou(2), iopsour 2); up to 10 records "reservoir ID, account, share, step limit,
//           plan ID or NA": the source reservoir again (iopdes(2n-1)) and one of its accounts
//           (iopdes(2n)), the share (ropdes(2n)), the step limit (ropdes(2n-1)) and a tied winter
//           water supply plan of type 14 (ioppln(2n-1), its ID in ciopdex(2n-1); -1 for NA). The
//           diversion type says whether the shares are a "Percent" (they sum to 100) or a
//           "Volume" (af).
// Lookups that fail stop the run in oprfind; a rule switched off at its card only passes over
// its records.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace {
constexpr int kUnit = unit::shared;

void head(const int& k) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", cid.corid(k));
}

void lines(std::initializer_list<const char*> ls) {
    for (const char* l : ls) io::writeLine(ind.nlog, l);
}

// A plan of a type the rule does not take; `which` is "Source" or "Destination".
[[noreturn]] void planType(const int& k, const std::string& which, const FStr<12>& cplan,
                           const int& iplntyp1) {
    head(k);
    io::writeFmt(ind.nlog, "(a,a,a,a12,a,i3)", "          The ",
                 std::string(12 - which.size(), ' ') + which, " is a plan = ", cplan,
                 " type = ", iplntyp1);
    io::writeLine(ind.nlog, "          For this operating rule the plan type should be a ");
    const bool source = which == "Source";
    io::writeFmt(ind.nlog, "(a,i3,a,i3,a,i3,a,i3,a)", "          type ", 11, " or type ", 13,
                 " or type ", source ? 14 : 15, " or type ", source ? 15 : 0, " where 0 is NA");
    io::writeLine(ind.nlog, "          Recommend you revise the plan type.");
    oprinp_stop();
}

[[noreturn]] void secondSupply(const OprRead& r) {
    head(r.k);
    io::writeFmt(ind.nlog, "(a,a12)",
                 "          Source 1 is a type 14 (WWSP-Supply) plan = ", r.ciopso1);
    lines({"          This is the second WWSP-User supply provided but ",
           "          only 1 is currently allowed or the operating rule",
           "          is operating in more than 1 month that is now allowed",
           "          Recommend you revise the plan type or operating rule data"});
    oprinp_stop();
}

[[noreturn]] void partMonth(const int& k, const int& m) {
    head(k);
    io::writeFmt(ind.nlog, "(a,a4,a,i5)", "          The monthly on/off switch for calendar month ",
                 charx.xmonam(m), " = ", opr1.imonsw(k, m));
    lines({"          that indicates the rule operates less than a full month",
           "          This operation is not supported for a type 46 opr rule ",
           "          simulating a WWSP plan",
           "          Recommend you revise the plan type or operating rule data"});
    oprinp_stop();
}

[[noreturn]] void onceAYear(const int& k) {
    head(k);
    lines({"          When the source is a WWSP plan (type 14), monthly",
           "          on-off data is required and the operating rule is",
           "          only allowed to operate once per year (e.g. only 1 month",
           "          can be turned on for the year).",
           "          Recommend you revise to include 1 on-off value."});
    oprinp_stop();
}

[[noreturn]] void tiedPlanType(const int& k, const FStr<12>& cplan, const int& iplntyp1) {
    head(k);
    io::writeFmt(ind.nlog, "(a,a12,a,i5)", "          The destination is tied to plan = ", cplan,
                 " type = ", iplntyp1);
    lines({"          but a type 52 operating rule requires a type 14 (wwsp) plan type",
           "          Recommend you correct your input data."});
    oprinp_stop();
}

[[noreturn]] void notMultiple(const int& k) {
    oprinp_notMultiple(k);
    oprinp_stop();
}
[[noreturn]] void count(const int& k, const int& ndes) {
    oprinp_destinationCount(k, ndes);
    oprinp_stop();
}
[[noreturn]] void cannotRead(const int& k) {
    oprinp_cannotReadMultiple(k);
    oprinp_stop();
}

// The whole part of a percent; one beyond the integer range keeps the range's end.
int wholePart(const float& x) {
    if (!(x > -2147483648.0f)) return std::numeric_limits<int>::min();
    if (!(x < 2147483648.0f)) return std::numeric_limits<int>::max();
    return static_cast<int>(x);
}

bool winterSupplyPlan(int np) { return plancom.iplntyp(np) == 14; }

// Plan types a type 46 rule takes as source or destination.
bool ownershipPlan(int np) {
    const int t = plancom.iplntyp(np);
    return t == 11 || t == 13 || t == 14 || t == 15;
}

// The destination records of a rule switched off at its card, at most maxdes of them.
void passOver(const OprRead& r, const int& maxdes) {
    const int n = std::min(opr2.ioprlim(r.k), maxdes);
    std::string line;
    for (int i = 1; i <= n; ++i) {
        if (oprinp_skipComments(kUnit, false) != IoStat::Ok) return;
        if (io::readLine(kUnit, line) != IoStat::Ok) return;
    }
}

void ownership(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (r.on && !oprinp_isMultiple(r.ciopde)) notMultiple(k);
    if (!oprinp_monthlySwitches(r)) {
        passOver(r, max_rule_slots / 2);
        return;
    }

    int nx = 0;
    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 7;
    opr2.iopsou(2, k) = 0;
    const int nsp = opr2.iopsou(1, k);
    if (!ownershipPlan(nsp)) planType(k, "Source", r.ciopso1, plancom.iplntyp(nsp));

    // One winter water supply rule in one month of the run.
    if (winterSupplyPlan(nsp)) {
        for (int m = 1; m <= 12; ++m) {
            if (opr1.imonsw(k, m) == 0) continue;
            if (plancom.iwwplan > 0) secondSupply(r);
            plancom.iwwplan = m;
        }
    }
    for (int m = 1; m <= 12; ++m)
        if (opr1.imonsw(k, m) < 0 || opr1.imonsw(k, m) > 1) partMonth(k, m);

    const int ndes = opr2.ioprlim(k);
    if (ndes < 0 || ndes > max_rule_slots / 2) count(k, ndes);

    float sum = 0.0f;
    const int iss = plancom.ipsta(nsp);
    for (int n = 1; n <= ndes; ++n) {
        FStr<12> cplan;
        float pct = 0.0f;
        if (oprinp_skipComments(kUnit, false) != IoStat::Ok) cannotRead(k);
        if (io::readList(kUnit, cplan, pct) != IoStat::Ok) cannotRead(k);
        if (logging.log_iout == 1) io::writeFmt(ind.nlog, "(1x,80x,a12,f8.0)", cplan, pct);

        int& ndp = opr2.iopdes(2 * n - 1, k);
        int iops2 = 0;
        oprfind(type, 7, 0, k, 0, r.iprinto, ndp, iops2, nx, cplan, 1, 0, 0.0f, opr2.ioprsw(k),
                r.cidvri);
        repx.iopdesr(k) = 7;
        opr2.ropdes(k, 2 * n) = pct;
        opr2.iopdes(2 * n, k) = wholePart(pct);
        oprc.ciopsox(2 * n - 1, k) = r.ciopso1;
        oprc.ciopdex(2 * n - 1, k) = cplan;
        if (std::trunc(plancom.pon(ndp)) != 0.0f) sum += pct;
        if (!ownershipPlan(ndp)) planType(k, "Destination", cplan, plancom.iplntyp(ndp));

        int iwalk = iss;
        const int iscd = plancom.ipsta(ndp);
        oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(iss), iwalk, iscd, sy2.idncod, r.cidvri,
                cid.cstaid(iss), cid.cstaid(iscd));
    }
    if (std::fabs(sum - 100.0f) > 0.001f) {
        oprinp_percentSum(k, sum);
        oprinp_stop();
    }

    if (winterSupplyPlan(nsp)) {
        int on = 0;
        for (int m = 1; m <= 12; ++m) on += opr1.imonsw(k, m);
        if (on != 1) onceAYear(k);
    }
}

void bookover(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (r.on && !oprinp_isMultiple(r.ciopde)) notMultiple(k);
    if (!oprinp_monthlySwitches(r)) {
        passOver(r, max_rule_slots / 4);
        return;
    }

    oprinp_sourceReservoir(r, 1);
    const int ndes = opr2.ioprlim(k);
    if (ndes < 0 || ndes > max_rule_slots / 4) count(k, ndes);

    float sum = 0.0f;
    int nx = 0;
    for (int n = 1; n <= ndes; ++n) {
        FStr<12> cres, cplan;
        int iacct = 0;
        float share = 0.0f, cap = 0.0f;
        if (oprinp_skipComments(kUnit, false) != IoStat::Ok) cannotRead(k);
        if (io::readList(kUnit, cres, iacct, share, cap, cplan) != IoStat::Ok) cannotRead(k);

        oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(2 * n - 1, k), iacct, nx, cres, 1, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        opr2.iopdes(2 * n, k) = iacct;
        repx.iopdesr(k) = 2;
        if (opr2.iopdes(2 * n - 1, k) != opr2.iopsou(1, k)) {
            oprinp_otherReservoir(k, r.ciopso1, cres);
            oprinp_stop();
        }
        opr2.ropdes(k, 2 * n) = share;
        sum += share;
        opr2.ropdes(k, 2 * n - 1) = cap;

        int& np = repx.ioppln(2 * n - 1, k);
        np = -1;
        if (!(cplan.sub(1, 2) == "NA")) {
            int iops2 = 0;
            oprfind(type, 7, 0, k, 0, r.iprinto, np, iops2, nx, cplan, 0, 0, 0.0f, opr2.ioprsw(k),
                    r.cidvri);
            oprc.ciopdex(2 * n - 1, k) = cplan;
            if (!winterSupplyPlan(np)) tiedPlanType(k, cplan, plancom.iplntyp(np));
        }
    }

    const FStr<12>& mode = oprc.cdivtyp(k);
    const bool percent = mode == FStr<12>("Percent"), volume = mode == FStr<12>("Volume");
    if (!percent && !volume) {
        oprinp_divTypeWrong(k);
        oprinp_stop();
    }
    if (percent && std::fabs(sum - 100.0f) > 0.001f) {
        oprinp_percentSum(k, sum);
        oprinp_stop();
    }
}
} // namespace

void oprinp_multi(OprRead& r) {
    if (opr2.ityopr(r.k) == 46)
        ownership(r);
    else
        bookover(r);
}
