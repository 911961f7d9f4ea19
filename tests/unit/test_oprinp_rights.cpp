// The sections of the water-right based rules (types 36, 38, 39), the reservoir re-diversion,
// special-limit storage and plan reset rules (types 30, 41, 42), the reuse plan delivery rules
// (types 31, 32, 33) and the well and augmentation plan rules (types 37, 43, 44), each read
// through the rule file, on a small network with a tributary:
//
//   A(1) -> B(2) -> C(3) -> D(4) -> OUT(5)       T(6) joins at C
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

class OprMore : public OprTest {
  protected:
    void SetUp() override {
        OprTest::SetUp();
        testsupport::setNetwork(
            {{"A", 2, 5}, {"B", 3, 4}, {"C", 4, 3}, {"D", 5, 2}, {"OUT", 0, 1}, {"T", 3, 4}});
        rs2.irssta(addRes("R1", 1, 2)) = 2; // at B, two accounts
        rs2.irssta(addRes("R2", 1, 1)) = 4; // at D
        dv1.idvsta(addDiv("D1")) = 3;       // at C
        dv1.idvsta(addDiv("D2")) = 1;       // at A
        const struct {
            const char* id;
            int type;
        } plans[] = {{"P1", 1}, {"P2", 2}, {"P3", 3},   {"P4", 4},  {"P5", 5},
                     {"P8", 8}, {"P9", 9}, {"P10", 10}, {"P11", 11}};
        for (const auto& p : plans) addPlan(p.id, p.type);
        addResRight("RS1", 1, 100.0); // of R1
        addResRight("RS2", 2, 50.0);  // of R2
        addDivRight("DR1", 1, 10.0);  // of D1
        addDivRight("DR2", 2, 11.0);  // of D2
        wel.iwell = 1;
        wel.numdivw = 1;
        welc.cdividw(1) = "WL1";
        wel.idivsww(1) = 1;
        wel.numdvrw = 1;
        welc.crigidw(1) = "WR1";
        wel.idvrsww(1) = 1;
        wel.idvrsww1(1) = 1;
        welr.rdvnkw(1) = 20.0;
    }
    void addResRight(const char* id, int res, double adm) {
        const int n = ++ind.numrsr;
        cid.creswr(n) = id;
        rs3.iresco(1, n) = res;
        rs3.irsrsw(n) = 1;
        rs3.irsrsw1(n) = 1;
        right.rrsnk(n) = adm;
    }
    void addDivRight(const char* id, int div, double adm) {
        const int n = ++ind.numdvr;
        cid.crigid(n) = id;
        dv3.idivco(1, n) = div;
        dv3.idvrsw(n) = 1;
        dv3.idvrsw1(n) = 1;
        right.rdvnk(n) = adm;
    }
    // A line of the switched-off list on the check file.
    static std::string offLine(int n, int type, const char* rule, const char* cx, int onoff, int nx,
                               const char* last) {
        return "  " + iw(n, 5) + iw(type, 5) + " " + pad(rule, 12) + " " + pad("A rule", 24) + " " +
               pad(cx, 12) + " " + iw(onoff, 5) + iw(nx, 5) + " " + pad(last, 12);
    }
    const std::string kFindStop = "  Stopped in Oprfind, see the log file (*.log)\n";
    // The plan-not-found block of the lookup.
    static std::string planMissing(const char* id) {
        return b11 + " reuse plan, etc. is =         Plan with ID = " + pad(id, 12);
    }
};

struct Slots {
    int iopdes1, iopdes2, iopdesr, iopsou1, iopsou2, iopsour, iopsou3, iopsou4, ireuse;
};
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
    EXPECT_EQ(opr1.ireuse(k), w.ireuse);
}

// ---- type 36 ------------------------------------------------------------------------------

// The season is the monthly switches; Sou1 Ac 1 switches the right off for the run (a list
// line naming it), 0 leaves it running by itself as well.
TEST_F(OprMore, SeasonalRightsReadThroughAndSwitchOffTheirRightOnRequest) {
    read(file({ruleCard("Sea1", "36", "D1", "0", "DR1", "1", "NA", "-12").v2(),
               " 0 0 0 1 1 1 1 1 1 0 0 0", ruleCard("Sea2", "36", "D2", "7", "DR2", "0").v2()}));
    ASSERT_EQ(ind.numopr, 2);
    expectSlots(1, {1, 0, 3, 1, 1, 13, 0, 0, 0});
    expectSlots(2, {2, 7, 3, 2, 0, 13, 0, 0, 0});
    EXPECT_EQ(opr1.imonsw(1, 3), 0);
    EXPECT_EQ(opr1.imonsw(1, 4), 1);
    EXPECT_EQ(opr1.imonsw(2, 3), 1);
    EXPECT_EQ(dv3.idvrsw(1), 0);
    EXPECT_EQ(dv3.idvrsw(2), 1);
    EXPECT_TRUE(hasLine(chk(), offLine(1, 36, "Sea1", "DR1", 0, 1, "DR1"))) << chk();
    EXPECT_FALSE(has(chk(), "DR2")) << chk();
    EXPECT_EQ(opr2.ioprsw(1), 1);
    EXPECT_EQ(opr2.ioprsw(2), 1);
}

TEST_F(OprMore, SeasonalRightOfAnotherDiversionStops) {
    const std::string lg = stops(file({ruleCard("Sea3", "36", "D1", "0", "DR2", "0").v2()}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with Operating right type = 36 ID = Sea3        ",
                              "          The source diversion right ID = DR2         ",
                              "          The source diversion ID       = D2          ",
                              "          The destination diversion ID  = D1          ",
                              "          The source and destination ID should be the same",
                              "          Recommend you revise the source or destination in "
                              "          the operating rule data."}))
        << lg;
    expectReaderStop(lg);
}

// ---- type 38 ------------------------------------------------------------------------------

TEST_F(OprMore, OutOfPriorityDiversionsReadThrough) {
    Card div = ruleCard("Oop1", "38", "D1", "1", "RS1", "3", "DR1");
    div.adm = "100.0005"; // within 0.001 of the right's 100.0: no warning
    div.reuse = "P9";
    div.sou2Ac = "4";
    Card res = ruleCard("Oop2", "38", "R1", "-2", "RS1", "0", "RS2");
    res.adm = "150.0";
    res.reuse = "P10";
    read(file({div.v2(), res.v2(), ruleCard("Oop3", "38", "D1", "1", "RS2", "0", "RS1").v2()}));
    ASSERT_EQ(ind.numopr, 3);
    expectSlots(1, {1, 1, 3, 1, 3, 12, 1, 4, 7});
    expectSlots(2, {-1, -2, 2, 1, 0, 12, -2, 0, 8});
    expectSlots(3, {1, 1, 3, 2, 0, 12, -1, 0, 0});
    // The rights are not the rule's alone.
    EXPECT_EQ(rs3.irsrsw(1), 1);
    EXPECT_EQ(dv3.idvrsw(1), 1);
    const std::string lg = log();
    EXPECT_EQ(count(lg, "For a type 38 rule"), 1) << lg;
    EXPECT_TRUE(
        hasLines(lg, {"", kRule, "  Oprinp; Problem with Operation right = Oop2        ",
                      b10 + "For a type 38 rule the Admin number          =       150.00000",
                      b10 + "Should be less than the Source rights number =       100.00000",
                      b10 + "Recommend you revise one or both as appropriate"}))
        << lg;
    EXPECT_TRUE(has(lg, " Oop2        ")) << lg; // the free-format line before the block
    EXPECT_EQ(right.ropnk(2), 150.0);
}

TEST_F(OprMore, OutOfPriorityDiversionStops) {
    { // a diversion destination takes account 1 only
        const std::string lg = stops(file({ruleCard("Oop4", "38", "D1", "2", "RS1", "0", "DR1").v2()}));
        EXPECT_TRUE(hasLines(lg, {" Oprfind; Problem with *.opr rule ID = Oop4         type    38"
                                  " Data type     3",
                                  "          Destination account =     2 but it should be 1"}))
            << lg;
        EXPECT_TRUE(has(screen, kFindStop)) << screen;
    }
    { // neither right: the storage right's miss
        const std::string lg = stops(file({ruleCard("Oop5", "38", "D1", "1", "RS1", "0", "X9").v2()}));
        EXPECT_TRUE(has(lg, b11 + " reuse plan, etc. is =    Res-Right with ID = X9          \n"))
            << lg;
        EXPECT_TRUE(has(screen, kFindStop)) << screen;
    }
    { // a reuse plan that is not an out-of-priority plan
        Card c = ruleCard("Oop6", "38", "D1", "1", "RS1", "0", "DR1");
        c.reuse = "P8";
        const std::string lg = stops(file({c.v2()}));
        EXPECT_TRUE(hasLines(
            lg,
            {"", kRule, "  Oprinp; Problem with Operating right type = 38 ID = Oop6        ",
             b10 + "The plan specified = P8          ", b10 + "is a type =   8, that is incorrect",
             b10 + "For a diversion destination it should be a type 1",
             b10 + "For a well augmentation supply it should be a type 2",
             b10 + "For a reservoir destination it should be a type 3 or 5",
             b10 + "For a Out-of-Priority Plan it should be type 9",
             b10 + "Recommend you revise the plan type"}))
            << lg;
        expectReaderStop(lg);
    }
}

// ---- type 39 ------------------------------------------------------------------------------

TEST_F(OprMore, AlternatePointsReadThrough) {
    read(file({ruleCard("Alt1", "39", "D1", "0", "DR1", "1").v2(),
               ruleCard("Alt2", "39", "D1", "1", "DR2", "0", "D2").v2(),
               ruleCard("Alt3", "39", "D2", "1", "DR1", "0", "WL1").v2()}));
    ASSERT_EQ(ind.numopr, 3);
    expectSlots(1, {1, 0, 3, 1, 1, 13, 0, 0, 0});
    expectSlots(2, {1, 1, 3, 2, 0, 13, 2, 0, 0});
    expectSlots(3, {2, 1, 3, 1, 0, 13, -1, 0, 0});
    EXPECT_EQ(dv3.idvrsw(1), 0);
    EXPECT_EQ(dv3.idvrsw(2), 1);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(opr2.ioprsw(k), 1);
}

// Without wells the rule goes off before any lookup: its destination need not exist.
TEST_F(OprMore, AlternatePointsGoOffQuietlyWithoutWells) {
    wel.iwell = 0;
    read(file({ruleCard("Alt4", "39", "X9", "0", "X8", "1", "D2").v2()}));
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_EQ(opr2.iopdes(1, 1), 0);
    EXPECT_FALSE(has(log(), "X9")) << log();
    EXPECT_FALSE(has(log(), "Oprfind")) << log();
}

TEST_F(OprMore, AlternatePointWellNeedsDestinationAccountOne) {
    const std::string lg = stops(file({ruleCard("Alt5", "39", "D1", "0", "DR1", "0", "WL1").v2()}));
    EXPECT_TRUE(hasLines(lg, {" Oprfind; Problem with *.opr rule ID = Alt5         type    39"
                              " Data type     6",
                              "          Destination account =     0 but it should be 1"}))
        << lg;
    EXPECT_TRUE(has(screen, kFindStop)) << screen;
}

// ---- type 30 ------------------------------------------------------------------------------

// The section on a record laid by hand: rule 1, a reuse release to a plan (type 48), releases
// from R1 account 2 to plan P9 (index 7), rule 2 re-diverts it into R1 (the reader's card step
// is replaced by the slots it fills).
class OprRediversion : public OprMore {
  protected:
    void SetUp() override {
        OprMore::SetUp();
        const int s = addRule("Rel", 48);
        opr2.iopsou(1, s) = 1;
        opr2.iopsou(2, s) = 2;
        opr2.iopdes(1, s) = 7;
    }
    // Rule 2 of type 30 with destination R1 account destAc and source 2 plan sou2.
    void readRule(int destAc, const char* sou2) {
        const int k = addRule("Re1", 30);
        r.k = k;
        r.cidvri = "Re1";
        r.ciopde = "R1";
        r.ciopso1 = "Rel";
        r.ciopso2 = sou2;
        r.creuse = "NA";
        opr2.iopdes(2, k) = destAc;
        opr2.iopsou(2, k) = 5;
        oprinp_type(r);
    }
    OprRead r;
};

TEST_F(OprRediversion, ARediversionOfTheSourceRulesReleaseReadsThrough) {
    readRule(2, "P9");
    expectSlots(2, {1, 2, 2, 1, 5, 14, 7, 1, 0});
    EXPECT_EQ(opr2.ioprsw(2), 1);
    EXPECT_EQ(log(), "");
}

// Each test that fails sets the problem number, the last one winning.
TEST_F(OprRediversion, ARediversionThatDoesNotMatchItsSourceRuleStops) {
    const struct {
        int destAc;
        const char* plan;
        int iprob;
        std::string destLine;
    } cases[] = {{1, "P9", 2, "R1             1 P9          "},
                 {1, "P10", 3, "R1             1 P10         "},
                 {2, "P10", 3, "R1             2 P10         "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        resetState();
        SetUp();
        EXPECT_THROW(readRule(c.destAc, c.plan), RunStop);
        const std::string lg = log();
        EXPECT_TRUE(hasLines(
            lg, {"   Oprinp; iprob, nop" + listInt(c.iprob) + listInt(1) +
                     listInt(c.plan[2] == '0' ? 8 : 7) + listInt(0),
                 "", kRule,
                 "  Oprinp; Problem with Operation Right:                         Re1         ",
                 b10 + "The destination reservoir, account, and plan:         " + c.destLine,
                 b10 + "Must match the source reservoir, account and plan:    R1             2 P9  "
                       "        ",
                 b10 + "Associated with this oper rule source (an oper rule): Rel         "}))
            << lg;
        expectReaderStop(lg);
    }
}

// Only a type 48 rule keeps its release for re-diversion: a plan use rule (type 27) with the
// same reservoir, account and plan is refused, the message naming its type.
TEST_F(OprRediversion, ASourceRuleOfAnotherTypeStops) {
    opr2.ityopr(1) = 27;
    EXPECT_THROW(readRule(2, "P9"), RunStop);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(
        lg, {"   Oprinp; iprob, nop" + listInt(4) + listInt(1) + listInt(7) + listInt(0), "",
             kRule}))
        << lg;
    EXPECT_TRUE(hasLine(lg, b10 + "The source oper rule must be a type 48 (Reuse to a Plan "
                                  "Direct); it is  27"))
        << lg;
    expectReaderStop(lg);
}

// A source rule whose source is not a reservoir and whose destination is not a plan: the
// message names neither.
TEST_F(OprRediversion, TheMessagePrintsNaForASourceRuleWithoutReservoirOrPlan) {
    opr2.iopsou(1, 1) = 0;
    opr2.iopdes(1, 1) = 0;
    EXPECT_THROW(readRule(2, "P9"), RunStop);
    EXPECT_TRUE(hasLine(
        log(),
        b10 +
            "Must match the source reservoir, account and plan:    NA             2 NA          "))
        << log();
}

TEST_F(OprMore, RediversionNamesAnEarlierRule) {
    { // a rule below it is not found
        const std::string lg =
            stops(file({ruleCard("Re2", "30", "R1", "2", "Rel", "0", "P9").v2(), card("Rel", "12")}));
        EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprfind;  Problem Operating Right Re2         ",
                                  b11 + " Cannot find an Operating Right = Rel         "}))
            << lg;
        EXPECT_TRUE(has(screen, kFindStop)) << screen;
    }
    // A source rule that is off turns the rule off, with a line in the switched-off list; the
    // reading goes on.
    read(file({card("Rel", "12", "0"), ruleCard("Re3", "30", "R1", "2", "Rel", "0", "P9").v2(),
               card("Next", "12")}));
    ASSERT_EQ(ind.numopr, 3);
    EXPECT_EQ(opr2.ioprsw(2), 0);
    EXPECT_EQ(opr2.iopsou(1, 2), 1);
    EXPECT_EQ(opr2.iopsou(3, 2), 7);
    EXPECT_FALSE(has(log(), "Problem with Operation Right")) << log();
    EXPECT_TRUE(hasLine(chk(), offLine(1, 30, "Re3", "Rel", 0, 1, "Re3"))) << chk();
}

// ---- type 41 ------------------------------------------------------------------------------

std::string f14(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%14.5f", v);
    return b;
}

TEST_F(OprMore, SpecialLimitStorageReadsItsPlansAndTakesTheRightsNumber) {
    Card sl1 = ruleCard("Sl1", "41", "R1", "1", "RS1", "3", "NA", "2");
    sl1.adm = "100.0005"; // within 0.001 of the right's 100.0
    Card sl2 = ruleCard("Sl2", "41", "R2", "1", "RS2", "0", "NA", "-14");
    sl2.adm = "100.0"; // the right's 50.0 is used
    Card sl3 = ruleCard("Sl3", "41", "R1", "2", "RS1", "0", "NA", "11");
    sl3.adm = "100.0";
    Card sl4 = ruleCard("Sl4", "41", "R1", "-1", "RS1", "0", "NA", "12");
    sl4.adm = "100.0";
    read(file({sl1.v2(), ids({"P9", "P10"}), sl2.v2(), " 1 1 1 1 1 0 0 0 0 0 0 1",
               ids({"P10", "P9"}), sl3.v2(),
               ids({"P9", "P9", "P9", "P9", "P9", "P9", "P9", "P9", "P9", "P9"}), ids({"P10"}),
               sl4.v2(), " 0 1 1 1 1 1 1 1 1 1 1 0",
               ids({"P10", "P10", "P10", "P10", "P10", "P10", "P10", "P10", "P10", "P10"}),
               ids({"P10", "P9"}), card("Next", "12")}));
    ASSERT_EQ(ind.numopr, 5);
    expectSlots(1, {1, 1, 0, 1, 3, 12, 0, 0, 0});
    expectSlots(2, {2, 1, 0, 2, 0, 12, 0, 0, 0});
    expectSlots(3, {1, 2, 0, 1, 0, 12, 0, 0, 0});
    expectSlots(4, {1, -1, 0, 1, 0, 12, 0, 0, 0});
    EXPECT_EQ(opr2.intern(1, 1), 7);
    EXPECT_EQ(opr2.intern(1, 2), 8);
    EXPECT_EQ(opr2.intern(1, 3), 0);
    EXPECT_EQ(opr2.intern(2, 1), 8);
    EXPECT_EQ(opr2.intern(2, 2), 7);
    EXPECT_EQ(opr1.imonsw(2, 6), 0);
    EXPECT_EQ(opr1.imonsw(2, 12), 1);
    EXPECT_EQ(opr2.intern(3, 10), 7);
    EXPECT_EQ(opr2.intern(3, 11), 8);
    EXPECT_EQ(opr1.imonsw(4, 1), 0);
    EXPECT_EQ(opr1.imonsw(4, 2), 1);
    EXPECT_EQ(opr2.intern(4, 11), 8);
    EXPECT_EQ(opr2.intern(4, 12), 7);
    EXPECT_EQ(cid.corid(5), FStr<12>("Next"));
    // Only the rule stores under its right.
    EXPECT_EQ(rs3.irsrsw(1), 0);
    EXPECT_EQ(rs3.irsrsw(2), 0);
    const std::string ck = chk();
    EXPECT_TRUE(hasLine(ck, offLine(1, 41, "Sl1", "RS1", 0, 1, "RS1"))) << ck;
    EXPECT_TRUE(hasLine(ck, offLine(2, 41, "Sl2", "RS2", 0, 2, "RS2"))) << ck;
    // The numbers: Sl1 keeps its own, Sl2 takes the right's and gets the table's only line.
    EXPECT_EQ(right.ropnk(1), 100.0005);
    EXPECT_EQ(right.ropnk(2), 50.0);
    EXPECT_EQ(right.ropnk(3), 100.0);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"  Oprinp; Warning the following Operation Rights have a",
                              "          source Admin # (*.ddr, *.rer, *.wer, etc) not"}))
        << lg;
    EXPECT_TRUE(hasLines(
        lg, {"      # Type Opr ID       Source ID           Admin #        Admin #        Admin #",
             "  _____ ____ ____________ ___________  ______________ ______________ ______________",
             "      1   41 Sl2          RS2          " + f14(50.0) + " " + f14(100.0) + " " +
                 f14(50.0)}))
        << lg;
    EXPECT_EQ(count(lg, "   41 Sl"), 1) << lg;
}

TEST_F(OprMore, SpecialLimitStorageStops) {
    const std::string t41a[] = {
        "  Oprinp; Problem with Operatingal right           = Sl5         ",
        "          Operation type                           =    41",
        b10 + "This rule requires idum = 1 or -13 so that at least one",
        b10 + "(intern(i)) value is read. Note:",
        b10 + "For a type 40 rule intern(1) is an associated instream flow water right ID",
        b10 + "For a type 41 rule intern(1) is an Out-of-Priority Plan",
        b10 + "Recommend you revise the *.opr file"};
    for (const char* count : {"0", "-8", "-12"}) {
        SCOPED_TRACE(count);
        std::string text = file({ruleCard("Sl5", "41", "R1", "1", "RS1", "0", "NA", count).v2()});
        if (std::string(count) == "-12")
            text = file({ruleCard("Sl5", "41", "R1", "1", "RS1", "0", "NA", count).v2(),
                         " 1 1 1 1 1 1 1 1 1 1 1 1"});
        const std::string lg = stops(text);
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, t41a[0], t41a[1], t41a[2], t41a[3], t41a[4], t41a[5], t41a[6]}))
            << lg;
        expectReaderStop(lg);
    }
    { // a plan that is no out-of-priority plan
        const std::string lg = stops(
            file({ruleCard("Sl6", "41", "R1", "1", "RS1", "0", "NA", "2").v2(), ids({"P9", "P3"})}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operating right type = 41 ID = Sl6         ",
                 b10 + "The plan specified = P3          ",
                 b10 + "is a type =   3, that is incorrect"}))
            << lg;
        expectReaderStop(lg);
    }
    { // the storage right of another reservoir
        const std::string lg =
            stops(file({ruleCard("Sl7", "41", "R1", "1", "RS2", "0", "NA", "1").v2(), ids({"P9"})}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operating right type = 41 ID = Sl7         ",
                 b10 + "The source reservoir right = RS2         ",
                 b10 + "is tied to reservoir ID = R2          ",
                 b10 + "It should be the same as the destination ID = R1          ",
                 b10 + "Recommend you revise the operating rule."}))
            << lg;
        expectReaderStop(lg);
    }
    { // the plan line missing at the end of the file: no head lines
        const std::string lg =
            stops("#FileFormatVersion 2\n" +
                  ruleCard("Sl8", "41", "R1", "1", "RS1", "0", "NA", "1").v2() + "\n");
        EXPECT_TRUE(hasLines(lg, {" Oprinp; Problem with *.opr rule ID = Sl8          itype    41",
                                  b10 + "Cannot read destination water right", "", kRule,
                                  "  Oprinp;  Stopped in Oprinp, see the log file (*.log)"}))
            << lg;
    }
    { // more plans than a rule has slots
        const std::string lg =
            stops(file({ruleCard("Sl9", "41", "R1", "1", "RS1", "0", "NA", "41").v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operating right type = 41 ID = Sl9         ",
                 b10 + "The number of Out-of-Priority Plans =    41",
                 b10 + "is more than the maximum             =    40"}))
            << lg;
        expectReaderStop(lg);
    }
}

// A rule off at its card passes over its switches and plan lines.
TEST_F(OprMore, AnOffSpecialLimitRulePassesOverItsPlanLines) {
    Card off = ruleCard("Sl0", "41", "R1", "1", "RS1", "0", "NA", "-13");
    off.onoff = "0";
    read(file({off.v2(), " 0 0 0 0 0 0 0 0 0 0 0 0", ids({"P3"}), card("Next", "12")}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(cid.corid(2), FStr<12>("Next"));
    EXPECT_EQ(opr2.intern(1, 1), 0);
    EXPECT_EQ(opr1.imonsw(1, 1), 1);
    EXPECT_EQ(rs3.irsrsw(1), 1);
}

// ---- type 42 ------------------------------------------------------------------------------

TEST_F(OprMore, PlanResetsStoreTheirPlanNegative) {
    read(file({ruleCard("Pr1", "42", "NA", "0", "P10", "5").v2(),
               ruleCard("Pr2", "42", "NA", "0", "P1", "0").v2(),
               ruleCard("Pr3", "42", "NA", "0", "P2", "0").v2(),
               ruleCard("Pr4", "42", "NA", "0", "P9", "0").v2()}));
    ASSERT_EQ(ind.numopr, 4);
    const int plan[] = {8, 1, 2, 7};
    for (int k = 1; k <= 4; ++k) expectSlots(k, {0, 0, 0, -plan[k - 1], 1, 7, 0, 0, 0});
}

TEST_F(OprMore, PlanResetOfAStoragePlanStops) {
    const std::string lg = stops(file({ruleCard("Pr5", "42", "NA", "0", "P3", "0").v2()}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with Operating right type = 42 ID = Pr5         ",
                              b10 + "The source or destination plan = P3           a type =   3",
                              b10 + "For this operating rule the plan type should be a:",
                              b10 + "  Type 1 for a Term and Condition Plan",
                              b10 + "  Type 2 for a Well Augmentation Plan",
                              b10 + "  Type 9 for an Out-of-Priority Plan",
                              b10 + "Recommend you revise the plan type."}))
        << lg;
    expectReaderStop(lg);
}

// ---- type 31 ------------------------------------------------------------------------------

// A diversion destination wins over a reservoir of the same ID; a reservoir destination is stored
// negative. The source right is the rule's alone (a list line).
TEST_F(OprMore, CarriersWithReuseReadThrough) {
    addDiv("R2"); // diversion 3, named like reservoir R2
    Card cr1 = ruleCard("Cr1", "31", "R1", "2", "DR1", "2", "NA", "1");
    cr1.reuse = "P5";
    cr1.sou2Ac = "6";
    read(file({cr1.v2(), ids({"D2"}), ruleCard("Cr2", "31", "R2", "0", "DR2", "0").v2()}));
    ASSERT_EQ(ind.numopr, 2);
    expectSlots(1, {-1, 2, 2, 1, 2, 13, 0, 6, 5});
    expectSlots(2, {3, 0, 3, 2, 0, 13, 0, 0, 0});
    EXPECT_EQ(opr2.intern(1, 1), 2);
    EXPECT_EQ(dv3.idvrsw(1), 0);
    EXPECT_EQ(dv3.idvrsw(2), 0);
    EXPECT_TRUE(hasLine(chk(), offLine(1, 31, "Cr1", "DR1", 0, 1, "DR1"))) << chk();
    EXPECT_TRUE(hasLine(chk(), offLine(2, 31, "Cr2", "DR2", 0, 2, "DR2"))) << chk();
}

// A reuse plan of type 4 is taken for a diversion destination: the reading goes through to the
// check that such a plan has its spill rule.
TEST_F(OprMore, CarrierWithReuseToADiversionTakesANonReservoirReusePlan) {
    Card c = ruleCard("Cr3", "31", "D1", "0", "DR1", "0");
    c.reuse = "P4";
    const std::string lg = stops(file({c.v2()}));
    EXPECT_TRUE(has(lg, "          A Reuse Plan (type 4 or 6) is specified ID = P4")) << lg;
    EXPECT_FALSE(has(lg, "are inconsistent")) << lg;
    EXPECT_EQ(opr1.ireuse(1), 4);
}

TEST_F(OprMore, CarrierWithReuseStops) {
    { // a reservoir destination needs an account of the reservoir; a diversion's is not tested
        const std::string lg = stops(file({ruleCard("Cr4", "31", "R1", "0", "DR1", "0").v2()}));
        EXPECT_TRUE(hasLines(lg, {"  OprFind; Problem with *.opr rule ID = Cr4         ",
                                  "           It has a source or destination account =     0"}))
            << lg;
        EXPECT_TRUE(has(screen, kFindStop)) << screen;
    }
    { // a non-reservoir reuse plan with a reservoir destination
        Card c = ruleCard("Cr5", "31", "R1", "1", "DR1", "0");
        c.reuse = "P4";
        const std::string lg = stops(file({c.v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operating right type = 31 ID = Cr5         ",
                 b10 + "The destination ID = R1           and the",
                 b10 + "The Plan ID        = P4           and the",
                 b10 + "Plan Type          =    4            are inconsistent."}))
            << lg;
        expectReaderStop(lg);
    }
    { // the source right is not in the right file, whichever the destination kind
        const std::string lg = stops(file({ruleCard("Cr6", "31", "D1", "0", "X9", "0").v2()}));
        EXPECT_TRUE(has(lg, b11 + " reuse plan, etc. is =      D-Right with ID = X9          \n"))
            << lg;
        EXPECT_TRUE(has(screen, kFindStop)) << screen;
    }
}

// ---- types 32 and 33 ----------------------------------------------------------------------

Card reuseRule(const char* id, const char* type, const char* dest, const char* destAc,
               const char* sou1Ac, const char* sou2, const char* divtyp, const char* sou1 = "R1") {
    Card c;
    c.id = id;
    c.type = type;
    c.dest = dest;
    c.destAc = destAc;
    c.sou1 = sou1;
    c.sou1Ac = sou1Ac;
    c.sou2 = sou2;
    c.sou2Ac = "7";
    c.divtyp = divtyp;
    return c;
}

// Both destination kinds are stored positive; the long diversion types read as the short ones
// for the test only; a carrier with loss moves the destination node.
TEST_F(OprMore, ReusePlanDirectReleasesReadThrough) {
    Card rd3 = reuseRule("Rd3", "32", "R2", "1", "2", "P5", "To_Conduit");
    rd3.str = "1";
    read(file({reuseRule("Rd1", "32", "D1", "0", "1", "P3", "Diversion").v2(),
               reuseRule("Rd2", "32", "R2", "1", "2", "P5", "DirectFlow").v2(), rd3.v2(),
               "D1 5.0 Carrier"}));
    ASSERT_EQ(ind.numopr, 3);
    expectSlots(1, {1, 0, 3, 1, 1, 2, 3, 1, 0});
    expectSlots(2, {2, 1, 2, 1, 2, 2, 5, 1, 0});
    expectSlots(3, {2, 1, 2, 1, 2, 2, 5, 1, 0});
    EXPECT_EQ(oprc.cdivtyp(2), FStr<12>("DirectFlow"));
    EXPECT_EQ(opr2.intern(3, 1), 1);
    EXPECT_EQ(opr2.internt(3, 1), 1);
    EXPECT_EQ(opr2.oprlossc(3, 1), 5.0f);
    EXPECT_EQ(opr2.iexpoint(1), 0);
}

// The carriers, read without losses, become carrier slots that lose nothing.
TEST_F(OprMore, ReusePlanExchangesReadThrough) {
    Card ex2 = reuseRule("Ex2", "33", "R1", "1", "1", "P5", "Diversion", "R2");
    ex2.reuse = "P3";
    Card ex3 = reuseRule("Ex3", "33", "D1", "0", "1", "P3", "Diversion");
    ex3.str = "1";
    read(file({reuseRule("Ex1", "33", "D2", "0", "1", "P3", "Depletion").v2(), ex2.v2(), ex3.v2(),
               b12 + b12 + b12 + "D2"}));
    ASSERT_EQ(ind.numopr, 3);
    expectSlots(1, {2, 0, 3, 1, 1, 2, 3, 1, 0});
    expectSlots(2, {1, 1, 2, 2, 1, 2, 5, 1, 3});
    EXPECT_EQ(opr2.iexpoint(1), 2); // D2 at A above R1 at B: R1's node
    EXPECT_EQ(opr2.iexpoint(2), 4); // R1 at B above R2 at D: R2's node
    EXPECT_EQ(opr2.iexpoint(3), 2); // the carrier D2 at A above R1 at B
    EXPECT_EQ(opr2.intern(3, 1), 2);
    EXPECT_EQ(opr2.internt(3, 1), 1);
    EXPECT_EQ(opr2.oprlossc(3, 1), 0.0f);
    EXPECT_EQ(opr2.intern(3, 2), 0);
    EXPECT_EQ(opr2.internt(3, 2), 0);
    EXPECT_EQ(opr2.internt(1, 1), 0);
}

TEST_F(OprMore, ReusePlanDeliveriesStop) {
    const std::vector<std::string> p4 = {
        b10 + "For a DIVERSION destination it should be Diversion or a Depletion",
        b10 + "For a RESERVOIR destination it should be Diversion",
        b10 + "For a ISF destination it should be Diversion",
        b10 + "For a type 52 operating rule it should be Percent or Volume",
        b10 + "Recommend you revise the operating rule data.",
        b10 + "Note the file currently requires the variables OprLoss and OprLimit"};
    const struct {
        Card c;
        std::vector<std::string> block;
    } cases[] = {
        {reuseRule("Rd4", "32", "D1", "0", "1", "P3", "Depletion"),
         {"  Oprinp; Problem with Operating right type = 32 ID = Rd4         ",
          b10 + "Diversion Type (CdivTyp) = Depletion   ", p4[0], p4[1], p4[2], p4[3], p4[4],
          p4[5]}},
        {reuseRule("Ex3", "33", "R1", "1", "1", "P5", "Depletion", "R2"),
         {"  Oprinp; Problem with Operating right type = 33 ID = Ex3         ",
          b10 + "Diversion Type (CdivTyp) = Depletion   ", p4[0]}},
        // Source 2 blank or "N/A" is "NA": stopped before any plan lookup.
        {reuseRule("Rd5", "32", "D1", "0", "1", "", "Diversion"),
         {"  Oprinp; Problem with Operating right type = 32 ID = Rd5         ",
          b10 + "Source 2 = NA           cannot be found or is set to NA",
          b10 + "This is not allowed. Recommend you revise the operating",
          b10 + "rule file (*.opr)."}},
        {reuseRule("Ex4", "33", "D2", "0", "1", "N/A", "Diversion"),
         {"  Oprinp; Problem with Operating right type = 33 ID = Ex4         ",
          b10 + "Source 2 = NA           cannot be found or is set to NA"}},
        // A source plan that is no reservoir reuse plan; a type of 10 or more prints as "*".
        {reuseRule("Rd6", "32", "D1", "0", "1", "P4", "Diversion"),
         {"  Oprinp; Problem with Operating right type = 32 ID = Rd6         ",
          b10 + "The source 1 (Plan) = P4           and the",
          b10 + "Plan Type           = 4            are inconsistent.",
          b10 + "Note: A Reservoir Reuse Plan should be type:      3 or 5",
          b10 + "      A Non Reservoir Reuse Plan should be type:  4 or 6",
          b10 + "      A Transmountain Import Plan should be type: 7",
          b10 + "      A Recharge Plan should be type:             8",
          b10 + "Revise the plan or operating rule data"}},
        {reuseRule("Ex5", "33", "D2", "0", "1", "P11", "Diversion"),
         {"  Oprinp; Problem with Operating right type = 33 ID = Ex5         ",
          b10 + "The source 1 (Plan) = P11          and the",
          b10 + "Plan Type           = *            are inconsistent."}},
        // Neither a diversion nor a reservoir.
        {reuseRule("Rd7", "32", "X9", "1", "1", "P3", "Diversion"),
         {"  Oprinp; Problem with Operating right type = 32 ID = Rd7         ",
          b10 + "The destination ID = X9          ",
          b10 + "Cannot be found as a diversion (*.dds) or a reservoir (*.res)",
          b10 + "Recommend you revise the operating rule file (*.opr)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        const std::string lg = stops(file({c.c.v2()}));
        std::vector<std::string> want = {"", kRule};
        want.insert(want.end(), c.block.begin(), c.block.end());
        EXPECT_TRUE(hasLines(lg, want)) << lg;
        expectReaderStop(lg);
    }
}

// Type 32 checks the first carrier's node, not the destination's, against the source's.
TEST_F(OprMore, ReusePlanDirectThroughACarrierAboveTheSourceStops) {
    Card c = reuseRule("Rd8", "32", "D1", "0", "1", "P3", "Diversion");
    c.str = "1";
    const std::string lg = stops(file({c.v2(), "D2 0 Carrier"}));
    EXPECT_TRUE(
        hasLines(lg, {b11 + "Source River ID and pointer (iss1)      = B                2",
                      b11 + "Destination River ID and pointer (iscd) = A                1"}))
        << lg;
    EXPECT_TRUE(has(screen, "  Oprdown; PROBLEM see the log file (*.log)\n")) << screen;
}

// ---- types 37, 43 and 44 -------------------------------------------------------------------

const std::vector<std::string> kNoWellRight = {
    "          Cannot be found in the well station file (*.wer)",
    "          Recommend you revise the operating rule file",
    "          file (*.opr) or the well right file (*.wer)",
    "          Continuing with the right turned off."};

// A well right that cannot be found turns the rule off for the run and the reading goes on; the
// rule's source 2 is then not looked at.
TEST_F(OprMore, AugmentationWellsReadThrough) {
    Card au1 = ruleCard("Au1", "37", "P2", "3", "WR1", "4", "P2");
    Card au2 = ruleCard("Au2", "37", "P10", "0", "WR1", "0", "P2", "1");
    Card au3 = ruleCard("Au3", "37", "P1", "0", "WX", "0", "X8");
    read(file({au1.v2(), au2.v2(), ids({"D1"}), au3.v2(), card("Next", "12")}));
    ASSERT_EQ(ind.numopr, 4);
    expectSlots(1, {2, 3, 7, 1, 4, 16, 2, 0, 0});
    expectSlots(2, {8, 0, 7, 1, 0, 16, 2, 0, 0});
    expectSlots(3, {1, 0, 7, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(opr2.intern(2, 1), 1);
    EXPECT_EQ(wel.idvrsww(1), 1); // not the rule's alone
    EXPECT_EQ(opr2.ioprsw(1), 1);
    EXPECT_EQ(opr2.ioprsw(3), 0);
    EXPECT_EQ(opr2.iobeg(3), 0);
    EXPECT_EQ(opr2.ioend(3), 0);
    EXPECT_EQ(cid.corid(4), FStr<12>("Next"));
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {b11 + " reuse plan, etc. is =      W-Right with ID = WX          "}))
        << lg;
    std::vector<std::string> w1 = {
        "  Oprinp; Simulation allowed to continue", "", kRule,
        "  Oprinp; Problem with Operating right type = 37 ID = Au3         ",
        "          The source well right = WX          "};
    w1.insert(w1.end(), kNoWellRight.begin(), kNoWellRight.end());
    EXPECT_TRUE(hasLines(lg, w1)) << lg;
    EXPECT_FALSE(has(lg, "X8")) << lg;
}

// Without wells types 37 and 44 go off before any lookup; type 43 is not affected.
TEST_F(OprMore, WellRulesWithoutWells) {
    wel.iwell = 0;
    read(file({ruleCard("Au4", "37", "X9", "0", "X8", "0", "X7").v2(),
               ruleCard("Rw4", "44", "X9", "0", "X8", "0").v2(),
               ruleCard("Ip0", "43", "P2", "0", "NA", "0").v2()}));
    ASSERT_EQ(ind.numopr, 3);
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_EQ(opr2.ioprsw(2), 0);
    EXPECT_EQ(opr2.ioprsw(3), 1);
    EXPECT_EQ(opr2.iopdes(1, 3), 2);
    EXPECT_FALSE(has(log(), "X9")) << log();
    EXPECT_FALSE(has(log(), "Oprfind")) << log();
}

TEST_F(OprMore, AugmentationWellStops) {
    { // a destination plan of the wrong type: the plan line shows the card's reuse plan field
        Card c = ruleCard("Au5", "37", "P3", "0", "WR1", "0", "P2");
        c.reuse = "P9";
        const std::string lg = stops(file({c.v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operating right type = 37 ID = Au5         ",
                 b10 + "The destination ID = P3           and the",
                 b10 + "The Plan ID        = P9           and the",
                 b10 + "Plan Type          =    3            are inconsistent."}))
            << lg;
        expectReaderStop(lg);
    }
    { // source 2 not a well augmentation plan
        const std::string lg = stops(file({ruleCard("Au6", "37", "P2", "0", "WR1", "0", "P1").v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operating right type = 37 ID = Au6         ",
                 b10 + "The plan specified = P1          ",
                 b10 + "is a type =   1, that is incorrect"}))
            << lg;
        expectReaderStop(lg);
    }
}

// Type 43 reads monthly switches only (a count of 2 reads no carriers); its source 1 account
// becomes 1 whatever the card says.
TEST_F(OprMore, InPrioritySuppliesReadThrough) {
    read(file({ruleCard("Ip1", "43", "P10", "0", "NA", "5", "NA", "2").v2(),
               ruleCard("Ip2", "43", "P1", "4", "NA", "0", "NA", "-12").v2(),
               " 0 0 1 1 1 1 1 1 1 1 0 0", ruleCard("Ip3", "43", "P2", "0", "NA", "0").v2()}));
    ASSERT_EQ(ind.numopr, 3);
    expectSlots(1, {8, 0, 7, 0, 1, 0, 0, 0, 0});
    expectSlots(2, {1, 4, 7, 0, 1, 0, 0, 0, 0});
    expectSlots(3, {2, 0, 7, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(opr1.imonsw(2, 2), 0);
    EXPECT_EQ(opr1.imonsw(2, 3), 1);
}

TEST_F(OprMore, InPrioritySupplyToAnAccountingPlanStops) {
    const std::string lg = stops(file({ruleCard("Ip4", "43", "P11", "0", "NA", "0").v2()}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with Operating right type = 43 ID = Ip4         ",
                              b10 + "The destination plan = " + pad("P11", 12) + " a type =  11",
                              b10 + "For this operating rule the plan type should be a:",
                              b10 + "  Type 1 for a Term and Condition Plan",
                              b10 + "  Type 2 for a Well Augmentation Plan",
                              b10 + "  Type 10 for a Special Well Augmentation Plan",
                              b10 + "  Type 11 for an Accounting Plan",
                              b10 + "  Type 13 for a Changed Water Right Plan",
                              b10 + "Recommend you revise the plan type."}))
        << lg;
    expectReaderStop(lg);
}

// The rule keeps its own number; a difference from the well right's above 0.001 gets a line in
// the administration-number table with the rule's number twice.
TEST_F(OprMore, RechargeWellsReadThrough) {
    Card rw1 = ruleCard("Rw1", "44", "R1", "9", "WR1", "0");
    rw1.adm = "20.01";
    rw1.reuse = "P3";
    Card rw2 = ruleCard("Rw2", "44", "R2", "0", "WR1", "2");
    rw2.adm = "20.0005";
    read(file({rw1.v2(), rw2.v2(), ruleCard("Rw3", "44", "R2", "0", "WX", "0").v2()}));
    ASSERT_EQ(ind.numopr, 3);
    expectSlots(1, {1, 9, 2, 1, 0, 16, 0, 0, 3});
    expectSlots(2, {2, 0, 2, 1, 2, 16, 0, 0, 0});
    expectSlots(3, {2, 0, 2, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(right.ropnk(1), 20.01);
    EXPECT_EQ(right.ropnk(2), 20.0005);
    EXPECT_EQ(opr2.ioprsw(3), 0);
    EXPECT_EQ(opr2.iobeg(3), 0);
    EXPECT_EQ(opr2.ioend(3), 0);
    const std::string lg = log();
    EXPECT_TRUE(hasLine(lg, "      1   44 Rw1          WR1          " + f14(20.0) + " " +
                                f14(20.01) + " " + f14(20.01)))
        << lg;
    EXPECT_EQ(count(lg, "   44 Rw"), 1) << lg;
    std::vector<std::string> w1 = {
        "  Oprinp; Problem with Operating right type = 44 ID = Rw3         ",
        "          The source well right = WX          "};
    w1.insert(w1.end(), kNoWellRight.begin(), kNoWellRight.end());
    EXPECT_TRUE(hasLines(lg, w1)) << lg;
}

TEST_F(OprMore, RechargeWellWithAMissingReusePlanStops) {
    Card c = ruleCard("Rw5", "44", "R1", "0", "WR1", "0");
    c.reuse = "X9";
    const std::string lg = stops(file({c.v2()}));
    EXPECT_TRUE(has(lg, planMissing("X9"))) << lg;
    EXPECT_TRUE(has(screen, kFindStop)) << screen;
}

// The rule's demand is grossed up by 1 / (1 - loss / 100): a loss below 100 percent reads, 100
// percent stops the reading.
TEST_F(OprMore, RechargeWellLossMustBeBelowAHundredPercent) {
    {
        Card c = ruleCard("Rw6", "44", "R1", "1", "WR1", "0");
        c.reuse = "NA";
        c.loss = "99.5";
        read(file({c.v2()}));
        EXPECT_FLOAT_EQ(opr2.oprloss(1), 99.5f);
        EXPECT_EQ(opr2.ioprsw(1), 1);
    }
    TearDown();
    SetUp();
    Card c = ruleCard("Rw7", "44", "R1", "1", "WR1", "0");
    c.reuse = "NA";
    c.loss = "100";
    const std::string lg = stops(file({c.v2()}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with Operating right type = 44 ID = Rw7         ",
                              "          The operating loss (percent) =   100.00",
                              "          For a Recharge Well it should be 0 to below 100",
                              "          Recommend you revise the operating rule file (*.opr)"}))
        << lg;
    expectReaderStop(lg);
}

// Rules off at their card pass over their own kinds of extra records: carriers with loss for
// type 32, switches only for type 43, plain carriers for type 44.
TEST_F(OprMore, OffRulesPassOverTheirExtraRecords) {
    Card rd = reuseRule("Rd0", "32", "D1", "0", "1", "P3", "Diversion");
    rd.str = "-13";
    rd.onoff = "0";
    Card ip = ruleCard("Ip9", "43", "P2", "0", "NA", "0", "NA", "-12");
    ip.onoff = "0";
    Card rw = ruleCard("Rw9", "44", "R1", "0", "WR1", "0", "NA", "1");
    rw.onoff = "0";
    read(file({rd.v2(), " 0 0 0 0 0 0 0 0 0 0 0 0", "D1 5.0 Carrier", ip.v2(),
               " 0 0 0 0 0 0 0 0 0 0 0 0", rw.v2(), ids({"D1"}), card("Next", "12")}));
    ASSERT_EQ(ind.numopr, 4);
    EXPECT_EQ(cid.corid(4), FStr<12>("Next"));
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opr1.imonsw(k, 1), 1);
        EXPECT_EQ(opr2.intern(k, 1), 0);
        EXPECT_EQ(opr2.oprlossc(k, 1), 0.0f);
        EXPECT_EQ(opr2.iopdes(1, k), 0);
    }
}

} // namespace
