// The rules that take control of a direct diversion right: interruptible supply (type 15),
// direct flow storage (type 16) and the direct water right rule (type 26), read from small rule
// files on a network with a tributary:
//
//   A(1) -> B(2) -> C(3) -> D(4) -> OUT(5)       T(6) joins at C
//
// Reservoir R1 at B (two accounts); diversions D1 at A, D2 at C, D3 on the tributary; instream
// stations I1 at D and I2 on the tributary; plans P13 (type 13) and P1 (type 1).
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

// Drives the rule reader with small rule files built in memory and compares the number tables,
// switches and log text it leaves behind. SetUp fills the shared tables first, and a test then
// joins cards and their extra records into one text and passes it to read() when the file should
// be accepted, or to readStops() when the reading should end in a stop. The expected values are
// positions in those tables, so they depend on the order in which SetUp adds stations, diversions,
// plans and rights. Tests that run several files in a loop call fresh() between them, so that a
// message from one case cannot satisfy the next.
class OprSupply : public OprTest {
  protected:
    // The add calls number their entries from 1 in call order, and the tests compare against those
    // bare numbers. Inserting an entry in the middle shifts the later ones: a new right before W5,
    // for example, would break the expected source 5 of Dfs4 and Dwr2. New entries belong at the
    // end of their group.
    void SetUp() override {
        OprTest::SetUp();
        // Each entry holds the ID, the number of the next node downstream (0 at the outlet) and
        // the count of nodes from here to the outlet, itself included. A passes A, B, C, D and
        // OUT, hence 5; T passes T, C, D and OUT, hence 4.
        testsupport::setNetwork(
            {{"A", 2, 5}, {"B", 3, 4}, {"C", 4, 3}, {"D", 5, 2}, {"OUT", 0, 1}, {"T", 3, 4}});
        rs2.irssta(addRes("R1", 1, 2)) = 2;
        dv1.idvsta(addDiv("D1")) = 1;
        dv1.idvsta(addDiv("D2")) = 3;
        dv1.idvsta(addDiv("D3")) = 6;
        addIsf("I1", 4);
        addIsf("I2", 6);
        addPlan("P13", 13);
        addPlan("P1", 1);
        addRight("W1", 1, 100.25, 8.0f);  // 1: of D1, at A
        addRight("W2", 2, 200.0, 4.0f);   // 2: of D2, at C
        addRight("W3", 3, 300.0, 1.0f);   // 3: of D3, on the tributary
        addRight("W4", 2, 400.0, 1.0f);   // 4: of D2
        addRight("W5", 2, 500.0, 4.0f);   // 5: of D2
        addRight("WOFF", 2, 600.0, 1.0f); // 6: of D2, off as read
        // Both switches are cleared because the tables keep two: idvrsw is the working one that
        // rules may change, idvrsw1 the one as read. A right that is off in the input must show 0
        // in both.
        dv3.idvrsw(6) = 0;
        dv3.idvrsw1(6) = 0;
    }
    void addIsf(const char* id, int node) {
        const int f = ++ind.numifr;
        cid.cifrid(f) = id;
        ifr.ifrrsw(f) = 1;
        ifr.ifrsta(f) = node;
    }
    // Ties the right to a diversion by number, and only through that diversion to a river node.
    // The network checks therefore depend on div: W1 counts as lying at A because diversion 1 has
    // station 1.
    void addRight(const char* id, int div, double adm, float decree) {
        const int n = ++ind.numdvr;
        cid.crigid(n) = id;
        dv3.idivco(1, n) = div;
        dv3.idvrsw(n) = 1;
        dv3.idvrsw1(n) = 1;
        right.rdvnk(n) = adm;
        dv3.dcrdiv(n) = decree;
    }
    // The check file is still open for writing when a test looks at it, so its buffer is flushed
    // first; otherwise the last lines could be absent from the text returned.
    std::string check() {
        io::flush(ind.nchk);
        return testsupport::readFile(path("test.chk"));
    }
    // Empties the log by reopening it with Replace and clears the captured screen text. The
    // network, the rights and the other tables stay as they are, so a case that needs different
    // table values has to set them itself.
    void fresh() {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
    }
};

// Keeps the fields as text, exactly as they will stand on the card, so that tests can write values
// such as "0.5" or "-13". The str field announces the extra records that follow the card. On/off
// switch, priority and limit keep the defaults of Card unless a test sets them afterwards.
Card rule(const char* id, const char* type, const char* dest, const char* destAc, const char* sou1,
          const char* sou1Ac, const char* sou2 = "NA", const char* sou2Ac = "0",
          const char* str = "0") {
    Card c;
    c.id = id;
    c.type = type;
    c.dest = dest;
    c.destAc = destAc;
    c.sou1 = sou1;
    c.sou1Ac = sou1Ac;
    c.sou2 = sou2;
    c.sou2Ac = sou2Ac;
    c.str = str;
    return c;
}
// Goes first in the files built here, whose rule cards are written with v2().
const std::string kHead = "#FileFormatVersion 2";
// A carrier record: the IDs from column 37, 12 columns each.
std::string carriers(std::initializer_list<const char*> ids) {
    std::string s = pad("", 36);
    // With 36 blanks in front, the first ID fills columns 37 to 48 and the second starts in column
    // 49.
    for (const char* id : ids) s += pad(id, 12);
    return s;
}

// ---- type 15 ------------------------------------------------------------------------------

TEST_F(OprSupply, InterruptibleSupplyTakesTheRightsNumberAndItsSlots) {
    // The card deliberately carries values that must not survive: source account 3 gives way to
    // the number of W1, which is 1, and priority 5.0 gives way to the right's 100.25. The account
    // 7 of the second source is kept, in slot 4.
    Card a = rule("Int1", "15", "I1", "1", "B", "3", "W1", "7", "12");
    a.adm = "5.0";
    Card b = rule("Int2", "15", "I1", "1", "C", "0", "W2", "0", "12");
    read(lines(
        {kHead, a.v2(), " 0 0 0 0 2 1 1 1 -1 0 0 0", b.v2(), " 2 0 0 0 0 0 0 0 0 0 0 2", "End"}));
    ASSERT_EQ(ind.numopr, 2);
    // The first source is a river node here, so sou1 is 2 for B and 3 for C, while sou2 is the
    // number of the right. The months picked are those where the two switch records differ: month
    // 5 holds the 2 and month 9 the -1 of the first rule, month 12 the closing 2 of the second.
    struct Want {
        int des1, sou1, sou2, sou4;
        double adm;
        int m5, m9, m12;
    } want[] = {{1, 2, 1, 7, 100.25, 2, -1, 0}, {1, 3, 2, 0, 200.0, 0, 0, 2}};
    for (int k = 1; k <= 2; ++k) {
        const Want& w = want[k - 1];
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopdes(1, k), w.des1);
        EXPECT_EQ(opr2.iopdes(2, k), 1);
        EXPECT_EQ(repx.iopdesr(k), 1);
        EXPECT_EQ(opr2.iopsou(1, k), w.sou1);
        EXPECT_EQ(repx.iopsour(k), 0);
        EXPECT_EQ(opr2.iopsou(2, k), w.sou2); // the right replaces the card's account
        EXPECT_EQ(opr2.iopsou(3, k), 1);
        EXPECT_EQ(opr2.iopsou(4, k), w.sou4);
        EXPECT_EQ(right.ropnk(k), w.adm);
        EXPECT_EQ(opr1.imonsw(k, 5), w.m5);
        EXPECT_EQ(opr1.imonsw(k, 9), w.m9);
        EXPECT_EQ(opr1.imonsw(k, 12), w.m12);
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
    EXPECT_EQ(opr2.isetopr(15), 1);
    EXPECT_EQ(dv3.idvrsw(1), 1); // the right itself is left alone
}

// Covers two separate checks. The first two cases fail on the monthly switches: one has a single 2
// and no -1, the other has no record at all, so its months stay at 1. The third has both marks,
// which lets it pass that check and fail on the network instead: the path from A runs through B,
// C, D and OUT and does not touch T, where I2 stands.
TEST_F(OprSupply, InterruptibleSupplyStops) {
    const std::string switches = b10 + "   The monthly switches must include:";
    struct Case {
        Card c;
        std::string record;
        std::vector<std::string> block;
    } cases[] = {
        {rule("One2", "15", "I1", "1", "B", "0", "W1", "0", "12"),
         " 0 0 0 0 2 1 1 1 1 0 0 0",
         {"  Oprinp; Problem with Operation right = One2        ", switches,
          b10 + "   a 2 for month on and a -1 for month off you provided:",
          b10 + "    0    0    0    0    2    1    1    1    1    0    0    0"}},
        // No switch record: every month 1, no 2 and no -1.
        {rule("None", "15", "I1", "1", "B", "0", "W1", "0", "0"),
         "",
         {switches, b10 + "   a 2 for month on and a -1 for month off you provided:",
          b10 + "    1    1    1    1    1    1    1    1    1    1    1    1"}},
        // The station on the tributary is not below the right's diversion at A.
        {rule("Trib", "15", "I2", "1", "B", "0", "W1", "0", "12"),
         " 2 -1 0 0 0 0 0 0 0 0 0 0",
         {"", kRule, "  Oprinp; Problem with Operational right = Trib        ",
          b10 + " The destination instream flow I2          ",
          b10 + " is not downstream of the source water right = W1          "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        fresh();
        std::string text = lines({kHead, c.c.v2()});
        // A case without a record must end right after its card; adding the empty string with a
        // line break would put a blank line into the file.
        if (!c.record.empty()) text += c.record + "\n";
        const std::string lg = readStops(text);
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
        expectReaderStop(lg);
    }
}

TEST_F(OprSupply, InterruptibleSupplyWithARightOffIsTurnedOffWithAWarningAndListed) {
    read(lines({kHead, rule("IntOff", "15", "I1", "1", "B", "0", "WOFF", "0", "12").v2(),
                " 0 0 2 -1 0 0 0 0 0 0 0 0", card("Reop", "12"), "End"}));
    // The count of 2 shows that the reader carried on to the Reop card after the warning. The rule
    // is switched off but still keeps the number of its right, 6, in its slot.
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_EQ(opr2.iopsou(2, 1), 6);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(
        lg, {"", kRule, "  Oprinp; Warning for Operating right type = 15 ID = IntOff      ",
             b10 + "It is turned off because the Source ID or",
             b10 + "destination ID is turned off", b10 + "Called at Location    24"}))
        << lg;
    // The lookup lists the rule as off because of its right.
    EXPECT_TRUE(has(check(), "  " + iw(1, 5) + iw(15, 5) + " " + pad("IntOff", 12) + " " +
                                 pad("A rule", 24) + " " + pad("WOFF", 12) + " " + iw(0, 5) +
                                 iw(6, 5) + " IntOff"))
        << check();
}

// ---- type 16 ------------------------------------------------------------------------------

TEST_F(OprSupply, DirectFlowStorageTurnsTheRightsSwitchAround) {
    // The four cards cover the forms of the count field: 12 brings a record of monthly switches, 2
    // brings two carriers and no switches, 0 and 0.5 bring nothing. The on/off field is left alone
    // for Dfs1 and Dfs4, and holds a starting year for Dfs2 and a negative year for Dfs3.
    Card on = rule("Dfs1", "16", "R1", "2", "W2", "1", "NA", "100", "12");
    Card from = rule("Dfs2", "16", "R1", "1", "W3", "1", "NA", "50", "2");
    from.onoff = "2000";
    Card through = rule("Dfs3", "16", "R1", "-1", "W4", "2", "NA", "0", "0");
    through.onoff = "-1999";
    // A count below 1 reads nothing: the right's own diversion is checked.
    Card half = rule("Dfs4", "16", "R1", "1", "W5", "1", "NA", "10", "0.5");
    read(lines({kHead, on.v2(), " 1 1 1 1 1 1 0 0 0 0 0 0", from.v2(), carriers({"D2", "D1"}),
                through.v2(), half.v2(), "End"}));
    ASSERT_EQ(ind.numopr, 4);
    // The right's switch is the complement of the rule's, so that both do not divert in the same
    // years. A rule with 2000 leaves the right -1999, a rule with -1999 leaves it 2000, and a rule
    // that is on throughout leaves it 0. The sou5 column is the diversion of the right, 3 for W3.
    // That diversion lies on the tributary, yet Dfs2 is accepted because its first carrier, D2 at
    // C, is below the reservoir.
    struct Want {
        int des2, sou1, sou2, sou4, sou5, intern1, intern2, rightSwitch, m7;
    } want[] = {{2, 2, 1, 100, 2, 0, 0, 0, 0},
                {1, 3, 1, 50, 3, 2, 1, -1999, 1},
                {-1, 4, 2, 0, 2, 0, 0, 2000, 1},
                {1, 5, 1, 10, 2, 0, 0, 0, 1}};
    for (int k = 1; k <= 4; ++k) {
        const Want& w = want[k - 1];
        SCOPED_TRACE(cid.corid(k).str());
        EXPECT_EQ(opr2.iopdes(1, k), 1);
        EXPECT_EQ(opr2.iopdes(2, k), w.des2);
        EXPECT_EQ(repx.iopdesr(k), 3);
        EXPECT_EQ(opr2.iopsou(1, k), w.sou1);
        EXPECT_EQ(opr2.iopsou(2, k), w.sou2);
        EXPECT_EQ(opr2.iopsou(4, k), w.sou4);
        EXPECT_EQ(opr2.iopsou(5, k), w.sou5);
        EXPECT_EQ(repx.iopsour(k), 0);
        EXPECT_EQ(opr2.intern(k, 1), w.intern1);
        EXPECT_EQ(opr2.intern(k, 2), w.intern2);
        EXPECT_EQ(dv3.idvrsw(w.sou1), w.rightSwitch);
        EXPECT_EQ(dv3.idvrsw1(w.sou1), 1); // the switch as read stays
        EXPECT_EQ(opr1.imonsw(k, 7), w.m7);
    }
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"", "  Oprinp; Warning for Operational right      = Dfs3        ",
                              "          Operation type                     =    16",
                              "          Has a max diversion %              =     0",
                              b10 + "This is equivalent to having the rule off."}))
        << lg;
    // The other three rules allow 100, 50 and 10 percent, so a second copy of the message would
    // mean that the test for 0 percent also caught one of them.
    EXPECT_EQ(count(lg, "This is equivalent to having the rule off."), 1);
}

// A rule that its lookups turn off (switch 0) leaves its right's switch as it is: a right read
// off stays off, a right read on diverts by itself.
TEST_F(OprSupply, DirectFlowStorageTurnedOffByALookupLeavesTheRightAlone) {
    // Gives the second rule a reservoir that is off, placed at B like R1. DfsA is thus turned off
    // by its right and DfsB by its reservoir, while the right of DfsB is itself on.
    rs2.irssta(addRes("ROFF", 0, 1)) = 2;
    read(lines({kHead, rule("DfsA", "16", "R1", "1", "WOFF", "1", "NA", "10").v2(),
                rule("DfsB", "16", "ROFF", "1", "W2", "1", "NA", "10").v2(), "End"}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_EQ(opr2.ioprsw(2), 0);
    EXPECT_EQ(dv3.idvrsw(6), 0);
    EXPECT_EQ(dv3.idvrsw(2), 1);
    EXPECT_TRUE(has(log(), "Has a source      Res ID      =    ROFF        ")) << log();
}

// The percent limits are inclusive: 101 and -1 stop here, while 100 and 0 are accepted in the test
// above. The network cases need a diversion below the reservoir at B, and the carrier case shows
// that the first carrier overrides the right: W2 at C alone would pass, but D1 at A does not.
TEST_F(OprSupply, DirectFlowStorageStops) {
    const std::string kDown = "  Oprdown; PROBLEM see the log file (*.log)";
    struct Case {
        Card c;
        std::string extra;
        std::vector<std::string> block;
        bool down; // stopped by the network check
    } cases[] = {
        {rule("Pct1", "16", "R1", "1", "W2", "1", "NA", "101"),
         "",
         {"", kRule, "  Oprinp; Problem with Operational right     = Pct1        ",
          "          Operation type                     =    16",
          "          Has a max diversion %              =   101",
          b10 + "It should be between 0 and 100"},
         false},
        {rule("Pct2", "16", "R1", "1", "W2", "1", "NA", "-1"),
         "",
         {"          Has a max diversion %              =    -1"},
         false},
        // The right's diversion at A lies above the reservoir at B.
        {rule("Above", "16", "R1", "1", "W1", "1", "NA", "10"),
         "",
         {b11 + "Source River ID and pointer (iss1)      = B                2",
          b11 + "Destination River ID and pointer (iscd) = A                1"},
         true},
        // Switches only: the right's diversion on the tributary decides.
        {rule("Trib", "16", "R1", "1", "W3", "1", "NA", "10", "12"),
         " 1 1 1 1 1 1 1 1 1 1 1 1",
         {b11 + "Destination River ID and pointer (iscd) = T                6"},
         true},
        // The first carrier decides: D1 at A is above the reservoir.
        {rule("Car", "16", "R1", "1", "W2", "1", "NA", "10", "1"),
         carriers({"D1"}),
         {b11 + "Destination River ID and pointer (iscd) = A                1"},
         true},
        {rule("Acc0", "16", "R1", "1", "W2", "0", "NA", "10"),
         "",
         {"          Destination Account =     0 but it should be >0"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        fresh();
        std::string text = lines({kHead, c.c.v2()});
        if (!c.extra.empty()) text += c.extra + "\n";
        const std::string lg = readStops(text);
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
        // The network check also writes to the screen, which tells its stop apart from the
        // reader's own checks on percent and account.
        if (c.down) {
            EXPECT_TRUE(has(screen, kDown)) << screen;
        }
    }
}

// ---- type 26 ------------------------------------------------------------------------------

// Rules crediting a changed water right plan also need a plan spill rule, which this version
// cannot read: the reading stops in the cross-rule checks, after every slot is filled.
TEST_F(OprSupply, DirectWaterRightSplitsTheDecreeAndSwitchesTheRightOff) {
    // Limit 5.7 and limit 6 differ in the records they call for. With code 5 the rule reads its
    // switches, then 13 maximums (twelve months and a yearly one), then a line naming another rule
    // with a number. With code 6 the line naming a rule is absent. Int1 comes first in the file so
    // that the name on that line can be found.
    Card a = rule("Dwr1", "26", "P13", "0", "W1", "25.5", "NA", "0", "12");
    a.limit = "5.7";
    Card b = rule("Dwr2", "26", "P13", "0", "W5", "100");
    b.limit = "6";
    const std::string lg =
        readStops(lines({kHead, rule("Int1", "15", "I1", "1", "B", "0", "W2", "0", "12").v2(),
                         " 0 0 0 0 2 1 1 1 -1 0 0 0", a.v2(), " 0 1 1 1 1 1 1 1 1 1 1 0",
                         " 10 20 30 40 50 60 70 80 90 100 110 120 1300", "Int1 3", b.v2(),
                         " 1 2 3 4 5 6 7 8 9 10 11 12 13", card("Reop", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 4);
    EXPECT_TRUE(has(lg, "          An Accounting Plan (type 11) is specified ID = P13")) << lg;

    // The decree is split by the percent. W1 has 8.0 at 25.5 percent, so 8.0 * 0.255 = 2.04 is
    // credited to the plan and 5.96 stays; W5 has 4.0 at 100 percent, so 4.0 is credited and
    // nothing stays. The source account slot holds the whole number 25, while oprpct keeps 25.5.
    // Limit 5.7 is likewise cut to code 5 and value 5.0. For the first rule, sou5 is the number of
    // Int1 and sou6 the 3 from its line.
    struct Want {
        int k, sou1, sou2, sou5, sou6, limitCode;
        float limit, pct, keep, credit, max1, max13;
        int m1;
    } want[] = {{2, 1, 25, 1, 3, 5, 5.0f, 25.5f, 5.96f, 2.04f, 10.0f, 1300.0f, 0},
                {3, 5, 100, 0, 0, 6, 6.0f, 100.0f, 0.0f, 4.0f, 1.0f, 13.0f, 1}};
    for (const auto& w : want) {
        const int k = w.k;
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopdes(1, k), 1);
        EXPECT_EQ(opr2.iopdes(2, k), 1);
        EXPECT_EQ(repx.iopdesr(k), 7);
        EXPECT_EQ(opr2.iopsou(1, k), w.sou1);
        EXPECT_EQ(repx.iopsour(k), 13);
        EXPECT_EQ(opr2.iopsou(2, k), w.sou2);
        EXPECT_EQ(opr2.iopsou(5, k), w.sou5);
        EXPECT_EQ(opr2.iopsou(6, k), w.sou6);
        EXPECT_EQ(opr2.ioprlim(k), w.limitCode);
        EXPECT_FLOAT_EQ(opr2.oprlimit(k), w.limit);
        EXPECT_FLOAT_EQ(opr1.oprpct(k), w.pct);
        EXPECT_FLOAT_EQ(opr1.dcrdivs(k), w.keep);
        EXPECT_FLOAT_EQ(opr1.dcrdive(k), w.credit);
        EXPECT_FLOAT_EQ(opr1.oprmax(k, 1), w.max1);
        EXPECT_FLOAT_EQ(opr1.oprmax(k, 13), w.max13);
        EXPECT_EQ(opr1.imonsw(k, 1), w.m1);
        EXPECT_EQ(opr1.imonsw(k, 2), 1);
        EXPECT_EQ(dv3.idvrsw(w.sou1), 0); // operated by the rule for the whole run
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
    EXPECT_EQ(cid.corid(4), FStr<12>("Reop"));
    // The rule's right is listed as switched off by it.
    const std::string chk = check();
    EXPECT_TRUE(has(chk, "  " + iw(1, 5) + iw(26, 5) + " " + pad("Dwr1", 12) + " " +
                             pad("A rule", 24) + " " + pad("W1", 12) + " " + iw(0, 5) + iw(1, 5) +
                             " W1"))
        << chk;
    EXPECT_TRUE(has(chk, "  " + iw(2, 5) + iw(26, 5) + " " + pad("Dwr2", 12) + " " +
                             pad("A rule", 24) + " " + pad("W5", 12) + " " + iw(0, 5) + iw(5, 5) +
                             " W5"))
        << chk;
}

// Each file gets a full record of 13 maximums after the card, so a record that is not there cannot
// be the cause of the stop. The cases then fail one at a time on the plan's type, on an ID that
// belongs to a diversion, on a percent just above 100 and on a right that SetUp never added.
TEST_F(OprSupply, DirectWaterRightStops) {
    const std::string limits = " 1 1 1 1 1 1 1 1 1 1 1 1 12";
    struct Case {
        Card c;
        std::vector<std::string> block;
    } cases[] = {
        {rule("Pln1", "26", "P1", "0", "W1", "10"),
         {"", kRule, "  Oprinp; Problem with Operating right type = 26 ID = Pln1        ",
          "          The destination (Plan) = P1           and the",
          "          Plan type              =  1" + b10 + " are inconsistent.",
          "          Note: The only destination plan type allowed for a",
          "                type 26 operating rule is a type 13, Changed",
          "                Water Right Plan."}},
        // A diversion is not a plan.
        {rule("Div", "26", "D1", "0", "W1", "10"),
         {b11 + " reuse plan, etc. is = " + rjust("Plan", 12) + " with ID = " + pad("D1", 12)}},
        {rule("Pct", "26", "P13", "0", "W1", "100.5"),
         {"", kRule, "  Oprinp; Problem with Operational right     = Pct         ",
          "          Operation type                     =    26",
          "          The percent (account value) must be between 0 and 100",
          "          But it equals   100.50"}},
        {rule("NoRt", "26", "P13", "0", "W9", "10"),
         {"", kRule, "  Oprinp; Problem with Operational right      = NoRt        ",
          "          Operation type                     =    26",
          "           Cannot find source 1 or 2 (a water right) = W9          ",
          "           in the direct diversion right (*.ddr) file) or",
          "           in the operation (*.opr) file above this opr right"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        fresh();
        const std::string lg = readStops(lines({kHead, c.c.v2(), limits}));
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
    }
}

// ---- rules switched off at their card -----------------------------------------------------

TEST_F(OprSupply, OffRulesPassOverTheirExtraRecords) {
    // An off rule must still use up exactly the records its card announces, or the next card would
    // be read from the wrong line. The count -13 stands for twelve switches plus one carrier.
    // Limit 5 adds the line naming a rule, and "Nobody" matches no rule, which an off rule does
    // not check. The first switch record has neither a 2 nor a -1 and would stop an active type 15
    // rule.
    Card i15 = rule("Off15", "15", "I1", "1", "B", "0", "W1", "0", "12");
    Card d16 = rule("Off16", "16", "R1", "1", "W2", "1", "NA", "10", "-13");
    Card d26 = rule("Off26", "26", "P13", "0", "W1", "10", "NA", "0", "12");
    d26.limit = "5";
    for (Card* c : {&i15, &d16, &d26}) c->onoff = "0";
    read(lines({kHead, i15.v2(), " 1 1 1 1 1 1 1 1 1 1 1 1", d16.v2(), " 0 0 0 0 0 0 0 0 0 0 0 0",
                carriers({"D1"}), d26.v2(), " 0 0 0 0 0 0 0 0 0 0 0 0",
                " 1 1 1 1 1 1 1 1 1 1 1 1 12", "Nobody 2", card("Reop", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 4);
    EXPECT_EQ(cid.corid(4), FStr<12>("Reop"));
    // The records contain zeros for month 1 and a yearly maximum of 12, so a switch of 1 and a
    // maximum of 0 show that their contents were passed over and not stored.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopdes(1, k), 0);
        EXPECT_EQ(opr2.iopsou(1, k), 0);
        EXPECT_EQ(opr1.imonsw(k, 1), 1);
        EXPECT_EQ(opr2.intern(k, 1), 0);
        EXPECT_EQ(opr1.oprmax(k, 13), 0.0f);
    }
    // W1 and W2 are the rights named by the three off rules. They stay on, since a rule that does
    // not run must not take over a right's diversion.
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(dv3.idvrsw(n), 1);
}

} // namespace
