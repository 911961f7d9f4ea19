// The network checks of a rule (oprdown, oprexp) and the reservoir release rule sections
// (types 1, 2, 3, 9), on a small network with a tributary:
//
//   A(1) -> B(2) -> C(3) -> D(4) -> OUT(5)       T(6) joins at C
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

class OprRes : public OprTest {
  protected:
    void SetUp() override {
        OprTest::SetUp();
        testsupport::setNetwork(
            {{"A", 2, 5}, {"B", 3, 4}, {"C", 4, 3}, {"D", 5, 2}, {"OUT", 0, 1}, {"T", 3, 4}});
        rs2.irssta(addRes("R1", 1, 2)) = 2; // at B, two accounts
        rs2.irssta(addRes("R2", 1, 1)) = 4; // at D
        dv1.idvsta(addDiv("D1")) = 3;       // at C
        dv1.idvsta(addDiv("D2")) = 1;       // at A, above R1
        addIsf("I1", 4);                    // at D
        addIsf("I2", 6);                    // on the tributary
    }
    void addDivRight(const char* id, int nd) {
        const int n = ++ind.numdvr;
        cid.crigid(n) = id;
        dv3.idivco(1, n) = nd;
        right.rdvnk(n) = 1.0;
        dv3.idvrsw(n) = dv3.idvrsw1(n) = 1;
    }
    void addIsf(const char* id, int node) {
        const int f = ++ind.numifr;
        cid.cifrid(f) = id;
        ifr.ifrrsw(f) = 1;
        ifr.ifrsta(f) = node;
    }
    static Card rule(const char* id, const char* type, const char* dest, const char* destAc,
                     const char* sou1, const char* sou1Ac, const char* str = "0") {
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
    const std::string kDownStop = "  Oprdown; PROBLEM see the log file (*.log)\n";
};

// ---- oprdown and oprexp -----------------------------------------------------------------------

TEST_F(OprRes, OprdownPassesAtOrBelowTheSourceAndStopsOffItsWalk) {
    for (int dest : {2, 3, 5}) {
        int iss = 2;
        oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(2), iss, dest, sy2.idncod, FStr<12>("Opr1"),
                cid.cstaid(2), cid.cstaid(dest));
        EXPECT_EQ(iss, dest);
    }
    // A tributary joining below the source; a count beyond the walk does not run off it.
    for (int count : {4, 9}) {
        SCOPED_TRACE(count);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        int iss = 2;
        EXPECT_THROW(oprdown(ind.nlog, ind.maxsta, count, iss, 6, sy2.idncod, FStr<12>("Opr1"),
                             cid.cstaid(2), cid.cstaid(6)),
                     RunStop);
        const std::string lg = log();
        EXPECT_TRUE(hasLines(
            lg, {"", "  OprDown; Problem with operational right Opr1        ",
                 b11 + "The destination (reservoir, diversion, plan, ", b11 + "river return, etc.)",
                 b11 + "IS NOT LOCATED PROPERLY from the source",
                 b11 + "For an exchange the destination should be upstream",
                 b11 + "For a direct release or bypass the destination "
                       "should be downstream.",
                 b11 + "Source River ID and pointer (iss1)      = B                2",
                 b11 + "Destination River ID and pointer (iscd) = T                6",
                 "  Oprdown; PROBLEM see the log file (*.log)"}))
            << lg;
        EXPECT_TRUE(has(screen, kDownStop + " Stop 1\n")) << screen;
    }
}

TEST_F(OprRes, OprexpFindsTheFirstCommonNodeBelowTheDestination) {
    struct Case {
        int dest, source, expected;
    } cases[] = {{1, 2, 2}, // destination above the source on its river: the source node
                 {6, 2, 3}, // destination on a tributary: the confluence
                 {6, 1, 3}};
    for (const auto& c : cases) {
        int ip = -9;
        oprexp(ind.nlog, ind.maxsta, c.dest, c.source, sy2.idncod, sy2.ndnnod, ip, FStr<12>("Ex1"));
        EXPECT_EQ(ip, c.expected) << c.dest << " " << c.source;
    }
}

TEST_F(OprRes, OprexpStopsWhenTheDestinationIsServedDirectlyOrTheWalksNeverMeet) {
    const std::string closing = "  OprExp (Oprinp); Problem see log file (*.log)\n";
    {
        int ip = -9;
        EXPECT_THROW(
            oprexp(ind.nlog, ind.maxsta, 4, 2, sy2.idncod, sy2.ndnnod, ip, FStr<12>("Ex1")),
            RunStop);
        EXPECT_EQ(ip, -9);
        const std::string lg = log();
        EXPECT_TRUE(hasLines(lg, {"", kRule, "  OprExp; Problem with Operating Rule Ex1         ",
                                  "          The exchange point cannot be found",
                                  "          Source =     2 Destination =     4",
                                  "          Recommend you check:",
                                  "            1. Can the destination can be served directly",
                                  "            2. Is your network connected properly",
                                  "  OprExp (Oprinp); Problem see log file (*.log)"}))
            << lg;
        EXPECT_TRUE(has(screen, " Stop 1\n"));
    }
    // No common node above the outlet, and a destination node of 0: the closing line only.
    for (int dest : {5, 0}) {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        int ip = -9;
        EXPECT_THROW(
            oprexp(ind.nlog, ind.maxsta, dest, 6, sy2.idncod, sy2.ndnnod, ip, FStr<12>("Ex1")),
            RunStop);
        const std::string lg = log();
        EXPECT_EQ(lg, closing) << dest;
        EXPECT_EQ(ip, -9);
    }
}

// ---- types 1, 2, 3 and 9 -----------------------------------------------------------------------

struct Slots {
    int iopdes1, iopdes2, iopdesr, iopsou1, iopsou2, iopsour, intern1;
};

TEST_F(OprRes, ReleaseRulesReadThroughWithTheirSlots) {
    const std::string carrier = b12 + b12 + b12 + "D1";
    read(lines({"#FileFormatVersion 2",
                rule("Isf1", "1", "I1", "1", "R1", "2").v2(),         // 1: instream below
                rule("Div1", "2", "D1", "1", "R1", "1").v2(),         // 2: diversion below
                rule("Res2", "2", "R2", "-1", "R1", "-2").v2(),       // 3: reservoir, acc -1
                rule("Car1", "2", "D2", "1", "R1", "1", "1").v2(),    // 4: D2 above, carrier D1
                carrier, rule("Up3", "3", "D2", "1", "R1", "1").v2(), // 5: type 3 upstream
                rule("Tgt9", "9", "NA", "0", "R2", "0").v2(),         // 6: target, account 0
                "End"}));
    ASSERT_EQ(ind.numopr, 6);
    const Slots want[] = {{1, 1, 1, 1, 2, 2, 0}, {1, 1, 3, 1, 1, 2, 0}, {-2, -1, 2, 1, -2, 2, 0},
                          {2, 1, 3, 1, 1, 2, 1}, {2, 1, 3, 1, 1, 2, 0}, {0, 0, 0, 2, 0, 2, 0}};
    for (int k = 1; k <= 6; ++k) {
        const Slots& w = want[k - 1];
        SCOPED_TRACE(cid.corid(k).str());
        EXPECT_EQ(opr2.iopdes(1, k), w.iopdes1);
        EXPECT_EQ(opr2.iopdes(2, k), w.iopdes2);
        EXPECT_EQ(repx.iopdesr(k), w.iopdesr);
        EXPECT_EQ(opr2.iopsou(1, k), w.iopsou1);
        EXPECT_EQ(opr2.iopsou(2, k), w.iopsou2);
        EXPECT_EQ(repx.iopsour(k), w.iopsour);
        EXPECT_EQ(opr2.intern(k, 1), w.intern1);
        EXPECT_EQ(opr1.imonsw(k, 7), 1);
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
}

// A rule switched off at its card passes over its extra records and keeps its set-up slots.
TEST_F(OprRes, AnOffReleaseRulePassesOverItsExtraRecords) {
    Card off = rule("Off2", "2", "D1", "1", "R1", "1", "-13");
    off.onoff = "0";
    read(lines({"#FileFormatVersion 2", off.v2(), " 0 0 0 0 0 0 0 0 0 0 0 0",
                b12 + b12 + b12 + "D1", card("Reop", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(cid.corid(2), FStr<12>("Reop"));
    EXPECT_EQ(opr2.iopdes(1, 1), 0);
    EXPECT_EQ(opr2.intern(1, 1), 0);
    EXPECT_EQ(opr1.imonsw(1, 1), 1);
}

TEST_F(OprRes, ReleaseRulesOffTheSourceWalkStop) {
    struct Case {
        Card c;
        std::string source, dest;
    } cases[] = {
        {rule("Isf2", "1", "I2", "1", "R1", "1"), "B                2", "T                6"},
        {rule("Div2", "2", "D2", "1", "R1", "1"), "B                2", "A                1"},
        // the carrier decides, not the destination
        {rule("Car2", "2", "D1", "1", "R2", "1", "1"), "D                4", "C                3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        std::string text = lines({"#FileFormatVersion 2", c.c.v2()});
        if (c.c.str == "1") text += b12 + b12 + b12 + "D1\n";
        const std::string lg = readStops(text);
        EXPECT_TRUE(hasLines(lg, {b11 + "Source River ID and pointer (iss1)      = " + c.source,
                                  b11 + "Destination River ID and pointer (iscd) = " + c.dest}))
            << lg;
        EXPECT_TRUE(has(lg, "  OprDown; Problem with operational right " + pad(c.c.id, 12)));
        EXPECT_TRUE(has(screen, kDownStop)) << screen;
    }
}

TEST_F(OprRes, TargetReleaseAccountMustBeZeroOrAnAccountOfTheReservoir) {
    for (const char* acc : {"-1", "3"}) {
        SCOPED_TRACE(acc);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        const std::string lg = readStops(
            lines({"#FileFormatVersion 2", rule("Tgt9", "9", "NA", "0", "R1", acc).v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"  Oprinp; Problem with Operational right     = Tgt9        ",
                 "          Operation type                     =     9",
                 "          Source 1 reservoir R1           account = " + iw(std::stoi(acc), 5),
                 "          It should be 0 (all accounts) or 1 to     2 (its "
                 "number of accounts)"}))
            << lg;
        expectReaderStop(lg);
    }
}

// A depletion release (a negative source 2 account) must go to a diversion, for type 3 as for
// type 2; to a diversion it reads through with the sign kept in iopsou(4).
TEST_F(OprRes, DepletionReleaseToAReservoirStops) {
    for (const char* type : {"2", "3"}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        Card c = rule("Dep2", type, "R2", "1", "R1", "1");
        c.sou2Ac = "-1";
        const std::string lg = readStops(lines({"#FileFormatVersion 2", c.v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"  Oprinp; Problem with Operational right     = Dep2        ",
                 std::string("          Operation type                     =     ") + type,
                 "          Its destination is a reservoir     = R2          ",
                 "          but its source 2 account           =    -1 asks for a depletion "
                 "release",
                 "          Recommend you make it a diversion release (account 0 or above)"}))
            << lg;
        expectReaderStop(lg);
    }
    Card c = rule("Dep1", "2", "D1", "1", "R1", "1");
    c.sou2Ac = "-1";
    read(lines({"#FileFormatVersion 2", c.v2(), "End"}));
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.iopsou(4, 1), -1);
    EXPECT_EQ(opr2.iopdes(1, 1), 1);
}

// Types 1 and 2 check the destination account; a destination that is neither a diversion nor a
// reservoir stops in the reservoir lookup.
TEST_F(OprRes, ReleaseRuleLookupsStop) {
    const Card cases[] = {
        rule("Isf0", "1", "I1", "0", "R1", "1"), rule("Isf2", "1", "I1", "2", "R1", "1"),
        rule("Res0", "2", "R2", "0", "R1", "1"), rule("None", "2", "X9", "1", "R1", "1")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        const std::string lg = readStops(lines({"#FileFormatVersion 2", c.v2()}));
        EXPECT_TRUE(has(lg, c.id)) << lg;
        EXPECT_FALSE(has(lg, "OprDown")) << lg;
    }
}

// ---- types 4 and 6 -----------------------------------------------------------------------------

// Type 4 takes the exchange point of its destination (or first carrier) with the source; type 6
// codes its source 2: a rule above (slot 1: -12), a diversion (D2: -21), none (0).
TEST_F(OprRes, ExchangeAndBookoverRulesReadThrough) {
    addDiv("T1");
    dv1.idvsta(3) = 6; // on the tributary
    Card up = rule("Bk1", "6", "R2", "1", "R1", "1");
    up.sou2 = "Ex1";
    Card dv = rule("Bk2", "6", "R2", "1", "R1", "2");
    dv.sou2 = "D2";
    dv.sou2Ac = "1";
    read(lines({"#FileFormatVersion 2", rule("Ex1", "4", "D2", "1", "R2", "1").v2(),
                rule("Ex2", "4", "D2", "1", "R2", "1", "1").v2(), b12 + b12 + b12 + "T1", up.v2(),
                dv.v2(), rule("Bk3", "6", "R1", "-2", "R2", "1").v2(), "End"}));
    ASSERT_EQ(ind.numopr, 5);
    EXPECT_EQ(opr2.iexpoint(1), 4); // D2 at A above R2 at D: R2's own node
    EXPECT_EQ(opr2.iexpoint(2), 4); // carrier on the tributary: meets at D
    EXPECT_EQ(opr2.iopdes(1, 2), 2);
    EXPECT_EQ(repx.iopdesr(2), 3);
    EXPECT_EQ(opr2.intern(2, 1), 3);
    const int code[] = {-12, -21, 0};
    for (int k = 3; k <= 5; ++k) {
        EXPECT_EQ(opr2.iopsou(3, k), code[k - 3]) << k;
        EXPECT_EQ(repx.iopdesr(k), 2);
        EXPECT_EQ(repx.iopsour(k), 2);
        EXPECT_EQ(opr2.iexpoint(k), 0);
    }
    EXPECT_EQ(opr2.iopdes(1, 5), 1);
    EXPECT_EQ(opr2.iopdes(2, 5), -2);
    EXPECT_EQ(opr2.iopsou(1, 5), 2);
}

TEST_F(OprRes, ExchangeAndBookoverRulesStop) {
    { // the diversion lies below the source reservoir: no exchange point
        const std::string lg =
            readStops(lines({"#FileFormatVersion 2", rule("Ex3", "4", "D1", "1", "R1", "1").v2()}));
        EXPECT_TRUE(has(lg, "          The exchange point cannot be found\n")) << lg;
        EXPECT_TRUE(has(lg, "  OprExp (Oprinp); Problem see log file (*.log)\n")) << lg;
    }
    { // a carrier whose exchange point is not below the diversion: T1 on the tributary, its
      // carrier D2 at A, the source R1 at B, where they meet, above the confluence
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        addDiv("T1");
        dv1.idvsta(3) = 6;
        const std::string lg = readStops(
            lines({"#FileFormatVersion 2", rule("Ex4", "4", "T1", "1", "R1", "1", "1").v2(),
                   b12 + b12 + b12 + "D2"}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operational right     = Ex4         ",
                 "          Operation type                     =     4",
                 "          Its exchange point                 = B           ",
                 "          found from its first carrier       = D2          ",
                 "          is not below its destination       = T1          ",
                 "          Recommend you remove the carriers (the exchange serves the diversion "
                 "at its own node)"}))
            << lg;
        expectReaderStop(lg);
    }
    { // source 2 a rule with an account
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        Card bk = rule("Bk4", "6", "R2", "1", "R1", "1");
        bk.sou2 = "Reop";
        bk.sou2Ac = "3";
        const std::string lg =
            readStops(lines({"#FileFormatVersion 2", card("Reop", "12"), bk.v2()}));
        EXPECT_TRUE(
            hasLines(lg, {"", kRule, "  Oprinp; Problem with Operational right     = Bk4         ",
                          "          Operation type                     =     6",
                          "          When source 2 (ciopso(2) is an operational right",
                          "          iopsou(4,k) should be 0, not     3."}))
            << lg;
        expectReaderStop(lg);
    }
}

// ---- type 5 -----------------------------------------------------------------------------------

class OprStorageExchange : public OprRes {
  protected:
    void SetUp() override {
        OprRes::SetUp();
        // Right 1 shares the ID of reservoir R1 but lies in R2; right 2 lies in R1.
        ind.numrsr = 2;
        const char* ids[] = {"R1", "RS2"};
        for (int n = 1; n <= 2; ++n) {
            cid.creswr(n) = ids[n - 1];
            rs3.irsrsw(n) = 1;
            rs3.irsrsw1(n) = 1;
        }
        rs3.iresco(1, 1) = 2;
        rs3.iresco(1, 2) = 1;
    }
};

// A reservoir destination wins over a right of the same ID; a right destination is switched off
// and keeps minus its index in iopdesr, so right 2 does not read as the reservoir kind 2.
TEST_F(OprStorageExchange, StorageExchangeRulesReadThrough) {
    read(lines({"#FileFormatVersion 2", rule("Sx1", "5", "R1", "2", "R2", "1").v2(),
                rule("Sx2", "5", "RS2", "7", "R2", "1", "1").v2(), b12 + b12 + b12 + "D1", "End"}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(opr2.iopdes(1, 1), 1);
    EXPECT_EQ(opr2.iopdes(2, 1), 2);
    EXPECT_EQ(repx.iopdesr(1), 2);
    EXPECT_EQ(rs3.irsrsw(1), 1);
    EXPECT_EQ(opr2.iopdes(1, 2), 1); // the right's reservoir R1
    EXPECT_EQ(opr2.iopdes(2, 2), 7);
    EXPECT_EQ(repx.iopdesr(2), -2);
    EXPECT_EQ(rs3.irsrsw(2), 0);
    EXPECT_EQ(opr2.intern(2, 1), 1);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopsou(1, k), 2);
        EXPECT_EQ(opr2.iopsou(2, k), 1);
        EXPECT_EQ(repx.iopsour(k), 2);
        EXPECT_EQ(opr2.iexpoint(k), 4); // R1 at B above R2 at D; the carrier D1 does not count
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
}

TEST_F(OprStorageExchange, StorageExchangeRulesStop) {
    { // neither a reservoir nor a storage right: the right lookup's message
        const std::string lg =
            readStops(lines({"#FileFormatVersion 2", rule("Sx3", "5", "X9", "1", "R2", "1").v2()}));
        EXPECT_TRUE(
            hasLines(lg, {"", kRule, "  Oprfind;  Problem Reading Operating Rule ID = Sx3         ",
                          b11 + " The Structure type specified for a source, destination",
                          b11 + " reuse plan, etc. is =    Res-Right with ID = X9          ",
                          b11 + " But this ID cannot be found in the    Res-Right file  (*.rer)"}))
            << lg;
        EXPECT_TRUE(has(lg, b11 + " Number of entries read from the file =     2\n")) << lg;
        EXPECT_TRUE(has(screen, "  Stopped in Oprfind, see the log file (*.log)\n")) << screen;
    }
    { // the destination R2 lies below the source R1
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        const std::string lg =
            readStops(lines({"#FileFormatVersion 2", rule("Sx4", "5", "R2", "1", "R1", "1").v2()}));
        EXPECT_TRUE(hasLines(lg, {"  OprExp; Problem with Operating Rule Sx4         ",
                                  "          The exchange point cannot be found",
                                  "          Source =     2 Destination =     4"}))
            << lg;
        EXPECT_TRUE(has(lg, "  OprExp (Oprinp); Problem see log file (*.log)\n")) << lg;
    }
}

// ---- type 7 -----------------------------------------------------------------------------------

// The rule serves a carrier rule: a type 14 rule to D1 from the right DR1 of D2 (at A), and a
// type 11 rule to R1's first account from DR1 taken at D1 (its source 2). The destination node is
// that of the carrier rule's diversion or reservoir, or the first carrier's node.
TEST_F(OprRes, CarrierExchangeRulesReadThrough) {
    addDivRight("DR1", 2);
    effmaxc.ieffmax = 1; // the source 2 account is kept in iopsou(6)
    Card car14 = rule("Car14", "14", "D1", "1", "DR1", "0");
    car14.sou2Ac = "1";
    Card car11 = rule("Car11", "11", "R1", "1", "DR1", "0");
    car11.sou2 = "D1";
    Card cx1 = rule("Cx1", "7", "Car14", "3", "R2", "1");
    cx1.sou2Ac = "4";
    read(lines({"#FileFormatVersion 2", car14.v2(), car11.v2(), cx1.v2(),
                rule("Cx2", "7", "Car11", "0", "R2", "1").v2(),
                rule("Cx3", "7", "Car14", "0", "R1", "2", "1").v2(), b12 + b12 + b12 + "D2",
                "End"}));
    ASSERT_EQ(ind.numopr, 5);
    EXPECT_EQ(opr2.iopdes(1, 2), -1); // R1, stored negative
    EXPECT_EQ(opr2.iopsou(3, 2), -1); // taken at D1
    const struct {
        int iopdes1, iopdes2, iopsou1, iopsou2, intern1, iexpoint;
    } want[] = {{1, 3, 2, 1, 0, 4},  // D1 at C, R2 at D
                {2, 0, 2, 1, 0, 4},  // R1 at B, R2 at D
                {1, 0, 1, 2, 2, 2}}; // carrier D2 at A, R1 at B
    for (int k = 3; k <= 5; ++k) {
        const auto& w = want[k - 3];
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopdes(1, k), w.iopdes1);
        EXPECT_EQ(opr2.iopdes(2, k), w.iopdes2);
        EXPECT_EQ(repx.iopdesr(k), 0);
        EXPECT_EQ(opr2.iopsou(1, k), w.iopsou1);
        EXPECT_EQ(opr2.iopsou(2, k), w.iopsou2);
        EXPECT_EQ(repx.iopsour(k), 2);
        EXPECT_EQ(opr2.intern(k, 1), w.intern1);
        EXPECT_EQ(opr2.iexpoint(k), w.iexpoint);
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
    EXPECT_EQ(opr2.iopsou(4, 3), 0);
    EXPECT_EQ(opr2.iopsou(6, 3), 4);
}

// A destination rule the run cannot read as a carrier rule: one that names no take location
// (a reservoir release of type 2, to a diversion or to a reservoir: its source is a reservoir,
// its source 2 empty), and one that keeps its reservoir destination with a plus sign (type 6),
// which the run would read as a diversion. Each stops with the rule, its destination rule and
// the field.
TEST_F(OprRes, CarrierExchangeToARuleItCannotServeStops) {
    rs2.irssta(addRes("R3", 1, 1)) = 1; // at A
    const std::vector<std::string> take = {
        "          whose take location cannot be found: its source 2",
        "          is not a diversion or a reservoir and its source 1",
        "          is not a direct diversion right"};
    const std::vector<std::string> dest = {
        "          whose destination (a reservoir kept with a positive",
        "          index by its rule type) this rule cannot serve"};
    const struct Case {
        Card dest;
        std::vector<std::string> field;
    } cases[] = {{rule("Rel1", "2", "D1", "1", "R1", "1"), take},
                 {rule("Rel2", "2", "R1", "1", "R3", "1"), take},
                 {rule("Six", "6", "R1", "1", "R3", "1"), dest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest.id);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        const std::string lg =
            readStops(lines({"#FileFormatVersion 2", c.dest.v2(),
                             rule("Cx6", "7", c.dest.id.c_str(), "0", "R2", "1").v2()}));
        std::vector<std::string> want = {
            "", kRule, "  Oprinp; Problem with *.opr rule ID         = Cx6         ",
            "          Operation type                     =     7",
            "          The destination is an operational right = " + pad(c.dest.id, 12)};
        want.insert(want.end(), c.field.begin(), c.field.end());
        want.push_back("          Recommend you link a carrier rule (type 11 or 14)");
        EXPECT_TRUE(hasLines(lg, want)) << lg;
        expectReaderStop(lg);
    }
}

TEST_F(OprRes, CarrierExchangeRulesStop) {
    { // the destination rule lies below: the earlier-rule lookup's message
        const std::string lg =
            readStops(lines({"#FileFormatVersion 2", rule("Cx4", "7", "Rel9", "0", "R2", "1").v2(),
                             rule("Rel9", "2", "D1", "1", "R1", "1").v2()}));
        EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprfind;  Problem Operating Right Cx4         ",
                                  b11 + " Cannot find an Operating Right = Rel9        "}))
            << lg;
    }
    // A destination rule that delivers to an instream flow (kind 1) or that has no destination
    // (an off rule keeps its set-up slots).
    Card reop;
    reop.id = "Reop";
    struct Case {
        Card dest;
        std::string list;
    } cases[] = {{rule("Isf1", "1", "I1", "1", "R1", "2"), iw(1, 11) + " " + iw(-1, 11)},
                 {reop, iw(0, 11) + " " + iw(0, 11)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dest.id);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        const std::string lg =
            readStops(lines({"#FileFormatVersion 2", c.dest.v2(),
                             rule("Cx5", "7", c.dest.id.c_str(), "0", "R2", "1").v2()}));
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with *.opr rule ID         = Cx5         ",
                 "          Operation type                     =     7",
                 "          The destination is an operational right = " + pad(c.dest.id, 12),
                 "          whose destination cannot be found",
                 "          Recommend you review the operational right data",
                 "  Oprinp; iops1, nd, nr " + iw(1, 11) + " " + c.list}))
            << lg;
        expectReaderStop(lg);
    }
}

} // namespace
