// bomsec_plans: every plan's demand and supply for the month, in the start-of-month set-up. The
// demand is the plan's fixed failure amount (af) as a rate plus the obligations due in this
// month's slot; plans of types 3, 5, 9, 14 and 15 carry last month's supply over as this month's
// rate (by the ratio of the months' af per cfs, facm1 / fac) and add the supply due now, their
// storage starting at last step's end; a type-15 plan has its winter-water diversions to
// irrigate taken off its supply in the month after the plan switch iwwplan (month 1 after
// months 12 and 1 alike); types 1, 2, 4, 6 to 8, 10, 11 and 13 take the supply due now; type 12
// is left to the admin plan limits. Every plan's import of the month becomes available, none
// used. Trace lines with the plan switch ioutp; ioutp1 counts the plan lines of the call.
#include "driver.h"

#include <algorithm>

namespace {
bool carriesSupply(const int& t) { return t == 3 || t == 5 || t == 9 || t == 14 || t == 15; }
bool takesSupply(const int& t) {
    return t == 1 || t == 2 || t == 4 || (t >= 6 && t <= 8) || t == 10 || t == 11 || t == 13;
}
} // namespace

void bomsec_plans(const float& fac, const float& facm1, int& ioutp1) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const int imo = ind.imo;
    const int ioutp = logging.log_ioutp;
    const int monPrev = mon == 1 ? 1 : mon - 1;

    for (int np = 1; np <= plancom.nplan; ++np) {
        plancom.pdem(np) = plancom.pfail(np) / fac + plancom.pobl(imo, np);
        plancom.pdemt(np) = plancom.pdem(np);
        plancom.pevap(np) = 0.0f;
        plancom.pwellc(np) = 0.0f;
        plancom.pdrive(np) = 0.0f;

        const int t = plancom.iplntyp(np);
        if (carriesSupply(t)) {
            const float psuply1 = plancom.psuply(np);
            plancom.psuply(np) = plancom.psuply(np) * facm1 / fac + plancom.psup(imo, np);
            plancom.psuplyt(np) = plancom.psup(imo, np);
            plancom.psto1(np) = plancom.psto2(np);
            if (t == 15 && plancom.iwwplan == monPrev) {
                const float psuply2 = plancom.psuply(np), psupdd2 = plancom.psupdd(np);
                plancom.psuply(np) = std::max(plancom.psuply(np) - plancom.psupdd(np) / fac, 0.0f);
                plancom.psupdd(np) = 0.0f;
                if (ioutp == 1) {
                    io::writeLine(nlog, "  Bomsec; type   np  mon mon+1");
                    io::writeLine(nlog, " pid          psuply2 psupDD2  psuply  psupDD");
                    io::writeFmt(nlog, "(10x, 4i5, /, 1x, a12, 4f8.0)", t, np, mon, mon + 1,
                                 plancom.pid(np), psuply2 * fac, psupdd2, plancom.psuply(np) * fac,
                                 plancom.psupdd(np));
                }
            }
            if (ioutp > 0) {
                if (t == 3 || t == 5 || t == 9) {
                    if (ioutp1 == 0)
                        io::writeLine(nlog, "  Bomsec Plan Data;    iyr  imo Plan ID        np"
                                            " type psuply1    psup  psuply   psto1   psto2");
                    ++ioutp1;
                    io::writeFmt(nlog, "(a21, 2i5, 1x, a12, 2i5, 5f8.0)", "  Bomsec Plan Data;  ",
                                 ind.iyr, imo, plancom.pid(np), np, t, psuply1 * fac,
                                 plancom.psup(imo, np) * fac, plancom.psuply(np) * fac,
                                 plancom.psto1(np), plancom.psto2(np));
                } else {
                    io::writeList(nlog, "  Bomsec; np, pid(np), psuply1*fac, psuply(np)*fac");
                    io::writeList(nlog, "  Bomsec;", np, plancom.pid(np), psuply1 * fac,
                                  plancom.psuply(np) * fac);
                }
            }
        } else if (takesSupply(t)) {
            plancom.psuply(np) = plancom.psup(imo, np);
            plancom.psuplyt(np) = plancom.psup(imo, np);
        }

        impcom.pimport(np) = impcom.pimportx(mon, np);
        impcom.pimportt(np) = 0.0f;

        if (ioutp == 1) {
            io::writeLine(nlog, " Bomsec Demand; np imo pid         pdem(np)   pdemT psuplyT");
            io::writeFmt(nlog, "(a16, 2i4, 1x, a12, 3f8.0)", " Bomsec Demand; ", np, imo,
                         plancom.pid(np), plancom.pdem(np) * fac, plancom.pdemt(np) * fac,
                         plancom.psuplyt(np) * fac);
        }
    }
}
