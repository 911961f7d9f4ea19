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
    static Card rule(const char* id, const char* type, const char* dest, const char* destAc,
                     const char* sou1, const char* sou1Ac, const char* sou2 = "NA",
                     const char* str = "0") {
        Card c;
        c.id = id;
        c.type = type;
        c.dest = dest;
        c.destAc = destAc;
        c.sou1 = sou1;
        c.sou1Ac = sou1Ac;
        c.sou2 = sou2;
        c.str = str;
        return c;
    }
    // The file of the given lines behind the version line, ended by "End".
    static std::string file(std::initializer_list<std::string> ls) {
        std::string s = "#FileFormatVersion 2\n";
        for (const auto& l : ls) s += l + "\n";
        return s + "End\n";
    }
    // A fixed-column record of IDs (columns 37 on, 12 each).
    static std::string ids(std::initializer_list<const char*> list) {
        std::string s(36, ' ');
        for (const char* id : list) s += pad(id, 12);
        return s;
    }
    // The log of a reading that stops; the log and the screen start empty.
    std::string stops(const std::string& text) {
        EXPECT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        return readStops(text);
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
    read(file({rule("Sea1", "36", "D1", "0", "DR1", "1", "NA", "-12").v2(),
               " 0 0 0 1 1 1 1 1 1 0 0 0", rule("Sea2", "36", "D2", "7", "DR2", "0").v2()}));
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
    const std::string lg = stops(file({rule("Sea3", "36", "D1", "0", "DR2", "0").v2()}));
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
    Card div = rule("Oop1", "38", "D1", "1", "RS1", "3", "DR1");
    div.adm = "100.0005"; // within 0.001 of the right's 100.0: no warning
    div.reuse = "P9";
    div.sou2Ac = "4";
    Card res = rule("Oop2", "38", "R1", "-2", "RS1", "0", "RS2");
    res.adm = "150.0";
    res.reuse = "P10";
    read(file({div.v2(), res.v2(), rule("Oop3", "38", "D1", "1", "RS2", "0", "RS1").v2()}));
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
        const std::string lg = stops(file({rule("Oop4", "38", "D1", "2", "RS1", "0", "DR1").v2()}));
        EXPECT_TRUE(hasLines(lg, {" Oprfind; Problem with *.opr rule ID = Oop4         type    38"
                                  " Data type     3",
                                  "          Destination account =     2 but it should be 1"}))
            << lg;
        EXPECT_TRUE(has(screen, kFindStop)) << screen;
    }
    { // neither right: the storage right's miss
        const std::string lg = stops(file({rule("Oop5", "38", "D1", "1", "RS1", "0", "X9").v2()}));
        EXPECT_TRUE(has(lg, b11 + " reuse plan, etc. is =    Res-Right with ID = X9          \n"))
            << lg;
        EXPECT_TRUE(has(screen, kFindStop)) << screen;
    }
    { // a reuse plan that is not an out-of-priority plan
        Card c = rule("Oop6", "38", "D1", "1", "RS1", "0", "DR1");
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
    read(file({rule("Alt1", "39", "D1", "0", "DR1", "1").v2(),
               rule("Alt2", "39", "D1", "1", "DR2", "0", "D2").v2(),
               rule("Alt3", "39", "D2", "1", "DR1", "0", "WL1").v2()}));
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
    read(file({rule("Alt4", "39", "X9", "0", "X8", "1", "D2").v2()}));
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.ioprsw(1), 0);
    EXPECT_EQ(opr2.iopdes(1, 1), 0);
    EXPECT_FALSE(has(log(), "X9")) << log();
    EXPECT_FALSE(has(log(), "Oprfind")) << log();
}

TEST_F(OprMore, AlternatePointWellNeedsDestinationAccountOne) {
    const std::string lg = stops(file({rule("Alt5", "39", "D1", "0", "DR1", "0", "WL1").v2()}));
    EXPECT_TRUE(hasLines(lg, {" Oprfind; Problem with *.opr rule ID = Alt5         type    39"
                              " Data type     6",
                              "          Destination account =     0 but it should be 1"}))
        << lg;
    EXPECT_TRUE(has(screen, kFindStop)) << screen;
}

} // namespace
