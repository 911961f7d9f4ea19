// The carrier rule sections (types 11, 14, 19) with the administration-number table, and the
// compact rule sections (types 13, 17, 18), on a small network with a tributary:
//
//   A(1) -> B(2) -> C(3) -> D(4) -> OUT(5)       T(6) joins at C
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

// The tests of this fixture share the data that SetUp registers: a six-node network, two
// reservoirs, three diversions, four diversion rights, one reservoir right, two plans, three
// instream flow stations and two instream flow rights. They write rule cards as text, let the
// reader parse them, and compare the slots it fills or the messages it logs. The expected slots
// are indexes that follow from the order of registration, so an item added in the middle of SetUp
// would shift the numbers in the tables below.
class OprCarrier : public OprTest {
  protected:
    void SetUp() override {
        OprTest::SetUp();
        // A node is given by its name, the index of the next node downstream and the number of
        // nodes from it to the outlet, itself included. A counts 5 (A, B, C, D, OUT), and T counts
        // 4 (T, C, D, OUT). The outlet has 0 as its next node.
        testsupport::setNetwork(
            {{"A", 2, 5}, {"B", 3, 4}, {"C", 4, 3}, {"D", 5, 2}, {"OUT", 0, 1}, {"T", 3, 4}});
        // The add helper returns the index of the new item, so its node can be set in the same
        // statement. R1 becomes reservoir 1 and R2 reservoir 2.
        rs2.irssta(addRes("R1", 1, 2)) = 2; // at B, two accounts
        rs2.irssta(addRes("R2", 1, 1)) = 4; // at D
        dv1.idvsta(addDiv("D1")) = 3;       // at C
        dv1.idvsta(addDiv("D2")) = 1;       // at A
        dv1.idvsta(addDiv("D3")) = 4;       // at D, the carrier
        // Direct diversion rights: DR1 at D1, DR2 at D2, DR3 off as read, and a right that shares
        // the ID of the diversion D3.
        addDivRight("DR1", 1, 100.0, 1);
        // The rights are numbered 1 to 4 in the order of these calls, and the expected source
        // slots refer to those numbers: DR2 appears there as -2. The last one is right 4 on
        // diversion 3, so the ID D3 fits two different items.
        addDivRight("DR2", 2, 50.0, 1);
        addDivRight("DR3", 1, 30.0, 0);
        addDivRight("D3", 3, 7.0, 1);
        ind.numrsr = 1;
        cid.creswr(1) = "RR1";
        right.rrsnk(1) = 200.0;
        rs3.irsrsw(1) = rs3.irsrsw1(1) = 1;
        rs3.iresco(1, 1) = 1;
        addPlan("P8", 8);
        addPlan("P9", 9);
        addIsf("I1", 4, 1); // at D
        addIsf("I2", 6, 2); // on the tributary, demand from another source
        addIsf("I3", 2, 3); // at B
        ind.numfrr = 2;
        cid.cisfwr(1) = "IR1";
        cid.cisfwr(2) = "IR2";
        // IR1 starts with both switches on, so a rule that takes it off shows as a change from 1
        // to 0.
        ifr.iifrsw(1) = ifr.iifrsw1(1) = 1;
        ifr.iifrsw(2) = ifr.iifrsw1(2) = 0;
    }
    // Appends a right at the next number, counting from 1. nd is the index of a diversion and has
    // to match the order of the addDiv calls. The switch goes into the working copy idvrsw and
    // into idvrsw1; the tests look at idvrsw to see whether a rule took the right off.
    void addDivRight(const char* id, int nd, double adm, int sw) {
        const int n = ++ind.numdvr;
        cid.crigid(n) = id;
        dv3.idivco(1, n) = nd;
        right.rdvnk(n) = adm;
        dv3.idvrsw(n) = dv3.idvrsw1(n) = sw;
    }
    // Appends a station that is switched on. The compact rules accept an iifcom of 1 (I1) or 3
    // (I3) and stop at 2, so I2 is the station that makes them fail.
    void addIsf(const char* id, int node, int iifcom) {
        const int f = ++ind.numifr;
        cid.cifrid(f) = id;
        ifr.ifrrsw(f) = 1;
        ifr.ifrsta(f) = node;
        ifr.iifcom(f) = iifcom;
    }
    // Builds a card; source 2 and its account, the loss, the reuse plan and the switch keep Card's
    // defaults until the caller sets them. str announces the records that follow the card: 12
    // means a row of monthly switches, 1 means one carrier record, and -13 means both, because 13
    // is 12 plus one carrier.
    static Card rule(const char* id, const char* type, const char* dest, const char* destAc,
                     const char* sou1, const char* sou1Ac, const char* adm = "1.0",
                     const char* str = "0") {
        Card c;
        c.id = id;
        c.type = type;
        c.dest = dest;
        c.destAc = destAc;
        c.sou1 = sou1;
        c.sou1Ac = sou1Ac;
        c.adm = adm;
        c.str = str;
        return c;
    }
    // A log written afresh for the next case.
    void freshLog() {
        // Replace empties the file, so text found by a case was written by that case and not by
        // the one before. A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
    }
    // The record that follows a card with one carrier. The ID stands behind three blank fields, so
    // it is the fourth field of the record.
    static std::string carriers(const char* id) { return b12 + b12 + b12 + id; }
};

// ---- types 11, 14 and 19 -----------------------------------------------------------------------

// A line of the administration-number table.
std::string row(int n, int type, const char* id, const char* source, const char* a, const char* b,
                const char* c) {
    // The widths have to agree with the underscore line of the table. The type takes 5 characters
    // for a column of 4 because iw also supplies the blank in front of it. The three numbers
    // arrive as finished text, so the caller decides their five decimals.
    return "  " + iw(n, 5) + iw(type, 5) + " " + pad(id, 12) + " " + pad(source, 12) + " " +
           rjust(a, 14) + " " + rjust(b, 14) + " " + rjust(c, 14);
}

// The signs in these slots tell what kind of item was found. A destination is negative for a
// reservoir and positive for a diversion: R1 gives -1, D1 gives 1. Source 1 is negative for a
// right and positive for a structure. Source 2 is the other way round from the destination: R2
// gives 2, D2 gives -2. iopsour adds a code, here 3 for a diversion structure, 12 for a reservoir
// right and 13 for a diversion right.
struct CarrierSlots {
    const char* id;
    int iopdes1, iopdes2, iopdesr, iopsou1, iopsou2, iopsour, iopsou3, iopsou4, intern1, ireuse;
    double ropnk;
};

// A rule whose source is a right takes over the right's administration number when the two differ
// by more than a small margin. C2 has 100.0011 against 100.0, a gap of 0.0011, and ends with
// 100.0; C3 has 50.0009 against 50.0, a gap of 0.0009, and keeps its own. The change goes both
// ways: C4 drops from 200.5 to 200.0 and K2 rises from 99.0 to 100.0.
TEST_F(OprCarrier, CarrierRulesReadThroughWithTheirSlots) {
    Card c1 = rule("C1", "11", "D3", "1", "D1", "0");
    c1.loss = "0.001";                                             // accepted at a diversion
    Card c2 = rule("C2", "11", "R1", "2", "DR1", "1", "100.0011"); // the right's number taken
    c2.sou2 = "R2";
    c2.reuse = "P8";
    c2.loss = "5";
    Card c3 = rule("C3", "11", "D1", "1", "DR2", "0", "50.0009", "1"); // the card's number kept
    Card c4 = rule("C4", "11", "R2", "1", "RR1", "0", "200.5", "-13");
    c4.sou2 = "D2";
    Card c5 = rule("C5", "11", "D1", "1", "D3", "0"); // the structure, not the right D3
    Card c6 = rule("C6", "11", "D2", "1", "DR2", "0", "50.0");
    c6.sou2 = "R2"; // the right's own structure is served, operated elsewhere
    Card k1 = rule("K1", "14", "D1", "1", "DR2", "0", "50.0", "1");
    k1.sou2Ac = "12";
    Card k2 = rule("K2", "14", "R1", "1", "DR1", "0", "99.0");
    k2.sou2Ac = "1";
    // Type 19 passes while it is switched off; the same card left on stops the reader in
    // CarrierRulesStop. The rule is still counted and keeps its ID, its destination account and
    // its number, while its source and destination indexes stay 0.
    Card s19 = rule("S19", "19", "D1", "1", "D2", "0");
    s19.onoff = "0";
    // A record has to come right after the card that announces it. C3 and K1 are followed by their
    // carrier; C4, with -13, is followed by its switches first and its carrier second. A record
    // mistaken for a card would upset the count of 9 below.
    read(lines({"#FileFormatVersion 2", c1.v2(), c2.v2(), c3.v2(), carriers("D3"), c4.v2(),
                " 1 1 1 1 1 1 1 1 1 1 0 0", carriers("D3"), c5.v2(), c6.v2(), k1.v2(),
                carriers("D3"), k2.v2(), s19.v2(), "End"}));
    ASSERT_EQ(ind.numopr, 9);
    const CarrierSlots want[] = {
        {"C1", 3, 1, 3, 1, 0, 3, 0, 0, 0, 0, 1.0},
        {"C2", -1, 2, 2, -1, 1, 13, 2, 0, 0, 1, 100.0},
        {"C3", 1, 1, 3, -2, 0, 13, 0, 0, 3, 0, 50.0009},
        {"C4", -2, 1, 2, -1, 0, 12, -2, 0, 3, 0, 200.0},
        {"C5", 1, 1, 3, 3, 0, 3, 0, 0, 0, 0, 1.0},
        {"C6", 2, 1, 3, -2, 0, 13, 2, 0, 0, 0, 50.0},
        {"K1", 1, 1, 1, -2, 0, 13, 0, 12, 3, 0, 50.0},
        {"K2", -1, 1, 1, -1, 0, 13, 0, 1, 0, 0, 100.0},
        {"S19", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1.0},
    };
    for (int k = 1; k <= 9; ++k) {
        const CarrierSlots& w = want[k - 1];
        SCOPED_TRACE(w.id);
        EXPECT_EQ(cid.corid(k), FStr<12>(w.id));
        EXPECT_EQ(opr2.iopdes(1, k), w.iopdes1);
        EXPECT_EQ(opr2.iopdes(2, k), w.iopdes2);
        EXPECT_EQ(repx.iopdesr(k), w.iopdesr);
        EXPECT_EQ(opr2.iopsou(1, k), w.iopsou1);
        EXPECT_EQ(opr2.iopsou(2, k), w.iopsou2);
        EXPECT_EQ(repx.iopsour(k), w.iopsour);
        EXPECT_EQ(opr2.iopsou(3, k), w.iopsou3);
        EXPECT_EQ(opr2.iopsou(4, k), w.iopsou4);
        EXPECT_EQ(opr2.intern(k, 1), w.intern1);
        EXPECT_EQ(opr1.ireuse(k), w.ireuse);
        EXPECT_EQ(right.ropnk(k), w.ropnk);
        EXPECT_EQ(opr2.ioprsw(k), k == 9 ? 0 : 1);
    }
    // A blank limit of a type 11 card is no limit; the switches of C4; switch-off mode 1 takes
    // DR1 off for the run (and lists it), mode 0 leaves DR2 on.
    EXPECT_EQ(opr2.oprlimit(1), 9999.0f);
    // The switch row of C4 has ten ones and then two zeros, so position 10 is the last that is on
    // and position 11 the first that is off. Checking both sides would reveal a row that is
    // shifted by one.
    EXPECT_EQ(opr1.imonsw(4, 11), 0);
    EXPECT_EQ(opr1.imonsw(4, 10), 1);
    EXPECT_EQ(dv3.idvrsw(1), 0);
    EXPECT_EQ(dv3.idvrsw(2), 1);
    const std::string ck = chk();
    EXPECT_TRUE(has(ck, iw(11, 5) + " " + pad("C2", 12) + " " + pad("A rule", 24) + " " +
                            pad("DR1", 12) + " " + iw(0, 5) + iw(1, 5) + " DR1"))
        << ck;
    EXPECT_FALSE(has(ck, " DR2 ")) << ck;

    // The administration-number table: its header once, then the rules that took their source
    // right's number, copied to the log before the summary.
    const std::string lg = log();
    // The rows are numbered by their place in the table and not by rule: K2 is rule 8 but row 3.
    // C1 and C5 have a structure as their source, C6 and K1 agree with DR2 exactly, C3 is within
    // the margin and S19 is off, so none of them is listed.
    EXPECT_TRUE(
        hasLines(lg, {"", kRule, "  Oprinp; Warning the following Operation Rights have a",
                      "          source Admin # (*.ddr, *.rer, *.wer, etc) not",
                      "          equal to the value in the operational right file",
                      "          The operational right value used may or may not",
                      "          be adjusted as presented below.",
                      "          Note Augmentation Well (type 37) rules are not",
                      "          reported below since an adjusted (lower) operating",
                      "          rule priority is very common", "",
                      std::string(38, ' ') + "        Source     Operational     Value Used",
                      std::string("      # Type Opr ID       Source ID   ") +
                          "        Admin #        Admin #        Admin #",
                      std::string("  _____ ____ ____________ ___________ ") +
                          " ______________ ______________ ______________",
                      row(1, 11, "C2", "DR1", "100.00000", "100.00110", "100.00000"),
                      row(2, 11, "C4", "RR1", "200.00000", "200.50000", "200.00000"),
                      row(3, 14, "K2", "DR1", "100.00000", "99.00000", "100.00000"), "",
                      "  OprinP; Number of Operating Rule Types "}))
        << lg;
}

// A reservoir right's water cannot reach a diversion: the rule is read, with a warning that names
// it, its source and its destination; to a reservoir it is read without one.
TEST_F(OprCarrier, ReservoirRightToADiversionIsReadWithAWarning) {
    // Both cards name the carrier D3 and carry RR1's own number 200.0. That meets the demand for a
    // carrier and leaves no number to adjust, so the destination is what separates the warned rule
    // from the quiet one.
    read(lines({"#FileFormatVersion 2", rule("Rd1", "11", "D1", "1", "RR1", "0", "200.0", "1").v2(),
                carriers("D3"), rule("Rr2", "11", "R2", "1", "RR1", "0", "200.0", "1").v2(),
                carriers("D3"), "End"}));
    ASSERT_EQ(ind.numopr, 2);
    // The warning does not change the rule. Its destination, its source code 12 for a reservoir
    // right and its switch are stored as for a rule that raised no warning.
    EXPECT_EQ(opr2.iopdes(1, 1), 1);
    EXPECT_EQ(repx.iopsour(1), 12);
    EXPECT_EQ(opr2.ioprsw(1), 1);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(
        lg, {"", kRule, "  Oprinp; Warning Operational right           = " + pad("Rd1", 12),
             "          Operation type                           =    11",
             "          The source is a reservoir right           = " + pad("RR1", 12),
             "          The destination is a diversion            = " + pad("D1", 12),
             "          A reservoir right cannot serve a diversion: this rule "
             "never delivers",
             "          Recommend you make the destination a reservoir"}))
        << lg;
    EXPECT_FALSE(has(lg, "Warning Operational right           = Rr2")) << lg;
}

TEST_F(OprCarrier, CarrierRulesStop) {
    Card loss = rule("Lo1", "11", "D1", "1", "D2", "0");
    loss.loss = "5";
    // P9 is a type 9 plan, which does not go with a reservoir as destination. C2 in the reading
    // test has the same kind of destination with P8, of type 8, and passes.
    Card plan = rule("Pl1", "11", "R1", "1", "D2", "0");
    plan.reuse = "P9";
    // In a type 14 rule the account of source 2 holds the kind of diversion limit and has to be at
    // least 1. K2 passes with 1 and K1 with 12; this card has 0 and stops.
    Card kind0 = rule("K0", "14", "D1", "1", "DR2", "0");
    kind0.sou2Ac = "0";
    // DR1 sits at D1, which is also the destination, so nothing would be carried. C6 has the same
    // layout with DR2 and D2 but passes, because its source 2 says that the right is operated at
    // R2.
    Card nc4 = rule("Nc4", "14", "D1", "1", "DR1", "0");
    nc4.sou2Ac = "1";
    const std::string dr1 = "          The source is a diversion right          = DR1";
    // extra is the carrier record and stays empty when the card announces none. Two cases differ
    // from accepted rules in their carrier alone: Rr1 leads from a reservoir right to a reservoir
    // but names no carrier, and Cs1 names D1, the structure where its source right already sits.
    struct Case {
        Card c;
        std::string extra;
        std::vector<std::string> msg;
    } cases[] = {
        {rule("Ds1", "11", "X9", "1", "D2", "0"),
         "",
         {"", kRule, "  Oprinp; Problem with Operating Right " + pad("Ds1", 12) + " Type = 11",
          "          The destination ID = " + pad("X9", 12) + " cannot be found",
          "          Recommend you confirm it exists and is a structure",
          "          type supported by this operating rule."}},
        {rule("Rr1", "11", "R2", "1", "RR1", "0"),
         "",
         {"", kRule, "  Oprinp; Problem with Operational right           = Rr1",
          "          Operation type                           =    11",
          "          The source is a reservoir right           = RR1",
          "          Therefore the destination should be a reservoir and",
          "          there should be a carrier structure",
          "          Recommend you adjust accordingly"}},
        {rule("Cs1", "11", "R2", "1", "DR1", "0", "1.0", "1"),
         carriers("D1"),
         {"", kRule, "  Oprinp; Problem with Operational right           = Cs1",
          "          Operation type                           =    11", dr1,
          "          that is located at diversion structure   = D1",
          "          that is located at the carrier structure = D1",
          "          When the source is a water right it automatically",
          "          gets limited by its diversion structure",
          "          Recommend you remove the carrier structure."}},
        {rule("Nc1", "11", "D1", "1", "DR1", "0"),
         "",
         {"", kRule, "  Oprinp; Problem with Operational right           = Nc1",
          "          Operation type                           =    11", dr1,
          "          That is located at diversion structure   = D1",
          "          That is the same as the destination      = D1",
          "          This is not really a carrier unless source 2",
          "          says the right is operated at a different location",
          "          Recommend you revise the operating rule."}},
        {nc4,
         "",
         {"          Operation type                           =    14", dr1,
          "          That is located at diversion structure   = D1",
          "          That is the same as the destination      = D1"}},
        {loss,
         "",
         {"", kRule, "  Oprinp; Problem with Operation right = Lo1",
          "          For a Type  11 rule with a destination = Diversion",
          "          The operating loss should be zero, not     5.00",
          "          Note all losses and returns for a Diversion destination",
          "          are calculated using the structures efficiency data.",
          "          Recommend you set the operating loss to zero and check",
          "          that your structure efficiency values are correct"}},
        {plan,
         "",
         {"", kRule, "  Oprinp; Problem with Operating right type = 11 ID = Pl1",
          "          The destination ID = " + pad("R1", 12) + " and the",
          "          The Plan ID        = " + pad("P9", 12) + " and the",
          "          Plan Type          = " + iw(9, 4) + b11 + " are inconsistent."}},
        {kind0,
         "",
         {"", kRule, "  Oprinp; Problem with Operating right type = 14 ID = K0",
          "          Variable iopsou(4,k) =     0 but it should be > or = 1",
          "          to indicate a monthly (1) or annual (>0) diversion limit",
          "          Recommend you revise the operating rule."}},
        {rule("S19", "19", "D1", "1", "D2", "0"),
         "",
         {"", kRule, "  Oprinp; Problem with Operating right type = 19 ID = S19",
          "          This operating rule type is not currently operational",
          "          Note the old type 26 rule is now a type 47 rule",
          "          Recommend you revise the operating rule file."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.id);
        freshLog();
        // The text has no End line, since the reader is expected to stop at the rule under test.
        std::string text = lines({"#FileFormatVersion 2", c.c.v2()});
        if (!c.extra.empty()) text += c.extra + "\n";
        const std::string lg = readStops(text);
        // The message lines are compared without their trailing blanks.
        std::string trimmed;
        for (size_t p = 0; p < lg.size();) {
            size_t e = lg.find('\n', p);
            std::string l = lg.substr(p, e - p);
            // For a line of blanks find_last_not_of returns npos, and adding 1 wraps that to 0, so
            // the line is erased completely. An empty string in msg therefore also matches a line
            // that holds blanks.
            l.erase(l.find_last_not_of(' ') + 1);
            trimmed += l + "\n";
            p = e + 1;
        }
        EXPECT_TRUE(hasLines(trimmed, c.msg)) << lg;
        expectReaderStop(lg);
    }
}

// A type 14 source must be a direct diversion right: a diversion structure is not looked for.
TEST_F(OprCarrier, ConstantDemandCarrierNeedsADiversionRight) {
    Card k = rule("K3", "14", "D2", "1", "D1", "0");
    // A limit kind of 1 is valid, so the check that stops K0 has nothing to object to and the
    // source is what fails. A type 11 rule would accept a structure as source, as C5 shows.
    k.sou2Ac = "1";
    const std::string lg = readStops(lines({"#FileFormatVersion 2", k.v2()}));
    EXPECT_TRUE(has(lg, b11 + " reuse plan, etc. is =      D-Right with ID = D1          \n"))
        << lg;
    expectStopOnScreen("Oprfind");
}

// ---- types 13, 17 and 18 ---------------------------------------------------------------------

// The second record of a compact rule: columns 1-64 as given, the two debt values, then three
// IDs each with a number.
std::string second(const std::string& head, const char* d1, const char* d2, const char* a,
                   const char* na, const char* nb = "0", const char* nc = "0") {
    // The head fills columns 1-64 and the debt values fill 65-72 and 73-80. After that a blank, a
    // 12-wide ID and an 8-wide number repeat three times, so the first ID starts in column 82 and
    // its number ends in column 101. The IDs B and C are fixed.
    return pad(head, 64) + rjust(d1, 8) + rjust(d2, 8) + " " + pad(a, 12) + rjust(na, 8) + " " +
           pad("B", 12) + rjust(nb, 8) + " " + pad("C", 12) + rjust(nc, 8);
}

// The three types fill the same slots in different ways. Type 13 takes a node and an instream flow
// right as its sources, types 17 and 18 take two nodes. The numbers of the second record go to
// iopsou 6, 8 and 10, so 4, 5 and 6 of G1 end up there. Type 18 also looks up ID A and stores its
// node in iopsou 5: T gives 6 for G2. G1 keeps 0 there, although its X is not in the network.
TEST_F(OprCarrier, CompactRulesReadThroughWithTheirSlots) {
    Card l1 = rule("L1", "13", "I1", "1", "B", "3", "1.0", "12");
    l1.sou2 = "IR1";
    l1.sou2Ac = "7";
    Card g1 = rule("G1", "17", "I1", "1", "A", "2", "2.0", "12");
    g1.sou2 = "C";
    g1.sou2Ac = "5";
    Card g2 = rule("G2", "18", "I3", "1", "B", "0");
    g2.sou2 = "D";
    // The second record of a compact rule comes before its row of monthly switches. G1 has both,
    // in that order; L1 has just the switches, and G2 just the second record.
    read(lines({"#FileFormatVersion 2", l1.v2(), " 1 1 1 1 1 1 0 0 0 0 0 0", g1.v2(),
                // columns 1-64 are not read, even when they hold a card
                second(card("Zz", "12").substr(0, 64), "100.5", "250", "X", "4", "5", "6"),
                " 0 1 1 1 1 1 1 1 1 1 1 1", g2.v2(), second("", "7", "-1", "T", "8"), "End"}));
    ASSERT_EQ(ind.numopr, 3);
    const struct {
        int iopdes1, iopdesr, iopsou1, iopsou2, iopsou3, iopsou4, iopsour, iopsou5, iopsou6,
            iopsou8, iopsou10;
    } want[] = {{1, 1, 2, 3, 1, 7, 11, 0, 0, 0, 0},
                {1, 0, 1, 2, 3, 5, 0, 0, 4, 5, 6},
                {3, 0, 2, 0, 4, 0, 0, 6, 8, 0, 0}};
    for (int k = 1; k <= 3; ++k) {
        const auto& w = want[k - 1];
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopdes(1, k), w.iopdes1);
        EXPECT_EQ(opr2.iopdes(2, k), 1);
        EXPECT_EQ(repx.iopdesr(k), w.iopdesr);
        EXPECT_EQ(opr2.iopsou(1, k), w.iopsou1);
        EXPECT_EQ(opr2.iopsou(2, k), w.iopsou2);
        EXPECT_EQ(opr2.iopsou(3, k), w.iopsou3);
        EXPECT_EQ(opr2.iopsou(4, k), w.iopsou4);
        EXPECT_EQ(repx.iopsour(k), w.iopsour);
        EXPECT_EQ(opr2.iopsou(5, k), w.iopsou5);
        EXPECT_EQ(opr2.iopsou(6, k), w.iopsou6);
        EXPECT_EQ(opr2.iopsou(8, k), w.iopsou8);
        EXPECT_EQ(opr2.iopsou(10, k), w.iopsou10);
        EXPECT_EQ(opr2.ioprsw(k), 1);
    }
    EXPECT_EQ(opr1.imonsw(1, 6), 1);
    EXPECT_EQ(opr1.imonsw(1, 7), 0);
    EXPECT_EQ(opr1.imonsw(2, 1), 0);
    EXPECT_EQ(opr1.imonsw(2, 2), 1);
    // The instream right served by L1 is off for the run, without a line in the check file.
    EXPECT_EQ(ifr.iifrsw(1), 0);
    EXPECT_FALSE(has(chk(), "IR1")) << chk();
    EXPECT_TRUE(has(log(), "\n  Oprinp; " + std::string(" ") + iw(2, 11) + " " + iw(4, 11) + " " +
                               iw(4, 11) + "\n"))
        << log();
    // The compact values: a second debt value of -1 means no limit; type 18 leaves compact 1.
    EXPECT_EQ(opr2.irg1, 1);
    EXPECT_EQ(opr2.irg2, 1);
    EXPECT_EQ(opr2.numrg, 2);
    // The debt values are indexed by compact and not by rule. G1 is rule 2 but fills entry 1,
    // because it is of type 17; G2 is rule 3 and fills entry 2.
    EXPECT_EQ(opr2.qdebt(1), 100.5f);
    EXPECT_EQ(opr2.qdebtx(1), 250.0f);
    EXPECT_EQ(opr2.qdebt(2), 7.0f);
    EXPECT_EQ(opr2.qdebtx(2), 9999999.0f);
}

// The value is cut towards zero before it is compared with -1. So -1.5 becomes -1 and means no
// limit, while -0.5 becomes 0 and -2 stays -2; those two are stored as given. Rounding down
// instead would turn -1.5 into -2 and lose the limit-free case.
TEST_F(OprCarrier, CompactSecondDebtValueOfWholePartMinusOneIsNoLimit) {
    const struct {
        const char* value;
        float qdebtx;
    } cases[] = {{"-1", 9999999.0f}, {"-1.5", 9999999.0f}, {"-2", -2.0f}, {"-0.5", -0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Card g = rule("G1", "17", "I1", "1", "A", "0");
        g.sou2 = "C";
        read(lines({"#FileFormatVersion 2", g.v2(), second("", "0", c.value, "X", "0"), "End"}));
        ASSERT_EQ(ind.numopr, 1);
        EXPECT_EQ(opr2.qdebtx(1), c.qdebtx);
        EXPECT_EQ(opr2.irg2, 0);
        EXPECT_EQ(opr2.iopsou(5, 1), 0); // type 17 does not look its IDs up
    }
}

// A compact rule switched off at its card passes over its second record and its switches.
TEST_F(OprCarrier, AnOffCompactRulePassesOverItsRecords) {
    Card g = rule("G1", "17", "I1", "1", "A", "0", "1.0", "12");
    g.onoff = "0";
    // The switched-off rule still owns the two records after it. Were they not passed over, one of
    // them would be taken for the next card, and Reop would not be rule 2.
    read(lines({"#FileFormatVersion 2", g.v2(), second("", "5", "6", "X", "1"),
                " 0 0 0 0 0 0 0 0 0 0 0 0", card("Reop", "12"), "End"}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(cid.corid(2), FStr<12>("Reop"));
    EXPECT_EQ(opr2.irg1, 0);
    EXPECT_EQ(opr2.qdebt(1), 0.0f);
    EXPECT_EQ(opr2.iopsou(6, 1), 0);
    // The row in the text is all zeros, so a 1 here shows that it was passed over and not stored.
    EXPECT_EQ(opr1.imonsw(1, 1), 1);
}

TEST_F(OprCarrier, CompactRulesStop) {
    const std::vector<std::string> source = {
        "",
        kRule,
        "  Oprinp; Problem with Operational right = " + pad("G1", 12),
        b10 + "    The Rio Grande compact requires the instream flow",
        b10 + "    station file (*.ifs) associated with the destination",
        b10 + "    instream flow have a monthly data source ",
        b10 + "    (iifcom) = 1 if data is provided in *.ifm or ",
        b10 + "    (iifcom) = 3 if data is provided in *.rfg"};
    // I2 is station 2 and its iifcom is 2, so both numbers on this line are 2. The cases below
    // expect the line from type 17 and not from type 18.
    const std::string iifcom = "  Oprinp; iifcom(ix) " + iw(2, 11) + " " + iw(2, 11);
    Card g17 = rule("G1", "17", "I2", "1", "A", "0");
    g17.sou2 = "C";
    Card g18 = g17;
    g18.type = "18";
    // Source 2 is left at its default, which is looked up as NA and not found. The cases with an
    // unreadable number and with a file that ends early use this card too, and there the second
    // record fails first. It is thus read before source 2 is looked up.
    Card na = rule("G1", "17", "I1", "1", "A", "0");
    // Source 2 is a real node here, so the lookup that fails is that of the blank ID A in the
    // second record.
    Card blankA = rule("G1", "18", "I1", "1", "A", "0");
    blankA.sou2 = "C";
    const std::string rec = second("", "1", "2", "X", "0");
    Card l2 = rule("L2", "13", "I3", "1", "D", "0"); // I3 at B, above D
    l2.sou2 = "IR1";
    // text holds the card and, after a line break, its second record where there is one. stop
    // names the routine that ends the run, which decides how the stop is verified at the end of
    // the loop.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> msg;
        bool iifcomLine;
        const char* stop;
    } cases[] = {
        {"type 17 station demand from another source", g17.v2() + "\n" + rec, source, true,
         "Oprinp"},
        {"type 18 station demand from another source", g18.v2() + "\n" + rec, source, false,
         "Oprinp"},
        {"source 2 NA",
         na.v2() + "\n" + rec,
         {b11 + " Source Stream ID = " + pad("NA", 12) + " in operations file (*.opr) "},
         false,
         "Oprfind"},
        {"type 18 blank ID A",
         blankA.v2() + "\n" + second("", "1", "2", "", "0"),
         {b11 + " Source Stream ID = " + b12 + " in operations file (*.opr) "},
         false,
         "Oprfind"},
        {"number A with a point",
         na.v2() + "\n" + second("", "1", "2", "X", "1.0"),
         {"  Oprinp; Problem reading file #   55"},
         false,
         "Oprinp"},
        {"the file ends",
         na.v2(),
         {"", kRule, "  Oprinp; Problem with Operational right = G1          ",
          "          Operation type                 =    17",
          "          The file ends where its second record (debt values",
          "          and compact data) is expected"},
         false,
         "Oprinp"},
        {"type 13 station above the source node",
         l2.v2(),
         {"  OprDown; Problem with operational right " + pad("L2", 12)},
         false,
         "Oprdown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshLog();
        const std::string lg = readStops(lines({"#FileFormatVersion 2", c.text}));
        EXPECT_TRUE(hasLines(lg, c.msg)) << lg;
        // Comparing with the flag tests both directions: the line has to be there for type 17 and
        // has to be absent in the other cases.
        EXPECT_EQ(has(lg, iifcom + "\n"), c.iifcomLine) << lg;
        if (std::string(c.stop) == "Oprinp")
            expectReaderStop(lg);
        else if (std::string(c.stop) == "Oprfind")
            expectStopOnScreen("Oprfind");
        else
            EXPECT_TRUE(has(screen, "  Oprdown; PROBLEM see the log file (*.log)\n")) << screen;
    }
}

} // namespace
