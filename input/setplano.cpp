// setplano: builds the plan-to-rule cross reference: for every plan the operating rules that use
// it, as a destination, a source, a reuse plan or in a plan-specific role.
//
// Each plan has one slot numbering shared by its six tables: every entry takes the plan's next
// slot, in whichever table it goes, so the other tables hold 0 at that slot. iplnopre: the rules
// that hold a reuse reservoir plan's water in a reservoir account (the plan evaporation charges
// the plan through them): those that store it there as the plan's reuse, and the reuse plan
// releases (types 32, 33) whose source plan it is; iplnoprs: supply of a T&C or augmentation plan (slot 1 holds
// -1 for the plan's in-priority supply in plans of types 1, 2 and 10); iplnopru: use of the plan
// as a source (iplnoprp the companion value of some entries: a destination code or plan);
// iplnopro: out-of-priority reservoir plans; iplnoprr: type-30 rules of plans of types 1 and 2.
// The rules of a plan are scanned in rule order, and a rule's tests in a fixed order, so the
// entries stand in that order.
//
// maxplnu becomes the highest slot in use of any plan, the marker slot included, so that the
// readers that scan slots 1..maxplnu see every entry. A plan needing more than maxopr slots
// stops the run before anything is stored past the end of the tables.
#include "control/control.h"
#include "input/input.h"

#include <algorithm>

namespace {
// Destinations a type-46 rule holds (odd slots of iopdes) and a type-52 rule can be tested for
// (odd slots of ioppln).
constexpr int kMaxDest46 = max_rule_slots / 2;
constexpr int kMaxDest52 = max_rule_plan_slots / 2;

[[noreturn]] void overflow(int needed) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,i5)", "  SetPlanO; Problem number of plans to a use = ", needed);
    io::writeFmt(nlog, "(a,2i5)",
                 "    that exceeds the dimension (maxOpr)      = ", plancom.maxplnu, ind.maxopr);
    io::writeLine(nlog, "  Recommend you revise RavmoN and Common");
    stopAfterRules(" SetPlanO;  Stopped in SetPlanO, see the log file (*.log)",
                   " SetPlanO; Stopped in SetPlanO");
}

// The entries of one plan.
struct Entries {
    int np;
    int slot;
    // Rule k at the plan's next slot of table t.
    void add(FArray<int, 2>& t, int k) {
        if (slot >= ind.maxopr) overflow(slot + 1);
        ++slot;
        t(np, slot) = k;
    }
    // The same with the companion value v in iplnoprp.
    void add(FArray<int, 2>& t, int k, int v) {
        add(t, k);
        plancom.iplnoprp(np, slot) = v;
    }
};

// A type-46 rule whose first source is the plan: one entry for each destination, with its
// destination code.
void multiDestination(Entries& e, int k, const FStr<12>& pid) {
    if (opr2.ityopr(k) != 46 || !(oprc.ciopsox(1, k) == pid)) return;
    const int n = std::min(opr2.ioprlim(k), kMaxDest46);
    for (int j = 1; j <= n; ++j) e.add(plancom.iplnopru, k, opr2.iopdes(2 * j - 1, k));
}

// The entries of rule k for plan e.np of type t and ID pid.
void ruleEntries(Entries& e, int k, int t, const FStr<12>& pid) {
    Plancom& p = plancom;
    const int r = opr2.ityopr(k);
    const int np = e.np;
    switch (t) {
    case 1:
    case 2:
    case 10:
        if (oprc.ciopdex(1, k) == pid) e.add(p.iplnoprs, k);
        if (oprc.ciopdex2(k) == pid) e.add(p.iplnoprs, k);
        if (t != 10 && r == 30 && oprc.ciopsox2(k) == pid) e.add(p.iplnoprr, k);
        break;
    case 3:
    case 5:
        if (opr1.ireuse(k) == np && opr2.iopdes(1, k) < 0) e.add(p.iplnopre, k);
        // The reuse plan releases keep the plan's water in their source account until they let it
        // go, so the plan shares that account's evaporation through them.
        if ((r == 32 || r == 33) && opr2.iopsou(3, k) == np) e.add(p.iplnopre, k);
        if (oprc.ciopsox(1, k) == pid) e.add(p.iplnopru, k);
        if (oprc.ciopsox2(k) == pid) e.add(p.iplnopru, k);
        break;
    case 4:
    case 6:
    case 7:
    case 8:
        if (oprc.ciopsox(1, k) == pid) e.add(p.iplnopru, k);
        if (oprc.ciopsox2(k) == pid) e.add(p.iplnopru, k);
        break;
    case 9:
        if ((r == 27 || r == 8) && oprc.creusex(k) == pid) e.add(p.iplnopro, k);
        if (r == 34 && oprc.ciopsox2(k) == pid) e.add(p.iplnopro, k);
        if (r == 42 && oprc.ciopsox(1, k) == pid) e.add(p.iplnopro, k);
        if (r == 41)
            for (int i = 1; i <= max_rule_slots; ++i)
                if (opr2.intern(k, i) == np) e.add(p.iplnopro, k);
        break;
    case 11:
    case 13:
        if (r == 46)
            multiDestination(e, k, pid);
        else if (oprc.ciopsox(1, k) == pid)
            e.add(p.iplnopru, k);
        break;
    case 12:
        if (oprc.ciopsox5(k) == pid) e.add(p.iplnopru, k);
        if (oprc.ciopsox6(k) == pid) e.add(p.iplnopru, k);
        break;
    case 14:
        if (r == 29 && oprc.ciopsox(1, k) == pid) e.add(p.iplnopru, k);
        multiDestination(e, k, pid);
        if (r == 52) {
            const int n = std::min(opr2.ioprlim(k), kMaxDest52);
            for (int j = 1; j <= n; ++j)
                if (oprc.ciopdex(2 * j - 1, k) == pid)
                    e.add(p.iplnopru, k, repx.ioppln(2 * j - 1, k));
        }
        break;
    case 15:
        if (r == 29 && oprc.ciopsox(1, k) == pid) e.add(p.iplnopru, k);
        multiDestination(e, k, pid);
        if (r == 45 && oprc.ciopsox5(k) == pid) e.add(p.iplnopru, k);
        if (oprc.ciopsox2(k) == pid) e.add(p.iplnopru, k);
        break;
    default:
        break;
    }
}
} // namespace

void setplano() {
    Plancom& p = plancom;
    logRule(ind.nlog);
    io::writeLine(ind.nlog, "  SetPlanO; Set Plan to Operational Rule Data");
    p.maxplnu = 0;
    if (p.nplan < 1) return;

    // Fresh tables: the rows past nplan are never read, so the whole of each is cleared.
    p.iplnopre.clear();
    p.iplnoprs.clear();
    p.iplnopru.clear();
    p.iplnoprp.clear();
    p.iplnoprr.clear();
    p.iplnopro.clear();

    for (int np = 1; np <= p.nplan; ++np) {
        const int t = p.iplntyp(np);
        const FStr<12> pid = p.pid(np);
        Entries e{np, 0};
        if (t == 1 || t == 2 || t == 10) e.add(p.iplnoprs, -1);
        p.maxplnu = std::max(p.maxplnu, e.slot);
        for (int k = 1; k <= ind.numopr; ++k) {
            ruleEntries(e, k, t, pid);
            p.maxplnu = std::max(p.maxplnu, e.slot);
        }
    }
}
