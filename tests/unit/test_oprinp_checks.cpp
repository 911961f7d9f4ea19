// The checks across rules after the last card and the reminders between them, on rule records
// laid out by hand as the type sections leave them; and the administration-number table.
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {
// These tests skip the card reader. They fill the rule records by hand, with addRule, addPlan and
// direct writes to the slots, and then call one check. Where a check compares names, the name
// arrays (ciopsox, ciopdex, creusex) have to be filled as well as the index slots. A check answers
// in one of three ways: it stops the run, it changes a rule and writes a warning, or it lists
// rules in the check file and goes on.
class Checks : public OprTest {
  protected:
    int iprinto = 0;
    void run() { oprinp_chk(iprinto); }
    // The check stops the run; the log afterwards, which must end with the reader's stop.
    std::string runStops() {
        // The stop arrives as a RunStop exception, and the log is read after that, when the
        // message is complete. The log is returned so that the caller can look for the message of
        // its own case.
        EXPECT_THROW(run(), RunStop);
        const std::string lg = log();
        expectReaderStop(lg);
        return lg;
    }
    // Lets one test run many cases. Both output files start empty, and with the counters at 0 the
    // next rule and the next plan get number 1 again, which the tests rely on when they write
    // ioprsw(2) or iopdes(2, 1). Control values such as ioptio, isprink and isoil are not reset
    // here, so a case that depends on them has to set them itself.
    void fresh() {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        screen.clear();
        ind.numopr = 0;
        opr2.ioprsw.clear();
        opr2.ityopr.clear();
        opr2.iopsou.clear();
        opr2.iopdes.clear();
        repx.iopdesr.clear();
        repx.iopsour.clear();
        opr1.ireuse.clear();
        plancom.nplan = 0;
    }
};
} // namespace

// ---- sprinkler and soil moisture rules -----------------------------------------------------

TEST_F(Checks, SprinklerRulesMustAgreeWithTheControlFile) {
    // With ioptio 2 the switch and the rule have to agree. isprink 1 without an active type 21
    // rule stops the run, and a negative switch such as -1990 counts as not active. With isprink 0
    // or 2 the rule is turned off instead. With ioptio 4 nothing is compared: the rule stays on
    // although isprink is 0, and no stop comes although isprink is 1 and there is no rule.
    struct Case {
        int ioptio, isprink;
        const char* onoff; // the type 21 rule's switch; nullptr: none
        int after;         // its switch afterwards; -99: the run stops
    };
    const std::vector<Case> cases = {
        {2, 1, nullptr, -99}, {2, 1, "-1990", -99}, {8, 1, "1", 1}, {2, 0, "1", 0},
        {2, 2, "1990", 0},    {4, 0, "1", 1},       {2, 0, "0", 0}, {4, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ioptio) + " " + std::to_string(c.isprink) + " " +
                     (c.onoff ? c.onoff : "none"));
        fresh();
        ind.ioptio = c.ioptio;
        tsfilec.isprink = c.isprink;
        // An unrelated rule takes number 1, so the type 21 rule is number 2 and has to be found by
        // searching.
        addRule("R1", 12);
        if (c.onoff) addRule("S21", 21, std::stoi(c.onoff));
        if (c.after == -99) {
            const std::string lg = runStops();
            EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Problem",
                                      b10 + " The control file sprinkler switch (isprink) =     1",
                                      b10 + " but a type 21 (Sprinkler Use) operating rule",
                                      b10 + " is not provided or it is turned off.",
                                      b10 + "Recommend you revise the control file",
                                      b10 + "or add a Type 21 operating rule"}))
                << lg;
            continue;
        }
        run();
        // Without a type 21 rule there is no switch to look at; that the run came through is the
        // whole result.
        if (!c.onoff) continue;
        EXPECT_EQ(opr2.ioprsw(2), c.after);
        // A warning is due when the check itself turned the rule off. The rule that was read as
        // "0" also ends at 0, but nothing was changed and nothing is reported.
        const bool warned = c.after == 0 && std::string(c.onoff) != "0";
        EXPECT_EQ(hasLines(log(), {"", kRule,
                                   "  Oprinp; Warning for Operating right        = S21 "
                                   "        ",
                                   "          Operation type                     =    21",
                                   b10 + "Sprinkler switch off (isoil) = " + iw(c.isprink, 5) +
                                       " but a type 21",
                                   b10 + "operating rule provided.  Rule turned off & moving on"}),
                  warned)
            << log();
    }
}

TEST_F(Checks, SoilMoistureRulesMustAgreeWithTheControlFile) {
    // A type 22 rule is demanded when isoil is 1. Any case with isoil 0 or -1 under ioptio 2 turns
    // the rule off, while isoil 2 leaves it on and does not demand one. This differs from the
    // sprinkler check, where a switch of 2 turns the rule off. With ioptio 13 the rule stays on
    // although isoil is 0.
    struct Case {
        int ioptio, isoil;
        bool rule;
        int after; // -99: the run stops
    };
    for (const Case& c : std::vector<Case>{{2, 1, false, -99},
                                           {2, 0, true, 0},
                                           {2, -1, true, 0},
                                           {2, 2, true, 1},
                                           {2, 2, false, 0},
                                           {13, 0, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.ioptio) + " " + std::to_string(c.isoil));
        fresh();
        ind.ioptio = c.ioptio;
        soilc.isoil = c.isoil;
        if (c.rule) addRule("S22", 22);
        if (c.after == -99) {
            const std::string lg = runStops();
            EXPECT_TRUE(hasLines(
                lg, {"", kRule, "  Oprinp; Problem with Operating right       = NA          ",
                     "          Operation type                     =    22",
                     b10 + " Soil Moisture switch on (isoil) =     1 but no type 22",
                     b10 + " operating rule provided or it is off.",
                     b10 + "To do: Turn off soil moisture use or add an operating rule or turn "
                           "opr rule on"}))
                << lg;
            continue;
        }
        run();
        // The case with isoil 2 and no rule ends here, so the 0 in its last column is not compared
        // with anything.
        if (!c.rule) continue;
        EXPECT_EQ(opr2.ioprsw(1), c.after);
        EXPECT_EQ(has(log(), b10 + "Soil Moisture switch off (isoil) = " + iw(c.isoil, 5) +
                                 " but a type 22\n" + b10 +
                                 " operating rule is provided.  Rule turned off & moving on\n"),
                  c.after == 0)
            << log();
    }
}

// ---- plans that need a plan spill rule -----------------------------------------------------

TEST_F(Checks, ReusePlansOfTypeFourOrSixNeedASpill) {
    // A rule that is on and uses a plan of type 4 or 6 needs a spill rule for that plan. The
    // switch -1 counts as on here, unlike in the sprinkler check; 0 exempts the rule. The spill
    // rule in the third case is itself off and still satisfies the check, so its presence is what
    // matters.
    struct Case {
        int planType, sw;
        bool spill; // a type 29 rule (off) with the plan as source 1
        bool stops;
    };
    for (const Case& c : std::vector<Case>{{4, 1, false, true},
                                           {6, -1, false, true},
                                           {4, 1, true, false},
                                           {4, 0, false, false},
                                           {3, 1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.planType) + " " + std::to_string(c.sw));
        fresh();
        const int p = addPlan("P4", c.planType);
        // Two rules share the plan. The messages for both are expected in the log of one run, so
        // the check reports the rules one after the other and stops at the end, not at the first
        // one.
        for (const char* id : {"U1", "U2"}) {
            const int k = addRule(id, 27, c.sw);
            oprc.creusex(k) = "P4";
            opr1.ireuse(k) = p;
        }
        // The spill rule is tied to the plan by name alone; no plan number is stored in its source
        // slot.
        if (c.spill) oprc.ciopsox(1, addRule("S29", 29, 0)) = "P4";
        if (!c.stops) {
            run();
            continue;
        }
        const std::string lg = runStops();
        for (const char* id : {"U1", "U2"})
            EXPECT_TRUE(hasLines(
                lg, {"", kRule, "  Oprinp; Problem with *.opr rule ID = " + pad(id, 12),
                     "          Operation type                     =    27",
                     "          A Reuse Plan (type 4 or 6) is specified ID = P4          ",
                     "          However a Plan Spill (type 29) is not.",
                     "          Recommend you add a Plan Spill operating right (type 29)"}))
                << lg;
    }
}

TEST_F(Checks, AccountingPlansAsDestinationsNeedASpill) {
    // Plans of type 11 and 13 need a spill rule when they are a destination. A plan of type 4 does
    // not, and neither does a type 50 rule that delivers to a type 11 plan. A type 46 rule can
    // have several destinations, which sit in slots 1 and 3, so a plan in slot 3 has to be found
    // as well.
    struct Case {
        int ruleType, planType, slot; // slot of the plan in iopdes/ciopdex (type 46: 3)
        bool spill, stops;
    };
    for (const Case& c : std::vector<Case>{{27, 11, 1, false, true},
                                           {27, 13, 1, false, true},
                                           {27, 13, 1, true, false},
                                           {50, 11, 1, false, false},
                                           {27, 4, 1, false, false},
                                           {46, 13, 3, false, true},
                                           {46, 13, 3, true, false}}) {
        SCOPED_TRACE(std::to_string(c.ruleType) + " " + std::to_string(c.planType));
        fresh();
        const int p = addPlan("PA", c.planType);
        // The rule is added with its switch at 0 and the stop is still expected. This check looks
        // at rules that are off too, whereas the one for reuse plans leaves them out.
        const int k = addRule("A1", c.ruleType, 0);
        if (c.ruleType == 46) {
            // ioprlim holds the number of destinations of a type 46 rule. With 2, the check has to
            // go on from slot 1, filled with another name, to slot 3, where the plan is.
            opr2.ioprlim(k) = 2;
            oprc.ciopdex(1, k) = "PX";
        } else {
            // For the other types the code 7 marks the destination as a plan; the tests of C16 and
            // C17 use the same code. The plan number itself is stored negative below.
            repx.iopdesr(k) = 7;
        }
        opr2.iopdes(c.slot, k) = -p;
        oprc.ciopdex(c.slot, k) = "PA";
        if (c.spill) oprc.ciopsox(1, addRule("S29", 29)) = "PA";
        if (!c.stops) {
            run();
            continue;
        }
        const std::string lg = runStops();
        // The text speaks of type 11 for a plan of type 13 as well, so the same lines are expected
        // for both.
        EXPECT_TRUE(
            hasLines(lg, {"  Oprinp; Problem with *.opr rule ID = A1          ",
                          "          Operation type                     = " + iw(c.ruleType, 5),
                          "          An Accounting Plan (type 11) is specified ID = PA  "
                          "        ",
                          "          However a Plan Spill (type 29) is not."}))
            << lg;
    }
}

// ---- rules that control a source alone -----------------------------------------------------

TEST_F(Checks, AReservoirReusePlanTiesOneAccount) {
    // Two rules of different types, 32 and 33, draw on the same plan and reservoir. With accounts
    // 1 and 2 the plan would be tied to two accounts, and the run stops; with account 1 in both
    // rules it passes.
    for (int acc2 : {2, 1}) {
        SCOPED_TRACE(acc2);
        fresh();
        const int p = addPlan("PR", 3);
        const int r = addRes("R1", 1, 2);
        const int k1 = addRule("U1", 32), k2 = addRule("U2", 33);
        for (int k : {k1, k2}) {
            opr2.iopsou(3, k) = p;
            opr2.iopsou(1, k) = r;
        }
        opr2.iopsou(2, k1) = 1;
        opr2.iopsou(2, k2) = acc2;
        if (acc2 == 1) {
            run();
            continue;
        }
        const std::string lg = runStops();
        EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Problem Reservoir Plan ID PR          ",
                                  "          Is tied to more than one Reservoir and Account",
                                  "          Reservoir ID 1 = R1           Account 1 =     1",
                                  "          Reservoir ID 2 = R1           Account 2 =     2",
                                  "          Recommend you revise the plan data or ",
                                  "          the operating rule data."}))
            << lg;
    }
}

// A type 24 or 25 rule has to be the sole user of its source right, and a T&C plan may not be
// charged in two rules. The test takes the T&C conflict first, then a shared source right, and
// ends with two type 24 rules whose sources differ, which pass.
TEST_F(Checks, ExchangeAndBypassRulesControlTheirSourceAlone) {
    // A T&C plan counted twice.
    fresh();
    const int k1 = addRule("X24", 24);
    oprc.ciopsox(1, k1) = "DR1";
    oprc.ciopsox2(k1) = "TC1";
    // Both rules carry the plan in two forms, the name TC1 and the slot value 2.
    opr2.iopsou(3, k1) = 2;
    const int k2 = addRule("U27", 27);
    oprc.ciopsox2(k2) = "TC1";
    opr2.iopsou(3, k2) = 2;
    std::string lg = runStops();
    EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Problem with Operating right type     = 24",
                              "          Operating right ID                    = X24         ",
                              "          has a T&C requirement with the source = TC1         ",
                              "          but operating rule ID                 = U27         ",
                              "          has a T&C requirement with the use    = TC1         ",
                              "          Therefore the T&C requirments are included twice"}))
        << lg;

    // The same source right in another rule of any type, before or after it.
    for (bool before : {false, true}) {
        // The rule with the same source is placed once before and once after X25, so a search that
        // looks just at later rules would miss one of the two. O2, with another source, is present
        // both times and must not be the one that is named.
        SCOPED_TRACE(before);
        fresh();
        if (before) oprc.ciopsox(1, addRule("O1", 12)) = "DR1";
        const int x = addRule("X25", 25);
        oprc.ciopsox(1, x) = "DR1";
        // The slot of X25 is 4 while that of O1 stays 0, and the message shows both numbers. The
        // two rules are thus matched by the name DR1 and not by the number.
        opr2.iopsou(1, x) = 4;
        oprc.ciopsox(1, addRule("O2", 12)) = "DR2";
        if (!before) oprc.ciopsox(1, addRule("O1", 12)) = "DR1";
        lg = runStops();
        EXPECT_TRUE(
            hasLines(lg, {"", kRule, "  Oprinp; Problem with Operating right type     = 25",
                          "          Operating right ID                    = X25         ",
                          "          has a water right source              = DR1             4",
                          "          Operating rule ID                     = O1          ",
                          "          has the same water right source       = DR1             0",
                          "          This is not allowed because a type 24 rule"}))
            << lg;
    }
    // Different sources pass.
    fresh();
    oprc.ciopsox(1, addRule("X1", 24)) = "DR1";
    oprc.ciopsox(1, addRule("X2", 24)) = "DR2";
    run();
}

// Two type 53 rules may draw on the same source as long as neither has a constant percent. A
// single one is enough to stop the run: Q2 has 50 in the second case while Q1 stays at 0.
TEST_F(Checks, StorageRulesOfOneSourceHaveNoConstantPercent) {
    for (int pct : {0, 50}) {
        SCOPED_TRACE(pct);
        fresh();
        const int k1 = addRule("Q1", 53), k2 = addRule("Q2", 53), k3 = addRule("F1", 54);
        for (int k : {k1, k2, k3}) {
            opr2.iopsou(1, k) = 3;
            oprc.ciopsox(1, k) = "N1";
        }
        opr2.iopsou(2, k2) = pct;
        // A lower number is senior, so 5.0 for F1 against 10.0 for the storage rules satisfies the
        // check on the type 53 and 54 pair. Otherwise that check would stop the run that is meant
        // to pass.
        right.ropnk(k1) = right.ropnk(k2) = 10.0;
        right.ropnk(k3) = 5.0;
        if (pct == 0) {
            run();
            continue;
        }
        const std::string lg = runStops();
        EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Problem with Operating right type     = 53",
                                  "          Operating right ID and                = Q1          ",
                                  "          Operating right ID                    = Q2          ",
                                  "          have the same source                  = N1          ",
                                  "          and at least one has a constant percent specified."}))
            << lg;
    }
}

// ---- winter water plans ----------------------------------------------------------------------

TEST_F(Checks, AWinterWaterSupplyPlanNeedsAMultipleOwnershipRule) {
    // Three situations follow, each on fresh records. A type 14 plan as reuse plan without a type
    // 46 rule stops the run. With a type 46 rule that has the plan as its source the run passes
    // and W1 stays on, even though M46 itself is off. A reuse plan that is off takes the rule off
    // with it.
    fresh();
    addPlan("P14", 14);
    oprc.creusex(addRule("W1", 27)) = "P14";
    std::string lg = runStops();
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with Operating right type = 27 ID = W1          ",
                              b10 + "Variable creuse = P14          that is a plan type 14",
                              b10 + "When the variable creuse is a type 14 plan, there must ",
                              b10 + "be a type 46 operating rule with a source = P14         ",
                              b10 + "but none can be found.",
                              b10 + "Recommend you revise variable creuse or add a  type 46",
                              b10 + "operating rule with the source = P14         ."}))
        << lg;

    fresh();
    addPlan("P14", 14);
    oprc.creusex(addRule("W1", 27)) = "P14";
    oprc.ciopsox(1, addRule("M46", 46, 0)) = "P14";
    run();
    EXPECT_EQ(opr2.ioprsw(1), 1);

    // A reuse plan that is off turns the rule off, whatever its type.
    fresh();
    // The third argument is the plan's switch, here 0. The rule is then set to 1 explicitly, so
    // the 0 found after the run is the work of the check.
    addPlan("P4", 4, 0.0f);
    oprc.creusex(addRule("W1", 27)) = "P4";
    opr2.ioprsw(1) = 1;
    run();
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_TRUE(hasLines(log(), {"", kRule,
                                 "  Oprfind; Warning Operating Right W1           Type   27 Data "
                                 "Type    7"}))
        << log();
}

// ---- the named reservoir's rule pair --------------------------------------------------------

TEST_F(Checks, TheStorageAndFlowRulesComeAsASeniorPair) {
    // A type 53 rule and a type 54 rule need each other, and the type 54 rule has to be senior,
    // which means a lower number. Their order in the file does not matter, and other rules may lie
    // between them. The lead has to exceed a small margin: 9.5 against 10.0 passes, but 9.9995 is
    // lower by just 0.0005 and is treated as not senior. If there are several type 54 rules, one
    // senior rule is enough, wherever it stands.
    struct Case {
        std::vector<std::pair<int, double>> rules; // type and administration number, in order
        // The word senior is a marker that selects the priority message further down. Any other
        // text is a line of the message about a partner that was not found; with two rules of type
        // 53 that line names the later one, R2.
        const char* stop;                          // a line of the stop's message; nullptr: passes
    };
    const std::string senior =
        b10 + "The QZ Flow  (type 54) must be senior to a QZ Store (type 53)";
    const std::vector<Case> cases = {
        {{{12, 1.0},
          {12, 1.0},
          {12, 1.0},
          {12, 1.0},
          {53, 10.0},
          {12, 1.0},
          {12, 1.0},
          {12, 1.0},
          {54, 9.5}},
         nullptr},
        {{{12, 1.0},
          {12, 1.0},
          {12, 1.0},
          {12, 1.0},
          {53, 10.0},
          {12, 1.0},
          {12, 1.0},
          {12, 1.0},
          {54, 10.0005}},
         "senior"},
        {{{54, 9.0}, {53, 10.0}}, nullptr},
        {{{53, 10.0}, {54, 11.0}, {54, 9.0}}, nullptr}, // one senior partner suffices
        {{{53, 10.0}, {54, 9.0}, {54, 11.0}}, nullptr},
        {{{53, 10.0}, {54, 9.9995}}, "senior"},
        {{{54, 9.0}}, "ID = R1           is a type 54 but no type 53 was found"},
        {{{53, 9.0}, {53, 9.0}}, "ID = R2           is a type 53 but no type 54 was found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rules.size()) + " " + (c.stop ? c.stop : "passes"));
        fresh();
        for (size_t i = 0; i < c.rules.size(); ++i) {
            const int k = addRule(("R" + std::to_string(i + 1)).c_str(), c.rules[i].first);
            right.ropnk(k) = c.rules[i].second;
            // The rules get the same two source names, so the requirement that a pair shares its
            // sources is met and the priorities decide the outcome.
            oprc.ciopsox(1, k) = "N1";
            oprc.ciopsox2(k) = "N2";
            opr2.iopsou(1, k) = (int)i + 1; // distinct sources for the check of step 9
        }
        if (!c.stop) {
            run();
            continue;
        }
        const std::string lg = runStops();
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with the Kalvedo (type 53 and 54) Opr rules  "}))
            << lg;
        if (std::string(c.stop) == "senior") {
            EXPECT_TRUE(has(lg, senior + "\n")) << lg;
            // Both cases that fail on priority end with their type 54 rule, so the last entry
            // supplies its number. In the list of nine the pair is R5 and R9, in the list of two
            // it is R1 and R2. The type 53 rule has 10.0 in both.
            const size_t n = c.rules.size();
            char s53[80], s54[80];
            std::snprintf(s53, sizeof s53, "The QZ Store (type 53) ID & priority = %-12s%12.5f",
                          n == 9 ? "R5" : "R1", 10.0);
            std::snprintf(s54, sizeof s54, "The QZ Flow  (type 54) ID & priority = %-12s%12.5f",
                          n == 9 ? "R9" : "R2", c.rules[n - 1].second);
            EXPECT_TRUE(hasLines(
                lg, {b10 + s53, b10 + s54, b10 + "Recommend you correct your input data."}))
                << lg;
        } else {
            EXPECT_TRUE(
                hasLines(lg, {b10 + "When one is specified the other is required", b10 + c.stop,
                              b10 + "Recommend you correct your input data."}))
                << lg;
        }
    }
    // The pair must share its sources.
    fresh();
    // The priorities 10.0 and 5.0 are in the right order, and source 1 is N1 in both rules. What
    // remains is source 2, with N2 against N3. The message still prints both sources of both
    // rules.
    const int s = addRule("QS", 53), f = addRule("QF", 54);
    right.ropnk(s) = 10.0;
    right.ropnk(f) = 5.0;
    oprc.ciopsox(1, s) = oprc.ciopsox(1, f) = "N1";
    oprc.ciopsox2(s) = "N2";
    oprc.ciopsox2(f) = "N3";
    const std::string lg = runStops();
    EXPECT_TRUE(
        hasLines(lg, {b10 + "both source 1 and 2 must be the same river node",
                      b10 + "The QZ Store (type 53) ID & Source 1 ` = QS          N1          ",
                      b10 + "The QZ Flow  (type 54) ID & source 1   = QF          N1          ",
                      b10 + "The QZ Store (type 53) ID & Source 2 ` = QS          N2          ",
                      b10 + "The QZ Flow  (type 54) ID & source 2   = QF          N3          ",
                      b10 + "Recommend you correct your input data."}))
        << lg;
}

// ---- reminders ----------------------------------------------------------------------------

TEST_F(Checks, C5ListsRulesSharingALimit) {
    // The slots hold the number of the limiting rule, here 1 for L1, or 0 for none. Code 3 reports
    // the rule in slot 6 as Separate, code 2 the one in slot 5 as Shared, and codes 4 and 9 report
    // both. Code 7 gives no row although both rules name L1 in slot 6.
    struct Case {
        int code;
        int slot5, slot6;              // the rule named in iopsou(5) and iopsou(6) of both rules
        std::vector<const char*> uses; // rows expected
    };
    for (const Case& c : std::vector<Case>{{3, 0, 1, {"Separate"}},
                                           {2, 1, 0, {"Shared"}},
                                           {4, 1, 1, {"Separate", "Shared"}},
                                           {7, 0, 1, {}},
                                           {9, 1, 1, {"Separate", "Shared"}}}) {
        SCOPED_TRACE(c.code);
        fresh();
        addRule("L1", 12);
        for (const char* id : {"A45", "B45"}) {
            const int k = addRule(id, 45);
            opr2.ioprlim(k) = c.code;
            opr2.iopsou(5, k) = c.slot5;
            opr2.iopsou(6, k) = c.slot6;
            oprc.ciopsox(1, k) = "DR1";
        }
        oprinp_c5();
        const std::string ck = chk();
        if (c.uses.empty()) {
            // When nothing is shared neither file gets a line, not even a heading.
            EXPECT_EQ(ck, "");
            EXPECT_EQ(log(), "");
            continue;
        }
        EXPECT_TRUE(hasLines(log(), {"", kRule,
                                     "  Oprinp; Warning See *.chk for details regarding:  "
                                     "Operating Right Limits         "}))
            << log();
        EXPECT_TRUE(hasLines(ck, {"", "", std::string(60, '_'),
                                  "  Oprinp; Warning C5; the following operating rules have"}))
            << ck;
        EXPECT_TRUE(hasLines(ck, {"            of how Wadimora simulates this type of limit.", "",
                                  "    # Opr ID-1     Opr Type Source ID    OprLimit Op Limit "
                                  "ID  Opr ID-2     Use         ",
                                  " ____ ____________ ________ ____________ ________ "
                                  "____________ ____________ ____________"}))
            << ck;
        for (size_t i = 0; i < c.uses.size(); ++i) {
            char row[160];
            std::snprintf(row, sizeof row, "%5d %-12s %8d %-12s %8d %-12s %-12s %-12s", (int)i + 1,
                          "A45", 45, "DR1", c.code, "L1", "B45", c.uses[i]);
            EXPECT_TRUE(hasLine(ck, row)) << ck;
        }
        // A pair has to be listed once, with the earlier rule first. A second row with the two
        // rules swapped would contain A45 again and raise this count.
        EXPECT_EQ(count(ck, "A45         "), (int)c.uses.size());
    }
}

TEST_F(Checks, TheBookoverReminderWarnsOfBookingsBothWays) {
    // a and b are the destination accounts of the two bookings; both start from account 1 of the
    // same reservoir. A pair is reported when one of the accounts is 0 or negative: 2 with 0 and
    // -1 with 2 are, 2 with 3 is not. A limit set on the first rule silences the pair 2 and 0.
    struct Case {
        int a, b, limit;
        bool warns;
    };
    for (const Case& c :
         std::vector<Case>{{2, 0, 0, true}, {2, 3, 0, false}, {-1, 2, 0, true}, {2, 0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        fresh();
        for (const char* id : {"B1", "B2"}) {
            const int k = addRule(id, 6);
            oprc.ciopsox(1, k) = oprc.ciopdex(1, k) = "R1";
            opr2.iopsou(2, k) = 1;
        }
        opr2.iopdes(2, 1) = c.a;
        opr2.iopdes(2, 2) = c.b;
        opr2.ioprlim(1) = c.limit;
        oprinp_book();
        const std::string lg = log();
        if (!c.warns) {
            EXPECT_EQ(lg, "");
            continue;
        }
        // The two rules form one pair, and it must not be reported a second time from the side of
        // B2.
        EXPECT_EQ(count(lg, "  Oprinp; Warning\n"), 1);
        EXPECT_TRUE(hasLines(
            lg,
            {"", kRule, "  Oprinp; Warning", b10 + "Operating right type =   6 ID = B1          ",
             b10 + "Books water from reservoir ID = R1           account     1",
             b10 + "to destination reservoir   ID = R1           account " + iw(c.a, 5) + " and",
             b10 + "Operating right type =   6 ID = B2          ",
             b10 + "Books water from reservoir ID = R1           account     1",
             b10 + "to destination reservoir   ID = R1           account " + iw(c.b, 5) + " and",
             "", b10 + "This is OK but you may need to set variable ciopso(2)"}))
            << lg;
        EXPECT_TRUE(has(lg, b10 + "See section 4.13.6 of the documentation.\n"));
    }
}

TEST_F(Checks, C15ListsType46RulesSharingADestinationPlan) {
    fresh();
    // M1 has two destinations, PA in slot 1 and PB in slot 3; M2 has one, PB in slot 1. The shared
    // plan thus sits in different slots, and the check has to compare slot 3 of one rule with slot
    // 1 of the other. PA is used once and gives no row.
    const int k1 = addRule("M1", 46), k2 = addRule("M2", 46);
    opr2.ioprlim(k1) = 2;
    opr2.ioprlim(k2) = 1;
    oprc.ciopdex(1, k1) = "PA";
    opr2.iopdes(1, k1) = 1;
    oprc.ciopdex(3, k1) = "PB";
    opr2.iopdes(3, k1) = 2;
    oprc.ciopdex(1, k2) = "PB";
    opr2.iopdes(1, k2) = 2;
    oprinp_c15();
    EXPECT_TRUE(hasLines(
        chk(),
        {"", "", std::string(60, '_'), "Oprinp; Problem C15; the following type 46 operating",
         "          rules have a destination plan ID that is used",
         "          by another type 46 operating rule.", "        This is currently not supported.",
         "        Recommend you separate into two destination plans.", "",
         "    # Opr Id-1     OprType Dest-1       Opr ID-2       Dest-2",
         " ____ ___________  _______ ___________  ____________ "
         "____________",
         "    1 M1                46 PB           M2           PB          "}))
        << chk();
}

TEST_F(Checks, C16ListsPlanSpillsToAnUnusualPlace) {
    // The usual destination depends on the plan type. Types 14 and 15 should not spill into the
    // network, so anything but -1 is listed. Type 11 should spill at the plan's own node: from
    // node 2 to 2 is quiet, to 1 is listed. Type 13 should spill to the next node: from 1 to 2 is
    // quiet, to 3 is listed with N2 recommended, and at the outlet, with no next node, the
    // recommendation is NA. Type 7 with -1 is listed as not in the network, and type 4 from node 1
    // to 3 is quiet.
    struct Case {
        int planType, node, dest;
        const char* dexid;
        const char *rec1, *rec2; // nullptr: no row
    };
    // The network N1 -> N2 -> N3 (the outlet).
    const std::vector<Case> cases = {
        {14, 1, -1, "NA", nullptr, nullptr},    {14, 1, 0, "NA", "No Spill  =", "-1"},
        {15, 1, 2, "N2", "No Spill  =", "-1"},  {11, 2, 2, "N2", nullptr, nullptr},
        {11, 2, 1, "N1", "Plan Loc.  =", "PS"}, {13, 1, 2, "N2", nullptr, nullptr},
        {13, 1, 3, "N3", "Downstream =", "N2"}, {7, 1, -1, "NA", "*   DEST NOT", "IN NETWORK  "},
        {13, 3, 3, "N3", "Downstream =", "NA"}, // a plan at the outlet
        {4, 1, 3, "N3", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.planType) + " " + std::to_string(c.dest));
        fresh();
        const int p = addPlan("PS", c.planType, 1.0f, c.node);
        const int k = addRule("S1", 29);
        // The code 7 marks source 1 as a plan, and the slot below holds its number. The check gets
        // the plan's type and node through that number.
        repx.iopsour(k) = 7;
        opr2.iopsou(1, k) = p;
        oprc.ciopsox(1, k) = "PS";
        opr2.iopdes(1, k) = c.dest;
        oprc.ciopdex(1, k) = c.dexid;
        oprinp_c16();
        const std::string ck = chk();
        if (!c.rec1) {
            EXPECT_EQ(ck, "");
            continue;
        }
        char row[160];
        std::snprintf(row, sizeof row, "%5d %-12s%8d %-12s%8d %-12s %-12s %-12s", 1, "S1", 29, "PS",
                      c.planType, c.dexid, c.rec1, c.rec2);
        EXPECT_TRUE(hasLines(ck, {"", "", std::string(60, '_'),
                                  "Oprinp; Warning C16 the following type 29 (Spill) operating "
                                  "rules with a plan source spill "}))
            << ck;
        EXPECT_TRUE(hasLines(ck, {"          simulating an unusual condition.", "",
                                  "    # Opr Id       OprType Source       PlnType Destination  "
                                  "Recommended Destination",
                                  " ____ ___________  _______ ___________  _______ ____________ "
                                  "_________________________",
                                  row}))
            << ck;
    }
}

TEST_F(Checks, C17ClearsCarrierLossesOfReleasesToAugmentationPlans) {
    // Losses are cleared when the destination is a plan of type 1 or 2 and the rule's loss is
    // negative. With a loss of 0, or with a plan of type 3, they stay as they were.
    struct Case {
        int planType;
        float loss;
        bool cleared;
    };
    for (const Case& c : std::vector<Case>{
             {1, -1.0f, true}, {2, -1.5f, true}, {1, 0.0f, false}, {3, -1.0f, false}}) {
        SCOPED_TRACE(std::to_string(c.planType) + " " + std::to_string(c.loss));
        fresh();
        const int p = addPlan("PT", c.planType);
        const int k = addRule("U1", 27);
        repx.iopdesr(k) = 7;
        opr2.iopdes(1, k) = p;
        oprc.ciopdex(1, k) = "PT";
        opr2.oprloss(k) = c.loss;
        // The values sit in the first and the last place, with a 0 right after the first. Clearing
        // that ended at the first 0, or before place 40, would leave 0.002 behind.
        opr2.oprlossc(k, 1) = 5.0f;
        opr2.oprlossc(k, 2) = 0.0f;
        opr2.oprlossc(k, 40) = 0.002f;
        oprinp_c17();
        EXPECT_EQ(opr2.oprlossc(k, 1), c.cleared ? 0.0f : 5.0f);
        EXPECT_EQ(opr2.oprlossc(k, 40), c.cleared ? 0.0f : 0.002f);
        const std::string ck = chk();
        if (!c.cleared) {
            EXPECT_EQ(ck, "");
            continue;
        }
        char row[120];
        // The loss is printed without decimals and with a point added. A value of -1.5 lies
        // halfway and is rounded to the even neighbour, so it appears as -2.
        std::snprintf(row, sizeof row, "%5d %-12s%8d %-12s%8d%7.0f.", 1, "U1", 27, "PT", c.planType,
                      (double)c.loss);
        EXPECT_TRUE(hasLines(ck, {"", "    # Opr Id       OprType Destination  PlnType Oprloss",
                                  " ____ ____________ _______ ____________ _______ _______", row}))
            << ck;
    }
}

// ---- the administration-number table -------------------------------------------------------

TEST_F(Checks, TheAdministrationNumberTableIsCopiedWhenALineWasWritten) {
    // The table is collected in the ntmp file while the rules are read; the test writes two lines
    // there itself. The summary copies them to the log when iprinta is not 0. The first call, with
    // iprinta untouched, must copy nothing, and the lines have to be still there for the second
    // call.
    io::writeLine(ind.ntmp, "  table line one");
    io::writeLine(ind.ntmp, "  table line two");
    OprRead r;
    oprinp_sum(r);
    EXPECT_FALSE(has(log(), "table line"));
    ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
    r.iprinta = 1;
    oprinp_sum(r);
    // rfind with position 0 can match just at the beginning, so this demands that the log starts
    // with the table, followed by a blank line and then the summary.
    EXPECT_TRUE(log().rfind("  table line one\n  table line two\n\n  OprinP; Number", 0) == 0)
        << log();
}
