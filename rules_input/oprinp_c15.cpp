// oprinp_c15: reminder C15 (check file). A destination plan of a type 46 rule (slots 1, 3, 5,
// ... of iopdes and ciopdex, ioprlim(k) of them, at most 20) that a later type 46 rule names as
// one of its destinations too is listed, one row per such pair. The run goes on.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>
#include <vector>

namespace {
void heading() {
    const int nchk = ind.nchk;
    io::writeLine(nchk, "");
    io::writeLine(nchk, "");
    io::writeLine(nchk, std::string(60, '_'));
    for (const char* l : {"Oprinp; Problem C15; the following type 46 operating",
                          "          rules have a destination plan ID that is used",
                          "          by another type 46 operating rule.",
                          "        This is currently not supported.",
                          "        Recommend you separate into two destination plans.", "",
                          "    # Opr Id-1     OprType Dest-1       Opr ID-2       Dest-2",
                          " ____ ___________  _______ ___________  ____________ ____________"})
        io::writeLine(nchk, l);
}

int destinations(int k) {
    const int n = opr2.ioprlim(k);
    return n < max_rule_slots / 2 ? n : max_rule_slots / 2;
}
} // namespace

void oprinp_c15() {
    std::vector<int> rules;
    for (int k = 1; k <= ind.numopr; ++k)
        if (opr2.ityopr(k) == 46) rules.push_back(k);
    int nrow = 0;
    for (size_t a = 0; a < rules.size(); ++a) {
        const int k = rules[a];
        for (int i = 1; i <= destinations(k); ++i) {
            const int n = 2 * i - 1;
            if (opr2.iopdes(n, k) == 0) continue;
            for (size_t b = a + 1; b < rules.size(); ++b) {
                const int k2 = rules[b];
                for (int j = 1; j <= destinations(k2); ++j) {
                    const int m = 2 * j - 1;
                    if (!(oprc.ciopdex(m, k2) == oprc.ciopdex(n, k))) continue;
                    if (nrow == 0) heading();
                    ++nrow;
                    io::writeFmt(ind.nchk, "(i5,1x,a12,i8,1x,a12,1x,a12,1x,a12)", nrow,
                                 cid.corid(k), opr2.ityopr(k), oprc.ciopdex(n, k), cid.corid(k2),
                                 oprc.ciopdex(m, k2));
                }
            }
        }
    }
}
