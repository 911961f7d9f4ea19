// oprinp_flowres: the sections of the compact plan rule and the flow-reservoir control rule, for
// the rule in slot r.k. Both read the monthly switches only.
//   type 50 "South Platte Compact": destination an accounting plan of type 11 (iopdes(1),
//           account 1, iopdesr 7); source 1 an instream flow right (iopsou(1), iopsour 11),
//           switched off for the run since the rule delivers its water; iopsou(2) as on the
//           card.
//   type 51 "Flow-Reservoir Control": the destination field begins "Multiple"; source 1 a
//           reservoir (iopsou(1), iopsour 2) whose Sou1 Ac (iopsou(2)) is the first value of the
//           project flag; the Limit counts up to 20 records "reservoir ID, account", each the
//           source reservoir again (iopdes(2n-1)) with one of its accounts (iopdes(2n)), the ID
//           as read in ciopdex(n) and Sou1 Id in ciopsox(n). Lines whose first character is '#'
//           are passed over before each record. The card reader keeps the slot of the last
//           type 51 rule in isetopr(51).
// Lookups that fail stop the run in oprfind; a rule switched off at its card only passes over
// its records.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <algorithm>
#include <string>

namespace {
constexpr int kUnit = unit::shared;

void compactPlan(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_monthlySwitches(r)) return;

    int nx = 0;
    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 7;
    const int np = opr2.iopdes(1, k);
    if (plancom.iplntyp(np) != 11) {
        oprinp_plantype(k, r.ciopde, r.ciopde, plancom.iplntyp(np));
        oprinp_stop();
    }

    // The rule delivers the right's water: the right no longer acts by itself.
    oprfind(type, 11, 0, k, 1, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 11;
}

void flowReservoir(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    const int maxdes = max_rule_slots / 2;
    if (r.on && !oprinp_isMultiple(r.ciopde)) {
        oprinp_notMultiple(k);
        oprinp_stop();
    }
    if (!oprinp_monthlySwitches(r)) {
        std::string line;
        for (int n = 1; n <= std::min(opr2.ioprlim(k), maxdes); ++n)
            if (oprinp_skipComments(kUnit, false) != IoStat::Ok ||
                io::readLine(kUnit, line) != IoStat::Ok)
                return;
        return;
    }

    // No account check: Sou1 Ac is the flag's first value.
    oprinp_sourceReservoir(r, 0);
    const int ndes = opr2.ioprlim(k);
    if (ndes < 0 || ndes > maxdes) {
        oprinp_destinationCount(k, ndes);
        oprinp_stop();
    }

    int nx = 0;
    for (int n = 1; n <= ndes; ++n) {
        FStr<12> cres;
        int iacct = 0;
        if (oprinp_skipComments(kUnit, false) != IoStat::Ok ||
            io::readList(kUnit, cres, iacct) != IoStat::Ok) {
            oprinp_cannotReadMultiple(k);
            oprinp_stop();
        }
        oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(2 * n - 1, k), iacct, nx, cres, 1, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        repx.iopdesr(k) = 2;
        opr2.iopdes(2 * n, k) = iacct;
        oprc.ciopsox(n, k) = r.ciopso1;
        oprc.ciopdex(n, k) = cres;
        if (opr2.iopdes(2 * n - 1, k) != opr2.iopsou(1, k)) {
            oprinp_otherReservoir(k, r.ciopso1, cres);
            oprinp_stop();
        }
    }
}
} // namespace

void oprinp_flowres(OprRead& r) {
    if (opr2.ityopr(r.k) == 50)
        compactPlan(r);
    else
        flowReservoir(r);
}
