// oprinp_spill: the section of type 29 "Plan Spill", for the rule in slot r.k: water held by a
// reservoir account or a plan is spilled. Extra records in file order: the monthly switches (no
// carriers) and, for a limit code above 0, a record naming an earlier rule of any type
// (iopsou(5)).
// Destination compared as written: a river node (iopdes(1) its index, iopdesr 0), "-1" (-1 and
// -1), "NA" or anything else (0 and 0). Source 1 a reservoir with an account of it (iopsour 2),
// or a plan (iopsour 7, account 1; a plan found replaces a reservoir of the same ID), stored
// positive in iopsou(1); a plan source is not of type 1, 2, 9 or 10, and alone not of type 3 or
// 5 either. Source 2 "NA" or, with a reservoir source only, a plan not of type 1, 2, 9 or 10
// (iopsou(3), iopsou(4) = 1); a source 2 that is not a plan stops the run.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;

bool refused(int ityp) { return ityp == 1 || ityp == 2 || ityp == 9 || ityp == 10; }

[[noreturn]] void planType(const OprRead& r, const FStr<12>& cplan, int ityp) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
    io::writeFmt(ind.nlog, "(10x,a,a12,a,i3,10x,a)", "The source plan specified = ", cplan,
                 " is a type = ", ityp, "For this operating rule the plan type should be a:");
    for (const char* l :
         {"  Type 3 for a CU Reuse Reservoir", "  Type 4 for a CU Reuse Diversion",
          "  Type 5 for a Tmtn Reuse Reservoir", "  Type 6 for a Tmtn Reuse Diversion",
          "Recommend you revise the operating rule or plan type."})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void sourceNotFound(const OprRead& r) {
    io::writeLine(ind.nlog, "");
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12)",
                 "  Oprinp; Problem with *.opr rule ID = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "          Source 1 a reservoir ID or plan ID = ", r.ciopso1);
    io::writeLine(ind.nlog, "          Cannot be found");
    io::writeLine(ind.nlog, "          Recommend you revise the source 1 ID");
    oprinp_stop();
}

[[noreturn]] void source2NotFound(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12)",
                 "  Oprinp; Problem with *.opr rule ID = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "          Source 2 a plan ID = ", r.ciopso2);
    io::writeLine(ind.nlog, "          Cannot be found in the plan file (*.pln)");
    io::writeLine(ind.nlog, "          Recommend you revise the source 2 ID or set it to NA");
    oprinp_stop();
}

[[noreturn]] void twoPlans(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,/,a,a12)",
                 "  Oprinp; Problem with *.opr rule ID         = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "          Source 1 is a plan ID = ", r.ciopso1,
                 "          and Source 2 is a plan ID = ", r.ciopso2);
    for (const char* l : {"If you have two sources, source 1 should be a",
                          "a reservoir and source 2 should be a plan ID",
                          "Recommend you revise your source 1 and or 2 IDs"})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void reservoirPlanAlone(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12)",
                 "  Oprinp; Problem with *.opr rule ID = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "          Your source 1 is a type 3 or 5 Plan ID = ", r.ciopso1);
    for (const char* l :
         {"that is associated with a reservoir. ", "If this is the correct type of plan then",
          "Recommend you revise source 1 to be a Reservoir ID", "and set source 2 a plan ID"})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}
} // namespace

void oprinp_spill(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_monthlySwitches(r)) {
        // Off at its card: the associated rule record is passed over too.
        std::string line;
        if (opr2.ioprlim(k) > 0) io::readLine(kUnit, line);
        return;
    }
    int nx = 0, iops2 = 0;

    if (opr2.ioprlim(k) > 0) {
        FStr<12> cassoc;
        oprfind(type, 24, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, cassoc, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
    }

    // The destination as written: a river node, else "-1" or "NA".
    FStr<12> cdest = r.ciopde;
    oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopdes(1, k), iops2, nx, cdest, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 0;
    if (r.ciopde.sub(1, 2) == "-1") {
        opr2.iopdes(1, k) = -1;
        repx.iopdesr(k) = -1;
    } else if (r.ciopde.sub(1, 2) == "NA") {
        opr2.iopdes(1, k) = 0;
        repx.iopdesr(k) = 0;
    }

    // Source 1: a reservoir, then a plan of the same ID, which takes its place.
    int n = 0;
    oprfind(type, 2, 0, k, 0, r.iprinto, n, opr2.iopsou(2, k), nx, r.ciopso1, 1, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    opr2.iopsou(1, k) = n;
    repx.iopsour(k) = 2;
    int np = 0;
    oprfind(type, 7, 0, k, 0, r.iprinto, np, opr2.iopsou(2, k), nx, r.ciopso1, 1, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (np > 0) {
        repx.iopsour(k) = 7;
        opr2.iopsou(1, k) = np;
        if (refused(plancom.iplntyp(np))) planType(r, r.ciopso1, plancom.iplntyp(np));
    } else if (n <= 0) {
        sourceNotFound(r);
    }

    if (!(r.ciopso2.sub(1, 2) == "NA")) {
        oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(3, k), opr2.iopsou(4, k), nx, r.ciopso2, 1,
                1, 0.0f, opr2.ioprsw(k), r.cidvri);
        const int ip = opr2.iopsou(3, k);
        if (ip <= 0) source2NotFound(r);
        if (refused(plancom.iplntyp(ip))) planType(r, r.ciopso2, plancom.iplntyp(ip));
        if (repx.iopsour(k) == 7) twoPlans(r);
    } else if (repx.iopsour(k) == 7) {
        const int ityp = plancom.iplntyp(opr2.iopsou(1, k));
        if (ityp == 3 || ityp == 5) reservoirPlanAlone(r);
    }
}
