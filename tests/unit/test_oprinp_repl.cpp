// The replacement reservoir rules (type 10) and their table: registration in file order, the
// order by administration number, how each diversion is served, and the section's stops. The
// network:
//
//   A(1) -> B(2) -> C(3) -> D(4) -> OUT(5)      T(6) joins at D
//   Y(8) -> X(7), a second river with its own outlet
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

class OprRepl : public OprTest {
  protected:
    void SetUp() override {
        OprTest::SetUp();
        testsupport::setNetwork({{"A", 2, 5},
                                 {"B", 3, 4},
                                 {"C", 4, 3},
                                 {"D", 5, 2},
                                 {"OUT", 0, 1},
                                 {"T", 4, 3},
                                 {"X", 0, 1},
                                 {"Y", 7, 2}});
        rs2.irssta(addRes("R1", 1, 2)) = 2; // at B, two accounts
        rs2.irssta(addRes("R2", 1, 1)) = 5; // at the outlet
        const struct {
            const char* id;
            int node;
        } divs[] = {{"DC", 3}, {"DA", 1}, {"DT", 6}, {"DO", 5},
                    {"DB", 2}, {"DY", 8}, {"DX", 7}, {"DD", 4}};
        for (const auto& d : divs) dv1.idvsta(addDiv(d.id)) = d.node;
        addPlan("Acct11", 11);
        addPlan("OOP9", 9);
    }
    static Card rep(const char* id, const char* adm, const char* sou1, const char* sou1Ac) {
        Card c;
        c.id = id;
        c.type = "10";
        c.adm = adm;
        c.sou1 = sou1;
        c.sou1Ac = sou1Ac;
        return c;
    }
    void resetLog() {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
    }
};

// Three rules read with administration numbers 300, 100 and 200: the table keeps file order,
// ireprnk gives the order of seniority.
TEST_F(OprRepl, RulesAreRegisteredAndOrderedBySeniority) {
    Card r2 = rep("Rep2", "100", "R1", "2");
    r2.reuse = "Acct11";
    r2.limit = "0.9"; // whole part 0: no associated rule record
    read(lines({"#FileFormatVersion 2", rep("Rep1", "300", "R1", "1").v2(), r2.v2(),
                card("Mid", "12"), rep("Rep3", "200", "R2", "1").v2(), "End"}));
    ASSERT_EQ(ind.numopr, 4);
    ASSERT_EQ(repx.irepn, 3);
    const struct {
        int k, nr, own;
        double adm;
    } want[] = {{1, 1, 1, 300.0}, {2, 1, 2, 100.0}, {4, 2, 1, 200.0}};
    for (int n = 1; n <= 3; ++n) {
        const auto& w = want[n - 1];
        SCOPED_TRACE(n);
        EXPECT_EQ(repx.irepk(n), w.k);
        EXPECT_EQ(repx.irepnr(n), w.nr);
        EXPECT_EQ(repx.irepown(n), w.own);
        EXPECT_EQ(repx.irepmax(n), 0);
        EXPECT_EQ(repx.ireplim(n), 0);
        EXPECT_EQ(right.reprnk(n), w.adm);
        const int k = w.k;
        EXPECT_EQ(opr2.iopsou(1, k), w.nr);
        EXPECT_EQ(opr2.iopsou(2, k), w.own);
        EXPECT_EQ(repx.iopsour(k), 2);
        EXPECT_EQ(opr2.iopsou(5, k), 0);
        EXPECT_EQ(opr2.iopdes(1, k), 0);
        EXPECT_EQ(repx.iopdesr(k), 0);
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
    EXPECT_EQ(repx.ireprnk(1), 2);
    EXPECT_EQ(repx.ireprnk(2), 3);
    EXPECT_EQ(repx.ireprnk(3), 1);
    EXPECT_EQ(right.reprnkx, 100.0);
    EXPECT_EQ(opr1.ireuse(1), 0);
    EXPECT_EQ(opr1.ireuse(2), 1);
}

// How R1 at B serves each diversion: directly below it, by exchange where the walks meet, or not
// at all; the diversions after one that cannot be served are still handled.
TEST_F(OprRepl, EachDiversionIsServedDirectlyByExchangeOrNot) {
    read(lines({"#FileFormatVersion 2", rep("Rep1", "1", "R1", "1").v2(), "End"}));
    ASSERT_EQ(repx.irepn, 1);
    //                 DC DA DT DO DB DY  DX DD
    const int want[] = {0, 3, 4, 0, 3, -1, -1, 0};
    for (int nd = 1; nd <= 8; ++nd) EXPECT_EQ(repx.irepexp(1, nd), want[nd - 1]) << nd;
    const std::string lg = log();
    EXPECT_TRUE(hasLines(
        lg, {"  GetRep; Warning Operation Right Rep1        ",
             " Destination =            8 and source =            1 cannot be served directly "
             "or by exchange",
             " May be OK if a diversion is not served by", " a replacement reservoir in *.dds",
             "  GetRep; Warning Operation Right Rep1         has a problem;",
             " Destination =            7 or source =            1 have a problem related to "
             "the network"}))
        << lg;
    EXPECT_EQ(count(lg, "GetRep"), 2);
}

// A reservoir at the outlet has no node below it: every diversion gets the network warning.
TEST_F(OprRepl, AReservoirAtTheOutletServesNoDiversion) {
    read(lines({"#FileFormatVersion 2", rep("Rep3", "1", "R2", "1").v2(), "End"}));
    for (int nd = 1; nd <= 8; ++nd) EXPECT_EQ(repx.irepexp(1, nd), -1) << nd;
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"  GetRep; Warning Operation Right Rep3         has a problem;",
                              " Destination =            3 or source =            2 have a "
                              "problem related to the network"}))
        << lg;
    EXPECT_EQ(count(lg, " have a problem related to the network"), 8);
}

TEST(Repsort, AscendingWithTiesInSlotOrder) {
    const struct {
        std::vector<double> adm;
        std::vector<int> order;
    } cases[] = {
        {{300.0, 100.0, 200.0}, {2, 3, 1}},
        {{5.0, 1.0, 5.0, 1.0}, {2, 4, 1, 3}},
        // numbers at and beyond 9999999 keep their place
        {{99999999.0, 9999999.0, 1.0e12, 2.5}, {4, 2, 1, 3}},
        {{7.0}, {1}},
        // a difference far below one part in a float's precision still orders
        {{1000.0000002, 1000.0000001}, {2, 1}},
    };
    for (const auto& c : cases) {
        const int n = (int)c.adm.size();
        FArray<double, 1> reprnk;
        FArray<int, 1> ireprnk;
        reprnk.dimension("reprnk", 25);
        ireprnk.dimension("ireprnk", 25);
        for (int i = 1; i <= n; ++i) reprnk(i) = c.adm[(size_t)i - 1];
        double reprnkx = -1.0;
        repsort(n, 25, ireprnk, reprnk, reprnkx);
        for (int i = 1; i <= n; ++i) EXPECT_EQ(ireprnk(i), c.order[(size_t)i - 1]) << n << " " << i;
        EXPECT_EQ(reprnkx, c.adm[(size_t)c.order[0] - 1]);
    }
}

// The 25th rule that is on fits the table; a rule off at its card does not count and its
// records (switches, a carrier, the associated rule) are passed over; the 26th on stops.
TEST_F(OprRepl, TheTableHoldsTwentyFiveRules) {
    std::vector<std::string> ls = {"#FileFormatVersion 2"};
    Card off = rep("Off", "1", "R1", "1");
    off.onoff = "0";
    off.str = "-13";
    off.limit = "1";
    ls.push_back(off.v2());
    ls.push_back(" 1 1 1 1 1 1 1 1 1 1 1 1");
    ls.push_back(b12 + b12 + b12 + "DC");
    ls.push_back("NotARule");
    for (int i = 1; i <= 25; ++i)
        ls.push_back(rep(("Rep" + std::to_string(i)).c_str(), "1", "R1", "1").v2());
    {
        std::string text;
        for (const auto& l : ls) text += l + "\n";
        read(text + "End\n");
        EXPECT_EQ(ind.numopr, 26);
        EXPECT_EQ(repx.irepn, 25);
        EXPECT_EQ(repx.irepk(1), 2);
        EXPECT_EQ(repx.irepk(25), 26);
        EXPECT_EQ(opr2.intern(1, 1), 0);
    }
    resetLog();
    ls.push_back(rep("Rep26", "1", "R1", "1").v2());
    std::string text;
    for (const auto& l : ls) text += l + "\n";
    const std::string lg = readStops(text);
    EXPECT_TRUE(
        hasLines(lg, {"", kRule, "  Oprinp; Problem with Operatingal right     = Rep26       ",
                      "          Operation type                     =    10",
                      b10 + "The dimension for the number of replacement reservoirs",
                      b10 + "(maxrep) of    25 is exceeded"}))
        << lg;
    expectReaderStop(lg);
}

// A source reservoir that is off turns the rule off with a warning; it stays in the table.
TEST_F(OprRepl, AnOffReservoirTurnsTheRuleOffButKeepsItRegistered) {
    rs1.iressw(1) = 0;
    read(lines({"#FileFormatVersion 2", rep("Rep1", "1", "R1", "2").v2(), "End"}));
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_EQ(repx.irepn, 1);
    EXPECT_EQ(repx.irepk(1), 1);
    EXPECT_TRUE(has(log(), "rule has been turned off")) << log();
}

TEST_F(OprRepl, SourceAndReusePlanStops) {
    Card oop = rep("Rep9", "1", "R1", "1");
    oop.reuse = "OOP9";
    const struct {
        Card c;
        std::vector<std::string> block;
    } cases[] = {
        {rep("RepN", "1", "R1", "-1"),
         {"", kRule, "  Oprinp; Problem with Operational right     = RepN        ",
          "          Operation type                     =    10",
          "          Source 1 reservoir R1           account =    -1",
          "          It should be 1 to     2 (its number of accounts)"}},
        {rep("Rep0", "1", "R1", "0"),
         {"           It has a source or destination account =     0"}},
        {rep("Rep3", "1", "R1", "3"),
         {"           It has a source or destination account =     3"}},
        {oop,
         {"", kRule, "  Oprinp; Problem with Operating right type = 10 ID = Rep9        ",
          b10 + "The destination ID = NA           and the",
          b10 + "The Plan ID        = OOP9         and the",
          b10 + "Plan Type          =    9            are inconsistent."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        resetLog();
        const std::string lg = readStops(lines({"#FileFormatVersion 2", c.c.v2()}));
        EXPECT_TRUE(hasLines(lg, c.block)) << lg;
    }
}

// Limit above 0: the next record names a rule above this one, which must have resolved a plan
// as its source 1.
TEST_F(OprRepl, TheAssociatedRuleMustStandAboveAndHaveAPlanSource) {
    Card tied = rep("Rep5", "1", "R1", "1");
    tied.limit = "1.5";
    {
        const std::string lg = readStops(
            lines({"#FileFormatVersion 2", rep("Rel1", "2", "R1", "1").v2(), tied.v2(), "Rel1"}));
        // Rel1 is itself a type 10 rule: its source is a reservoir.
        EXPECT_TRUE(hasLines(
            lg, {"", kRule, "  Oprinp; Problem with Operating right type = 10 ID = Rep5        ",
                 b10 + "Its associated operating rule = Rel1         type = 10",
                 b10 + "does not have a plan as its source 1: R1           index =     1"}))
            << lg;
        expectReaderStop(lg);
    }
    resetLog();
    const std::string lg =
        readStops(lines({"#FileFormatVersion 2", tied.v2(), "Later", card("Later", "12")}));
    EXPECT_TRUE(hasLines(lg, {"  Oprfind;  Problem Operating Right Rep5        ",
                              b11 + " Cannot find an Operating Right = Later       "}))
        << lg;
}

// The associated rule's plan: the section run on a record holding a type 47 rule above it.
TEST_F(OprRepl, TheAssociatedRulesPlanIsKept) {
    const int p = addPlan("AP12", 12);
    const int k1 = addRule("Adm47", 47);
    repx.iopsour(k1) = 7;
    opr2.iopsou(1, k1) = p;
    const int k = addRule("Rep5", 10);
    opr2.ioprlim(k) = 1;
    opr2.iopsou(2, k) = 2;
    testsupport::writeFile(path("t.opr"), "Adm47\n");
    ASSERT_EQ(io::open(unit::shared, path("t.opr"), io::Status::Old), IoStat::Ok);
    OprRead r;
    r.k = k;
    r.cidvri = "Rep5";
    r.ciopde = "NA";
    r.ciopso1 = "R1";
    r.creuse = "NA";
    oprinp_repl(r);
    EXPECT_EQ(opr2.iopsou(5, k), k1);
    EXPECT_EQ(oprc.ciopsox5(k), FStr<12>("AP12"));
    EXPECT_EQ(repx.irepn, 1);
    EXPECT_EQ(repx.irepmax(1), k1);
    EXPECT_EQ(repx.ireplim(1), 1);
    EXPECT_EQ(repx.irepown(1), 2);
}

} // namespace
