// oprinp_dwr: the section of type 26 "Direct Water Right", for the rule in slot r.k: a percent
// of a direct diversion right's decree is credited to a changed water right plan (type 13).
// Extra records in file order: the monthly switches (by the card's count; no carriers), the
// limits record (twelve monthly limits and the annual limit into oprmax(k, 1..13), af), and
// for limit code 5 a record naming an earlier rule and a whole number (oprlimit 5.0, the rule's
// slot into iopsou(5), the number into iopsou(6)).
// Destination a plan of type 13 (iopdes(1), iopdes(2) 1, iopdesr 7). Source 1 a direct
// diversion right (iopsou(1), iopsour 13), switched off for the run and listed since the rule
// operates it. The source 1 account as read is the percent (oprpct, 0 to 100); the decree
// dcrdiv (cfs) is split into the part staying with the right, dcrdivs = (1 - p/100) x decree,
// and the part credited to the plan, dcrdive = (p x decree) / 100.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
[[noreturn]] void planType(const OprRead& r, int iplntyp1) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,i2,a,a12,/,a,a12,a,/,a,i2,10x,a,/,a,/,a,/,a)",
                 "  Oprinp; Problem with Operating right type = ", opr2.ityopr(r.k),
                 " ID = ", r.cidvri, "          The destination (Plan) = ", r.ciopde, " and the",
                 "          Plan type              = ", iplntyp1, " are inconsistent.",
                 "          Note: The only destination plan type allowed for a",
                 "                type 26 operating rule is a type 13, Changed",
                 "                Water Right Plan.");
    oprinp_stop();
}

[[noreturn]] void percentRange(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,/,a,f8.2)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          The percent (account value) must be between 0 and 100",
                 "          But it equals ", opr1.oprpct(k));
    oprinp_stop();
}

[[noreturn]] void rightNotFound(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,/,a,/,a)",
                 "  Oprinp; Problem with Operational right      = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "           Cannot find source 1 or 2 (a water right) = ", r.ciopso1,
                 "           in the direct diversion right (*.ddr) file) or",
                 "           in the operation (*.opr) file above this opr right");
    oprinp_stop();
}

// The extra records of a rule switched off at its card, passed over; its slots keep their
// set-up values.
void passOver(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprinp_monthlySwitches(r);
    oprfind(type, 22, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    for (int i = 1; i <= 13; ++i) opr1.oprmax(k, i) = 0.0f;
    if (opr2.ioprlim(k) == 5)
        oprfind(type, 27, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f, opr2.ioprsw(k),
                r.cidvri);
}
} // namespace

void oprinp_dwr(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!r.on) {
        passOver(r);
        return;
    }
    int nx = 0, iops1 = 0, iops2 = 0;
    FStr<12> cx;

    oprinp_monthlySwitches(r);
    oprfind(type, 22, 0, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    if (opr2.ioprlim(k) == 5) {
        opr2.oprlimit(k) = 5.0f;
        oprfind(type, 27, 0, k, 0, r.iprinto, opr2.iopsou(5, k), opr2.iopsou(6, k), nx, cx, 0, 0,
                0.0f, opr2.ioprsw(k), r.cidvri);
    }

    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 7;
    const int np = opr2.iopdes(1, k);
    if (plancom.iplntyp(np) != 13) planType(r, plancom.iplntyp(np));

    int n = 0;
    iops2 = opr2.iopsou(2, k);
    oprfind(type, 13, 0, k, 1, r.iprinto, n, iops2, nx, r.ciopso1, 0, 1, 0.0f, opr2.ioprsw(k),
            r.cidvri);
    opr2.iopsou(1, k) = n;
    repx.iopsour(k) = 13;

    const float p = r.ciopso1x;
    opr1.oprpct(k) = p;
    if (p < 0.0f || p > 100.0f) percentRange(r);
    if (n == 0) rightNotFound(r);

    const float decree = dv3.dcrdiv(n);
    opr1.dcrdivs(k) = (1.0f - p / 100.0f) * decree;
    opr1.dcrdive(k) = (p * decree) / 100.0f;
}
