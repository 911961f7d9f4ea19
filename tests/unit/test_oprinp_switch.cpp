// The rules that the control file's switches allow (types 20, 21, 22), the downstream call
// (type 23) and the compact check (type 40), on the fixture's network N1 -> N2 -> N3 with the
// reservoir R1 (two accounts), instream stations I1, I2, I3 and XX1, instream rights IR1 (of I2),
// IR2 and IR3 (both of I1), and the plans P11 (type 11, at N3) and P4 (type 4).
#include "oprinp_fixture.h"

#include <algorithm>

using namespace oprtest;

namespace {

// Checks rules whose fate depends on switches held outside the rule file, and rules that change
// shared state when they are read. Most tests set those switches, send a text of cards and records
// through read() or readStops(), and compare the rule tables, the log and the shared values
// afterwards. The sprinkler and soil moisture tests mainly skip the file and call the section
// directly through runSection(), which makes a table of switch combinations cheap to run.
// Stations, rights and plans are compared by their number, so the order in SetUp matters.
class OprSwitch : public OprTest {
  protected:
    void SetUp() override {
        OprTest::SetUp();
        addRes("R1", 1, 2);
        // The stations get the numbers 1 to 4 and share one river node. XX1 has an X in columns 1
        // and 2 but not in column 3, which the type 40 test relies on.
        for (const char* id : {"I1", "I2", "I3", "XX1"}) {
            const int f = ++ind.numifr;
            cid.cifrid(f) = id;
            ifr.ifrrsw(f) = 1;
            ifr.ifrsta(f) = 2;
        }
        // Station 1 receives two rights, IR2 and IR3, and station 2 only IR1. This lets a test
        // tell the first right of a station from a later one, and the number of a right from that
        // of its station.
        for (int station : {2, 1, 1}) {
            const int n = ++ind.numfrr;
            cid.cisfwr(n) = "IR" + std::to_string(n);
            ifr.iifrco(n) = station;
            ifr.iifrsw(n) = 1;
            ifr.iifrsw1(n) = 1;
        }
        addPlan("P11", 11, 1.0f, 3);
        addPlan("P4", 4, 1.0f, 2);
    }
    // Empties the log and the screen text only. Control switches set by an earlier case remain in
    // force, so the loops below set the ones they depend on again for each case.
    void fresh() {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
    }
};

Card rule(const char* id, const char* type, const char* dest, const char* destAc, const char* sou1,
          const char* sou1Ac, const char* str = "0") {
    Card c;
    c.id = id;
    c.type = type;
    c.dest = dest;
    c.destAc = destAc;
    c.sou1 = sou1;
    c.sou1Ac = sou1Ac;
    c.str = str;
    return c;
}
const std::string kHead = "#FileFormatVersion 2";
// Months 1, 2, 11 and 12 are on and the others off. Month 3 is the one the tests look at: it is 0
// if the record was stored and 1 if it was absent or passed over.
const std::string kSwitches = " 1 1 0 0 0 0 0 0 0 0 1 1";

// ---- type 20 ------------------------------------------------------------------------------

TEST_F(OprSwitch, RecoveryProgramReadsItsSecondRecordBeforeItsSwitches) {
    sjripc.isjrip = 1;
    struct Case {
        // The two amounts stand in fields of 8 columns after 64 columns of free text, so they fill
        // columns 65 to 72 and 73 to 80; "and more" lies beyond and is ignored. In the second
        // record the line ends after the first field, and the amount that is not given reads as 0.
        std::string record;
        float sjmina, sjrela;
        int account; // 0: the release booked to all accounts
    } cases[] = {
        {std::string(64, 'x') + "    1500     300 and more", 1500.0f, 300.0f, 2},
        {std::string(64, ' ') + "   250.5", 250.5f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        fresh();
        // Starts from -1 so that an expected 0 can only come from the record just read, not from a
        // value left by the case before.
        sjripc.sjmina = sjripc.sjrela = -1.0f;
        const std::string acc = std::to_string(c.account);
        read(lines({kHead, rule("Rip1", "20", "NA", "0", "R1", acc.c_str(), "12").v2(), c.record,
                    kSwitches, card("Reop", "12"), "End"}));
        ASSERT_EQ(ind.numopr, 2);
        EXPECT_FLOAT_EQ(sjripc.sjmina, c.sjmina);
        EXPECT_FLOAT_EQ(sjripc.sjrela, c.sjrela);
        EXPECT_EQ(opr2.iopsou(1, 1), 1);
        EXPECT_EQ(opr2.iopsou(2, 1), c.account);
        EXPECT_EQ(repx.iopsour(1), 2);
        // Month 2 on and month 3 off show that the switch record was taken from the line after the
        // amounts. Reading the two records in the opposite order would give other values or an
        // error.
        EXPECT_EQ(opr1.imonsw(1, 2), 1);
        EXPECT_EQ(opr1.imonsw(1, 3), 0);
        EXPECT_EQ(opr2.iopdes(1, 1), 0);
    }
}

TEST_F(OprSwitch, RecoveryProgramStops) {
    // Has letters in the first amount field, columns 65 to 72. The same line serves two cases:
    // with the control switch off the stop names that switch, and with it on the stop quotes this
    // line. The account cases use 80 blanks instead, which read without error and let the account
    // check be reached.
    const std::string badField = std::string(64, ' ') + "     abc";
    struct Case {
        const char* name;
        int isjrip;
        std::string text;
        std::vector<std::string> block;
    } cases[] = {
        // The switch is tested before the second record (which here cannot be read) is read.
        {"switch off",
         0,
         lines({kHead, rule("Rip1", "20", "NA", "0", "R1", "1").v2(), badField}),
         {"", kRule, "  Oprinp; Problem with Operating right type = 20 ID = Rip1        ",
          b10 + "Type 20 (DOZER) in *.opr is on but ",
          b10 + " DOZER control is off (isjrip=0 in *.ctl)."}},
        {"unreadable",
         1,
         lines({kHead, rule("Rip1", "20", "NA", "0", "R1", "1").v2(), badField}),
         {"          Last ID read = Rip1        ", "          ():", badField}},
        {"end of file",
         1,
         lines({kHead, rule("Rip1", "20", "NA", "0", "R1", "1").v2()}),
         {"  Oprinp; Problem with Operating right type = 20 ID = Rip1        ",
          b10 + "The file ends before the second record of this rule"}},
        // The account must be one of the reservoir's two, or 0 for all of them.
        {"account 3",
         1,
         lines({kHead, rule("Rip1", "20", "NA", "0", "R1", "3").v2(), std::string(80, ' ')}),
         {"", kRule, "  Oprinp; Problem with Operational right     = Rip1        ",
          "          Operation type                     =    20",
          "          Source 1 reservoir R1           account =     3",
          "          It should be 0 (all accounts) or 1 to     2 (its number of accounts)"}},
        {"account -1",
         1,
         lines({kHead, rule("Rip1", "20", "NA", "0", "R1", "-1").v2(), std::string(80, ' ')}),
         {"          Source 1 reservoir R1           account =    -1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        sjripc.isjrip = c.isjrip;
        const std::string lg = readStops(c.text);
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
    }
}

// ---- types 21 and 22 ----------------------------------------------------------------------

struct Switches {
    // The cases fill these by position, so the order here is also the order of the numbers in the
    // tables below: run mode, wells, variable efficiency, annual series file, sprinklers.
    int ioptio, iwell, ieffmax, itsfile, isprink;
};

// The section of rule 1 of type `type` under the switches; the rule's switch afterwards.
int runSection(int type, const Switches& s) {
    // Sets the five switches and turns the rule on again before each call, so an earlier result
    // cannot carry over. Only the reader state that identifies rule 1 is prepared, and
    // oprinp_switch() is called directly without a card.
    ind.ioptio = s.ioptio;
    wel.iwell = s.iwell;
    effmaxc.ieffmax = s.ieffmax;
    tsfilec.itsfile = s.itsfile;
    tsfilec.isprink = s.isprink;
    OprRead r;
    r.k = 1;
    r.cidvri = "Rule1";
    opr2.ityopr(1) = type;
    opr2.ioprsw(1) = 1;
    oprinp_switch(r);
    return opr2.ioprsw(1);
}

// Fragments of the log messages, matched letter by letter, so their spelling has to follow the
// text that is printed. Each stands for one cause and is used to count how often that cause was
// reported.
const char* const kEff = "(iefmfax) is off";
const char* const kSeries = "(itsfile) is off";
const char* const kWells = "It is turned off because Wells (iwell) are off";
const char* const kSprink = "It is turned off because sprinklers (isprink) are off";

// Modes 2 and 8 apply the switches, while 4 and 1 leave the rule as read. Type 21 needs wells at
// 1: 0 turns it off silently and 2 with a warning. Both types need the annual series, and variable
// efficiency as well unless the series switch is 10. Efficiency and series are each reported even
// when both are off, but the sprinkler warning is left out once the rule is already off. Type 22
// ignores wells and sprinklers.
TEST_F(OprSwitch, SprinklerAndSoilMoistureRulesFollowTheControlSwitches) {
    struct Case {
        int type;
        Switches s;
        int ioprsw;
        std::vector<const char*> warnings;
    } cases[] = {
        {21, {4, 0, 0, 0, 0}, 1, {}}, // check mode: left as read
        {21, {2, 0, 1, 1, 1}, 0, {}}, // wells off: quietly off
        {21, {2, 2, 1, 1, 1}, 0, {kWells}},
        {21, {8, 1, 0, 0, 1}, 0, {kEff, kSeries}},
        {21, {2, 1, 1, 1, 1}, 1, {}},
        {21, {2, 1, 0, 10, 1}, 1, {}}, // itsfile 10 needs no variable efficiency
        {21, {2, 1, 0, 10, 0}, 0, {kSprink}},
        {21, {2, 1, 1, 0, 0}, 0, {kSeries}}, // already off: no further warning
        {22, {1, 0, 0, 0, 0}, 1, {}},        // baseflow mode
        {22, {2, 0, 0, 10, 0}, 1, {}},
        {22, {2, 0, 1, -1, 0}, 0, {kSeries}},
        {22, {2, 0, 0, 0, 0}, 0, {kEff, kSeries}},
        {22, {8, 0, 0, 1, 0}, 0, {kEff}},
        {22, {2, 0, 1, 2, 0}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.s.ioptio << c.s.iwell << c.s.ieffmax
                                        << c.s.itsfile << c.s.isprink);
        fresh();
        EXPECT_EQ(runSection(c.type, c.s), c.ioprsw);
        const std::string lg = log();
        // All four fragments are counted in each case, so an unexpected warning fails as surely as
        // an absent one. The search compares pointers, not text, and works because the cases list
        // these same constants; a message typed out again in a case might not be found.
        for (const char* w : {kEff, kSeries, kWells, kSprink}) {
            const bool want =
                std::find(c.warnings.begin(), c.warnings.end(), w) != c.warnings.end();
            EXPECT_EQ(count(lg, w), want ? 1 : 0) << w << "\n" << lg;
        }
    }
}

// Runs four sections into one log without clearing it, so the blocks are searched for in the
// joined text. The first call lacks both efficiency and series and must print its two warnings one
// after the other; the remaining calls each have a single cause.
TEST_F(OprSwitch, SprinklerAndSoilMoistureWarningsInFull) {
    runSection(21, {2, 1, 0, 0, 1});
    runSection(22, {2, 0, 0, 1, 0});
    runSection(21, {2, 2, 1, 1, 1});
    runSection(21, {2, 1, 1, 1, 0});
    const std::string lg = log();
    const std::string t21 = "  Oprinp; Warning for Operating right type = 21 ID = Rule1       ";
    EXPECT_TRUE(hasLines(
        lg, {"", kRule, "  Oprinp; Warning for Operating ID                 = Rule1       ",
             "          Operation type                           =    21",
             b10 + "It is Turned off because Variable efficiency ", b10 + "(iefmfax) is off",
             b10 + "Called at Location    25", "", kRule, t21,
             b10 + "Turned off because the Annual Time Series file", b10 + "(itsfile) is off"}))
        << lg;
    EXPECT_TRUE(has(lg, "          Operation type                           =    22\n" + b10 +
                            "It is Turned off because Variable efficiency \n" + b10 +
                            "(iefmfax) is off\n" + b10 + "Called at Location    26\n"))
        << lg;
    EXPECT_TRUE(hasLines(
        lg, {"", kRule, "  Oprinp; Warning Operating type = 21 ID = Rule1       ", b10 + kWells}))
        << lg;
    EXPECT_TRUE(hasLines(lg, {"", kRule, t21, b10 + kSprink})) << lg;
}

// A type 22 rule read from a file in the simulate mode with the soil moisture switch on stays
// on; without variable efficiency and the annual series it goes off, and the soil moisture
// check then misses it.
TEST_F(OprSwitch, SoilMoistureRuleReadThroughTheFile) {
    // Switching soil moisture on makes the reader insist on an active type 22 rule, which is what
    // the second half of the test runs into.
    soilc.isoil = 1;
    effmaxc.ieffmax = 1;
    tsfilec.itsfile = 1;
    const std::string text = lines({kHead, rule("Soil1", "22", "NA", "0", "NA", "0").v2(), "End"});
    read(text);
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.ioprsw(1), 1);

    // Reads the same text again with only the annual series switched off. Variable efficiency
    // stays at 1, so the series alone turns the rule off, and the soil moisture check then stops
    // the reading although the card is still in the file.
    fresh();
    tsfilec.itsfile = 0;
    const std::string lg = readStops(text);
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_TRUE(has(lg, b10 + kSeries)) << lg;
    EXPECT_TRUE(has(lg, " Soil Moisture switch on (isoil) =     1 but no type 22")) << lg;
}

// ---- type 23 ------------------------------------------------------------------------------

TEST_F(OprSwitch, DownstreamCallsTakeOverTheFirstRightOfTheirStation) {
    // Only the first call announces a switch record. The Reop card as fourth rule shows that the
    // other two did not take a following card for one.
    read(lines({kHead, rule("Call1", "23", "I1", "1", "NA", "0", "12").v2(), kSwitches,
                rule("Call2", "23", "I2", "1", "NA", "0").v2(),
                rule("Call3", "23", "I3", "1", "NA", "0").v2(), card("Reop", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 4);
    EXPECT_EQ(dcallc.idcall, 3); // the last call read
    // IR2 is the first right of I1 and IR1 the only one of I2; I3 has none.
    EXPECT_EQ(ifr.iifrsw(1), -1);
    EXPECT_EQ(ifr.iifrsw(2), -1);
    // IR3 belongs to I1 as well but comes after IR2, so it keeps its switch: a call takes over a
    // single right. Call3 finds no right for I3 and is still accepted.
    EXPECT_EQ(ifr.iifrsw(3), 1);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopdes(1, k), k);
        EXPECT_EQ(opr2.iopdes(2, k), 1);
        EXPECT_EQ(repx.iopdesr(k), 1);
        EXPECT_EQ(opr1.imonsw(k, 3), k == 1 ? 0 : 1);
    }
}

// ---- type 40 ------------------------------------------------------------------------------

TEST_F(OprSwitch, CompactCheckMarkedByAnXInColumnThree) {
    // The X counts only in column 3 and in either case: "10X_COMPACT" and "abx" qualify, while XX1
    // is looked up as a station. Sp2 gives source account 5 to show that the card's account is not
    // used; slot 2 becomes 1 for it just as for the cards with 0.
    read(lines({kHead, rule("Sp1", "40", "XX1", "1", "P11", "0").v2(),
                rule("Sp2", "40", "10X_COMPACT", "0", "P11", "5", "12").v2(), kSwitches,
                rule("Sp3", "40", "abx", "0", "P11", "0").v2(), "End"}));
    ASSERT_EQ(ind.numopr, 3);
    EXPECT_EQ(opr2.isp1, 3); // the last X form read
    // A destination found as a station keeps its number, 4 for XX1, with type 1. The X form has no
    // station behind it and is marked by -1 with type 3. In both forms iexpoint is 3, the river
    // node where P11 was placed.
    struct Want {
        int des1, desr;
    } want[] = {{4, 1}, {-1, 3}, {-1, 3}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopdes(1, k), want[k - 1].des1);
        EXPECT_EQ(repx.iopdesr(k), want[k - 1].desr);
        EXPECT_EQ(opr2.iopsou(1, k), 1);
        EXPECT_EQ(opr2.iopsou(2, k), 1);
        EXPECT_EQ(repx.iopsour(k), 7);
        EXPECT_EQ(opr2.iexpoint(k), 3);
    }
    EXPECT_EQ(opr1.imonsw(2, 3), 0);
}

// The plan type decides the first case: P4 is of type 4, where the rules accepted above name a
// plan of type 11. XX9 has its X's in columns 1 and 2 only, so it is searched among the stations
// and not found. The last case is a type 23 rule, whose destination account must be 1.
TEST_F(OprSwitch, CompactCheckStops) {
    struct Case {
        Card c;
        std::vector<std::string> block;
    } cases[] = {
        {rule("Sp4", "40", "10X_COMPACT", "0", "P4", "0"),
         {"", kRule, "  Oprinp; Problem with Operating right type = 40 ID = Sp4         ",
          b10 + "The destination ID = 10X_COMPACT  and the",
          b10 + "The Plan ID        = P4           and the",
          b10 + "Plan Type          =    4" + b11 + " are inconsistent."}},
        // Without the X in column 3 the destination is an instream station.
        {rule("Sp5", "40", "XX9", "1", "P11", "0"),
         {b11 + " reuse plan, etc. is = " + rjust("Instream", 12) + " with ID = XX9         "}},
        {rule("Call", "23", "I1", "2", "NA", "0"),
         {"          Destination account =     2 but it should be 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        fresh();
        const std::string lg = readStops(lines({kHead, c.c.v2()}));
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
    }
}

// ---- rules switched off at their card -----------------------------------------------------

TEST_F(OprSwitch, OffRulesPassOverTheirExtraRecords) {
    // With the recovery switch at 0 an active type 20 rule would stop the reading, and so would
    // the type 40 rule with P4. Being off, they are only stepped over.
    sjripc.isjrip = 0; // an off rule is not tested against the switch
    Card rip = rule("Rip0", "20", "NA", "0", "R1", "1", "12");
    Card call = rule("Call0", "23", "I1", "1", "NA", "0", "12");
    Card sp = rule("Sp0", "40", "10X", "0", "P4", "0", "-12");
    for (Card* c : {&rip, &call, &sp}) c->onoff = "0";
    // The type 20 rule has two extra records, the amounts and then the switches, and both must be
    // used up before the next card. The type 40 rule announces its twelve switches as -12, which
    // brings the same single record as 12.
    read(lines({kHead, rip.v2(), std::string(64, ' ') + "    1500     300", kSwitches, call.v2(),
                kSwitches, sp.v2(), kSwitches, card("Reop", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 4);
    EXPECT_EQ(cid.corid(4), FStr<12>("Reop"));
    // Amounts, call number, compact rule number and the switch of IR2 are shared by the whole run,
    // so an off rule must leave them untouched. The 1500 on the skipped record must not show up
    // here.
    EXPECT_EQ(sjripc.sjmina, 0.0f);
    EXPECT_EQ(dcallc.idcall, 0);
    EXPECT_EQ(opr2.isp1, 0);
    EXPECT_EQ(ifr.iifrsw(2), 1);
    for (int k = 1; k <= 3; ++k) {
        // The skipped records hold 0 for month 3, so a 1 shows that they were not stored.
        EXPECT_EQ(opr1.imonsw(k, 3), 1);
        EXPECT_EQ(opr2.iopsou(1, k), 0);
        EXPECT_EQ(opr2.iopdes(1, k), 0);
    }
}

} // namespace
