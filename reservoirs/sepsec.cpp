// sepsec: the seepage of the step of reservoir iall (0: every reservoir), called after every
// complete walk of the priority list. The seepage rate (af per month; a daily step takes it over
// the days of the month) is read from the reservoir's capacity-seepage table at the content
// cursto. The first call of a step charges it all; a later call charges only what it exceeds
// the seepage already returned in the step (sepact1), so the repeated walks converge. The
// charge is limited to the content and taken from cursto, sepact and the accounts (accr(25,
// account)): each account in index order gives its share of what is still unplaced by content,
// the rest comes from the last accounts backwards, and what no account holds is taken from the
// first account (which may go below zero). The seepage charged by this call since the last
// returns is returned as cfs through the reservoir's return table (rtnsecrp). seept (af) is the
// seepage charged by this call, summed over the reservoirs: the driver walks again while it
// exceeds 0.001, which ends once the content limits the charge. A reservoir that is off counts
// the call but is charged nothing. csub names the caller and is not otherwise used.
#include "reservoirs.h"

#include <string>

#include "accounting/accounting.h"
#include "control/control.h"

namespace {

// Spreads seep1 (af) over reservoir nr's accounts, booking accr(25, account).
void spread(const int& nr, const float& seep1) {
    const int iri = rs1.nowner(nr), ire = rs1.nowner(nr + 1) - 1;
    if (ire < iri) {
        // The reader gives every reservoir an account; without one the charge would land in
        // another reservoir's account.
        const int nlog = ind.nlog;
        logRule(nlog);
        io::writeLine(nlog, "  Sepsec; Problem reservoir " + std::string(cid.cresid(nr).trim()) +
                                " has no account to charge its seepage to");
        stopIn("Sepsec");
    }
    float rest = seep1;
    float sum = 0.0f;
    for (int n = iri; n <= ire; ++n) {
        const float c = rs1.curown(n);
        sum += c > 0.0f ? c : 0.0f;
    }
    if (sum > 0.0001f) {
        for (int n = iri; n <= ire; ++n) {
            float& own = rs1.curown(n);
            if (!(own > 0.0001f)) continue;
            // The share of what is still unplaced, by the fixed sum; multiply before dividing.
            float c = ((own > 0.0f ? own : 0.0f) * rest) / sum;
            if (c > own) {
                c = own;
                own = 0.0f;
            } else {
                own -= c;
            }
            rest -= c;
            account.accr(25, n) += c;
        }
    }
    if (rest > 0.0001f) {
        for (int n = ire; n >= iri; --n) {
            float& own = rs1.curown(n);
            if (!(own > 0.0001f)) continue;
            const float former = own;
            own -= rest;
            if (own >= 0.0f) {
                account.accr(25, n) += rest;
                rest = 0.0f;
                break;
            }
            account.accr(25, n) += former;
            rest = -own;
            own = 0.0f;
        }
    }
    if (rest > 0.0001f) {
        rs1.curown(iri) -= rest;
        account.accr(25, iri) += rest;
    }
}

} // namespace

void sepsec(float& seept, const int& iall, const FStr<12>& /*csub*/) {
    seept = 0.0f;
    const int mon = ind.mon;
    const bool daily = daycom.iday == 1;
    const float fday = daily ? (float)sy1.mthday(mon) : 1.0f;
    const float fac = daily ? ind.factor : (float)sy1.mthday(mon) * ind.factor;
    int nr1 = 1, nr2 = ind.numres;
    if (iall != 0) nr1 = nr2 = iall;

    // The charge of each reservoir.
    for (int nr = nr1; nr <= nr2; ++nr) {
        // The next reservoir's table is fetched while this one is worked on: each table column
        // lies in memory of its own.
        if (nr < nr2 && rs1.sepcon.within(nr + 1, 2) && rs1.sepage.within(nr + 1, 2)) {
            __builtin_prefetch(&rs1.sepcon(1, nr + 1));
            __builtin_prefetch(&rs1.sepage(1, nr + 1));
        }
        rs1.nsepcal(nr) += 1;
        if (rs1.iressw(nr) == 0) continue;
        float seep = 0.0f;
        interp(rs1.sepcon, rs1.sepage, nr, rs2.cursto(nr), seep, rs1.nrange(nr), 2, nr,
               cid.cresid(nr));
        seep = seep / fday;
        float seepn = seep;
        if (rs1.nsepcal(nr) > 1) {
            seepn = seep - rs1.sepact1(nr);
            if (seepn < 0.0f) seepn = 0.0f;
        }
        if (seepn < 0.0001f) continue;
        const float seep1 = seepn < rs2.cursto(nr) ? seepn : rs2.cursto(nr);
        // What is charged, not what the table gives: seepage the content cannot cover is found
        // again by every later call and would keep the walks going.
        seept += seep1;
        rs2.cursto(nr) -= seep1;
        rs1.sepact(nr) += seep1;
        spread(nr, seep1);
    }

    // The returns of what this call charged.
    for (int nr = nr1; nr <= nr2; ++nr) {
        float c = rs1.sepact(nr) - rs1.sepact1(nr);
        if (c < 0.0f) c = 0.0f;
        if (c > 0.0001f) {
            float seepcfs = c / fac;
            rtnsecrp(rs1.iresp(nr), nr, seepcfs, plancom.pctlosrp(nr), plancom.rlossr(nr));
        }
        rs1.sepact1(nr) = rs1.sepact(nr);
    }
}
