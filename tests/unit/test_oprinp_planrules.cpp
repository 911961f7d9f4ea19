// The sections of the direct flow exchange and bypass rules (types 24, 25), the plan use rules
// (types 27, 28) and the plan spill rule (type 29), each read through the rule file, on a small
// network with a tributary:
//
//   A(1) -> B(2) -> C(3) -> D(4) -> E(5) -> OUT(6)       T(7) joins at D
//
// Diversions D1 at B (right DR1, 10 cfs), D2 at T, D3 at A, D4 at E, D5 at D; reservoirs R1 at C
// (two accounts), R2 at T (one account), RP at C (one account, also a plan ID); the instream
// station I1 at E with the right IR1; plans Pn of type n, P1 at C with standard returns, and
// the T&C plan P1B. The rights DR2 to DR4 are of D1 too.
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {

class OprPlan : public OprTest {
  protected:
    void SetUp() override {
        OprTest::SetUp();
        testsupport::setNetwork({{"A", 2, 6},
                                 {"B", 3, 5},
                                 {"C", 4, 4},
                                 {"D", 5, 3},
                                 {"E", 6, 2},
                                 {"OUT", 0, 1},
                                 {"T", 4, 4}});
        dv1.idvsta(addDiv("D1")) = 2;
        dv1.idvsta(addDiv("D2")) = 7;
        dv1.idvsta(addDiv("D3")) = 1;
        dv1.idvsta(addDiv("D4")) = 5;
        dv1.idvsta(addDiv("D5")) = 4;
        rs2.irssta(addRes("R1", 1, 2)) = 3;
        rs2.irssta(addRes("R2", 1, 1)) = 7;
        rs2.irssta(addRes("RP", 1, 1)) = 3;
        const struct {
            const char* id;
            int type, node;
        } plans[] = {{"P1", 1, 3},   {"P2", 2, 1},   {"P3", 3, 3},   {"P4", 4, 2},
                     {"P9", 9, 7},   {"P10", 10, 7}, {"P13", 13, 1}, {"P14", 14, 1},
                     {"P15", 15, 1}, {"RP", 6, 3},   {"P1B", 1, 3}};
        for (const auto& p : plans) addPlan(p.id, p.type, 1.0f, p.node);
        for (int p = 1; p <= plancom.nplan; ++p) plancom.iprf(p) = 999;
        // P1 returns to its T&C obligations with one standard entry.
        plancom.iprf(1) = 1;
        plancom.iprf(11) = 1;
        plancom.nrtnpp(1) = 1;
        plancom.nrtnpp(2) = 2;
        plancom.pcttotpp(1) = 50.0f;
        // Rules of types 24 and 25 control their right alone: one right of D1 for each.
        for (const char* id : {"DR1", "DR2", "DR3", "DR4"}) {
            const int n = ++ind.numdvr;
            cid.crigid(n) = id;
            dv3.idivco(1, n) = 1;
            dv3.dcrdiv(n) = 10.0f;
            dv3.idvrsw(n) = 1;
            dv3.idvrsw1(n) = 1;
        }
        ind.numifr = 1;
        cid.cifrid(1) = "I1";
        ifr.ifrrsw(1) = 1;
        ifr.ifrsta(1) = 5;
        ind.numfrr = 1;
        cid.cisfwr(1) = "IR1";
        ifr.iifrsw(1) = 1;
        ifr.iifrsw1(1) = 1;
    }
    static Card rule(const char* id, const char* type, const char* dest, const char* destAc,
                     const char* sou1, const char* sou1Ac, const char* sou2 = "NA",
                     const char* sou2Ac = "0", const char* str = "0") {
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
    // The head line of most messages.
    static std::string typeHead(int type, const char* id) {
        return "  Oprinp; Problem with Operating right type = " + iw(type, 2) +
               " ID = " + pad(id, 12);
    }
    const std::string kLimits = " 1 2 3 4 5 6 7 8 9 10 11 12 78";
    const std::string kEff = " 60 60 60 60 60 60 70 70 70 70 70 70";
};

struct Slots {
    int iopdes1, iopdes2, iopdesr, iopsou1, iopsou2, iopsour, iopsou3, iopsou4, ireuse, iexpoint;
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
    EXPECT_EQ(opr2.iexpoint(k), w.iexpoint);
}

// ---- types 24 and 25 ----------------------------------------------------------------------

// Ex1: no switches or carriers, the line after the card is the limits record; the exchange
// point of D2 (on T) and the right's diversion D1 (at B) is the confluence D.
// Ex2: a plain carrier D3 (at A) moves the end node, so the exchange point is B; a type 10 plan
// destination takes account 1; a T&C plan with return type 0 reads no efficiencies.
// Ex3: twelve switches and a carrier with its loss; the reservoir destination keeps its account;
// return type 1 brings the efficiencies; a reuse plan of type 3 suits a reservoir.
// By1: a bypass of the whole decree to D4 below the source.
TEST_F(OprPlan, DirectFlowExchangesAndBypassesReadThrough) {
    Card ex1 = rule("Ex1", "24", "D2", "1", "DR1", "40");
    Card ex2 = rule("Ex2", "24", "P10", "0", "DR2", "0", "P1B", "0", "1");
    ex2.loss = "0.5";
    Card ex3 = rule("Ex3", "24", "R2", "1", "DR3", "25", "P1", "1", "-13");
    ex3.loss = "2";
    ex3.reuse = "P3";
    Card by1 = rule("By1", "25", "D4", "1", "DR4", "100");
    read(file({ex1.v2(), kLimits, ex2.v2(), ids({"D3"}), kLimits, ex3.v2(),
               " 0 0 0 1 1 1 1 1 1 0 0 0", "D3 5 Carrier", kLimits, kEff, by1.v2(), kLimits}));
    ASSERT_EQ(ind.numopr, 4);
    expectSlots(1, {2, 1, 3, 1, 40, 13, 0, 0, 0, 4});
    expectSlots(2, {6, 1, 7, 2, 0, 13, 11, 0, 0, 2});
    expectSlots(3, {2, 1, 2, 3, 25, 13, 1, 1, 3, 2});
    expectSlots(4, {4, 1, 3, 4, 100, 13, 0, 0, 0, 0});
    // The decree split: 40 % of 10 cfs moves, 6 stays; 0 % leaves the whole decree.
    EXPECT_FLOAT_EQ(opr1.oprpct(1), 40.0f);
    EXPECT_FLOAT_EQ(opr1.dcrdivs(1), 6.0f);
    EXPECT_FLOAT_EQ(opr1.dcrdive(1), 4.0f);
    EXPECT_FLOAT_EQ(opr1.dcrdivs(2), 10.0f);
    EXPECT_FLOAT_EQ(opr1.dcrdive(2), 0.0f);
    EXPECT_FLOAT_EQ(opr1.dcrdivs(3), 7.5f);
    EXPECT_FLOAT_EQ(opr1.dcrdive(3), 2.5f);
    EXPECT_FLOAT_EQ(opr1.dcrdivs(4), 0.0f);
    EXPECT_FLOAT_EQ(opr1.dcrdive(4), 10.0f);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FLOAT_EQ(opr1.oprmax(k, 1), 1.0f);
        EXPECT_FLOAT_EQ(opr1.oprmax(k, 13), 78.0f);
    }
    EXPECT_EQ(opr2.intern(2, 1), 3);
    EXPECT_EQ(opr2.internt(2, 1), 0);
    EXPECT_EQ(opr2.intern(3, 1), 3);
    EXPECT_EQ(opr2.internt(3, 1), 1);
    EXPECT_FLOAT_EQ(opr2.oprlossc(3, 1), 5.0f);
    EXPECT_EQ(opr1.imonsw(3, 1), 0);
    EXPECT_EQ(opr1.imonsw(3, 4), 1);
    EXPECT_FLOAT_EQ(opr1.opreff(1, 3), 60.0f);
    EXPECT_FLOAT_EQ(opr1.opreff(12, 3), 70.0f);
    EXPECT_FLOAT_EQ(opr1.opreff(1, 2), 0.0f);
    EXPECT_EQ(opr2.iexchang, 1);
    // The right is the rules' alone: switched off and listed.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(dv3.idvrsw(n), 0);
    EXPECT_TRUE(has(chk(), pad("Ex1", 12) + " " + pad("A rule", 24) + " " + pad("DR1", 12) + " " +
                               iw(0, 5) + iw(1, 5) + " DR1"))
        << chk();
}

TEST_F(OprPlan, DirectFlowExchangesAndBypassesStop) {
    const std::string neither = b10 + "Cannot be found as a diversion (*.dds), a plan (*.pln)";
    const std::vector<std::string> e4 = {
        typeHead(24, "Ex9"),
        b10 + "The Plan ID        = P3           and the",
        b10 + "Plan Type          =  3" + b10 + " are incorrect.",
        b10 + "Note: A Type 10, General Replacement, rule expects",
        b10 + "        an OOP Plan (type = 9)",
        b10 + "      A Type 27, 28, or 29 expects a T&C Plan (type 1)",
        b10 + "        or a WWSP Plan (type 15)",
        b10 + "Recommend you correct the operating rule file (*.opr) or the plan (*.pln) file"};
    const std::vector<std::string> e5 = {typeHead(24, "Ex9"),
                                         b10 + "Source account 2 (iopsou(4,k)) =     5 but it",
                                         b10 + "should be 1 or 2 or 3; where:"};
    const std::vector<std::string> e2 = {
        "  Oprinp; Problem with Operational right     = Ex9         ",
        "          Operation type                     =    24",
        "          The percent (account value) must be between 0 and 100",
        "          But it equals   100.50"};
    const std::vector<std::string> e3 = {
        "  Oprinp; Problem with Operational right      = Ex9         ",
        "          Operation type                     =    24",
        "           Cannot find source 1 or 2 (a water right) = XX          ",
        "           in the direct diversion right (*.ddr) file) or",
        "           in the operation (*.opr) file above this opr right"};
    const std::vector<std::string> e6 = {
        typeHead(24, "Ex9"), b10 + "The variable Creuse is a plan = P15          type   15",
        b10 + "That is  inconsistent.",
        b10 + "The variable Creuse should be a WWSP Supply Plan type 14"};
    const std::vector<std::string> e8 = {
        typeHead(24, "Ex9"),
        b10 + "the Source ID = DR1          and the first carrier = D1          ",
        b10 + "This is not really an exchange or bypass"};
    const std::vector<std::string> e9 = {
        typeHead(25, "Ex9"),
        b10 + "the Destination ID = D4           and carrier ID = D4          ",
        b10 + "are located at the same point on the river."};
    const std::vector<std::string> e10 = {
        typeHead(24, "Ex9"), b10 + "Variable cdivtyp = Depletion that is not supported",
        b10 + "for this operating rule type."};
    const std::vector<std::string> isf = {
        typeHead(25, "Ex9"), b10 + "Source 1 is an instream flow right = IR1         "};
    Card pct = rule("Ex9", "24", "D2", "1", "DR1", "100.5");
    Card reuseWwsp = rule("Ex9", "24", "R2", "1", "DR1", "10");
    reuseWwsp.reuse = "P15";
    Card reuseDiv = rule("Ex9", "24", "D2", "1", "DR1", "10");
    reuseDiv.reuse = "P14";
    Card atSource = rule("Ex9", "24", "D2", "1", "DR1", "10", "NA", "0", "2");
    Card atDest = rule("Ex9", "25", "D4", "1", "DR1", "10", "NA", "0", "1");
    Card depl = rule("Ex9", "24", "D2", "1", "DR1", "10");
    depl.divtyp = "Depletion";
    const struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> block;
    } cases[] = {
        {"no such destination",
         file({rule("Ex9", "24", "XX", "1", "DR1", "10").v2(), kLimits}),
         {typeHead(24, "Ex9"), b10 + "The destination ID = XX          ", neither}},
        {"plan destination of type 9",
         file({rule("Ex9", "24", "P9", "0", "DR1", "10").v2(), kLimits}),
         {typeHead(24, "Ex9"), b10 + "The destination ID = P9           and the",
          b10 + "The Plan ID        = P9           and the",
          b10 + "Plan Type          =    9" + std::string(11, ' ') + " are inconsistent."}},
        {"percent above 100", file({pct.v2(), kLimits}), e2},
        {"no diversion right", file({rule("Ex9", "24", "D2", "1", "XX", "10").v2(), kLimits}), e3},
        {"instream right source", file({rule("Ex9", "25", "D4", "1", "IR1", "10").v2(), kLimits}),
         isf},
        {"source 2 not a T&C plan",
         file({rule("Ex9", "24", "D2", "1", "DR1", "10", "P3", "0").v2(), kLimits}), e4},
        {"return type 5",
         file({rule("Ex9", "24", "D2", "1", "DR1", "10", "P1", "5").v2(), kLimits}), e5},
        {"WWSP reuse plan", file({reuseWwsp.v2(), kLimits}), e6},
        {"reservoir reuse plan at a diversion",
         file({reuseDiv.v2(), kLimits}),
         {typeHead(24, "Ex9"), b10 + "The destination ID = D2           and the",
          b10 + "The Plan ID        = P14          and the"}},
        {"carrier at the source", file({atSource.v2(), ids({"D3", "D1"}), kLimits}), e8},
        {"carrier at the destination", file({atDest.v2(), ids({"D4"}), kLimits}), e9},
        {"depletion", file({depl.v2(), kLimits}), e10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> block = {"", kRule};
        block.insert(block.end(), c.block.begin(), c.block.end());
        const std::string lg = stops(c.text);
        EXPECT_TRUE(hasLines(lg, block)) << lg;
        expectReaderStop(lg);
    }
}

// The T&C return type of the card against the return entries of the source 2 plan: standard
// entries (above 0) take type 1, fixed ones (below 0) type 2, both together type 3 only; a
// mismatch stops in the check of the plan's returns. Types 24 and 28 pass the plan they found.
TEST_F(OprPlan, TheReturnTypeMustSuitTheReturnsOfTheSource2Plan) {
    const struct Case {
        const char* what;
        const char* type;
        std::vector<float> entries;
        const char* sou2Ac;
        bool passes;
    } cases[] = {
        {"standard, type 1", "24", {50.0f}, "1", true},
        {"standard, type 2", "24", {50.0f}, "2", false},
        {"fixed, type 2", "24", {-50.0f}, "2", true},
        {"mixed, type 3", "24", {50.0f, -20.0f}, "3", true},
        {"mixed, type 1", "24", {50.0f, -20.0f}, "1", false},
        {"fixed, type 1, exchange of a plan", "28", {-50.0f}, "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = (int)c.entries.size();
        for (int e = 1; e <= n; ++e) plancom.pcttotpp(e) = c.entries[(size_t)e - 1];
        plancom.nrtnpp(2) = 1 + n;
        const bool exchange = std::string(c.type) == "24";
        const Card card = exchange ? rule("Ex9", "24", "D2", "1", "DR1", "10", "P1", c.sou2Ac)
                                   : rule("Ex9", "28", "D2", "1", "R1", "1", "P1", c.sou2Ac);
        const std::string text =
            exchange ? file({card.v2(), kLimits, kEff}) : file({card.v2(), kEff});
        if (c.passes) {
            EXPECT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
            read(text);
            EXPECT_EQ(opr2.iopsou(3, 1), 1);
            continue;
        }
        const std::string lg = stops(text);
        EXPECT_TRUE(hasLines(
            lg, {"  ChkPrf; Problem with Operating right type = " + std::string(c.type) +
                     " ID = Ex9         ",
                 b10 + "the T&C Return Type  =     " + c.sou2Ac + " is inconsistent with"}))
            << lg;
    }
}

// ---- types 27 and 28 ----------------------------------------------------------------------

// Pu1: a plan source to a diversion (its account as on the card), limit code 3 naming an
// earlier rule, a diversion reuse plan and the depletion type; iexpoint is the destination
// node E.
// Pu2: a reservoir source to the instream station with a carrier at D: the carrier is checked
// against the source, but iexpoint stays the station's node; a type 9 reuse plan suits a
// reservoir source.
// Pu3: exchange from R1 to D2 with a T&C plan of return type 4: source kind 7 with the reservoir
// index kept; the exchange point is D.
// Pu4: exchange of a changed water right plan (code 5, a third rule) to a plan of type 9.
TEST_F(OprPlan, PlanUseRulesReadThrough) {
    Card pu1 = rule("Pu1", "27", "D4", "3", "P4", "50");
    pu1.limit = "3";
    pu1.reuse = "P4";
    pu1.divtyp = "Depletion";
    Card pu2 = rule("Pu2", "27", "I1", "1", "R1", "2", "NA", "0", "1");
    pu2.loss = "5";
    pu2.reuse = "P9";
    Card pu3 = rule("Pu3", "28", "D2", "1", "R1", "1", "P1", "4");
    Card pu4 = rule("Pu4", "28", "P9", "0", "P13", "100");
    pu4.limit = "5";
    // The diversion reuse plan P4 needs a spill rule.
    read(file({card("Base", "12"), pu1.v2(), "Base", pu2.v2(), "D5 5 Carrier", pu3.v2(), kEff,
               pu4.v2(), "Pu1", rule("Spl", "29", "NA", "0", "P4", "0").v2()}));
    ASSERT_EQ(ind.numopr, 6);
    expectSlots(2, {4, 3, 3, -4, 1, 7, 0, 0, 4, 5});
    expectSlots(3, {1, 1, 1, 1, 2, 2, 0, 0, 5, 5});
    expectSlots(4, {2, 1, 3, 1, 1, 7, 1, 4, 0, 4});
    expectSlots(5, {5, 1, 7, -7, 1, 7, 0, 0, 0, 4});
    EXPECT_EQ(opr2.iopsou(6, 2), 1);
    EXPECT_EQ(opr2.iopsou(5, 2), 0);
    EXPECT_EQ(oprc.ciopsox5(2), FStr<12>("NA"));
    EXPECT_EQ(opr2.iopsou(7, 5), 2);
    EXPECT_FLOAT_EQ(opr1.oprpct(2), 50.0f);
    EXPECT_FLOAT_EQ(opr1.oprpct(3), 0.0f);
    EXPECT_EQ(opr2.intern(3, 1), 5);
    EXPECT_FLOAT_EQ(opr2.oprlossc(3, 1), 5.0f);
    EXPECT_FLOAT_EQ(opr1.opreff(7, 4), 70.0f);
    EXPECT_EQ(opr2.ideplete, 1);
}

TEST_F(OprPlan, PlanUseRulesStop) {
    Card reserved = rule("Pu9", "27", "D4", "1", "P4", "50");
    reserved.limit = "1.5";
    Card not47 = rule("Pu9", "27", "D4", "1", "P4", "50");
    not47.limit = "2";
    Card plain = rule("Pu9", "27", "D4", "1", "P4", "50", "NA", "0", "1");
    plain.loss = "0.4";
    Card reuse9 = rule("Pu9", "28", "D2", "1", "R1", "1");
    reuse9.reuse = "P9";
    Card depl = rule("Pu9", "28", "R2", "1", "R1", "1");
    depl.divtyp = "Depletion";
    Card code5 = rule("Pu9", "27", "D4", "1", "R1", "1");
    code5.limit = "5";
    const std::vector<std::string> g5 = {
        "  Oprinp; Problem with Operational right     = Pu9         ",
        "          Operation type                     =    27",
        "          The percent (account value) must be between 0 and 100",
        "          But it equals   100.50"};
    const struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> block;
    } cases[] = {
        {"reserved limit code",
         file({reserved.v2()}),
         {typeHead(27, "Pu9"), b10 + "The variable Oprlimit =  1",
          b10 + "A value of 1 or 6 is not currently supported but"}},
        {"first associated rule not type 47",
         file({card("Base", "12"), not47.v2(), "Base"}),
         {typeHead(27, "Pu9"), b10 + "The variable Oprlimit             =  2 and",
          b10 + "The operating rule specified in row 4     = Base        ",
          b10 + "When the variable Oprlimit = 2, 4, 7 or 9"}},
        {"plain carriers",
         file({plain.v2(), ids({"D5"})}),
         {"  Oprinp; Problem with *.opr rule ID = Pu9          type    27",
          b10 + "The capability to read carrier data without a loss"}},
        {"type 27 plan destination of type 9",
         file({rule("Pu9", "27", "P9", "0", "P4", "50").v2()}),
         {typeHead(27, "Pu9"), b10 + "The destination plan = P9           a type =   9",
          b10 + "For this operating rule the plan type should be a:"}},
        {"no such destination",
         file({rule("Pu9", "27", "XX", "1", "P4", "50").v2()}),
         {typeHead(27, "Pu9"), b10 + "The destination ID = XX          "}},
        {"ownership percent 0",
         file({rule("Pu9", "27", "D4", "1", "P4", "0").v2()}),
         {"  Oprinp; Warning with Operational right     = Pu9         ",
          "          Operation type                     =    27",
          "          The ownership percent              =     0.00",
          "          A value of zero effectively turns this right off."}},
        {"percent above 100", file({rule("Pu9", "27", "D4", "1", "P4", "100.5").v2()}), g5},
        {"source 2 of type 3",
         file({rule("Pu9", "27", "D4", "1", "P4", "50", "P3", "1").v2()}),
         {typeHead(27, "Pu9"), b10 + "The Plan ID        = P3           and the"}},
        {"type 27 return type 4",
         file({rule("Pu9", "27", "D4", "1", "P4", "50", "P1", "4").v2()}),
         {typeHead(27, "Pu9"), b10 + "Source account 2 (iopsou(4,k)) =     4 but it"}},
        {"type 28 reuse plan of type 9",
         file({reuse9.v2()}),
         {typeHead(28, "Pu9"), b10 + "The destination ID = D2           and the",
          b10 + "The Plan ID        = P9           and the"}},
        {"depletion at a reservoir",
         file({depl.v2()}),
         {typeHead(28, "Pu9"), b10 + "Diversion Type (CdivTyp) = Depletion   "}},
        {"changed water right plan with code 0",
         file({rule("Pu9", "27", "D4", "1", "P13", "50").v2()}),
         {"  Oprinp; Problem with *.opr rule ID = Pu9         ",
          "          Operation type                         =    27",
          "          Source 1 is plan           = P13         ",
          "          Source 1 is plan type                  =    13",
          "          and the variable Oprlimit              =     0"}},
        {"reservoir source with code 5",
         file({card("Base", "12"), code5.v2(), "Base"}),
         {"  Oprinp; Problem with *.opr rule ID = Pu9         ",
          "          Operation type                         =    27",
          "          Source 1 is plan           = R1          ",
          "          Source 1 is plan type                  =     0",
          "          and the variable Oprlimit              =     5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> block = {"", kRule};
        block.insert(block.end(), c.block.begin(), c.block.end());
        const std::string lg = stops(c.text);
        EXPECT_TRUE(hasLines(lg, block)) << lg;
        expectReaderStop(lg);
    }
}

// ---- type 29 ------------------------------------------------------------------------------

// Sp1: "-1" destination, a reservoir account with a reuse plan as source 2.
// Sp2: a river node destination, a type 4 plan alone, limit 3 naming an earlier rule.
// Sp3: twelve switches; an ID that is both a reservoir and a plan resolves to the plan; a
// destination that is no river node, and " -1" (not "-1" as written), give 0 and 0.
TEST_F(OprPlan, PlanSpillsReadThrough) {
    Card sp2 = rule("Sp2", "29", "C", "0", "P4", "0");
    sp2.limit = "3";
    read(file({rule("Sp1", "29", "-1", "0", "R1", "2", "P3", "0").v2(), sp2.v2(), "Sp1",
               rule("Sp3", "29", " -1", "0", "RP", "1", "NA", "0", "12").v2(),
               " 1 1 1 1 1 1 0 0 0 0 0 0"}));
    ASSERT_EQ(ind.numopr, 3);
    expectSlots(1, {-1, 0, -1, 1, 2, 2, 3, 1, 0, 0});
    expectSlots(2, {3, 0, 0, 4, 1, 7, 0, 0, 0, 0});
    expectSlots(3, {0, 0, 0, 10, 1, 7, 0, 0, 0, 0});
    EXPECT_EQ(opr2.iopsou(5, 1), 0);
    EXPECT_EQ(opr2.iopsou(5, 2), 1);
    EXPECT_EQ(opr1.imonsw(3, 7), 0);
}

TEST_F(OprPlan, PlanSpillsStop) {
    const auto h1 = [](const char* plan, int type) {
        return std::vector<std::string>{typeHead(29, "Sp9"),
                                        b10 + "The source plan specified = " + pad(plan, 12) +
                                            " is a type = " + iw(type, 3) + b10 +
                                            "For this operating rule the plan type should be a:",
                                        b10 + "  Type 3 for a CU Reuse Reservoir"};
    };
    const struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> block;
    } cases[] = {
        {"source plan of type 9", file({rule("Sp9", "29", "NA", "0", "P9", "0").v2()}),
         h1("P9", 9)},
        {"source 2 plan of type 9", file({rule("Sp9", "29", "NA", "0", "R1", "1", "P9").v2()}),
         h1("P9", 9)},
        {"two plans",
         file({rule("Sp9", "29", "NA", "0", "P4", "0", "P3").v2()}),
         {"  Oprinp; Problem with *.opr rule ID         = Sp9         ",
          "          Operation type                     =    29",
          "          Source 1 is a plan ID = P4          ",
          "          and Source 2 is a plan ID = P3          "}},
        {"reservoir reuse plan alone",
         file({rule("Sp9", "29", "NA", "0", "P3", "0").v2()}),
         {"  Oprinp; Problem with *.opr rule ID = Sp9         ",
          "          Operation type                     =    29",
          "          Your source 1 is a type 3 or 5 Plan ID = P3          "}},
        {"source 2 not a plan",
         file({rule("Sp9", "29", "NA", "0", "R1", "1", "XX").v2()}),
         {"  Oprinp; Problem with *.opr rule ID = Sp9         ",
          "          Operation type                     =    29",
          "          Source 2 a plan ID = XX          "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> block = {"", kRule};
        block.insert(block.end(), c.block.begin(), c.block.end());
        const std::string lg = stops(c.text);
        EXPECT_TRUE(hasLines(lg, block)) << lg;
        expectReaderStop(lg);
    }
    // Neither a reservoir nor a plan: an empty line, no rule line.
    const std::string lg = stops(file({rule("Sp9", "29", "NA", "0", "XX", "0").v2()}));
    EXPECT_TRUE(hasLines(lg, {"", "  Oprinp; Problem with *.opr rule ID = Sp9         ",
                              "          Operation type                     =    29",
                              "          Source 1 a reservoir ID or plan ID = XX          ",
                              "          Cannot be found",
                              "          Recommend you revise the source 1 ID"}))
        << lg;
    EXPECT_FALSE(has(lg, kRule + "\n  Oprinp; Problem with *.opr rule ID = Sp9")) << lg;
}

// ---- rules switched off at their card -------------------------------------------------------

// Their extra records are passed over (switches, carriers, limits, associated rules,
// efficiencies), their slots keep the set-up values and the right stays on.
TEST_F(OprPlan, RulesOffAtTheirCardPassOverTheirExtraRecords) {
    Card ex = rule("Ex0", "24", "D2", "1", "DR1", "40", "P1", "1", "-13");
    ex.onoff = "0";
    ex.loss = "2";
    Card pu = rule("Pu0", "27", "D4", "1", "P4", "50", "P1", "1", "1");
    pu.onoff = "0";
    pu.loss = "5";
    pu.limit = "9";
    Card sp = rule("Sp0", "29", "NA", "0", "R1", "1", "NA", "0", "12");
    sp.onoff = "0";
    sp.limit = "3";
    read(file({card("Base", "12"), ex.v2(), " 0 0 0 1 1 1 1 1 1 0 0 0", "D3 5 Carrier", kLimits,
               kEff, pu.v2(), "D5 5 Carrier", "Base", "Base", "Base", kEff, sp.v2(),
               " 1 1 1 1 1 1 0 0 0 0 0 0", "Base", card("Last", "12")}));
    ASSERT_EQ(ind.numopr, 5);
    EXPECT_EQ(cid.corid(5), FStr<12>("Last"));
    for (int k = 2; k <= 4; ++k) {
        expectSlots(k, {0, k == 2 || k == 3 ? 1 : 0, 0, 0, k == 2 ? 40 : (k == 3 ? 50 : 1), 0, 0,
                        k == 4 ? 0 : 1, 0, 0});
        EXPECT_EQ(opr1.imonsw(k, 1), 1);
        EXPECT_EQ(opr2.intern(k, 1), 0);
        EXPECT_FLOAT_EQ(opr1.oprmax(k, 13), 0.0f);
        EXPECT_FLOAT_EQ(opr1.opreff(1, k), 0.0f);
    }
    EXPECT_EQ(dv3.idvrsw(1), 1);
}

} // namespace
