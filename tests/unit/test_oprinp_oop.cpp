// The out-of-priority bookover rule section (type 8): its two shapes, its identifier record in
// fixed columns, and its stops.
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

// Drives the rule file reader through type 8 bookover rules and checks either the slots they fill
// or the log text they stop with. The fixture registers reservoirs, plans and water rights first,
// because a card names them by ID and the reader turns those IDs into table indices. Each test
// builds cards with one helper and identifier records with another, joins them into a file text,
// and reads it. The results land in shared global tables, so expected values depend on the order
// in which the fixture and the file add their entries.
class OprOop : public OprTest {
  protected:
    // Entries are numbered from 1 in the order added, and the tests rely on those numbers: plans
    // R1, OOP9 and Acct11 are 1, 2 and 3, RS1 and RS2 are reservoir rights 1 and 2, and DR1 and
    // DR2 are diversion rights 1 and 2. Inserting an entry in front of these would shift the
    // expected slots.
    void SetUp() override {
        OprTest::SetUp();
        rs2.irssta(addRes("R1", 1, 2)) = 1; // two accounts
        rs2.irssta(addRes("R2", 1, 1)) = 2;
        // Reservoir R1 and plan R1 both have index 1, so the index alone can't show which one a
        // destination resolved to; the sign of the destination slot and its kind code (2 against
        // 7) tell them apart.
        addPlan("R1", 3); // a plan sharing the reservoir's ID
        addPlan("OOP9", 9);
        addPlan("Acct11", 11);
        const char* rrights[] = {"RS1", "RS2"};
        for (const char* id : rrights) {
            const int n = ++ind.numrsr;
            cid.creswr(n) = id;
            rs3.irsrsw(n) = 1;
            rs3.irsrsw1(n) = 1;
            rs3.iresco(1, n) = 1;
        }
        const char* drights[] = {"DR1", "DR2"};
        for (const char* id : drights) {
            const int n = ++ind.numdvr;
            cid.crigid(n) = id;
            // The two switches are set separately because the tests tell them apart:
            // SwitchedOffRules clears the second one alone, and that is enough to turn a rule off.
            dv3.idvrsw(n) = 1;
            dv3.idvrsw1(n) = 1;
        }
    }
    // A type 8 card; reuse plan OOP9 and source 2 RS1 unless changed.
    static Card oop(const char* id, const char* str, const char* dest, const char* destAc,
                    const char* sou1, const char* sou1Ac) {
        // The defaults let a test vary one thing at a time. A reservoir destination takes a
        // reservoir as source 1, while a plan destination takes "NA" with account "0".
        Card c;
        c.id = id;
        c.type = "8";
        c.str = str;
        c.dest = dest;
        c.destAc = destAc;
        c.sou1 = sou1;
        c.sou1Ac = sou1Ac;
        c.sou2 = "RS1";
        c.reuse = "OOP9";
        return c;
    }
    // The identifier record: columns 37-48 and 49-60.
    static std::string ids(const std::string& a, const std::string& b) {
        // Padding keeps each ID left-aligned in its field: "RS2" fills columns 37 to 39, and
        // blanks run to 48, so the second ID starts at 49 whatever the length of the first.
        return std::string(36, ' ') + pad(a, 12) + pad(b, 12);
    }
};

TEST_F(OprOop, BothShapesReadThroughWithTheirSlots) {
    // "# Str" 14: ten identifiers on the first line, four on the next; only two count.
    std::string ten = std::string(36, ' ') + pad("RS1", 12) + pad("Reop", 12);
    // X3 to X10 name nothing in the fixture, so the read would not get through if the identifiers
    // after the second were looked up.
    for (int i = 3; i <= 10; ++i) ten += pad("X" + std::to_string(i), 12);
    const std::string four =
        std::string(36, ' ') + pad("X11", 12) + pad("X12", 12) + pad("X13", 12) + pad("X14", 12);
    // The count on the card decides which lines follow. "2" means one identifier record; "-14"
    // means a line of twelve monthly switches and then two identifiers; "14" means fourteen
    // identifiers and no switches. Rules are numbered by position, so Reop is 1, Bk1 is 2, Bk2 is
    // 3, Bk3 is 4 and Last is 5.
    read(lines({"#FileFormatVersion 2", card("Reop", "12"),
                oop("Bk1", "2", "R1", "2", "R1", "1").v2(), ids("RS2", "Reop"),
                oop("Bk2", "-14", "OOP9", "0", "NA", "0").v2(), " 1 1 1 1 1 0 0 0 1 1 1 1",
                ids("DR2", "Bk1"), oop("Bk3", "14", "R1", "-2", "R1", "2").v2(), ten, four,
                card("Last", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 5);
    // A plan destination is stored as a negative index, and so is a diversion right in the first
    // intern slot: Bk2 gives -2 for OOP9 and -2 for DR2. Its destination account "0" becomes 1.
    // Bk3 keeps account -2 with its sign, which stands for the first two accounts.
    const struct {
        int k, iopdes1, iopdes2, iopdesr, iopsou1, iopsou2, iopsou3, intern1, intern2;
    } want[] = {
        {2, 1, 2, 2, 1, 1, 1, 2, 1},   // the reservoir, not the plan of the same ID
        {3, -2, 1, 7, 0, 0, 1, -2, 2}, // plan OOP9 (plan 2), diversion right DR2
        {4, 1, -2, 2, 1, 2, 1, 1, 1},  // the first two accounts; the storage right RS1
    };
    for (const auto& w : want) {
        const int k = w.k;
        SCOPED_TRACE(cid.corid(k).str());
        EXPECT_EQ(opr2.iopdes(1, k), w.iopdes1);
        EXPECT_EQ(opr2.iopdes(2, k), w.iopdes2);
        EXPECT_EQ(repx.iopdesr(k), w.iopdesr);
        EXPECT_EQ(opr2.iopsou(1, k), w.iopsou1);
        EXPECT_EQ(opr2.iopsou(2, k), w.iopsou2);
        EXPECT_EQ(repx.iopsour(k), 2);
        EXPECT_EQ(opr2.iopsou(3, k), w.iopsou3);
        EXPECT_EQ(opr2.intern(k, 1), w.intern1);
        EXPECT_EQ(opr2.intern(k, 2), w.intern2);
        // Holds for Bk3 too, although its card announces fourteen identifiers: those after the
        // second leave no trace in the slots.
        EXPECT_EQ(opr2.intern(k, 3), 0);
        EXPECT_EQ(opr1.ireuse(k), 2);
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
    // Bk2 is rule 3, the one with a switch line; months 6 to 8 are off. Its neighbours must keep
    // all twelve months on, which shows that the line was applied to the right rule.
    const int sw3[] = {1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(opr1.imonsw(3, m), sw3[m - 1]) << m;
        EXPECT_EQ(opr1.imonsw(2, m), 1);
        EXPECT_EQ(opr1.imonsw(4, m), 1);
    }
    // A miscounted extra line would be taken as a card, or would swallow one, and Last would not
    // end up as rule 5.
    EXPECT_EQ(cid.corid(5), FStr<12>("Last"));
    // Rights found switch nothing off.
    EXPECT_EQ(rs3.irsrsw(1), 1);
    EXPECT_EQ(rs3.irsrsw(2), 1);
    EXPECT_EQ(dv3.idvrsw(2), 1);
}

// A diversion right off as read turns the rule off; a rule off at its card passes over its
// switch and identifier lines.
TEST_F(OprOop, SwitchedOffRules) {
    // Must come before the read, since the rule's switch is settled while its identifiers are
    // looked up. The other switch of DR1 stays at 1.
    dv3.idvrsw1(1) = 0;
    Card off = oop("Off8", "-14", "R1", "1", "R1", "1");
    off.onoff = "0";
    read(lines({"#FileFormatVersion 2", card("Reop", "12"),
                oop("Bk2", "2", "OOP9", "0", "NA", "0").v2(), ids("DR1", "Reop"), off.v2(),
                " 0 0 0 0 0 0 0 0 0 0 0 0", ids("RS2", "Reop"), card("Last", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 4);
    // The rule is off, yet its right and reuse plan are still resolved, as the next two checks
    // show; being turned off by its right does not skip the rest of the section.
    EXPECT_EQ(opr2.ioprsw(2), 0);
    EXPECT_EQ(opr2.intern(2, 1), -1);
    EXPECT_EQ(opr1.ireuse(2), 2);
    EXPECT_EQ(cid.corid(4), FStr<12>("Last"));
    EXPECT_EQ(opr2.iopdes(1, 3), 0);
    EXPECT_EQ(opr2.intern(3, 1), 0);
    // The skipped switch line holds twelve zeros, so a 1 here proves that it was passed over and
    // not stored.
    EXPECT_EQ(opr1.imonsw(3, 1), 1);
}

TEST_F(OprOop, StopsWithTheirMessages) {
    // The first two cases expect this text on the same line as the rule ID, while the Bk10 case
    // expects it as a line of its own.
    const std::string typeLine = "          Operation type                     =     8";
    struct Case {
        // Each case breaks one condition of an otherwise valid rule. Bk12 has monthly switches but
        // no identifiers; Bk4 lacks its identifier record; Bk8 and Bk9 swap the kinds of right,
        // since a reservoir destination needs a reservoir right and a plan destination a diversion
        // right; Bk10 gives a source account of -1, although a negative account is accepted for a
        // destination.
        Card c;
        std::vector<std::string> extra; // lines after the card
        std::vector<std::string> block; // consecutive lines of the log
    } cases[] = {
        {oop("Bk0", "0", "R1", "1", "R1", "1"),
         {ids("RS2", "Reop")},
         {"", kRule, "  Oprinp; Problem with Operatingal right     = Bk0         " + typeLine,
          b10 + "A Bookover Right (type 8) requires two intern values",
          b10 + "intern(1) = the destination water right ID and",
          b10 + "intern(2) = the associated OOP right ID",
          b10 + "Recommend you revise the *.opr file"}},
        {oop("Bk12", "12", "R1", "1", "R1", "1"),
         {" 1 1 1 1 1 1 1 1 1 1 1 1", ids("RS2", "Reop")},
         {"  Oprinp; Problem with Operatingal right     = Bk12        " + typeLine}},
        {oop("Bk4", "2", "R1", "1", "R1", "1"),
         {},
         {"    t.opr", // no separator lines before it
          " Oprinp; Problem with *.opr rule ID = Bk4          itype     8",
          b10 + "Cannot read destination water right"}},
        {oop("Bk5", "2", "X9", "1", "R1", "1"),
         {ids("RS2", "Reop")},
         {"", kRule, "  Oprinp; Problem with Operating Right Bk5          Type =  8",
          "          The destination ID = X9           cannot be found",
          "          Recommend you confirm it exists and is a structure",
          "          type supported by this operating rule."}},
        {oop("Bk6", "2", "R1", "1", "NA", "0"),
         {ids("RS2", "Reop")},
         {"", kRule, "  Oprinp; Problem with Operation right = Bk6         ",
          b10 + "For a type 8 rule the Source ID = NA          ",
          b10 + "and Destination ID              = R1          ", b10 + "should be the same",
          b10 + "Recommend you revise accordingly"}},
        {oop("Bk7", "2", "OOP9", "0", "R2", "1"),
         {ids("DR1", "Reop")},
         {"", kRule, "  Oprinp; Problem with Operation right = Bk7         ",
          b10 + "For a Book Over (type 8) when the Source 1 ID = R2          ",
          b10 + "The Destination ID should be a plan, not       = OOP9        ",
          b10 + "Recommend you revise accordingly"}},
        {oop("Bk8", "2", "R1", "1", "R1", "1"),
         {ids("DR1", "Reop")},
         {"", kRule, "  Oprinp; Problem with Operating right type =  8 ID = Bk8         ",
          b10 + "A type 8 with a reservoir destination requires",
          b10 + "variable dumx > 0 and so that an Out-of-Priority water",
          b10 + "right can be read as variable cntern(1)",
          b10 + "Note dumx =     2 and cntern(1) = DR1         "}},
        {oop("Bk9", "2", "OOP9", "0", "NA", "0"),
         {ids("RS2", "Reop")},
         {b10 + "Note dumx =     2 and cntern(1) = RS2         "}},
        {oop("Bk10", "2", "R1", "1", "R1", "-1"),
         {ids("RS2", "Reop")},
         {"", kRule, "  Oprinp; Problem with Operational right     = Bk10        ", typeLine,
          "          Source 1 reservoir R1           account =    -1",
          "          It should be 1 to     2 (its number of accounts)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        // Start each case with an empty log and screen, or a message left by an earlier case could
        // satisfy this one's check.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        std::string text = lines({"#FileFormatVersion 2", card("Reop", "12"), c.c.v2()});
        for (const auto& l : c.extra) text += l + "\n";
        const std::string lg = readStops(text);
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
        expectReaderStop(lg);
    }
}

TEST_F(OprOop, ReusePlanStops) {
    Card none = oop("Bk11", "2", "R1", "1", "R1", "1");
    none.reuse = "";
    // Acct11 exists but has type 11, so the lookup succeeds and the plan type check must stop the
    // read, with a different message from that of the untied rule.
    Card acct = oop("Bk13", "2", "R1", "1", "R1", "1");
    acct.reuse = "Acct11";
    const struct {
        Card c;
        std::vector<std::string> block;
    } cases[] = {
        {none,
         {"", kRule, "  Oprinp; Problem with Operating right type =  8 ID = Bk11        ",
          "          It is tied to a plan ID = NA          ",
          "          It must be tied to a Out-of-Priority Plan (type 9)",
          "          Recommend you revise the plan data in ",
          "          the operating rule data."}},
        {acct,
         {"", kRule, "  Oprinp; Problem with Operating right type =  8 ID = Bk13        ",
          b10 + "The plan specified = Acct11      ", b10 + "is a type =  11, that is incorrect",
          b10 + "For a diversion destination it should be a type 1",
          b10 + "For a well augmentation supply it should be a type 2",
          b10 + "For a reservoir destination it should be a type 3 or 5",
          b10 + "For a Out-of-Priority Plan it should be type 9",
          b10 + "Recommend you revise the plan type"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        // The identifier record is valid here, which leaves the reuse plan as the cause of the
        // stop.
        const std::string lg = readStops(
            lines({"#FileFormatVersion 2", card("Reop", "12"), c.c.v2(), ids("RS2", "Reop")}));
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
        expectReaderStop(lg);
    }
}

// The identifier record is taken as written: one column too far right is another ID; the rule
// named second must stand above this one.
TEST_F(OprOop, IdentifierRecordLookupsStop) {
    const std::string stopped = "  Stopped in Oprfind, see the log file (*.log)\n";
    {
        // With 37 blanks the first field, columns 37 to 48, holds " RS2" with its leading blank.
        // That blank is kept in the lookup and shows up in the message as a second space before
        // RS2.
        const std::string lg = readStops(
            lines({"#FileFormatVersion 2", card("Reop", "12"),
                   oop("Bk14", "2", "R1", "1", "R1", "1").v2(), std::string(37, ' ') + "RS2"}));
        EXPECT_TRUE(has(lg, b11 + " reuse plan, etc. is =      D-Right with ID =  RS2        \n"))
            << lg;
        EXPECT_TRUE(has(screen, stopped)) << screen;
    }
    ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
    screen.clear();
    // Reop is in the file, but below Bk15, so it has no rule number yet when Bk15 is read; the
    // search does not look ahead.
    const std::string lg =
        readStops(lines({"#FileFormatVersion 2", oop("Bk15", "2", "R1", "1", "R1", "1").v2(),
                         ids("RS2", "Reop"), card("Reop", "12")}));
    EXPECT_TRUE(hasLines(lg, {"  Oprfind;  Problem Operating Right Bk15        ",
                              b11 + " Cannot find an Operating Right = Reop        "}))
        << lg;
    EXPECT_TRUE(has(screen, stopped)) << screen;
}

} // namespace
