// The frame that the storage right and the operating rule routines share: the step factor, the
// trace selection, the monthly and daily switch, and the checked account positions.
#include "reservoirs.h"

#include <algorithm>
#include <string>

#include "control/control.h"

// Turns cfs held over the current step into af: a daily step takes ind.factor once, a monthly one
// takes it for each day of ind.mon, so 31 days give 31 x ind.factor. Callers divide af by it to
// get cfs, so both directions must use the same step.
float ruleFac() {
    if (daycom.iday == 1) return ind.factor;
    return (float)sy1.mthday(ind.mon) * ind.factor;
}

// An ID other than ccall leaves ioutiw at 0, which differs from any nonzero iw; a call with iw 0
// therefore passes on ichk alone.
bool ruleTraced(const int& ichkx, const FStr<12>& id, const int& iw) {
    const int ioutiw = id == charx.ccall ? iw : 0;
    return ind.ichk == ichkx && ioutiw == iw;
}

// iwhy and cwhy are written only when the result is true, so a rule that is on keeps what the
// caller had in them.
bool ruleSwitchOff(const int& l2, int& iwhy, FStr<48>& cwhy, std::string_view offText) {
    const int n = opr1.imonsw(l2, ind.mon);
    if (n == 0) {
        iwhy = 1;
        cwhy = offText;
        return true;
    }
    if (daycom.iday == 1) {
        const int idy = daycom.idy;
        // A positive switch is the first day on, a negative one the last: 10 turns days 1 to 9
        // off, -10 turns days 11 onward off, and day 10 runs under both. A monthly step ignores
        // the day.
        if ((n > 0 && idy < n) || (n < 0 && -n < idy)) {
            iwhy = 1;
            cwhy = "Daily switch Off";
            return true;
        }
    }
    return false;
}

namespace {
// Does not return, which accountRun relies on: it indexes the account tables right after its
// checks. The reservoir's ID is looked up only once nr is known to be in range.
[[noreturn]] void accountProblem(std::string_view who, const FStr<12>& id, const int& nr,
                                 const int& slot, const int& count, const int& nacc) {
    const int nlog = ind.nlog;
    logRule(nlog);
    std::string l = "  ";
    l.append(who).append("; Problem right or rule ").append(id.trim());
    if (nr < 1 || nr > ind.numres) {
        l.append(" names reservoir ").append(std::to_string(nr));
        io::writeLine(nlog, l);
        io::writeFmt(nlog, "(a,i5)", "          Number of reservoirs = ", ind.numres);
    } else {
        l.append(" uses accounts ")
            .append(std::to_string(slot))
            .append(" to ")
            .append(std::to_string(slot + count - 1))
            .append(" of reservoir ")
            .append(cid.cresid(nr).trim());
        io::writeLine(nlog, l);
        io::writeFmt(nlog, "(a,i5,a)", "          The reservoir has ", nacc, " accounts");
    }
    stopIn(who);
}
} // namespace

// Accounts of all reservoirs share one list, with nowner(nr) the first of nr and nowner(nr + 1)
// one past its last. With pointers 5 and 8, slot 2 and count 2 end at slot 3 of 3 and give
// position 6.
int accountRun(std::string_view who, const FStr<12>& id, const int& nr, const int& slot,
               const int& count) {
    if (nr < 1 || nr > ind.numres) accountProblem(who, id, nr, slot, count, 0);
    const int nacc = rs1.nowner(nr + 1) - rs1.nowner(nr);
    // A count below 1 is checked as a single account.
    const int n = count < 1 ? 1 : count;
    if (nacc < 1 || slot < 1 || slot + n - 1 > nacc) accountProblem(who, id, nr, slot, n, nacc);
    return rs1.nowner(nr) + slot - 1;
}

int accountIndex(std::string_view who, const FStr<12>& id, const int& nr, const int& slot) {
    return accountRun(who, id, nr, slot, 1);
}

int userIndex(std::string_view who, const FStr<12>& id, const int& nd, const int& slot) {
    const int nlog = ind.nlog;
    const bool known = nd >= 1 && nd <= ind.numdiv;
    // The pointers are read only for a known diversion; otherwise nuse stays 0.
    const int nuse = known ? dv1.nduser(nd + 1) - dv1.nduser(nd) : 0;
    if (known && slot >= 1 && slot <= nuse) return dv1.nduser(nd) + slot - 1;
    logRule(nlog);
    std::string l = "  ";
    l.append(who).append("; Problem rule ").append(id.trim());
    if (!known) {
        l.append(" names diversion ").append(std::to_string(nd));
        io::writeLine(nlog, l);
        io::writeFmt(nlog, "(a,i5)", "          Number of diversions = ", ind.numdiv);
    } else {
        l.append(" names user ")
            .append(std::to_string(slot))
            .append(" of diversion ")
            .append(cid.cdivid(nd).trim());
        io::writeLine(nlog, l);
        io::writeFmt(nlog, "(a,i5,a)", "          The diversion has ", nuse, " users");
    }
    stopIn(who);
}

void nodesCopy(FArray<float, 1>& to, const FArray<float, 1>& from) {
    const int n = ind.numsta;
    if (n < 1) return;
    if (to.within(1) && to.within(n) && from.within(1) && from.within(n)) {
        // The offset moves from the array's lower bound to node 1, so a lower bound of 0 skips one
        // element.
        std::copy_n(from.data() + (1 - from.lbound()), n, to.data() + (1 - to.lbound()));
        return;
    }
    for (int i = 1; i <= n; ++i) to(i) = from(i);
}

void nodesClear(FArray<float, 1>& a) {
    const int n = ind.numsta;
    if (n < 1) return;
    if (a.within(1) && a.within(n)) {
        std::fill_n(a.data() + (1 - a.lbound()), n, 0.0f);
        return;
    }
    for (int i = 1; i <= n; ++i) a(i) = 0.0f;
}
