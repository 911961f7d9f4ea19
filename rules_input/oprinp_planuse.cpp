// oprinp_planuse: the sections of types 27 "Plan Use Direct" and 28 "Plan Use Exchange", for the
// rule in slot r.k: water held by a plan or a reservoir account is released directly (type 27)
// or by exchange (type 28) to a diversion, a reservoir, a plan or an instream flow station.
// Extra records in file order: the monthly switches, the carriers with their losses (plain
// carrier records are refused), the associated-rule records of the limit code, and the monthly
// efficiencies when source 2 is a plan and its account is above 0.
// Limit codes: 2, 4, 7, 9 name a type 47 rule (iopsou(5), the ID of its source plan into
// ciopsox5; "NA" otherwise), 3, 4, 8, 9 a second rule (iopsou(6)), 5, 7, 8, 9 a third rule
// (iopsou(7)), in this order; 1 and 6 are reserved and stop; other codes bring none.
// Destination a diversion (iopdesr 3), else a reservoir with an account of it (2), else a plan
// (account 1, iopdesr 7; type 27 only of type 1, 2, 10, 11 or 13), else an instream flow
// station with account 1 (iopdesr 1); iopdes(1) is positive. Source 1 a plan (iopsou(1) =
// minus its index, account 1, iopsour 7, the ownership percent oprpct 0.001 to 100), else a
// reservoir with an account of it (iopsou(1), iopsour 2). Source 2 "NA" or a T&C plan (type 1,
// return type 1 to 3, type 28 1 to 4) or a WWSP plan (type 15) into iopsou(3); type 28 then
// sets iopsour 7 whatever source 1 is. The end node (the first carrier's, else the
// destination's) must lie below the source node (type 27, iexpoint = the destination node) or
// gives with it the exchange point iexpoint (type 28). A changed water right plan source (type
// 13) and the limit codes 5, 7, 8, 9 go together.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cmath>
#include <string>

namespace {
constexpr int kUnit = unit::shared;

void head(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
}

// The limit code brings a type 47 rule, a second rule, a third rule.
bool firstRule(int code) { return code == 2 || code == 4 || code == 7 || code == 9; }
bool secondRule(int code) { return code == 3 || code == 4 || code == 8 || code == 9; }
bool thirdRule(int code) { return code == 5 || code == 7 || code == 8 || code == 9; }

[[noreturn]] void reservedCode(const OprRead& r) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,i2)", "The variable Oprlimit = ", opr2.ioprlim(r.k));
    for (const char* l : {"A value of 1 or 6 is not currently supported but",
                          "is being reserved for potential use in the future.",
                          "Recommend you revise the variable Oprlimit", "to 0, 2-5, or 7-9."})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void notType47(const OprRead& r, const FStr<12>& cassoc) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,i2,a)",
                 "The variable Oprlimit             = ", opr2.ioprlim(r.k), " and");
    io::writeFmt(ind.nlog, "(10x,a,a12)", "The operating rule specified in row 4     = ", cassoc);
    for (const char* l :
         {"When the variable Oprlimit = 2, 4, 7 or 9",
          "The operating rule specified in row 4 should be", "a type 47 operating rule",
          "Recommend you revise the operating rule provided in row 4."})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void destinationPlanType(const OprRead& r, int ityp) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,a12,a,i3)", "The destination plan = ", r.ciopde,
                 " a type = ", ityp);
    for (const char* l :
         {"For this operating rule the plan type should be a:",
          "  Type 1 for a Term and Condition Plan", "  Type 2 for a Well Augmentation Plan",
          "  Type 10 for a Special Well Augmentation Plan", "  Type 11 for an Accounting Plan",
          "  Type 13 for a Changed Water Right Plan", "Recommend you revise the plan type."})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void destinationNotFound(const OprRead& r) {
    head(r);
    io::writeFmt(ind.nlog, "(10x,a,a12)", "The destination ID = ", r.ciopde);
    io::writeLine(ind.nlog,
                  "          Cannot be found as a diversion (*.dds), a reservoir (*.res),");
    io::writeLine(ind.nlog, "          a plan (*.pln) or an instream flow station (*.ifs)");
    io::writeLine(ind.nlog, "          Recommend you revise the operating rule file (*.opr).");
    oprinp_stop();
}

[[noreturn]] void percentTooSmall(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,f8.2)",
                 "  Oprinp; Warning with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          The ownership percent              = ", opr1.oprpct(k));
    io::writeLine(ind.nlog, "          A value of zero effectively turns this right off.");
    io::writeLine(ind.nlog, "          recommend you revise the operating rule data");
    io::writeLine(ind.nlog, "          or turn the right off.");
    oprinp_stop();
}

[[noreturn]] void changedRight(const OprRead& r, int iplntyp1) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,/,a,i5,/,a,i5)",
                 "  Oprinp; Problem with *.opr rule ID = ", r.cidvri,
                 "          Operation type                         = ", opr2.ityopr(k),
                 "          Source 1 is plan           = ", r.ciopso1,
                 "          Source 1 is plan type                  = ", iplntyp1,
                 "          and the variable Oprlimit              = ", opr2.ioprlim(k));
    for (const char* l : {"When the source is a Changed Water Right Plan ",
                          "(type 13) Oprlimit must be set to 5, 7-9.",
                          "Similarly if the variable Oprlimit = 5 or 7-9,",
                          "source 1 must be Changed Water Right Plan (type 13)",
                          "Recommend you revise the source plan type", "or the variable Oprlimit"})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

[[noreturn]] void plainCarriers(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,i5)", "  Oprinp; Problem with *.opr rule ID = ", r.cidvri,
                 " type ", opr2.ityopr(r.k));
    for (const char* l :
         {"The capability to read carrier data without a loss", "  factor is not operational.",
          "Recommend you set variable OprLoss to a non zero",
          "  value to indicate carrier with loss data is provided",
          "  and provide carrier with loss data. Note if there",
          "  is no loss, set variable OprLoss = 0"})
        io::writeLine(ind.nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

bool withLoss(const int& k) { return std::trunc(opr2.oprloss(k)) != 0.0f; }

// A rule switched off at its card: its extra records passed over, its slots left as set up.
void passOver(OprRead& r) {
    const int k = r.k;
    oprinp_switchRecords(r, withLoss(k) ? 23 : 21);
    const int code = opr2.ioprlim(k);
    const int records = (firstRule(code) ? 1 : 0) + (secondRule(code) ? 1 : 0) +
                        (thirdRule(code) ? 1 : 0) +
                        (!(r.ciopso2.sub(1, 2) == "NA") && opr2.iopsou(4, k) > 0 ? 1 : 0);
    std::string line;
    for (int i = 0; i < records; ++i) io::readLine(kUnit, line);
}

// The associated-rule records of the limit code, then the ID of the type 47 rule's plan.
void associatedRules(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    const int code = opr2.ioprlim(k);
    int iops2 = 0, nx = 0;
    if (code == 6 || code == 1) reservedCode(r);
    if (firstRule(code)) {
        FStr<12> cassoc;
        oprfind(type, 24, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, cassoc, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        if (opr2.ityopr(opr2.iopsou(5, k)) != 47) notType47(r, cassoc);
    }
    if (secondRule(code)) {
        FStr<12> cassoc2;
        oprfind(type, 24, 0, k, 0, r.iprinto, opr2.iopsou(6, k), iops2, nx, cassoc2, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
    }
    if (thirdRule(code)) {
        FStr<12> cassoc3;
        oprfind(type, 24, 0, k, 0, r.iprinto, opr2.iopsou(7, k), iops2, nx, cassoc3, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
    }
    oprc.ciopsox5(k) = "NA";
    if (firstRule(code))
        oprc.ciopsox5(k) = plancom.pid(oprinp_associatedPlan(r, opr2.iopsou(5, k)));
}

// The destination: a diversion, else a reservoir, else a plan, else an instream flow station;
// returns its river node.
int destination(OprRead& r) {
    const int type = opr2.ityopr(r.k);
    int n = oprinp_destinationOf(r, 3, 0);
    if (n > 0) return dv1.idvsta(n);
    n = oprinp_destinationOf(r, 2, 1);
    if (n > 0) return rs2.irssta(n);
    n = oprinp_destinationOf(r, 7, 1);
    if (n > 0) {
        const int ityp = plancom.iplntyp(n);
        if (type == 27 && ityp != 1 && ityp != 2 && ityp != 10 && ityp != 11 && ityp != 13)
            destinationPlanType(r, ityp);
        return plancom.ipsta(n);
    }
    n = oprinp_destinationOf(r, 1, 0);
    if (n <= 0) destinationNotFound(r);
    return ifr.ifrsta(n);
}

// The reuse plan accepted for the rule's type, source and destination.
bool reuseFits(const int& k, int ityp) {
    const int dest = repx.iopdesr(k);
    const bool divPlan = dest == 3 && (ityp == 4 || ityp == 6);
    const bool resPlan = dest == 2 && (ityp == 3 || ityp == 5);
    if (opr2.ityopr(k) == 27 && repx.iopsour(k) == 2) return ityp == 9;
    return divPlan || resPlan;
}
} // namespace

void oprinp_planuse(OprRead& r) {
    if (!r.on) {
        passOver(r);
        return;
    }
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0, iops1 = 0, iops2 = 0;
    FStr<12> cx;

    oprfind(type, 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (withLoss(k)) {
        oprfind(type, 23, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
    } else {
        nx = 0;
        oprfind(type, 21, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        if (nx > 0) plainCarriers(r);
    }

    associatedRules(r);
    const int idest = destination(r);

    // Source 1: a plan (stored negated), else a reservoir.
    int n = 0, isource = 0, iplntyp1 = 0;
    oprfind(type, 7, 0, k, 0, r.iprinto, n, opr2.iopsou(2, k), nx, r.ciopso1, 1, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (n > 0) {
        repx.iopsour(k) = 7;
        opr2.iopsou(1, k) = -n;
        isource = plancom.ipsta(n);
        iplntyp1 = plancom.iplntyp(n);
        opr1.oprpct(k) = r.ciopso1x;
        if (opr1.oprpct(k) < 0.001f) percentTooSmall(r);
        if (opr1.oprpct(k) > 100.0f) oprinp_percentRange(r);
    } else {
        oprfind(type, 2, 0, k, 0, r.iprinto, n, opr2.iopsou(2, k), nx, r.ciopso1, 1, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        repx.iopsour(k) = 2;
        opr2.iopsou(1, k) = n;
        isource = rs2.irssta(n);
    }

    // Source 2: a T&C plan with its return type, or a WWSP plan.
    if (!(r.ciopso2.sub(1, 2) == "NA")) {
        iops2 = 0;
        oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(3, k), iops2, nx, r.ciopso2, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        if (type == 28) repx.iopsour(k) = 7;
        const int ityp = plancom.iplntyp(opr2.iopsou(3, k));
        if (ityp != 1 && ityp != 15) {
            oprinp_tcPlanType(k, r.ciopso2, ityp);
            oprinp_stop();
        }
        const int top = type == 27 ? 3 : 4;
        if (ityp == 1 && (opr2.iopsou(4, k) < 1 || opr2.iopsou(4, k) > top)) {
            oprinp_returnType(k);
            oprinp_stop();
        }
        if (opr2.iopsou(4, k) > 0)
            oprfind(type, 26, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
                    r.cidvri);
    }

    int iend = idest;
    if (opr2.intern(k, 1) > 0) iend = dv1.idvsta(opr2.intern(k, 1));
    if (type == 27) {
        int iss = isource;
        oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(isource), iss, iend, sy2.idncod, r.cidvri,
                cid.cstaid(isource), cid.cstaid(iend));
        opr2.iexpoint(k) = idest;
    } else {
        oprexp(ind.nlog, ind.maxsta, iend, isource, sy2.idncod, sy2.ndnnod, opr2.iexpoint(k),
               r.cidvri);
    }

    if (!(r.creuse.sub(1, 2) == "NA")) {
        iops2 = 0;
        oprfind(type, 7, 0, k, 0, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        const int ityp = plancom.iplntyp(opr1.ireuse(k));
        if (!reuseFits(k, ityp)) {
            oprinp_plantype(k, r.ciopde, r.creuse, ityp);
            oprinp_stop();
        }
    }

    const FStr<12>& divtyp = oprc.cdivtyp(k);
    const bool diversion = divtyp.sub(1, 9) == "Diversion";
    const bool depletion = divtyp.sub(1, 9) == "Depletion";
    if (!(diversion || (repx.iopdesr(k) == 3 && depletion))) {
        oprinp_divTypeWrong(k);
        oprinp_stop();
    }

    if (opr2.iopsou(3, k) > 0 && opr2.iopsou(4, k) > 0) oprinp_checkReturns(r);

    const int code = opr2.ioprlim(k);
    // A reservoir source has plan type 0.
    if ((iplntyp1 == 13) != thirdRule(code)) changedRight(r, iplntyp1);
}
