// oprinp_book: the bookover reminder (log). Two bookover rules (type 6) within one reservoir
// (source 1 ID equal to the destination ID), the second after the first, whose destination
// accounts point opposite ways (the first above 0 and the second 0 or below, or the first below
// 0 and the second above 0) may book water back and forth: a warning names both. A first rule
// with limit 1 is left out. The run goes on.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>
#include <vector>

namespace {
bool withinOneReservoir(int k) {
    return opr2.ityopr(k) == 6 && oprc.ciopsox(1, k) == oprc.ciopdex(1, k);
}

void describe(int k) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(10x,a,i2,a,a12)", "Operating right type =  ", opr2.ityopr(k),
                 " ID = ", cid.corid(k));
    io::writeFmt(nlog, "(10x,a,a12,a,i5)", "Books water from reservoir ID = ", oprc.ciopsox(1, k),
                 " account ", opr2.iopsou(2, k));
    io::writeFmt(nlog, "(10x,a,a12,a,i5,a)", "to destination reservoir   ID = ", oprc.ciopdex(1, k),
                 " account ", opr2.iopdes(2, k), " and");
}
} // namespace

void oprinp_book() {
    const int nlog = ind.nlog;
    std::vector<int> rules;
    for (int k = 1; k <= ind.numopr; ++k)
        if (withinOneReservoir(k)) rules.push_back(k);
    for (size_t i = 0; i < rules.size(); ++i) {
        const int k = rules[i];
        if (opr2.ioprlim(k) == 1) continue;
        const int a = opr2.iopdes(2, k);
        for (size_t j = i + 1; j < rules.size(); ++j) {
            const int k2 = rules[j];
            if (!(oprc.ciopsox(1, k2) == oprc.ciopsox(1, k))) continue;
            const int b = opr2.iopdes(2, k2);
            if (!((a > 0 && b <= 0) || (a < 0 && b > 0))) continue;
            logRule(nlog);
            io::writeLine(nlog, "  Oprinp; Warning");
            describe(k);
            describe(k2);
            io::writeLine(nlog, "");
            for (const char* l : {"This is OK but you may need to set variable ciopso(2)",
                                  "to an operating rule Id, iopsou(4,1) to 0 and oprlimit",
                                  "to 1 to insure the system does not continuously",
                                  "reoperate by booking water into and out of an account",
                                  "that are located within the same reserovoir.",
                                  "See section 4.13.6 of the documentation."})
                io::writeLine(nlog, std::string(10, ' ').append(l));
        }
    }
}
