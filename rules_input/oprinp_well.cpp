// oprinp_well: the sections of the well and augmentation plan rules, types 37 "Augmentation
// Well", 43 "In-Priority Well Supply" and 44 "Recharge Well", for the rule in slot r.k:
//   type 37: monthly switches and carriers; without wells the rule goes off quietly.
//           Destination a plan of type 1, 2 or 10 (iopdes(1), iopdesr 7); source a well right
//           (iopsou(1), iopsour 16; not switched off by the rule); source 2 a well augmentation
//           plan of type 2 (iopsou(3)).
//   type 43: monthly switches only. iopsou(1) = 0; destination a plan of type 1, 2 or 10
//           (iopdes(1), iopdesr 7; iopsou(2) = 1).
//   type 44: monthly switches and carriers; without wells the rule goes off quietly.
//           Destination a reservoir (iopdes(1), account as read, iopdesr 2); source a well right
//           (as type 37); a rule whose administration number differs from the right's by more
//           than 0.001 keeps its own and gets a line in the administration-number table; reuse
//           plan "NA" or any plan (ireuse); a loss of 100 percent or more stops the run.
// A well right that cannot be found turns types 37 and 44 off for the whole run (switch and
// years 0) with a warning, and the reading goes on. Other lookups that fail stop the run in
// oprfind.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cmath>
#include <string>

namespace {
// "  Oprinp; Problem with Operating right type = tt ID = <rule>".
void typeHead(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,i2,a,a12)",
                 "  Oprinp; Problem with Operating right type = ", opr2.ityopr(r.k),
                 " ID = ", r.cidvri);
}

// The source well right: found, its index in iopsou(1) with iopsour 16 and true; not found, the
// rule off for the run with the warning, and false.
bool sourceWellRight(OprRead& r) {
    const int k = r.k;
    int nx = 0;
    oprfind(opr2.ityopr(k), 16, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx,
            r.ciopso1, 0, 1, 0.0f, opr2.ioprsw(k), r.cidvri);
    if (opr2.iopsou(1, k) > 0) {
        repx.iopsour(k) = 16;
        return true;
    }
    opr2.ioprsw(k) = 0;
    opr2.iobeg(k) = 0;
    opr2.ioend(k) = 0;
    const int nlog = ind.nlog;
    typeHead(r);
    io::writeFmt(nlog, "(a,a12)", "          The source well right = ", r.ciopso1);
    io::writeLine(nlog, "          Cannot be found in the well station file (*.wer)");
    io::writeLine(nlog, "          Recommend you revise the operating rule file");
    io::writeLine(nlog, "          file (*.opr) or the well right file (*.wer)");
    io::writeLine(nlog, "          Continuing with the right turned off.");
    return false;
}

// The destination plan of types 37 and 43 (kind 7, the account iacc); returns its type.
int destinationPlan(OprRead& r, int& iops2, const int& iacc) {
    const int k = r.k;
    int nx = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, opr2.iopdes(1, k), iops2, nx, r.ciopde, iacc, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 7;
    return plancom.iplntyp(opr2.iopdes(1, k));
}

bool augmentationPlan(int ityp) { return ityp == 1 || ityp == 2 || ityp == 10; }

void type37(OprRead& r) {
    const int k = r.k;
    if (wel.iwell == 0) {
        opr2.ioprsw(k) = 0;
        return;
    }
    int iops2 = opr2.iopdes(2, k);
    const int ityp = destinationPlan(r, iops2, 0);
    if (!augmentationPlan(ityp)) {
        // The plan line names the card's reuse plan field, the type is the destination's.
        oprinp_plantype(k, r.ciopde, r.creuse, ityp);
        oprinp_stop();
    }
    if (!sourceWellRight(r)) return;
    int nx = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, opr2.iopsou(3, k), opr2.iopsou(4, k), nx,
            r.ciopso2, 0, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    const int ityp2 = plancom.iplntyp(opr2.iopsou(3, k));
    if (ityp2 != 2) {
        oprinp_planWrongType(k, r.ciopso2, ityp2);
        oprinp_stop();
    }
}

[[noreturn]] void supplyPlanType(const OprRead& r, int ityp) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,a12,a,i3)", "The destination plan = ", r.ciopde, " a type = ", ityp);
    for (const char* l :
         {"For this operating rule the plan type should be a:",
          "  Type 1 for a Term and Condition Plan", "  Type 2 for a Well Augmentation Plan",
          "  Type 10 for a Special Well Augmentation Plan", "  Type 11 for an Accounting Plan",
          "  Type 13 for a Changed Water Right Plan", "Recommend you revise the plan type."})
        io::writeLine(nlog, std::string(10, ' ').append(l));
    oprinp_stop();
}

void type43(OprRead& r) {
    const int k = r.k;
    opr2.iopsou(1, k) = 0;
    // The account passed is the source 1 account, which the plan lookup sets to 1.
    const int ityp = destinationPlan(r, opr2.iopsou(2, k), 1);
    if (!augmentationPlan(ityp)) supplyPlanType(r, ityp);
}

[[noreturn]] void lossTooLarge(const OprRead& r) {
    const int nlog = ind.nlog;
    typeHead(r);
    io::writeFmt(nlog, "(a,f8.2)", "          The operating loss (percent) = ", opr2.oprloss(r.k));
    io::writeLine(nlog, "          For a Recharge Well it should be 0 to below 100");
    io::writeLine(nlog, "          Recommend you revise the operating rule file (*.opr)");
    oprinp_stop();
}

void type44(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (wel.iwell == 0) {
        opr2.ioprsw(k) = 0;
        return;
    }
    int nx = 0;
    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 2;
    if (!sourceWellRight(r)) return;
    // The rule grosses its demand up by 1 / (1 - loss / 100): a loss of 100 percent or more
    // leaves nothing to store and would divide by zero.
    if (opr2.oprloss(k) >= 100.0f) lossTooLarge(r);
    // The rule keeps its own number; the table shows where it differs from the right's.
    const double rw = welr.rdvnkw(opr2.iopsou(1, k));
    if (std::abs(rw - right.ropnk(k)) > 0.001) oprinp_adminTable(r, rw, right.ropnk(k));
    if (r.creuse.sub(1, 2) == "NA") return;
    int iops2 = 0;
    oprfind(type, 7, 0, k, 0, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
}
} // namespace

void oprinp_well(OprRead& r) {
    const int type = opr2.ityopr(r.k);
    if (!oprinp_switchRecords(r, type == 43 ? 0 : 21)) return;
    switch (type) {
    case 37:
        type37(r);
        return;
    case 43:
        type43(r);
        return;
    default:
        type44(r);
        return;
    }
}
