// oprinp_repl: the section of rule type 10 "General Replacement Res", for the rule in slot r.k.
// The rule makes a reservoir account a replacement source: when a direct diversion right stays
// short the simulation releases from the replacement reservoirs, the most senior first, to any
// diversion of the data set (the card's destination is not looked up).
//
// Extra records: the monthly switches and carriers as "# Str" says; then, when the whole part of
// Limit is above 0, one free-format record naming an operating rule above this one, whose slot
// goes to iopsou(5,k) and the ID of the plan it has as its source 1 to ciopsox5(k). Source 1 a
// reservoir with one of its accounts (1..n; iopsou(1), iopsou(2), iopsour 2). The rule is then
// counted in irepn (at most maxrep) and registered in the replacement table (getrep). A reuse
// plan other than "NA" must be a plan of type 11 (ireuse). A reservoir or plan that is off turns
// the rule off with a warning; it stays registered. Every problem stops the run.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;

[[noreturn]] void tableFull(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,10x,a,/,10x,a,i5,a,/,10x,a)",
                 "  Oprinp; Problem with Operatingal right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "The dimension for the number of replacement reservoirs", "(maxrep) of ",
                 ind.maxrep, " is exceeded",
                 "It is set in state/common.cpp (ind.maxrep), the tables in state/rules_blocks.h");
    oprinp_stop();
}
} // namespace

void oprinp_repl(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_extraRecords(r)) {
        // Off at its card: the associated rule record is passed over too.
        std::string line;
        if (opr2.ioprlim(k) > 0) io::readLine(kUnit, line);
        return;
    }
    int iops2 = 0, nx = 0;

    if (opr2.ioprlim(k) > 0) {
        FStr<12> cassoc;
        oprfind(type, 24, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, cassoc, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        oprc.ciopsox5(k) = plancom.pid(oprinp_associatedPlan(r, opr2.iopsou(5, k)));
    }

    // The replacement reservoir releases from one of its accounts.
    oprinp_sourceReservoir(r, 1);
    oprinp_checkAccount(r, "Source 1", r.ciopso1, opr2.iopsou(1, k), opr2.iopsou(2, k), 1);

    ++repx.irepn;
    if (repx.irepn > ind.maxrep) tableFull(r);
    getrep(repx.irepn, k);

    if (r.creuse.sub(1, 2) == "NA") return;
    oprfind(type, 7, 0, k, -1, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    const int ip = opr1.ireuse(k);
    if (plancom.iplntyp(ip) != 11) {
        oprinp_plantype(k, r.ciopde, r.creuse, plancom.iplntyp(ip));
        oprinp_stop();
    }
}
