// oprinp_chk: the checks no single rule can make, over the rules 1..numopr in file order, after
// the summary. In the simulate modes (ioptio 2 or 8) the control file's sprinkler and soil
// moisture switches must agree with the rules of types 21 and 22 (a switch on without such a
// rule on stops; such a rule on with its switch off is turned off with a warning). Then:
// reuse plans of type 4 or 6 (rules that are on), accounting plans of type 11 or 13 as
// destinations, and the destination plans of type 46 rules need a plan spill rule (type 29)
// with that plan as source 1; the reuse plan of types 32 and 33 ties one reservoir account;
// the direct flow exchange and bypass rules (types 24, 25) control their T&C plan and their
// source alone; type 53 rules with one source have no constant percent; a reuse plan found off
// turns its rule off, and a winter water supply plan (type 14) needs a type 46 rule with it as
// source 1; the named reservoir's storage (53) and flow (54) rules come as a senior-flow pair
// with the same sources. The reminders run between them. Every failed check but the
// switch-offs stops the run.
//
// The checks that look for another rule with a given ID go through an index of the rules'
// IDs built once, not a scan of all rules per rule.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
const std::string b10(10, ' ');

void line(const std::string& s) { io::writeLine(ind.nlog, s); }

// The source 1 IDs of the rules of one type, and those of every rule.
IdIndex sourcesOfType(int type) {
    IdIndex x;
    for (int j = 1; j <= ind.numopr; ++j)
        if (opr2.ityopr(j) == type) x.add(oprc.ciopsox(1, j), j);
    return x;
}

bool isOn(int k) { return opr2.ioprsw(k) > 0; }

// ---- steps 2 and 3: sprinkler and soil moisture rules ------------------------------------------

void ruleTurnedOff(int k, const char* what, int sw, int type, const char* last) {
    opr2.ioprsw(k) = 0;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,10x,a,i5,a,i2,/,10x,a)",
                 "  Oprinp; Warning for Operating right        = ", cid.corid(k),
                 "          Operation type                     = ", opr2.ityopr(k), what, sw,
                 " but a type ", type, last);
}

void sprinklerRules() {
    bool anyOn = false;
    for (int k = 1; k <= ind.numopr; ++k)
        if (opr2.ityopr(k) == 21 && isOn(k)) anyOn = true;
    const int isprink = tsfilec.isprink;
    if (!anyOn && isprink == 1) {
        logRule(ind.nlog);
        line("  Oprinp; Problem");
        io::writeFmt(ind.nlog, "(10x,a,i5)",
                     " The control file sprinkler switch (isprink) = ", isprink);
        for (const char* l :
             {" but a type 21 (Sprinkler Use) operating rule",
              " is not provided or it is turned off.", "Recommend you revise the control file",
              "or add a Type 21 operating rule"})
            line(b10 + l);
        oprinp_stop();
    }
    if (!anyOn || isprink == 1) return;
    for (int k = 1; k <= ind.numopr; ++k)
        if (opr2.ityopr(k) == 21 && isOn(k))
            ruleTurnedOff(k, "Sprinkler switch off (isoil) = ", isprink, 21,
                          "operating rule provided.  Rule turned off & moving on");
}

void soilMoistureRules() {
    bool anyOn = false;
    for (int k = 1; k <= ind.numopr; ++k)
        if (opr2.ityopr(k) == 22 && isOn(k)) anyOn = true;
    const int isoil = soilc.isoil;
    if (!anyOn && isoil == 1) {
        // No type 22 rule is at hand: the message names none and the type the switch asks for.
        logRule(ind.nlog);
        io::writeFmt(ind.nlog, "(a,a12,/,a,i5)",
                     "  Oprinp; Problem with Operating right       = ", FStr<12>("NA"),
                     "          Operation type                     = ", 22);
        io::writeFmt(ind.nlog, "(10x,a,i5,a)", " Soil Moisture switch on (isoil) = ", isoil,
                     " but no type 22");
        line(b10 + " operating rule provided or it is off.");
        line(b10 +
             "To do: Turn off soil moisture use or add an operating rule or turn opr rule on");
        oprinp_stop();
    }
    if (!anyOn || isoil > 0) return;
    for (int k = 1; k <= ind.numopr; ++k)
        if (opr2.ityopr(k) == 22 && isOn(k))
            ruleTurnedOff(k, "Soil Moisture switch off (isoil) = ", isoil, 22,
                          " operating rule is provided.  Rule turned off & moving on");
}

// ---- steps 4 to 6: plans that need a plan spill rule -------------------------------------------

void noSpill(int k, const char* what, const FStr<12>& plan) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12)",
                 "  Oprinp; Problem with *.opr rule ID = ", cid.corid(k),
                 "          Operation type                     = ", opr2.ityopr(k), what, plan);
    line("          However a Plan Spill (type 29) is not.");
    line("          Recommend you add a Plan Spill operating right (type 29)");
}

const char* const kReuseSpill = "          A Reuse Plan (type 4 or 6) is specified ID = ";
const char* const kAccountingSpill = "          An Accounting Plan (type 11) is specified ID = ";

void reusePlansSpill(const IdIndex& spills) {
    int n = 0;
    for (int k = 1; k <= ind.numopr; ++k) {
        if (opr2.ioprsw(k) == 0 || oprc.creusex(k).sub(1, 2) == "NA") continue;
        const int np = opr1.ireuse(k);
        if (np <= 0) continue;
        const int t = plancom.iplntyp(np);
        if ((t == 4 || t == 6) && spills.find(oprc.creusex(k), Match::First) == 0) {
            noSpill(k, kReuseSpill, oprc.creusex(k));
            ++n;
        }
    }
    if (n > 0) oprinp_stop();
}

bool accountingPlan(int np) {
    if (np <= 0) return false;
    const int t = plancom.iplntyp(np);
    return t == 11 || t == 13;
}

void accountingPlansSpill(const IdIndex& spills) {
    int n = 0;
    for (int k = 1; k <= ind.numopr; ++k) {
        if (repx.iopdesr(k) != 7) continue;
        const int np = std::abs(opr2.iopdes(1, k));
        if (accountingPlan(np) && spills.find(oprc.ciopdex(1, k), Match::First) == 0 &&
            opr2.ityopr(k) != 50) {
            noSpill(k, kAccountingSpill, oprc.ciopdex(1, k));
            ++n;
        }
    }
    if (n > 0) oprinp_stop();
}

// The destinations of a type 46 rule stand in the slots 1, 3, 5, ... (at most 20 of them).
int destinations46(int k) {
    const int n = opr2.ioprlim(k);
    return n < max_rule_slots / 2 ? n : max_rule_slots / 2;
}

void multipleOwnershipSpill(const IdIndex& spills) {
    int n = 0;
    for (int k = 1; k <= ind.numopr; ++k) {
        if (opr2.ityopr(k) != 46) continue;
        for (int j = 1; j <= destinations46(k); ++j) {
            const int s = 2 * j - 1;
            if (accountingPlan(std::abs(opr2.iopdes(s, k))) &&
                spills.find(oprc.ciopdex(s, k), Match::First) == 0) {
                noSpill(k, kAccountingSpill, oprc.ciopdex(s, k));
                ++n;
            }
        }
    }
    if (n > 0) oprinp_stop();
}

// ---- step 7: a reservoir reuse plan ties one reservoir account ---------------------------------

// ID of entry i of a table, "NA" when i is not an entry.
FStr<12> idOf(const FArray<FStr<12>, 1>& ids, int n, int i) {
    return i >= 1 && i <= n ? ids(i) : FStr<12>("NA");
}

void reusePlanAccounts() {
    std::vector<int> rules;
    for (int k = 1; k <= ind.numopr; ++k)
        if (opr2.ityopr(k) == 32 || opr2.ityopr(k) == 33) rules.push_back(k);
    for (size_t a = 0; a < rules.size(); ++a) {
        const int k1 = rules[a];
        for (size_t b = a + 1; b < rules.size(); ++b) {
            const int k2 = rules[b];
            if (opr2.iopsou(3, k1) != opr2.iopsou(3, k2) ||
                opr2.iopsou(1, k1) != opr2.iopsou(1, k2) ||
                opr2.iopsou(2, k1) == opr2.iopsou(2, k2))
                continue;
            logRule(ind.nlog);
            io::writeFmt(ind.nlog, "(a,a12)", "  Oprinp; Problem Reservoir Plan ID ",
                         idOf(plancom.pid, plancom.nplan, opr2.iopsou(3, k1)));
            line("          Is tied to more than one Reservoir and Account");
            io::writeFmt(ind.nlog, "(a,a12,a,i5)", "          Reservoir ID 1 = ",
                         idOf(cid.cresid, ind.numres, opr2.iopsou(1, k1)),
                         " Account 1 = ", opr2.iopsou(2, k1));
            io::writeFmt(ind.nlog, "(a,a12,a,i5)", "          Reservoir ID 2 = ",
                         idOf(cid.cresid, ind.numres, opr2.iopsou(1, k2)),
                         " Account 2 = ", opr2.iopsou(2, k2));
            line("          Recommend you revise the plan data or ");
            line("          the operating rule data.");
            oprinp_stop();
        }
    }
}

// ---- step 8: direct flow exchange and bypass control their source alone ------------------------

void exchangeBypassAlone() {
    // The first rule of type 27 or 28 with each T&C plan, and the source 1 IDs of every rule.
    std::map<int, int> tcPlan;
    IdIndex sources;
    for (int k = 1; k <= ind.numopr; ++k) {
        sources.add(oprc.ciopsox(1, k), k);
        const int t = opr2.ityopr(k), p = opr2.iopsou(3, k);
        if ((t == 27 || t == 28) && p > 0) tcPlan.try_emplace(p, k);
    }
    const int nlog = ind.nlog;
    for (int k1 = 1; k1 <= ind.numopr; ++k1) {
        const int t = opr2.ityopr(k1);
        if (t != 24 && t != 25) continue;
        const int p = opr2.iopsou(3, k1);
        auto it = p > 0 ? tcPlan.find(p) : tcPlan.end();
        if (it != tcPlan.end()) {
            const int k2 = it->second;
            logRule(nlog);
            io::writeFmt(nlog, "(a,i2,/,a,a12,/,a,a12,/,a,a12,/,a,a12)",
                         "  Oprinp; Problem with Operating right type     = ", t,
                         "          Operating right ID                    = ", cid.corid(k1),
                         "          has a T&C requirement with the source = ", oprc.ciopsox2(k1),
                         "          but operating rule ID                 = ", cid.corid(k2),
                         "          has a T&C requirement with the use    = ", oprc.ciopsox2(k2));
            line("          Therefore the T&C requirments are included twice");
            line("          Recommend you remove the T&C requirement on one");
            line("          of the above operating rules.");
            oprinp_stop();
        }
        const FStr<12>& src = oprc.ciopsox(1, k1);
        if (sources.find(src, Match::First) == k1 && sources.find(src, Match::Last) == k1) continue;
        int k2 = sources.find(src, Match::First);
        if (k2 == k1)
            for (k2 = k1 + 1; !(oprc.ciopsox(1, k2) == src); ++k2) {}
        logRule(nlog);
        io::writeFmt(nlog, "(a,i2,/,a,a12,/,a,a12,i5,/,a,a12,/,a,a12,i5)",
                     "  Oprinp; Problem with Operating right type     = ", t,
                     "          Operating right ID                    = ", cid.corid(k1),
                     "          has a water right source              = ", src, opr2.iopsou(1, k1),
                     "          Operating rule ID                     = ", cid.corid(k2),
                     "          has the same water right source       = ", oprc.ciopsox(1, k2),
                     opr2.iopsou(1, k2));
        for (const char* l : {"          This is not allowed because a type 24 rule",
                              "          (direct flow exchange) and a type 25 rule",
                              "          (direct flow bypass) must completely  control",
                              "          the source water right.",
                              "          Recommend you exchange or bypass the water",
                              "          right to an Administration Plan, then release",
                              "          from that plan to as many users as necessary."})
            line(l);
        oprinp_stop();
    }
}

// ---- step 9: named reservoir storage rules with one source -------------------------------------

void storageRulesOneSource() {
    std::vector<int> rules;
    for (int k = 1; k <= ind.numopr; ++k)
        if (opr2.ityopr(k) == 53) rules.push_back(k);
    for (size_t a = 0; a < rules.size(); ++a) {
        const int k1 = rules[a];
        for (size_t b = a + 1; b < rules.size(); ++b) {
            const int k2 = rules[b];
            if (opr2.iopsou(1, k1) != opr2.iopsou(1, k2)) continue;
            if (opr2.iopsou(2, k1) <= 0 && opr2.iopsou(2, k2) <= 0) continue;
            logRule(ind.nlog);
            io::writeFmt(ind.nlog, "(a,i2,/,a,a12,/,a,a12,/,a,a12)",
                         "  Oprinp; Problem with Operating right type     = ", 53,
                         "          Operating right ID and                = ", cid.corid(k1),
                         "          Operating right ID                    = ", cid.corid(k2),
                         "          have the same source                  = ", oprc.ciopsox(1, k1));
            line("          and at least one has a constant percent specified.");
            line("          This is not allowed because the avaialble flow ");
            line("            gets reduced after it is called the first time.");
            line("          Recommend you have the percent calculated by an operating rule.");
            oprinp_stop();
        }
    }
}

// ---- step 10: winter water supply plans need a multiple-ownership rule -------------------------

void winterWaterPlans(int& iprinto) {
    const IdIndex owners = sourcesOfType(46);
    for (int k = 1; k <= ind.numopr; ++k) {
        const int ityopr1 = opr2.ityopr(k), itype = 7, idumx = 0, ion = 0, iacc = 1, istop = 1;
        const float rops2 = 0.0f;
        int iops1 = 0, iops2 = 0, nx = 0;
        FStr<12> cx = oprc.creusex(k);
        oprfind(ityopr1, itype, idumx, k, ion, iprinto, iops1, iops2, nx, cx, iacc, istop, rops2,
                opr2.ioprsw(k), cid.corid(k));
        if (iops1 <= 0 || plancom.iplntyp(iops1) != 14) continue;
        if (owners.find(oprc.creusex(k), Match::First) != 0) continue;
        const FStr<12>& plan = oprc.creusex(k);
        logRule(ind.nlog);
        io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                     "Problem with Operating right type = ", ityopr1, " ID = ", cid.corid(k));
        io::writeFmt(ind.nlog, "(10x,a,a12,a,i3)", "Variable creuse = ", plan,
                     " that is a plan type", 14);
        line(b10 + "When the variable creuse is a type 14 plan, there must ");
        io::writeFmt(ind.nlog, "(10x,a,a12)", "be a type 46 operating rule with a source = ", plan);
        line(b10 + "but none can be found.");
        line(b10 + "Recommend you revise variable creuse or add a  type 46");
        io::writeFmt(ind.nlog, "(10x,a,a12,a)", "operating rule with the source = ", plan, ".");
        oprinp_stop();
    }
}

// ---- step 11: the named reservoir's storage and flow rules come as a pair ----------------------

[[noreturn]] void kalvedoStop(const std::vector<std::string>& lines) {
    logRule(ind.nlog);
    line("  Oprinp; Problem with the Kalvedo (type 53 and 54) Opr rules  ");
    for (const auto& l : lines) line(b10 + l);
    line(b10 + "Recommend you correct your input data.");
    oprinp_stop();
}

std::string idAndPriority(int k) {
    return io::formatLine("(a12,f12.5)", cid.corid(k), right.ropnk(k));
}

void kalvedoPair() {
    int k53 = 0, k54 = 0; // the rule of each type remembered (the pair's when one is found)
    bool pair = false, senior = false, any = false;
    for (int k = 1; k <= ind.numopr && !pair; ++k) {
        const int t = opr2.ityopr(k);
        if (t != 53 && t != 54) continue;
        any = true;
        const int other = t == 53 ? 54 : 53;
        // The last partner after k forms the pair; any partner with a senior flow rule will do.
        for (int j = k + 1; j <= ind.numopr; ++j) {
            if (opr2.ityopr(j) != other) continue;
            pair = true;
            const int s = t == 53 ? k : j, f = t == 53 ? j : k;
            k53 = s;
            k54 = f;
            if (right.ropnk(s) - right.ropnk(f) > 0.001) senior = true;
        }
        if (!pair) (t == 53 ? k53 : k54) = k;
    }
    if (pair && !senior)
        kalvedoStop({"The QZ Flow  (type 54) must be senior to a QZ Store (type 53)",
                     "The QZ Store (type 53) ID & priority = " + idAndPriority(k53),
                     "The QZ Flow  (type 54) ID & priority = " + idAndPriority(k54)});
    if (any && (k53 == 0 || k54 == 0)) {
        const bool no53 = k53 == 0;
        const std::string which = io::formatLine(
            "(a,a12,a,i2,a,i2,a)", "ID = ", cid.corid(no53 ? k54 : k53), " is a type ",
            no53 ? 54 : 53, " but no type ", no53 ? 53 : 54, " was found");
        kalvedoStop({"When one is specified the other is required", which});
    }
    if (pair && (!(oprc.ciopsox(1, k53) == oprc.ciopsox(1, k54)) ||
                 !(oprc.ciopsox2(k53) == oprc.ciopsox2(k54)))) {
        auto ids = [](const FStr<12>& a, const FStr<12>& b) {
            return io::formatLine("(a12,a12)", a, b);
        };
        kalvedoStop(
            {"both source 1 and 2 must be the same river node",
             "The QZ Store (type 53) ID & Source 1 ` = " +
                 ids(cid.corid(k53), oprc.ciopsox(1, k53)),
             "The QZ Flow  (type 54) ID & source 1   = " +
                 ids(cid.corid(k54), oprc.ciopsox(1, k54)),
             "The QZ Store (type 53) ID & Source 2 ` = " + ids(cid.corid(k53), oprc.ciopsox2(k53)),
             "The QZ Flow  (type 54) ID & source 2   = " +
                 ids(cid.corid(k54), oprc.ciopsox2(k54))});
    }
    if (logging.log_ioutsm == 1 && pair)
        io::writeList(ind.nlog, "  Oprinp; Kalvedo pair", cid.corid(k53), right.ropnk(k53),
                      cid.corid(k54), right.ropnk(k54), right.ropnk(k53) - right.ropnk(k54));
}
} // namespace

void oprinp_chk(int& iprinto) {
    if (ind.ioptio == 2 || ind.ioptio == 8) {
        sprinklerRules();
        soilMoistureRules();
    }
    const IdIndex spills = sourcesOfType(29);
    reusePlansSpill(spills);
    oprinp_c5();
    accountingPlansSpill(spills);
    multipleOwnershipSpill(spills);
    reusePlanAccounts();
    exchangeBypassAlone();
    storageRulesOneSource();
    oprinp_book();
    winterWaterPlans(iprinto);
    kalvedoPair();
    oprinp_c15();
    oprinp_c16();
    oprinp_c17();
}
