// The sections of the bookover and import with reuse (types 34, 35), the carrier with loss
// (type 45) and the plan-limit and reuse-to-plan rules (types 47, 48, 49), each read through the
// rule file, on a small network with a tributary:
//
//   A(1) -> B(2) -> C(3) -> D(4) -> OUT(5)       T(6) joins at C
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

// Every test starts from this one network and set of structures, so the index numbers in the
// expectations follow from the order of the calls in SetUp: R1 and R2 are reservoirs 1 and 2, and
// D1, D2 and CA are diversions 1, 2 and 3. Adding a structure in between shifts those numbers
// throughout the tests.
class OprPlans : public OprTest {
  protected:
    // Expected plan slots are looked up rather than written as numbers, because the table position
    // and the number in the ID part ways: there is no P5, so P6 is the fifth entry, and P10 comes
    // last.
    int pl(const char* id) {
        return findId(plancom.pid, plancom.nplan, FStr<12>(id), Match::First);
    }
    // The base set-up has to run first, since everything after it adds to the shared tables that
    // the reader then looks IDs up in.
    void SetUp() override {
        OprTest::SetUp();
        // Each entry is a node ID, the 1-based number of the next node downstream (0 at the end)
        // and the count of nodes from there to the outlet, itself included. A has 5 for A, B, C, D
        // and OUT; T flows to node 3 and has 4 for T, C, D and OUT. The three values must agree
        // whenever the network changes.
        testsupport::setNetwork(
            {{"A", 2, 5}, {"B", 3, 4}, {"C", 4, 3}, {"D", 5, 2}, {"OUT", 0, 1}, {"T", 3, 4}});
        // The add helpers give back the new index, which is used at once to place the structure on
        // its node. The tests on upstream and downstream order depend on these node numbers.
        rs2.irssta(addRes("R1", 1, 2)) = 2; // at B, two accounts
        rs2.irssta(addRes("R2", 1, 1)) = 4; // at D
        dv1.idvsta(addDiv("D1")) = 3;       // at C
        dv1.idvsta(addDiv("D2")) = 1;       // at A
        dv1.idvsta(addDiv("CA")) = 2;       // a carrier at B
        // The number in each ID is also the plan's type, so a type printed in an expected message
        // can be checked against the ID beside it. The nodes matter as well: P4 at A lies above
        // the reservoirs, P1 and P15 lie at C below R1, and P2 is on the tributary, where a
        // release from the main stem reaches it only by exchange.
        const struct {
            const char* id;
            int type, node;
        } plans[] = {{"P1", 1, 3},   {"P2", 2, 6},   {"P3", 3, 2},   {"P4", 4, 1},   {"P6", 6, 1},
                     {"P7", 7, 1},   {"P8", 8, 1},   {"P9", 9, 2},   {"P11", 11, 4}, {"P12", 12, 4},
                     {"P13", 13, 6}, {"P14", 14, 3}, {"P15", 15, 3}, {"P10", 10, 2}};
        for (const auto& p : plans) addPlan(p.id, p.type, 1.0f, p.node);
        // The counter is raised before it is used as the index, because these tables count from 1.
        const int nr = ++ind.numrsr; // RS1 of R1
        cid.creswr(nr) = "RS1";
        rs3.iresco(1, nr) = 1;
        // Both switch arrays start at 1, so a test that finds a 0 afterwards knows that the reader
        // switched the right off.
        rs3.irsrsw(nr) = rs3.irsrsw1(nr) = 1;
        // DR1 belongs to D1 and DR2 to D2. CA gets no right and serves only as a carrier or an
        // administration location.
        for (const auto& [id, div] : {std::pair{"DR1", 1}, std::pair{"DR2", 2}}) {
            const int n = ++ind.numdvr;
            cid.crigid(n) = id;
            dv3.idivco(1, n) = div;
            dv3.idvrsw(n) = dv3.idvrsw1(n) = 1;
        }
    }
    // The plan limit rule "L47" on plan P12, reset in October, with its limits record.
    static std::vector<std::string> limitRule() {
        // The limit of 1 announces the second line: twelve monthly limits of 10 and a yearly 100.
        // Put at the front of a file, this rule becomes rule 1, so the rules of the test itself
        // count from 2, and a limit that names L47 is expected as index 1 with plan P12.
        Card c = ruleCard("L47", "47", "NA", "0", "P12", "10");
        c.limit = "1";
        return {c.v2(), " 10 10 10 10 10 10 10 10 10 10 10 10 100"};
    }
    // The head line most messages share.
    static std::string head(int type, const char* id) {
        // The type is set to width 2 and the ID to width 12, since the log lines are compared with
        // their blanks.
        return "  Oprinp; Problem with Operating right type = " + iw(type, 2) +
               " ID = " + pad(id, 12);
    }
};

// Wraps the lines in the version header and the closing End that make a whole rule file. The first
// list is taken by value, so the caller's vector is left as it was; b adds further lines at its
// end and may be empty.
std::string join(std::vector<std::string> a, std::initializer_list<std::string> b) {
    a.insert(a.end(), b);
    return [&] {
        std::string s = "#FileFormatVersion 2\n";
        for (const auto& l : a) s += l + "\n";
        return s + "End\n";
    }();
}

// Filled by position, so the order of the fields matters: iopsour stands between the second and
// third sources, not at the end. In the tests the two type fields hold 2 for a reservoir, 3 for a
// diversion, 7 for a plan, 12 for a storage right and 13 for a diversion right.
struct Slots {
    int iopdes1, iopdes2, iopdesr, iopsou1, iopsou2, iopsour, iopsou3, iopsou4, iopsou5, ireuse;
};
// Compares the slots of rule k, counted from 1 in file order, across the three tables that hold
// them. The checks do not end the test at the first mismatch, so one run shows every slot that is
// off, with the rule's ID in the trace.
void expectSlots(int k, const Slots& w) {
    SCOPED_TRACE(cid.corid(k).str());
    EXPECT_EQ(opr2.iopdes(1, k), w.iopdes1);
    EXPECT_EQ(opr2.iopdes(2, k), w.iopdes2);
    EXPECT_EQ(repx.iopdesr(k), w.iopdesr);
    EXPECT_EQ(opr2.iopsou(1, k), w.iopsou1);
    EXPECT_EQ(opr2.iopsou(2, k), w.iopsou2);
    EXPECT_EQ(repx.iopsour(k), w.iopsour);
    EXPECT_EQ(opr2.iopsou(3, k), w.iopsou3);
    EXPECT_EQ(opr2.iopsou(4, k), w.iopsou4);
    EXPECT_EQ(opr2.iopsou(5, k), w.iopsou5);
    EXPECT_EQ(opr1.ireuse(k), w.ireuse);
}
} // namespace

// ---- type 47 ------------------------------------------------------------------------------

TEST_F(OprPlans, PlanLimitsReadThrough) {
    // The last argument, 12, brings a record of twelve monthly switches, and the limit of 1 a
    // record of thirteen limits after it. The second rule asks for neither record.
    Card a = ruleCard("L47a", "47", "NA", "0", "P12", "10", "NA", "12");
    a.limit = "1";
    Card b = ruleCard("L47b", "47", "NA", "0", "P12", "1");
    read(file({a.v2(), " 0 1 1 1 1 1 1 1 1 1 1 0", " 1 2 3 4 5 6 7 8 9 10 11 12 78", b.v2(),
               card("Next", "12")}));
    ASSERT_EQ(ind.numopr, 3);
    // The reset month 10 lands in the slot that holds an account for other sources, and the
    // destination NA leaves its slots at 0.
    expectSlots(1, {0, 0, 0, pl("P12"), 10, 7, 0, 0, 0, 0});
    expectSlots(2, {0, 0, 0, pl("P12"), 1, 7, 0, 0, 0, 0});
    // The switch record begins and ends with 0 and has 1 between, so months 1 and 12 are off and
    // month 2 is on. A record read one column out would fail here.
    EXPECT_EQ(opr1.imonsw(1, 1), 0);
    EXPECT_EQ(opr1.imonsw(1, 2), 1);
    EXPECT_EQ(opr1.imonsw(1, 12), 0);
    EXPECT_FLOAT_EQ(opr1.oprmax(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(opr1.oprmax(1, 12), 12.0f);
    // The thirteenth value is the yearly one, here 78, the sum of 1 to 12.
    EXPECT_FLOAT_EQ(opr1.oprmax(1, 13), 78.0f);
    // Without Limit 1 no limits record: the next line is the next card.
    EXPECT_FLOAT_EQ(opr1.oprmax(2, 13), 0.0f);
    // This flag is indexed by the rule type, not by the position of the rule.
    EXPECT_EQ(opr2.isetopr(47), 1);
    // Had the reader taken a record too many or too few, this card would not be the third rule.
    EXPECT_EQ(cid.corid(3), "Next");
}

TEST_F(OprPlans, PlanLimitsStop) {
    // The second line is left blank here because it carries the rejected month; the loop fills it
    // in for each case.
    const std::vector<std::string> month = {
        "  Oprinp; Problem with *.opr rule ID = L47          type    47", "",
        "         It should be the month when the operational limit is",
        "         reset. For example 1= January, 2=March, etc.",
        "         Recommend you revise the Operating rule (*.opr) file data"};
    // The nearest values outside 1 to 12, one on each side.
    for (const char* m : {"0", "13"}) {
        SCOPED_TRACE(m);
        const std::string lg = stops(file({ruleCard("L47", "47", "NA", "0", "P12", m).v2()}));
        std::vector<std::string> w = month;
        w[1] = "         Variable iopsou(2,k) = " + iw(std::atoi(m), 5);
        EXPECT_TRUE(hasLines(lg, w)) << lg;
        expectReaderStop(lg);
    }
    // The reset month 12 is a real month, so what is wrong with this card is the type of its
    // source plan, 11 where 12 is wanted.
    const std::string lg = stops(file({ruleCard("L47", "47", "NA", "0", "P11", "12").v2()}));
    EXPECT_TRUE(
        hasLines(lg, {"", kRule, head(47, "L47"),
                      "          The     Source 1 is a plan = P11          type =  11",
                      "          For this operating rule the plan type should be a ",
                      "          type  12 or type   0 or type   0 or type   0 where 0 is NA",
                      "          Recommend you revise the plan type."}))
        << lg;
    expectReaderStop(lg);
}

// ---- types 48 and 49 ----------------------------------------------------------------------

TEST_F(OprPlans, ReuseToAPlanReadsThrough) {
    // R1 at B releases to P1 at C; its reuse plan P15, also at C, lies below the source too
    Card res = ruleCard("Rp1", "48", "P1", "3", "R1", "2");
    res.reuse = "P15";
    // Source 2 with its account goes to the third and fourth source slots, so R2 with account 1 is
    // expected there as 2 and 1.
    Card plan = ruleCard("Rp2", "48", "P1", "0", "P4", "0", "R2"); // P4 at A to P1 at C
    plan.sou2Ac = "1";
    Card six = ruleCard("Rp3", "48", "P1", "0", "P6", "0");  // type 6 passes, though M3 omits it
    Card exch = ruleCard("Ex1", "49", "P2", "0", "R2", "1"); // P2 on T by exchange with R2 at D
    Card exPlan = ruleCard("Ex2", "49", "P2", "0", "P9", "0", "NA", "1"); // type 9 passes
    // The whole part of the loss, 1, means that the carrier record gives its own loss, hence the
    // line "CA 5 Carrier" and not a plain list of IDs.
    exPlan.loss = "1.5";
    read(file({res.v2(), plan.v2(), six.v2(), exch.v2(), exPlan.v2(), "CA 5 Carrier"}));
    ASSERT_EQ(ind.numopr, 5);
    expectSlots(1, {pl("P1"), 3, 7, 1, 2, 2, 0, 0, 0, 0});
    // For this rule type the reuse plan is kept as a third destination, with its ID beside it, and
    // ireuse stays 0. The bookover and the carrier with loss keep theirs in ireuse instead.
    EXPECT_EQ(opr2.iopdes(3, 1), pl("P15"));
    EXPECT_EQ(oprc.ciopdex2(1), "P15");
    // A plan as source is stored with a minus sign, while the reservoir of the first rule is
    // stored as a plain 1.
    expectSlots(2, {pl("P1"), 0, 7, -pl("P4"), 0, 7, 2, 1, 0, 0});
    EXPECT_EQ(opr2.iopdes(3, 2), 0);
    EXPECT_EQ(oprc.ciopdex2(2), "NA");
    EXPECT_EQ(opr2.ioprsw(3), 1);
    // By exchange the destination plan carries a minus sign too, where the direct rules above
    // store the same kind of destination as a positive index.
    expectSlots(4, {-pl("P2"), 0, 7, 2, 1, 2, 0, 0, 0, 0});
    EXPECT_EQ(opr2.iexpoint(4), 4); // T's walk meets D's at D
    expectSlots(5, {-pl("P2"), 0, 7, -pl("P9"), 0, 7, 0, 0, 0, 0});
    EXPECT_EQ(opr2.iexpoint(5), 3); // P9 at B: the walks meet at C
    // CA is diversion 3, and the 1 in internt marks a carrier read with its own loss, here the 5
    // of its record.
    EXPECT_EQ(opr2.intern(5, 1), 3);
    EXPECT_EQ(opr2.internt(5, 1), 1);
    EXPECT_FLOAT_EQ(opr2.oprlossc(5, 1), 5.0f);
}

TEST_F(OprPlans, AReuseSourceNamingAReservoirAndAPlanIsTheReservoir) {
    // The plan is of type 4, which is a permitted source for this rule, so the outcome rests on
    // which kind of ID is looked up first and not on a plan type being refused.
    addPlan("R1", 4, 1.0f, 2);
    // Sou2 is not looked up for a reservoir source: a missing ID does not stop.
    Card c = ruleCard("Rp1", "48", "P1", "0", "R1", "1", "NOWHERE", "1");
    c.loss = "0.5"; // whole part 0: plain carriers
    read(file({c.v2(), ids({"CA"})}));
    ASSERT_EQ(ind.numopr, 1);
    // The source is a plain 1 with type 2. Had the plan been taken, the slot would hold a negative
    // plan index with type 7.
    expectSlots(1, {pl("P1"), 0, 7, 1, 1, 2, 0, 0, 0, 0});
    EXPECT_EQ(opr2.intern(1, 1), 3);
    // A carrier from a plain list of IDs leaves this at 0, unlike one read with its own loss.
    EXPECT_EQ(opr2.internt(1, 1), 0);
}

// An unsuitable source plan in a direct release costs only that rule: its switch goes to 0, a
// warning is logged and the cards after it are still read. The exchange rule, by contrast, stops
// the run for a source plan that does not fit.
TEST_F(OprPlans, AReuseSourcePlanOfAnotherTypeTurnsTheDirectRuleOff) {
    read(file({ruleCard("Rp1", "48", "P1", "0", "P3", "0").v2(), card("Next", "12")}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_EQ(opr2.ioprsw(2), 1);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"", kRule, head(48, "Rp1"),
                              "          The source 1 (Plan) = P3           and the",
                              "          Plan Type           = 3            are inconsistent.",
                              "          The plan type must be a:",
                              "          Type 4 (non Res reuse) or Type 8 (recharge plan)",
                              "          Type 11 (administrative) or Type 13 (changed WR)",
                              "          Turning this right off and continuing to simulate"}))
        << lg;
    EXPECT_FALSE(has(lg, "Stopped in")) << lg;
}

TEST_F(OprPlans, ReuseToAPlanStops) {
    { // by exchange a T&C or augmentation plan cannot be the source
        const std::string lg = stops(file({ruleCard("Ex1", "49", "P3", "0", "P2", "0").v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, head(49, "Ex1"), "          The source 1 (Plan) = P2           and the",
                 "          Plan Type           = 2            are inconsistent.",
                 "          Note: A Reservoir Reuse Plan should be type:      3 or 5"}))
            << lg;
        expectReaderStop(lg);
    }
    { // directly the destination must lie below the source: P4 at A is above R2 at D
        // Both ends are valid in themselves, P4 as a plan and R2 as a reservoir, so only their
        // places on the river are at fault.
        const std::string lg = stops(file({ruleCard("Rp1", "48", "P4", "0", "R2", "1").v2()}));
        EXPECT_TRUE(has(lg, "Destination River ID and pointer (iscd) = A           ")) << lg;
    }
    { // the release is also held at the reuse plan's node: P4 at A is above R1 at B
        // The destination P1 at C does lie below R1, so the stop can only come from the reuse
        // plan.
        Card c = ruleCard("Rp1", "48", "P1", "0", "R1", "1");
        c.reuse = "P4";
        const std::string lg = stops(file({c.v2()}));
        EXPECT_TRUE(hasLines(lg, {"  OprDown; Problem with operational right Rp1         "})) << lg;
        EXPECT_TRUE(has(lg, "Destination River ID and pointer (iscd) = A           ")) << lg;
    }
    { // a destination that is no plan
        // D1 exists as a diversion, which does not help: the destination of this rule is looked up
        // among the plans. The stop is raised in the lookup routine, so the test looks for that
        // routine's name on the screen.
        const std::string lg = stops(file({ruleCard("Rp1", "48", "D1", "0", "R2", "1").v2()}));
        EXPECT_TRUE(has(lg, "Plan with ID = D1          ")) << lg;
        EXPECT_TRUE(has(screen, "  Stopped in Oprfind, see the log file (*.log)")) << screen;
    }
    { // an accounting plan as destination needs a plan spill rule (the checks after the cards)
        // P11 is at D, below R1 at B, so the card gets past the check on the river order and the
        // missing spill rule is what stops the run.
        const std::string lg = stops(file({ruleCard("Rp1", "48", "P11", "0", "R1", "1").v2()}));
        EXPECT_TRUE(hasLines(lg, {"  Oprinp; Problem with *.opr rule ID = Rp1         ",
                                  "          Operation type                     =    48",
                                  "          An Accounting Plan (type 11) is specified ID = P11"
                                  "         "}))
            << lg;
        expectReaderStop(lg);
    }
}

// ---- types 34 and 35 ----------------------------------------------------------------------

TEST_F(OprPlans, BookoverWithReuseReadsThrough) {
    // With a loss of whole part 1 this rule type reads two carrier records, first the IDs and then
    // the carriers with their losses, where types 48 and 49 read only the second. The ID of the
    // limit rule comes after both.
    Card full = ruleCard("Bk1", "34", "R1", "2", "R1", "1", "D1", "1");
    full.reuse = "P9";
    full.loss = "1.0";
    full.limit = "2.9"; // whole part 2: the limit rule record follows
    // The third rule in the file names the second one as its limit, which works because Bk1 has
    // already been read.
    Card rulesrc = ruleCard("Bk2", "34", "R2", "1", "NA", "0", "Bk1");
    rulesrc.sou2Ac = "5";
    rulesrc.loss = "0.9"; // whole part 0: no carrier-with-loss records
    Card plan = ruleCard("Bk3", "34", "R1", "1", "R2", "1", "P15");
    plan.reuse = "P10";
    // Bk5 does exist, but further down the file, so it is not yet known when this card is read.
    Card later = ruleCard("Bk4", "34", "R1", "1", "R1", "2", "Bk5");
    Card none = ruleCard("Bk5", "34", "R1", "1", "R1", "2", "NA");
    // The lines go in file order, each card directly followed by the records its fields announce;
    // a line out of place would be read as something else.
    std::vector<std::string> f = limitRule();
    for (const auto& l : {full.v2(), ids({"CA"}), std::string("CA 5 Carrier"), std::string("L47"),
                          rulesrc.v2(), plan.v2(), later.v2(), none.v2()})
        f.push_back(l);
    read(join(f, {}));
    ASSERT_EQ(ind.numopr, 6);
    // D1 as the limiting source gives 1 with type 3, then L47 gives rule index 1, and P9 is the
    // reuse plan.
    expectSlots(2, {1, 2, 2, 1, 1, 2, 1, 3, 1, pl("P9")});
    // The name kept is not L47 but the plan that the limit rule has as its source.
    EXPECT_EQ(oprc.ciopsox5(2), "P12");
    EXPECT_EQ(opr2.intern(2, 1), 3);
    EXPECT_EQ(opr2.internt(2, 1), 1);
    EXPECT_FLOAT_EQ(opr2.oprlossc(2, 1), 5.0f);
    EXPECT_EQ(opr2.ioprlim(2), 2);
    // No source reservoir (no message); the earlier rule limits it.
    expectSlots(3, {2, 1, 2, 0, 0, 2, 2, 14, 0, 0});
    EXPECT_EQ(opr2.ioprsw(3), 1);
    expectSlots(4, {1, 1, 2, 2, 1, 2, pl("P15"), 7, 0, pl("P10")});
    // A later rule limits nothing, nor does "NA".
    expectSlots(5, {1, 1, 2, 1, 2, 2, 0, 0, 0, 0});
    expectSlots(6, {1, 1, 2, 1, 2, 2, 0, 0, 0, 0});
    EXPECT_FALSE(has(log(), "Oprinp; Problem")) << log();
}

TEST_F(OprPlans, ABookoverLimitNamingADiversionAndARuleIsTheDiversion) {
    // The rule named D1 must come before the bookover, otherwise it could not compete with the
    // diversion for the name.
    read(file({card("D1", "12"), ruleCard("Bk1", "34", "R1", "1", "R1", "2", "D1").v2()}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(opr2.iopsou(3, 2), 1);
    // The type code decides the test: the diversion and the rule both have index 1, so the slot
    // before cannot tell them apart, but 3 stands for a diversion and 14 for a rule.
    EXPECT_EQ(opr2.iopsou(4, 2), 3);
}

TEST_F(OprPlans, BookoverWithReuseStops) {
    { // a limiting plan of a type other than 9, 10 or 15
        const std::string lg = stops(file({ruleCard("Bk1", "34", "R1", "1", "R1", "2", "P4").v2()}));
        EXPECT_TRUE(
            hasLines(lg, {"", kRule, head(34, "Bk1"),
                          "          The source 2 plan specified = P4           is a type =   4",
                          "          For this operating rule the plan type should be a:",
                          "            Type 9 for Out-of-Priority Diversion or",
                          "            Type 10 for Out-of-Priority Storage or",
                          "            Type 15 for a WWSP User Plan",
                          "          Recommend you revise the operating rule or plan type."}))
            << lg;
        expectReaderStop(lg);
    }
    { // a reuse plan of type 6
        Card c = ruleCard("Bk1", "34", "R1", "1", "R1", "2");
        c.reuse = "P6";
        const std::string lg = stops(file({c.v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, head(34, "Bk1"), "          The destination ID = R1           and the",
                 "          The Plan ID        = P6           and the",
                 "          Plan Type          =    6            are inconsistent."}))
            << lg;
        expectReaderStop(lg);
    }
    { // the limit rule must have a plan as its source 1
        Card c = ruleCard("Bk1", "34", "R1", "1", "R1", "2");
        c.limit = "2";
        // Plain stands earlier in the file, so the name is found; it is its type, 12, that makes
        // it useless as a limit.
        const std::string lg = stops(file({card("Plain", "12"), c.v2(), "Plain"}));
        EXPECT_TRUE(has(lg, "          Its associated operating rule = Plain        type = 12"))
            << lg;
        expectReaderStop(lg);
    }
}

TEST_F(OprPlans, ImportWithReuseReadsThroughToTheSpillCheck) {
    Card c = ruleCard("Im1", "35", "P11", "0", "P7", "0", "NA", "1");
    c.reuse = "P9"; // not looked at
    // The accounting plan destination has no plan spill rule: the checks after the cards stop.
    const std::string lg = stops(file({c.v2(), ids({"CA"})}));
    // The tables can still be inspected after the stop, because the card was stored before the
    // later check ran.
    ASSERT_EQ(ind.numopr, 1);
    // Both accounts are 0 on the card and 1 in the slots. The last 0 shows that the reuse plan P9
    // was left out.
    expectSlots(1, {pl("P11"), 1, 7, pl("P7"), 1, 7, 0, 0, 0, 0});
    EXPECT_EQ(opr2.intern(1, 1), 3);
    EXPECT_TRUE(has(lg, "          An Accounting Plan (type 11) is specified ID = P11")) << lg;
    // The stop must come from the later check alone, with no complaint about the card itself.
    EXPECT_FALSE(has(lg, "Problem with Operating right type")) << lg;
}

TEST_F(OprPlans, ImportWithReuseStopsOnPlanTypes) {
    {
        const std::string lg = stops(file({ruleCard("Im1", "35", "P7", "0", "P7", "0").v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, head(35, "Im1"), "          The destination ID = P7           and the",
                 "          The Plan ID        = P7           and the",
                 "          Plan Type          =    7            are inconsistent.",
                 "          Note: A T&C or Well Aug Plan should be type:     1 or 2"}))
            << lg;
        expectReaderStop(lg);
    }
    {
        // P11 passes as a destination in the test above, so the refusal here concerns it as the
        // source. Its two-digit type shows as an asterisk, where the like messages for types 48
        // and 49 print one-digit types in full.
        const std::string lg = stops(file({ruleCard("Im1", "35", "P11", "0", "P11", "0").v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, head(35, "Im1"), "          The source 1 (Plan) = P11          and the",
                 "          Plan Type           = *            are inconsistent."}))
            << lg;
        expectReaderStop(lg);
    }
}

// ---- type 45 ------------------------------------------------------------------------------

TEST_F(OprPlans, CarriersWithLossReadThrough) {
    Card div = ruleCard("Cl1", "45", "D1", "4", "D2", "0", "NA", "1"); // structure to a diversion
    // A loss of 100 is the highest accepted; 100.01 stops the run in the test below.
    div.loss = "100";
    // The -13 stands for both kinds of record: the twelve monthly switches first, then one
    // carrier.
    Card right = ruleCard("Cl2", "45", "R1", "1", "DR1", "1", "D1", "-13"); // right to a reservoir
    right.limit = "4";
    right.reuse = "P8";
    // A percentage above 100 is cut to 100, as the slots of this rule show. One of 50 is refused
    // in the test below.
    right.sou2Ac = "150";
    // The destination account is 2 and the spill-order record names account 1 of the same
    // reservoir. The reservoir has to match and the account has to differ.
    Card spill = ruleCard("Cl3", "45", "R1", "2", "RS1", "0", "CA", "1"); // storage right, spill 7
    spill.limit = "7";
    spill.sou2Ac = "100";
    Card two = ruleCard("Cl4", "45", "D1", "1", "D1", "0");
    two.limit = "14";
    Card num = ruleCard("Cl5", "45", "R2", "1", "D2", "0");
    num.limit = "5";
    Card user = ruleCard("Cl6", "45", "D1", "1", "D1", "0");
    user.limit = "6";
    Card resLim = ruleCard("Cl7", "45", "R2", "1", "D1", "0");
    resLim.limit = "2";
    std::vector<std::string> f = limitRule();
    // The limit record comes last after a card, behind switches and carriers. Its form depends on
    // the limit value: a rule for 4, two rules for 14, a rule and a number for 5, a plan for 6, a
    // reservoir for 2, and a reservoir with an account for 7.
    for (const auto& l :
         {div.v2(), std::string("CA 10 Carrier"), right.v2(),
          std::string(" 1 1 1 1 1 1 1 1 1 1 1 0"), std::string("CA 2 Carrier"), std::string("L47"),
          spill.v2(), std::string("CA 0 Carrier"), std::string("R1 1"), two.v2(),
          std::string("L47"), std::string("L47"), num.v2(), std::string("L47 3"), user.v2(),
          std::string("P15"), resLim.v2(), std::string("R2"), card("Next", "12")})
        f.push_back(l);
    read(join(f, {}));
    ASSERT_EQ(ind.numopr, 9);
    // The card's source account of 0 stays 0, unlike in the import rule, and the percentage comes
    // out as 100.
    expectSlots(2, {1, 4, 3, 2, 0, 3, 0, 100, 0, 0});
    EXPECT_EQ(opr2.intern(2, 1), 3);
    // The loss kept for the carrier is the 10 of its own record, not the 100 on the card.
    EXPECT_FLOAT_EQ(opr2.oprlossc(2, 1), 10.0f);
    // Without a limit the rule limit and the monthly limits are set to 9999, while the thirteenth
    // value stays at 0.
    EXPECT_FLOAT_EQ(opr2.oprlimit(2), 9999.0f);
    EXPECT_FLOAT_EQ(opr1.oprmax(2, 1), 9999.0f);
    EXPECT_FLOAT_EQ(opr1.oprmax(2, 12), 9999.0f);
    EXPECT_FLOAT_EQ(opr1.oprmax(2, 13), 0.0f);
    EXPECT_FLOAT_EQ(opr1.oprpct(2), 100.0f);
    EXPECT_EQ(opr2.isetopr(45), 1);
    // The right is administered at its own diversion; Sou1 Ac 1 switches it off for the run.
    expectSlots(3, {-1, 1, 2, -1, 1, 13, -1, 100, 1, pl("P8")});
    EXPECT_EQ(oprc.ciopsox5(3), "P12");
    EXPECT_EQ(opr1.imonsw(3, 12), 0);
    // Only the working switch of DR1 is changed by this rule's source account of 1.
    EXPECT_EQ(dv3.idvrsw(1), 0);
    EXPECT_EQ(opr2.ioprlim(3), 4);
    EXPECT_FLOAT_EQ(opr2.oprlimit(3), 9999.0f);
    // A storage right administered at its carrier, the spill-order account beside its own.
    expectSlots(4, {-1, 2, 2, -1, 0, 12, -3, 100, 1, 0});
    EXPECT_EQ(opr2.iopsou(6, 4), 1);
    // The storage right stays on because its card has a source account of 0.
    EXPECT_EQ(rs3.irsrsw(1), 1);
    // Two limit rules; a rule with a number; a WWSP user plan; a reservoir demand limit.
    EXPECT_EQ(opr2.iopsou(5, 5), 1);
    EXPECT_EQ(opr2.iopsou(6, 5), 1);
    EXPECT_EQ(oprc.ciopsox6(5), "P12");
    EXPECT_EQ(opr2.iopsou(5, 6), 1);
    // With a limit of 5 the second of these slots holds the number written after the rule ID, here
    // the 3 of "L47 3".
    EXPECT_EQ(opr2.iopsou(6, 6), 3);
    expectSlots(6, {-2, 1, 2, 2, 0, 3, 0, 100, 1, 0});
    EXPECT_EQ(opr2.iopsou(5, 7), pl("P15"));
    EXPECT_EQ(oprc.ciopsox5(7), "P15");
    EXPECT_EQ(opr2.iopsou(5, 8), 2);
    EXPECT_EQ(cid.corid(9), "Next");
    // The switched-off list: the rule, the right, its switch now and its index.
    EXPECT_TRUE(hasLine(chk(), "  " + iw(1, 5) + iw(45, 5) + " " + pad("Cl2", 12) + " " +
                                   pad("A rule", 24) + " " + pad("DR1", 12) + " " + iw(0, 5) +
                                   iw(1, 5) + " " + pad("DR1", 12)))
        << chk();
}

// Each case pairs a card with the records that follow it and the message lines the log must then
// hold. The cards are kept valid in their other fields, so that the check named by the case is the
// one reached.
TEST_F(OprPlans, CarrierWithLossStops) {
    struct Case {
        const char* what;
        Card c;
        std::vector<std::string> extra;
        std::vector<std::string> want;
    };
    // The source account is 0 throughout, so no case switches a source right off. Percentage and
    // loss have defaults because few cases depend on them.
    auto card45 = [](const char* dest, const char* destAc, const char* sou1, const char* sou2,
                     const char* limit, const char* pct = "0", const char* loss = "") {
        Card c = ruleCard("Cl1", "45", dest, destAc, sou1, "0", sou2);
        c.limit = limit;
        c.sou2Ac = pct;
        c.loss = loss;
        return c;
    };
    const std::string opH = "          Problem with Operation Type  =  45 Right = Cl1         ";
    Card reuse15 = card45("D1", "1", "D2", "NA", "0");
    reuse15.reuse = "P15";
    Card reuse3 = card45("D1", "1", "D2", "NA", "0");
    reuse3.reuse = "P3";
    // One carrier record follows, so CA is a true carrier of this rule. That gets it past the
    // check that refuses D1 as administration location and on to the one that refuses it for a
    // structure as source.
    Card carrier = card45("D1", "1", "D2", "CA", "0");
    carrier.str = "1";
    // The two loss cases sit just outside 0 to 100. The value -0.002 is printed as -0.00, which
    // shows that the check works on the number as read and not on its rounded form. In the
    // spill-order case the destination and the record both name R1 with account 1, and the message
    // lists every condition to look at, including those that hold.
    const std::vector<Case> cases = {
        {"sharing",
         card45("D1", "1", "D2", "NA", "-1"),
         {},
         {"  Oprinp; Problem with Operational right           = Cl1         ",
          "          Operation type                           = 45",
          "          Variable Oprlimit                        =   -1.",
          "          Which indicates water right sharing is occurring"}},
        {"reserved",
         card45("D1", "1", "D2", "NA", "1"),
         {},
         {head(45, "Cl1"), "          The variable Oprlimit =  1",
          "          A value of 1 or 6 is not currently supported but"}},
        {"limit record",
         card45("D1", "1", "D2", "NA", "3"),
         {},
         {"  Oprinp; Problem with *.opr rule ID = Cl1          type    45",
          "          The miscellaneous limit (oprlimit) =     3",
          "          When oprlimit is > 0, the source constraint "}},
        {"not a limit rule",
         card45("D1", "1", "D2", "NA", "4"),
         {"Next"},
         {"  Oprinp; Problem with Operating rule type = 45 ID = Cl1         ",
          "          The operating rule has a constraint = Next        ",
          "          That is an operating rule type      =  12",
          "          That is  inconsistent. For this operating rule the"}},
        {"not a user plan",
         card45("D1", "1", "D2", "NA", "6"),
         {"P14"},
         {head(45, "Cl1"), "          The   Constraint is a plan = P14          type =  14",
          "          That is  inconsistent.", "          For this operating rule the   Constraint",
          "          Should be a WWSP Supply plan type       =  15"}},
        {"supply plan as reuse",
         reuse15,
         {},
         {head(45, "Cl1"), "          The variable Creuse is a plan = P15          type   15",
          "          That is  inconsistent.",
          "          The variable Creuse should be a WWSP Supply Plan type 14"}},
        {"reuse plan type",
         reuse3,
         {},
         {head(45, "Cl1"), "          The destination ID = D1           and the",
          "          The Plan ID        = P3           and the"}},
        {"C1 administration",
         card45("D1", "1", "D2", "D1", "0"),
         {},
         {"  Oprinp; Problem with Operational right           = Cl1         ",
          "          Operation type                           =    45",
          "          The source right is administered at a ",
          "            diversion (ciopso(2))                  = D1          ",
          "          This diversion is not the source right or a carrier"}},
        {"C2 loss above 100",
         card45("R1", "1", "D2", "NA", "0", "0", "100.01"),
         {},
         {"  Oprinp; Problem with Operation right = Cl1         ",
          "          For a Type  45 rule with a destination = Reservoir   ",
          "          The operating loss should be zero or greater not   100.01"}},
        {"C2 loss below 0",
         card45("D1", "1", "D2", "NA", "0", "0", "-0.002"),
         {},
         {"  Oprinp; Problem with Operation right = Cl1         ",
          "          For a Type  45 rule with a destination = Diversion   ",
          "          The operating loss should be zero or greater not    -0.00"}},
        {"C3 administration node",
         carrier,
         {"CA 0 Carrier"},
         {"  Oprinp; ", opH, "          The Source location         = D2           and ",
          "          the Administration location = CA          ",
          "          which is not currently supported. Note:"}},
        {"percent",
         card45("D1", "1", "D2", "NA", "0", "50"),
         {},
         {"  Oprinp; ", opH,
          "          The percent of water right as a source (iopsou(4,l) =    50%",
          "          A value less than 100% is not operatonal"}},
        {"user plan to a reservoir",
         card45("R1", "1", "D2", "NA", "6"),
         {"P15"},
         {"  Oprinp; ", opH, "          Variable ioprlim(k) =     6 that indicates a",
          "            WWSP plan is diverting to irrigate but the"}},
        {"spill order, same account",
         card45("R1", "1", "RS1", "NA", "7"),
         {"R1 1"},
         {"  Oprinp; Problem with *.opr rule ID = Cl1          type    45",
          "          The miscellaneous limit (oprlimit) =    7. and     7",
          "          The source is not a res. water right, check: RS1         ",
          "          The destination is not a reservoir, check:   R1          ",
          "          When oprlimit is 7 the ",
          "            destination reservoir should be the same as the",
          "            \"spill order\" reservoir and the accounts should",
          "            be different, check:",
          "          Destination reservoir, pointer & account =  R1               1    1",
          "          Spill Order reservoir, pointer & account =  R1               1    1"}},
        {"destination not found",
         card45("NOWHERE", "1", "D2", "NA", "0"),
         {},
         {head(45, "Cl1"), "          The destination ID = NOWHERE     ",
          "          Cannot be found as a diversion (*.dds) or a reservoir (*.res)"}},
        // The carrier routine gives a storage right no allowance towards a diversion, and reads
        // an administration location as a diversion.
        {"storage right to a diversion",
         card45("D1", "1", "RS1", "NA", "0"),
         {},
         {head(45, "Cl1"), "          The source is a reservoir storage right = RS1         ",
          "          and the destination is a diversion      = D1          ",
          "          A reservoir right can only serve a reservoir with this rule type",
          "          Recommend you revise the destination or use another rule type."}},
        {"administration at a reservoir",
         card45("R1", "1", "DR1", "R2", "0"),
         {},
         {head(45, "Cl1"),
          "          The administration location (Sou2 Id) is a reservoir = R2          ",
          "          It must be a diversion (the source right's own structure or a",
          "          carrier of this rule) or NA", "          Recommend you revise the operating rule."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The limit rule leads the file here too, so the card under test is normally the second
        // rule.
        std::vector<std::string> f = limitRule();
        f.push_back(c.c.v2());
        for (const auto& l : c.extra) f.push_back(l);
        // The limit record case ends the file before the record.
        std::string text = join(f, {});
        if (std::string(c.what) == "limit record") text = file({c.c.v2()}, false);
        // The record of this case names the rule Next, which must therefore stand before the card.
        // This text replaces the one built above, so L47 is not in the file.
        if (std::string(c.what) == "not a limit rule")
            text = join({card("Next", "12"), c.c.v2(), "Next"}, {});
        const std::string lg = stops(text);
        // A blank line and the rule line come before every one of these messages, so they are
        // added once here.
        std::vector<std::string> want = {"", kRule};
        want.insert(want.end(), c.want.begin(), c.want.end());
        EXPECT_TRUE(hasLines(lg, want)) << lg;
        expectReaderStop(lg);
    }
}

// A winter water supply plan as the reuse plan needs a multiple-ownership rule (checks after the
// cards).
TEST_F(OprPlans, ACarrierWithLossToAWinterWaterPlanNeedsAMultipleOwnershipRule) {
    Card c = ruleCard("Cl1", "45", "D1", "1", "D2", "0");
    c.reuse = "P14";
    const std::string lg = stops(file({c.v2()}));
    // A plan of type 14 is accepted and stored when the card is read, which is why the index is
    // there although the run stops later.
    EXPECT_EQ(opr1.ireuse(1), pl("P14"));
    EXPECT_TRUE(hasLines(lg, {head(45, "Cl1"),
                              "          Variable creuse = P14          that is a plan type 14",
                              "          When the variable creuse is a type 14 plan, there must "}))
        << lg;
    expectReaderStop(lg);
}

// ---- rules switched off at their card -------------------------------------------------------

// Their extra records are passed over, the next card is read as usual and their slots keep their
// set-up values.
TEST_F(OprPlans, RulesOffAtTheirCardPassOverTheirRecords) {
    struct Case {
        const char* what;
        Card c;
        std::vector<std::string> extra;
    };
    auto off = [](const char* type, const char* str, const char* loss, const char* limit) {
        // X is the ID of nothing in the set-up, so if the reader still looked up the IDs of a
        // switched-off rule, the lookups would fail.
        Card c = ruleCard("Off1", type, "X", "0", "X", "0", "X", str);
        c.onoff = "0";
        c.loss = loss;
        c.limit = limit;
        return c;
    };
    // The number of records to pass over still follows from the card's own fields. The first case
    // has all four kinds: monthly switches, carrier IDs, carriers with loss and a limit rule. Type
    // 45 has its carriers with loss even though the loss field is empty, while types 35 and 49
    // without a loss have a plain list of IDs.
    const std::vector<Case> cases = {
        {"34",
         off("34", "-13", "1", "2"),
         {" 1 1 1 1 1 1 1 1 1 1 1 0", ids({"CA"}), "CA 5 Carrier", "L47"}},
        {"45", off("45", "1", "", "14"), {"CA 5 Carrier", "L47", "L47"}},
        {"47",
         off("47", "12", "", "1"),
         {" 1 1 1 1 1 1 1 1 1 1 1 0", " 1 2 3 4 5 6 7 8 9 10 11 12 78"}},
        {"48", off("48", "1", "1", ""), {"CA 5 Carrier"}},
        {"49", off("49", "1", "", ""), {ids({"CA"})}},
        {"35", off("35", "1", "", ""), {ids({"CA"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> f = limitRule();
        f.push_back(c.c.v2());
        for (const auto& l : c.extra) f.push_back(l);
        f.push_back(card("Next", "12"));
        read(join(f, {}));
        // L47, the switched-off rule and Next make three. A record taken for a card would change
        // the count or the third ID.
        ASSERT_EQ(ind.numopr, 3);
        EXPECT_EQ(cid.corid(3), "Next");
        expectSlots(2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        // The switch records in these cases end in 0, so a 1 for month 12 proves that the record
        // was passed over and not stored.
        EXPECT_EQ(opr1.imonsw(2, 12), 1);
        EXPECT_EQ(opr2.intern(2, 1), 0);
        // In the type 47 case the skipped record ends in 78, which would show up here if it had
        // been stored.
        EXPECT_FLOAT_EQ(opr1.oprmax(2, 13), 0.0f);
    }
}
