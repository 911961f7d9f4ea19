// oprinp_carl: the section of type 45 "Carrier with Loss", for the rule in slot r.k: the water of
// one source goes through a chain of carriers, each with its own loss, to a diversion or a
// reservoir.
// Extra records in file order: the monthly switches, the carriers with their losses (identifier,
// loss percent, "Carrier" or "Return"), then the record(s) of the limit code ioprlim:
//    2 a reservoir ID (demand limit), 3 a diversion ID (demand limit): its index in iopsou(5);
//    4 an earlier type 47 rule (plan limit), 14 two of them: the rules' slots in iopsou(5) and
//      iopsou(6), the IDs of their plans in ciopsox5 and ciopsox6;
//    5 an earlier rule and a whole number: iopsou(5) and iopsou(6);
//    6 a WWSP user plan (type 15): iopsou(5) and ciopsox5; the destination must be a diversion;
//    7 a spill-order reservoir and account (iopsou(5), iopsou(6)): the source a reservoir
//      storage right, the destination that reservoir with another account;
//    below 0 and 1 are not available; 0 and any other code read nothing.
// Destination a diversion (iopdes(1) > 0, iopdesr 3) else a reservoir with its account (minus
// its index, iopdesr 2); one that is neither stops the run. Source 1 a diversion structure
// (iopsou(1) > 0, iopsour 3), else a direct diversion right (minus its index, 13), else a
// reservoir storage right (minus its index, 12); a right is switched off for the run when Sou1
// Ac is 1. Source 2 the administration location: minus a diversion's index, a reservoir's index,
// 0 for "NA". The reuse plan a plan of type 8 or 14 (ireuse). The percent (Sou2 Ac) must be 100:
// 2 to 99 stop, other values become 100 (iopsou(4), oprpct). oprlimit and the monthly limits
// oprmax(k, 1..12) are opened to 9999.
// A reservoir storage right cannot serve a diversion, nor can a source right be administered at a
// reservoir: the carrier routine has no reading for either, and both stop.
// A rule switched off at its card only has its extra records passed over. Lookups that fail
// stop the run in oprfind; every other problem stops it here.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
constexpr int kUnit = unit::shared;

// What the section finds out besides the slots.
struct Carl {
    float limitRead = 0.0f;          // the card's limit value, before it is replaced
    int percentRead = 0;             // the card's percent (Sou2 Ac)
    int isource = 0;                 // the source's river node
    int iadmin = 0;                  // the administration location's river node, 0 none
    FStr<12> cspill;                 // the spill-order reservoir as read (code 7)
    FStr<12> destKind = "Reservoir"; // printed left-aligned in 12 columns
};

void line(const char* s) { io::writeLine(ind.nlog, s); }

// "  Oprinp; Problem with Operating right type = tt ID = <rule>".
void typeHead(const OprRead& r, const char* what = "right") {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,a,i2,a,a12)", "  Oprinp; Problem with Operating ", what,
                 " type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
}

// "  Oprinp; " / "          Problem with Operation Type  = ttt Right = <rule>".
void operationHead(const OprRead& r) {
    logRule(ind.nlog);
    line("  Oprinp; ");
    io::writeFmt(ind.nlog, "(a,i3,a,a12)",
                 "          Problem with Operation Type  = ", opr2.ityopr(r.k),
                 " Right = ", r.cidvri);
}

[[noreturn]] void sharing(const OprRead& r, const Carl& c) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i3,/,a,f5.0)",
                 "  Oprinp; Problem with Operational right           = ", r.cidvri,
                 "          Operation type                           =", opr2.ityopr(r.k),
                 "          Variable Oprlimit                        = ", c.limitRead);
    line("          Which indicates water right sharing is occurring");
    line("          This capability is not currently active");
    line("          Recommend you revise the operating rule.");
    oprinp_stop();
}

[[noreturn]] void reserved(const OprRead& r) {
    typeHead(r);
    io::writeFmt(ind.nlog, "(a,i2)", "          The variable Oprlimit = ", opr2.ioprlim(r.k));
    line("          A value of 1 or 6 is not currently supported but");
    line("          is being reserved for potential use in the future.");
    line("          Recommend you revise the variable Oprlimit");
    line("          to 0, 2-5, or 7-9.");
    oprinp_stop();
}

// The limit record of codes 2, 3, 6 and 7 cannot be read.
[[noreturn]] void limitRecord(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,i5,/,a,i5)",
                 "  Oprinp; Problem with *.opr rule ID = ", r.cidvri, " type ", opr2.ityopr(r.k),
                 "          The miscellaneous limit (oprlimit) = ", opr2.ioprlim(r.k));
    for (const char* l : {"          When oprlimit is > 0, the source constraint ",
                          "            (iopsou(2,1) must be set to 1 to insure the ",
                          "            constraint operates and the source right does not.",
                          "          When oprlimit is 2 the destination should be a ",
                          "            reservoir and a reservoir demand limit is expected.",
                          "          When oprlimit is 3 the destination should be a",
                          "            diversion and a diversion demand limit is expected.",
                          "          When oprlimit is 7 the destination should be a",
                          "            reservoir and a spill order reservoir is expected.",
                          "          Recommend you revise the operating rule data."})
        line(l);
    oprinp_stop();
}

[[noreturn]] void notType47(const OprRead& r, const FStr<12>& cassoc, int n) {
    typeHead(r, "rule");
    io::writeFmt(ind.nlog, "(a,a12,/,a,i3)",
                 "          The operating rule has a constraint = ", cassoc,
                 "          That is an operating rule type      = ", opr2.ityopr(n));
    line("          That is  inconsistent. For this operating rule the");
    line("          constraint should be a type 47 (Accounting Plan Limit)");
    line("          Recommend you revise the constraint to be a type 47 operating rule");
    oprinp_stop();
}

[[noreturn]] void notUserPlan(const OprRead& r, const FStr<12>& cplan, int iplntyp1) {
    typeHead(r);
    io::writeFmt(ind.nlog, "(a,a,a,a12,a,i3)", "          The ", "  Constraint",
                 " is a plan = ", cplan, " type = ", iplntyp1);
    line("          That is  inconsistent.");
    io::writeFmt(ind.nlog, "(a,a)", "          For this operating rule the ", "  Constraint");
    io::writeFmt(ind.nlog, "(a,i3)", "          Should be a WWSP Supply plan type       = ", 15);
    line("          Recommend you revise the plan type.");
    oprinp_stop();
}

[[noreturn]] void supplyPlanAsReuse(const OprRead& r, int iplntyp1) {
    typeHead(r);
    io::writeFmt(ind.nlog, "(a,a12,a,i4)", "          The variable Creuse is a plan = ", r.creuse,
                 " type ", iplntyp1);
    line("          That is  inconsistent.");
    line("          The variable Creuse should be a WWSP Supply Plan type 14");
    line("          Recommend you revise the plan or operating rule data.");
    oprinp_stop();
}

[[noreturn]] void percentBelow100(const OprRead& r, const Carl& c) {
    operationHead(r);
    io::writeFmt(ind.nlog, "(a,i5,a)",
                 "          The percent of water right as a source (iopsou(4,l) = ", c.percentRead,
                 "%");
    line("          A value less than 100% is not operatonal");
    line("          Recommend you revise iopsou(4,l) to be 100.");
    oprinp_stop();
}

[[noreturn]] void userPlanNotDiversion(const OprRead& r) {
    operationHead(r);
    io::writeFmt(ind.nlog, "(a,i5,a)", "          Variable ioprlim(k) = ", opr2.ioprlim(r.k),
                 " that indicates a");
    line("            WWSP plan is diverting to irrigate but the");
    line("            destination is not a diversion.");
    line("          Recommend you revise the destination type or variable");
    line("            ioprlim.");
    oprinp_stop();
}

[[noreturn]] void spillOrder(const OprRead& r, const Carl& c) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,i5,/,a,f5.0,a,i5,/,a,a12,/,a,a12)",
                 "  Oprinp; Problem with *.opr rule ID = ", r.cidvri, " type ", opr2.ityopr(k),
                 "          The miscellaneous limit (oprlimit) = ", c.limitRead, " and ",
                 opr2.ioprlim(k),
                 "          The source is not a res. water right, check: ", r.ciopso1,
                 "          The destination is not a reservoir, check:   ", r.ciopde);
    line("          When oprlimit is 7 the ");
    line("            destination reservoir should be the same as the");
    line("            \"spill order\" reservoir and the accounts should");
    line("            be different, check:");
    io::writeFmt(ind.nlog, "(a,a12,1x,2i5,/,a,a12,1x,2i5)",
                 "          Destination reservoir, pointer & account =  ", r.ciopde,
                 std::abs(opr2.iopdes(1, k)), opr2.iopdes(2, k),
                 "          Spill Order reservoir, pointer & account =  ", c.cspill,
                 opr2.iopsou(5, k), opr2.iopsou(6, k));
    oprinp_stop();
}

[[noreturn]] void adminNotSource(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5)",
                 "  Oprinp; Problem with Operational right           = ", r.cidvri,
                 "          Operation type                           = ", opr2.ityopr(r.k));
    line("          The source right is administered at a ");
    io::writeFmt(ind.nlog, "(a,a12)",
                 "            diversion (ciopso(2))                  = ", r.ciopso2);
    line("          This diversion is not the source right or a carrier");
    line("          Recommend you revise the operating rule.");
    oprinp_stop();
}

[[noreturn]] void lossRange(const OprRead& r, const Carl& c) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i3,a,a12,/,a,f8.2)",
                 "  Oprinp; Problem with Operation right = ", r.cidvri, "          For a Type ",
                 opr2.ityopr(r.k), " rule with a destination = ", c.destKind,
                 "          The operating loss should be zero or greater not ", opr2.oprloss(r.k));
    line("          Recommend you set the operating loss to zero and check");
    line("          that your structure efficiency values are correct");
    oprinp_stop();
}

[[noreturn]] void adminNode(const OprRead& r) {
    operationHead(r);
    io::writeFmt(ind.nlog, "(a,a12,a,/,a,a12)",
                 "          The Source location         = ", r.ciopso1, " and ",
                 "          the Administration location = ", r.ciopso2);
    line("          which is not currently supported. Note:");
    line("          A diversion destination must have its admin point");
    line("          at the source structure");
    line("          Recommend you revise your data or for a diversion");
    line("          destination to use a Type 16, 24 or 29 rule");
    oprinp_stop();
}

// The destination is neither a diversion nor a reservoir: the carrier routine would have no
// structure to deliver to.
[[noreturn]] void destinationNotFound(const OprRead& r) {
    typeHead(r);
    io::writeFmt(ind.nlog, "(a,a12)", "          The destination ID = ", r.ciopde);
    line("          Cannot be found as a diversion (*.dds) or a reservoir (*.res)");
    line("          Recommend you revise the operating rule file (*.opr).");
    oprinp_stop();
}

// A reservoir storage right serving a diversion: the carrier routine has no allowance for it.
[[noreturn]] void storageRightToDiversion(const OprRead& r) {
    typeHead(r);
    io::writeFmt(ind.nlog, "(a,a12,/,a,a12)",
                 "          The source is a reservoir storage right = ", r.ciopso1,
                 "          and the destination is a diversion      = ", r.ciopde);
    line("          A reservoir right can only serve a reservoir with this rule type");
    line("          Recommend you revise the destination or use another rule type.");
    oprinp_stop();
}

// The administration location of a source right is a reservoir: the carrier routine takes the
// water at a diversion's headgate only.
[[noreturn]] void adminReservoir(const OprRead& r) {
    typeHead(r);
    io::writeFmt(ind.nlog, "(a,a12)",
                 "          The administration location (Sou2 Id) is a reservoir = ", r.ciopso2);
    line("          It must be a diversion (the source right's own structure or a");
    line("          carrier of this rule) or NA");
    line("          Recommend you revise the operating rule.");
    oprinp_stop();
}

// The records that the limit code adds after the carriers.
int limitRecords(int code) {
    if (code == 14) return 2;
    return code >= 2 && code <= 7 ? 1 : 0;
}

// The identifier (and with `number` the whole number) of a limit record of codes 2, 3, 6, 7.
FStr<12> readLimitId(const OprRead& r, int* number = nullptr) {
    FStr<12> id;
    const IoStat st = number ? io::readList(kUnit, id, *number) : io::readList(kUnit, id);
    if (st != IoStat::Ok) limitRecord(r);
    return id;
}

// Codes 4 and 14: an earlier type 47 rule into iopsou(slot), the ID of its plan into cplan.
void limitRule(OprRead& r, int slot, FStr<12>& cplan) {
    const int k = r.k;
    int iops2 = 0, nx = 0;
    FStr<12> cassoc;
    oprfind(opr2.ityopr(k), 24, 0, k, 0, r.iprinto, opr2.iopsou(slot, k), iops2, nx, cassoc, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    const int n = opr2.iopsou(slot, k);
    if (opr2.ityopr(n) != 47) notType47(r, cassoc, n);
    cplan = plancom.pid(oprinp_associatedPlan(r, n));
}

void limitCode(OprRead& r, Carl& c) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    const int code = opr2.ioprlim(k);
    int iops2 = 0, nx = 0;
    if (code < 0) sharing(r, c);
    if (code == 1) reserved(r);
    if (code == 2 || code == 3) {
        // Code 2 names a reservoir (lookup kind 2), code 3 a diversion (kind 3).
        FStr<12> id = readLimitId(r);
        oprfind(type, code, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, id, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
    }
    if (code == 4 || code == 14) limitRule(r, 5, oprc.ciopsox5(k));
    if (code == 14) limitRule(r, 6, oprc.ciopsox6(k));
    if (code == 5) {
        FStr<12> cassoc;
        oprfind(type, 27, 0, k, 0, r.iprinto, opr2.iopsou(5, k), opr2.iopsou(6, k), nx, cassoc, 0,
                0, 0.0f, opr2.ioprsw(k), r.cidvri);
        io::writeList(ind.nlog, "  Oprinp; ", r.cidvri, "NA", opr2.iopsou(5, k), opr2.iopsou(6, k));
    }
    if (code == 6) {
        FStr<12> id = readLimitId(r);
        oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, id, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        const int np = opr2.iopsou(5, k);
        oprc.ciopsox5(k) = plancom.pid(np);
        if (plancom.iplntyp(np) != 15) notUserPlan(r, id, plancom.iplntyp(np));
        io::writeList(ind.nlog, "  Oprinp; ", r.cidvri, id, np, oprc.ciopsox5(k));
    }
    if (code == 7) {
        int account = 0;
        c.cspill = readLimitId(r, &account);
        oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, c.cspill, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        opr2.iopsou(6, k) = account;
    }
}

void destination(OprRead& r, Carl& c) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int iops2 = 0, nx = 0, n = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, n, iops2, nx, r.ciopde, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n > 0) {
        opr2.iopdes(1, k) = n;
        repx.iopdesr(k) = 3;
        c.destKind = "Diversion";
        return;
    }
    oprfind(type, 2, 0, k, 0, r.iprinto, n, opr2.iopdes(2, k), nx, r.ciopde, 1, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    opr2.iopdes(1, k) = -n;
    repx.iopdesr(k) = 2;
    c.destKind = "Reservoir";
}

// Source 1: a diversion structure, else a direct diversion right, else a reservoir storage
// right; Sou1 Ac 1 switches the right off for the run (the rule operates it).
void source(OprRead& r, Carl& c) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    const int ion = opr2.iopsou(2, k);
    int iops2 = 0, nx = 0, n = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, n, iops2, nx, r.ciopso1, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n > 0) {
        opr2.iopsou(1, k) = n;
        repx.iopsour(k) = 3;
        c.isource = dv1.idvsta(n);
        return;
    }
    oprfind(type, 13, 0, k, ion, r.iprinto, n, iops2, nx, r.ciopso1, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n > 0) {
        opr2.iopsou(1, k) = -n;
        repx.iopsour(k) = 13;
        c.isource = dv1.idvsta(dv3.idivco(1, n));
        return;
    }
    oprfind(type, 12, 0, k, ion, r.iprinto, n, iops2, nx, r.ciopso1, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    opr2.iopsou(1, k) = -n;
    repx.iopsour(k) = 12;
    c.isource = rs2.irssta(rs3.iresco(1, n));
}

void adminLocation(OprRead& r, Carl& c) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    opr2.iopsou(3, k) = 0;
    c.iadmin = 0;
    if (r.ciopso2.sub(1, 2) == "NA") return;
    int iops2 = 0, nx = 0, n = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, n, iops2, nx, r.ciopso2, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (n > 0) {
        opr2.iopsou(3, k) = -n;
        c.iadmin = dv1.idvsta(n);
        return;
    }
    oprfind(type, 2, 0, k, 0, r.iprinto, n, iops2, nx, r.ciopso2, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    opr2.iopsou(3, k) = n;
    c.iadmin = rs2.irssta(n);
}

void reusePlan(OprRead& r) {
    const int k = r.k;
    if (r.creuse.sub(1, 2) == "NA") return;
    int iops2 = 0, nx = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    const int ityp = plancom.iplntyp(opr1.ireuse(k));
    if (ityp == 14 || ityp == 8) return;
    if (ityp == 15) supplyPlanAsReuse(r, ityp);
    oprinp_plantype(k, r.ciopde, r.creuse, ityp);
    oprinp_stop();
}

// The carriers the card's count announces (12: none; negative: abs(n) - 12).
int carrierCount(int idumc) {
    if (idumc == 12) return 0;
    const int n = idumc < 0 ? -idumc - 12 : idumc;
    return std::max(n, 0);
}

// C1 to C3: where the source right is administered, and the loss.
void checks(const OprRead& r, const Carl& c) {
    const int k = r.k;
    const int ndloc = opr2.iopsou(3, k);
    if (ndloc < 0) {
        const int nd = -ndloc;
        bool ok = (repx.iopsour(k) == 3 && nd == opr2.iopsou(1, k)) ||
                  (repx.iopsour(k) == 13 && nd == dv3.idivco(1, -opr2.iopsou(1, k)));
        const int n = std::min(carrierCount(r.idumc), 10);
        for (int i = 1; i <= n && !ok; ++i) ok = r.ciopso2 == cid.cntern(i);
        if (!ok) adminNotSource(r);
    }
    if (opr2.oprloss(k) < -0.001f || opr2.oprloss(k) > 100.001f) lossRange(r, c);
    if (c.iadmin > 0 && opr2.iopdes(1, k) >= 0 && (opr2.iopdes(1, k) == 0 || c.isource != c.iadmin))
        adminNode(r);
}

// Codes 6 and 7: the combinations they need.
void codeChecks(const OprRead& r, const Carl& c) {
    const int k = r.k;
    const int code = opr2.ioprlim(k);
    if (code == 6 && repx.iopdesr(k) != 3) userPlanNotDiversion(r);
    if (code != 7) return;
    const bool ok = repx.iopsour(k) == 12 && repx.iopdesr(k) == 2 &&
                    std::abs(opr2.iopdes(1, k)) == opr2.iopsou(5, k) && opr2.iopsou(6, k) >= 0 &&
                    opr2.iopsou(6, k) != opr2.iopdes(2, k);
    if (!ok) spillOrder(r, c);
}

// What the carrier routine cannot serve.
void runChecks(const OprRead& r) {
    const int k = r.k;
    if (repx.iopsour(k) == 12 && repx.iopdesr(k) == 3) storageRightToDiversion(r);
    if (opr2.iopsou(1, k) < 0 && opr2.iopsou(3, k) > 0) adminReservoir(r);
}
} // namespace

void oprinp_carl(OprRead& r) {
    const int k = r.k;
    if (!oprinp_switchRecords(r, 23)) {
        // Off at its card: the limit records are passed over too.
        std::string rec;
        for (int i = 0; i < limitRecords(opr2.ioprlim(k)); ++i) io::readLine(kUnit, rec);
        return;
    }
    Carl c;
    c.limitRead = opr2.oprlimit(k);
    c.percentRead = opr2.iopsou(4, k);

    opr2.iopsou(5, k) = 0;
    opr2.iopsou(6, k) = 0;
    opr2.oprlimit(k) = 9999.0f;
    for (int m = 1; m <= 12; ++m) opr1.oprmax(k, m) = 9999.0f;

    limitCode(r, c);
    destination(r, c);
    source(r, c);
    adminLocation(r, c);
    reusePlan(r);
    checks(r, c);
    if (opr2.iopdes(1, k) == 0) destinationNotFound(r);

    const int p = opr2.iopsou(4, k);
    opr1.oprpct(k) = (float)p;
    if (p < 2 || p > 100) {
        opr2.iopsou(4, k) = 100;
        opr1.oprpct(k) = 100.0f;
    } else if ((float)p <= 99.9f) {
        percentBelow100(r, c);
    }
    codeChecks(r, c);
    runChecks(r);
}
