// Steps shared by the type sections of the rule reader.
#include "rules_input/rules_input.h"

#include "control/control.h"

bool oprinp_extraRecords(OprRead& r) {
    const int k = r.k;
    // A rule switched off at its card has its records passed over quietly: a carrier it names
    // that is not found does not stop the run.
    const int istop = r.on ? 0 : 1;
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    oprfind(opr2.ityopr(k), 21, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (r.on) return true;
    // Only the extra records are passed over; the slots keep their set-up values.
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
    for (int i = 1; i <= wel.maxcary; ++i) opr2.intern(k, i) = 0;
    return false;
}

int oprinp_sourceReservoir(OprRead& r, const int& iacc) {
    const int k = r.k;
    int nx = 0;
    oprfind(opr2.ityopr(k), 2, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx,
            r.ciopso1, iacc, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 2;
    return rs2.irssta(opr2.iopsou(1, k));
}

int oprinp_accounts(const int& nr) { return rs1.nowner(nr + 1) - rs1.nowner(nr); }

void oprinp_checkAccount(const OprRead& r, const char* which, const FStr<12>& cres, const int& nr,
                         const int& iacct, const int& lowest) {
    const int n = oprinp_accounts(nr);
    const bool one = iacct >= 1 && iacct <= n;
    const bool all = lowest <= 0 && iacct == 0;
    const bool first = lowest < 0 && iacct < 0 && -iacct <= n;
    if (one || all || first) return;
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,10x,a,a,a12,a,i5)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k), which,
                 " reservoir ", cres, " account = ", iacct);
    if (lowest > 0)
        io::writeFmt(ind.nlog, "(a,i5,a)", "          It should be 1 to ", n,
                     " (its number of accounts)");
    else if (lowest == 0)
        io::writeFmt(ind.nlog, "(a,i5,a)", "          It should be 0 (all accounts) or 1 to ", n,
                     " (its number of accounts)");
    else
        io::writeFmt(ind.nlog, "(a,i5,a,i5,a)", "          It should be 1 to ", n,
                     " (its number of accounts) or -1 to ", -n, " (its first accounts)");
    oprinp_stop();
}

int oprinp_associatedPlan(const OprRead& r, const int& n) {
    const int p = opr2.iopsou(1, n);
    if (repx.iopsour(n) == 7 && p >= 1 && p <= plancom.nplan) return p;
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", r.cidvri);
    io::writeFmt(ind.nlog, "(10x,a,a12,a,i2)", "Its associated operating rule = ", cid.corid(n),
                 " type = ", opr2.ityopr(n));
    io::writeFmt(ind.nlog, "(10x,a,a12,a,i5)",
                 "does not have a plan as its source 1: ", oprc.ciopsox(1, n), " index = ", p);
    io::writeLine(ind.nlog,
                  "          Recommend you tie this rule to an operating rule that is on");
    io::writeLine(ind.nlog, "          and has a plan as its source 1 (such as a type 47 rule).");
    oprinp_stop();
}

void oprinp_cannotReadRight(const OprRead& r) {
    io::writeFmt(ind.nlog, "(a,a12,a,i5,/,10x,a)",
                 " Oprinp; Problem with *.opr rule ID = ", r.cidvri, " itype ", opr2.ityopr(r.k),
                 "Cannot read destination water right");
    oprinp_stop();
}

void oprinp_planTypeWrong(const OprRead& r, const FStr<12>& cplan, const int& iplntyp1) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,a12)", "The plan specified = ", cplan);
    io::writeFmt(nlog, "(10x,a,i3,a)", "is a type = ", iplntyp1, ", that is incorrect");
    for (const char* l :
         {"For a diversion destination it should be a type 1",
          "For a well augmentation supply it should be a type 2",
          "For a reservoir destination it should be a type 3 or 5",
          "For a Out-of-Priority Plan it should be type 9", "Recommend you revise the plan type"})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}
