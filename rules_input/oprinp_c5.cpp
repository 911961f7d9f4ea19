// oprinp_c5: reminder C5, rules sharing a limit, listed in the check file (the log points to
// it). A rule with limit code 3, 4, 8 or 9 uses the limit of the rule iopsou(6,k) separately,
// one with code 2, 4, 7 or 9 shares the limit of the rule iopsou(5,k); when a later rule names
// the same rule in that slot, a row names the rule holding the limit and the last such later
// rule. Codes 4 and 9 take part in both. The run goes on.
#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

#include <unordered_map>

namespace {
void heading() {
    const int nchk = ind.nchk;
    logRule(ind.nlog);
    logCheckPointer(ind.nlog, "  Oprinp;", " Operating Right Limits", 32);
    io::writeLine(nchk, "");
    io::writeLine(nchk, "");
    io::writeLine(nchk, std::string(60, '_'));
    for (const char* l : {"  Oprinp; Warning C5; the following operating rules have",
                          "            an operating limit (oprlimit) that is the same",
                          "            limit used by another operating rule.  Note:",
                          "            - If OprLimit = 3, 4, 8, 9 (Use = Separate) and",
                          "              the limit is 1000 af both operating rules can",
                          "              seperately divert up to 1000 af for a total",
                          "              of up to 2000 af",
                          "            - If oprlimit = 2, 4, 7, 9 (Use = Shared)and the",
                          "              limit is 1000 af both operating rules share",
                          "              up to 1000 af for a total of up to 1000 af",
                          "          Your input data is OK; this is just a reminder",
                          "            of how Wadimora simulates this type of limit.", ""})
        io::writeLine(nchk, l);
    io::writeLine(nchk, "    # Opr ID-1     Opr Type Source ID    OprLimit"
                        " Op Limit ID  Opr ID-2     Use         ");
    io::writeLine(nchk, " ____ ____________ ________ ____________ ________"
                        " ____________ ____________ ____________");
}

// The rule of slot n; a value that is no slot (the source 2 account some types keep in
// iopsou(6,k)) names no rule.
FStr<12> ruleId(int n) { return n >= 1 && n <= ind.maxopr ? cid.corid(n) : FStr<12>("NA"); }

void row(int& n, int k, int nx, int k2, const char* use) {
    if (n == 0) heading();
    ++n;
    io::writeFmt(ind.nchk, "(i5,1x,a12,1x,i8,1x,a12,1x,i8,1x,a12,1x,a12,1x,a12)", n, cid.corid(k),
                 opr2.ityopr(k), oprc.ciopsox(1, k), opr2.ioprlim(k), ruleId(nx), cid.corid(k2),
                 FStr<12>(use));
}
} // namespace

void oprinp_c5() {
    // The last rule that names each rule in its slot 5 and in its slot 6.
    std::unordered_map<int, int> last5, last6;
    for (int k = 1; k <= ind.numopr; ++k) {
        if (opr2.iopsou(5, k) > 0) last5[opr2.iopsou(5, k)] = k;
        if (opr2.iopsou(6, k) > 0) last6[opr2.iopsou(6, k)] = k;
    }
    int n = 0;
    for (int k = 1; k <= ind.numopr; ++k) {
        const int l = opr2.ioprlim(k);
        if (l == 3 || l == 4 || l == 8 || l == 9) {
            const int nx = opr2.iopsou(6, k);
            if (nx > 0 && last6[nx] > k) row(n, k, nx, last6[nx], "Separate");
        }
        if (l == 2 || l == 4 || l == 7 || l == 9) {
            const int nx = opr2.iopsou(5, k);
            if (nx > 0 && last5[nx] > k) row(n, k, nx, last5[nx], "Shared");
        }
    }
}
