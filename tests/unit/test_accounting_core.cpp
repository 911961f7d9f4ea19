// River accounting core: take-out and reservation along the downstream path, the least available
// flow below a node, the flow and account checks with their stops, the diagnostic tables and the
// negative-flow round-off. The networks are laid into the blocks by hand.
#include "support.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "accounting/accounting.h"
#include "driver/driver.h"

using testsupport::expectStop1;
using testsupport::joined;
using testsupport::i5;
using testsupport::ModelTest;
using testsupport::pad;
using testsupport::rjust;

namespace {
// The rule line that dnmfso2's stop report prints between its first line and its table.
const std::string kRule(72, '_');

// A list-directed line: one blank, then the text, then each integer in 11 columns after a blank.
std::string listLine(const std::string& text, std::initializer_list<int> values) {
    std::string s = " " + text;
    for (int v : values) s += " " + rjust(std::to_string(v), 11);
    return s;
}
} // namespace

// A stem with a tributary junction and an outlet:
//   1 A ──┐
//         3 J ── 4 B ── 5 O (outlet)
//   2 T ──┘
class AccountingCore : public ModelTest {
  protected:
    // Each entry is the identifier, the next node downstream (0 at the outlet) and the number of
    // nodes from this one through the outlet, itself included. From A the path is A, J, B, O,
    // hence 4. The walks below depend on both numbers.
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"A", 3, 4}, {"T", 3, 4}, {"J", 4, 3}, {"B", 5, 2}, {"O", 0, 1}});
    }
    // Fills the three flow arrays from node 1 upward, with river 100 and avinp 200 above avail.
    // The offsets keep the arrays distinct, so a change that lands in the wrong array shows up as
    // a wrong value.
    void flows(std::initializer_list<float> av) {
        int n = 1;
        for (float v : av) {
            sy2b.avail(n) = v;
            sy2b.river(n) = v + 100.0f;
            sy2b.avinp(n) = v + 200.0f;
            ++n;
        }
    }
};

// Runs takout and takou2 over the same walks. Both subtract divact at iscd and then follow idncod
// until ndns nodes are done, with iscd counted as the first. takout changes river along with
// avail, and avinp just below iscd, while takou2 changes avail alone. A negative divact adds
// water.
TEST_F(AccountingCore, TakeOutAndReservationNodeByNode) {
    // A count of 0 acts like 1: iscd itself is still changed. If the path runs out before ndns
    // nodes are done, the nodes already passed keep their change and a warning follows, but a walk
    // that starts at the outlet gives none, even with ndns 3.
    struct Case {
        int iscd, ndns;
        float divact;
        std::vector<int> avail; // 1 where avail (and, for takout, river) changes by -divact
        std::vector<int> avinp; // 1 where takout changes avinp
        bool warns;
        int nd; // nodes done that the reservation's warning prints
    } cases[] = {
        {1, 4, 2.5f, {1, 0, 1, 1, 1}, {0, 0, 1, 1, 1}, false, 0},   // the walk to the outlet
        {2, 4, -1.25f, {0, 1, 1, 1, 1}, {0, 0, 1, 1, 1}, false, 0}, // a release on the tributary
        {1, 1, 2.5f, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false, 0},   // the node alone
        {1, 0, 2.5f, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false, 0},
        {1, 2, 2.5f, {1, 0, 1, 0, 0}, {0, 0, 1, 0, 0}, false, 0}, // a shorter walk
        {5, 1, 2.5f, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, false, 0}, // the outlet
        {5, 3, 2.5f, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, false, 0}, // nothing below it: no warning
        {1, 5, 2.5f, {1, 0, 1, 1, 1}, {0, 0, 1, 1, 1}, true, 4},  // one node too many
        {3, 9, 0.5f, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 1}, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "iscd " << c.iscd << " ndns " << c.ndns);
        // The two markers written to the log separate takout's output from takou2's, so the
        // comparison at the end also shows which of them wrote a warning.
        io::writeLine(ind.nlog, "--");
        flows({10.0f, 20.0f, 30.0f, 40.0f, 50.0f});
        // In the first case 2.5 is taken from node 1 through the outlet: avail(1) goes from 10 to
        // 7.5 and avail(3) from 30 to 27.5. avinp(3) drops from 230 to 227.5, while avinp(1) stays
        // at 210.
        takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, c.divact, c.ndns, c.iscd);
        for (int n = 1; n <= 5; ++n) {
            const float base = 10.0f * (float)n;
            const float d = c.avail[(size_t)n - 1] ? c.divact : 0.0f;
            // avinp has its own flags because the starting node is exempt: its own take-out leaves
            // its avinp alone, and the nodes below it see the reduced inflow.
            const float di = c.avinp[(size_t)n - 1] ? c.divact : 0.0f;
            // Exact comparison holds because the base flows and the amounts 2.5, -1.25 and 0.5 are
            // all exact in binary. A new case with an amount such as 0.1 would need a tolerance.
            EXPECT_EQ(sy2b.avail(n), base - d) << n;
            EXPECT_EQ(sy2b.river(n), base + 100.0f - d) << n;
            EXPECT_EQ(sy2b.avinp(n), base + 200.0f - di) << n;
        }
        io::writeLine(ind.nlog, "++");
        // The flows are laid in afresh, since takout has just changed them and takou2 must start
        // from the same values.
        flows({10.0f, 20.0f, 30.0f, 40.0f, 50.0f});
        takou2(201, ind.maxsta, sy2b.avail, sy2.idncod, c.divact, c.ndns, c.iscd);
        for (int n = 1; n <= 5; ++n) {
            const float base = 10.0f * (float)n;
            const float d = c.avail[(size_t)n - 1] ? c.divact : 0.0f;
            EXPECT_EQ(sy2b.avail(n), base - d) << n;
            EXPECT_EQ(sy2b.river(n), base + 100.0f) << n;
            EXPECT_EQ(sy2b.avinp(n), base + 200.0f) << n;
        }
        // Both warnings print iss as 0, the downstream code read at the outlet. takou2 adds its
        // isub argument and the nodes done: from node 1 with ndns 5, nodes 1, 3, 4 and 5 are
        // finished, so nd is 4.
        std::string expect = "--\n";
        if (c.warns)
            expect += listLine("  Takout; Warning iscd, ndns, iss = ", {c.iscd, c.ndns, 0}) + "\n";
        expect += "++\n";
        if (c.warns)
            expect += listLine("  Takou2; Warning isub, iscd, ndns, iss, nd = ",
                               {201, c.iscd, c.ndns, 0, c.nd}) +
                      "\n" +
                      "   Note -1 is rivrtn, -2 is rtnmax 48 id powresP, 49 is divrplp2, 201 is "
                      "ifrrigx\n";
        EXPECT_EQ(log(), expect);
        // Empties the log so that the next case is compared with its own output alone.
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
    }
    EXPECT_EQ(screen, "");
}

// dnmfso2 looks along the downstream path for the node with the least flow, and dnmfsow looks
// through nodes 1 to numsta by number, whatever the network. Both replace the node found so far
// only on a strictly smaller flow, so the first one met wins a tie.
TEST_F(AccountingCore, DownstreamMinimumWithTiesAndAtTheOutlet) {
    // In the first case the path from node 1 reads 6, 4, 4, 5 and gives node 3. Node 2 holds less,
    // 2, but lies on the tributary and is not on that path. A count of 0 or below returns iscd.
    struct Case {
        std::vector<float> av;
        int iscd, ndns, imcd;
    } cases[] = {
        {{6, 2, 4, 4, 5}, 1, 4, 3}, // J and B tie: the upstream one
        {{6, 2, 4, 4, 5}, 2, 4, 2}, // the least at iscd itself
        {{6, 9, 7, 8, 1}, 1, 4, 5}, // the least at the outlet
        {{6, 9, 7, 8, 1}, 1, 3, 1}, // a walk that stops above the outlet
        {{6, 9, 7, 8, 1}, 4, 0, 4}, // no nodes to visit: iscd
        {{6, 9, 7, 8, 1}, 4, -2, 4},
        {{-1, 0, -3, -2, -3}, 1, 4, 3}, // negatives are searched too; J and O tie
        {{2, 2, 2, 2, 2}, 2, 4, 2},
        {{2, 2, 2, 2, 1.9f}, 5, 1, 5},
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= 5; ++n) sy4.avtemp(n) = c.av[(size_t)n - 1];
        // The impossible start value exposes a routine that returns without setting its result.
        int imcd = -7;
        dnmfso2(ind.maxsta, sy4.avtemp, sy2.idncod, c.iscd, c.ndns, imcd, "Rivrtn");
        EXPECT_EQ(imcd, c.imcd) << "iscd " << c.iscd << " ndns " << c.ndns;
    }
    EXPECT_EQ(log(), "");

    // Node order decides here, so in the first list of 6, 2, 4, 4, 5 the tributary's node 2 wins,
    // where the path search from node 1 gave node 3. With numsta 0 the answer is still node 1, so
    // callers can't use the result to detect an empty network.
    struct Whole {
        std::vector<float> av;
        int numsta, imcd;
    } whole[] = {
        {{2, 2, 2, 2, 2}, 5, 1},                              // all equal: node 1
        {{6, 2, 4, 4, 5}, 5, 2}, {{-1, 0, -3, -2, -3}, 5, 3}, // of equal minima the lowest number
        {{6, 9, 7, 8, 1}, 4, 1},                              // only the first numsta nodes
        {{6, 9, 7, 8, 1}, 5, 5}, {{6, 9, 7, 8, 1}, 0, 1},     // no nodes: 1
    };
    for (const auto& c : whole) {
        for (int n = 1; n <= 5; ++n) sy2b.avail(n) = c.av[(size_t)n - 1];
        int imcd = -7;
        dnmfsow(ind.maxsta, sy2b.avail, c.numsta, imcd);
        EXPECT_EQ(imcd, c.imcd) << "numsta " << c.numsta;
    }
}

// Unlike takout and takou2, which warn and return, dnmfso2 stops the run when the walk meets node
// 0 before its count is used up.
TEST_F(AccountingCore, DownstreamMinimumStopsOnAWalkOffTheNetwork) {
    // Here nd counts the step that failed, not the nodes done: from node 1 with ndns 5, four nodes
    // succeed and the fifth step meets node 0, so nd is 5. imcd is the least node found up to
    // then, which is 3 on the path 6, 4, 4, 5, or 0 when the very first node is bad.
    struct Case {
        int iscd, ndns;
        const char* caller;
        int nd, imcd, iss;
    } cases[] = {
        {1, 5, "Rivrtn", 5, 3, 0}, // ndnnod + 1: the node after the outlet is 0
        {0, 3, "Outmon", 1, 0, 0}, // an unresolved node
        {4, 7, "Ifrrigx", 3, 4, 0},
    };
    for (const auto& c : cases) {
        flows({6, 2, 4, 4, 5});
        // The screen text is collected across calls, so it is cleared before each stop.
        screen.clear();
        int imcd = -7;
        expectStop1(
            [&] { dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, c.iscd, c.ndns, imcd, c.caller); });
        // The caller's name fills a 12-column field, so its trailing blanks are part of both
        // expected lines that carry it.
        const std::string who = pad(c.caller, 12);
        EXPECT_EQ(log(),
                  joined({listLine(" DnmFso2; Problem with iss or imcd " + who, {c.iss, c.imcd}),
                          kRule, "  DnmFso2; Problem undefined data when called by " + who,
                          "             nd iscd ndns imcd  iss",
                          "         " + i5(c.nd) + i5(c.iscd) + i5(c.ndns) + i5(c.imcd) + i5(c.iss),
                          "    Stopped in DnmFso2"}))
            << c.caller;
        EXPECT_EQ(screen, "    Stopped in DnmFso2\n    See the *.log file\n Stop 1\n");
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
    }
}

// chekava stops at the first node by number whose flow is below -0.001, not at the lowest flow. In
// the third case node 1 at -0.0005 passes and node 2 at -0.002 is reported, although node 3 holds
// -9.
TEST_F(AccountingCore, NegativeFlowChecks) {
    struct Case {
        std::vector<float> av;
        int numsta;
        int node;        // 0: no stop
        const char* cfs; // the node's value in f10.3
        const char* af;  // times 61.4885 in f10.3
    } cases[] = {
        {{0, -0.001f, 5, 0, 0}, 5, 0, "", ""}, // the tolerance itself is not below it
        {{1, -5, 0, -5, 0}, 5, 2, "    -5.000", "  -307.443"}, // the first of equal values
        {{-0.0005f, -0.002f, -9, 0, 0}, 5, 2, "    -0.002", "    -0.123"},
        {{1, 2, 3, -5, 0}, 3, 0, "", ""}, // only numsta nodes
        {{1, 2, 3, -5, 0}, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= 5; ++n) sy2b.avail(n) = c.av[(size_t)n - 1];
        screen.clear();
        // In the cases without a stop the routine must also be silent, in the log and on the
        // screen.
        if (c.node == 0) {
            chekava(c.numsta, sy2b.avail, "DivRig");
            EXPECT_EQ(log(), "");
            EXPECT_EQ(screen, "");
            continue;
        }
        expectStop1([&] { chekava(c.numsta, sy2b.avail, "DivRig"); });
        EXPECT_EQ(log(),
                  joined({"", "    ChekAva; Checking Avail going into or out of routine DivRig  ",
                          "             Negative avail at node " + i5(c.node) +
                              ". Avail = " + c.cfs + " cfs" + c.af + " af",
                          "    Stopped in ChekAva"}));
        EXPECT_EQ(screen, "    Stopped in ChekAva\n    See the *.log file\n Stop 1\n");
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
    }
}

// chekav2 hands back the least flow and its node through avmin and imcd, and of the istop values
// tried, 0, 1 and 2, it stops for 1 alone. Without nodes it returns imcd 0 and avmin 99999, where
// dnmfsow would return node 1.
TEST_F(AccountingCore, LeastFlowCheckReportsOrStops) {
    struct Case {
        std::vector<float> av;
        int numsta, istop, imcd;
        float avmin;
        bool stops;
    } cases[] = {
        {{1, -5, 0, -5, 0}, 5, 0, 2, -5.0f, false}, // report only: the first of equal minima
        {{1, -5, 0, -5, 0}, 5, 2, 2, -5.0f, false},
        {{0, -0.001f, 5, 0, 0}, 5, 1, 2, -0.001f, false}, // strictly below the tolerance
        {{3, 3, 3, 3, 3}, 5, 1, 1, 3.0f, false},
        {{3, 3, 3, 3, 3}, 0, 1, 0, 99999.0f, false}, // no nodes
        {{1, -5, 0, -5, 0}, 5, 1, 2, -5.0f, true},
    };
    // The factor that turns the flow into the acre-feet printed in the stop message.
    const float fac = 1.9835f;
    for (const auto& c : cases) {
        for (int n = 1; n <= 5; ++n) sy2b.avail(n) = c.av[(size_t)n - 1];
        int imcd = -7;
        float avmin = -7.0f;
        if (!c.stops) {
            chekav2(c.numsta, c.istop, fac, sy2b.avail, imcd, avmin, "DivAlt");
            EXPECT_EQ(imcd, c.imcd);
            EXPECT_EQ(avmin, c.avmin);
            EXPECT_EQ(log(), "");
            EXPECT_EQ(screen, "");
            continue;
        }
        // The stopping case has to stay last in the table: neither the log nor the screen is
        // cleared in this loop, and the other cases expect both to be empty.
        expectStop1([&] { chekav2(c.numsta, c.istop, fac, sy2b.avail, imcd, avmin, "DivAlt"); });
        // The node is already stored when the stop is raised, so the caller's variable holds 2 and
        // no longer the -7 it started with.
        EXPECT_EQ(imcd, c.imcd);
        // -5 cfs times 1.9835 in float is -9.9174995.
        EXPECT_EQ(log(),
                  joined({"", "    ChekAva2; Checking Avail going into or out of routine DivAlt  ",
                          "             Negative avail at node     2. Avail =     -5.000 cfs"
                          "    -9.917 af",
                          "    Stopped in ChekAv2"}));
        EXPECT_EQ(screen, "    Stopped in ChekAv2\n    See the *.log file\n Stop 1\n");
    }
}

// Two reservoirs: 1 owns accounts 1 and 2, 2 owns accounts 3 to 5.
class ReservoirBalance : public ModelTest {
  protected:
    // Reservoir nr owns accounts nowner(nr) to nowner(nr + 1) - 1, so the third bound, 6, closes
    // the range of reservoir 2. The accounts add up to 150 for reservoir 1. For reservoir 2 the
    // sum is 10 + 0 + 20.5 = 30.5, because the negative account counts as 0.
    void SetUp() override {
        ModelTest::SetUp();
        const int nowner[] = {1, 3, 6};
        for (int i = 1; i <= 3; ++i) rs1.nowner(i) = nowner[i - 1];
        const float curown[] = {100.0f, 50.0f, 10.0f, -4.0f, 20.5f};
        for (int k = 1; k <= 5; ++k) rs1.curown(k) = curown[k - 1];
        cid.cresid(1) = "RES1";
        cid.cresid(2) = "RES2";
    }
    // Passes the fixed year 2001 and month 3, which show up in the stop table. The flag in says
    // whether the check is made going into (0) or out of (1) the calling routine, and isub selects
    // the caller's name.
    void check(int in, int isub, int nr) {
        chekres(ind.nlog, ind.maxres, in, isub, 2001, 3, nr, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);
    }
};

// The gap between a reservoir's content and its account sum falls into three bands. Below 1 af the
// content is overwritten with the sum, from 1 to 10 af inclusive nothing is changed or written,
// and above 10 af the run stops, as the next test shows. The accounts themselves are taken as
// correct.
TEST_F(ReservoirBalance, SmallDifferencesAreAbsorbedLargeOnesLeftOrStopped) {
    struct Case {
        int nr;
        float cursto, after;
    } cases[] = {
        {2, 29.9f, 30.5f}, // 0.6 af apart: the content takes the sum (the -4 counts as 0)
        {2, 31.4f, 30.5f}, {2, 30.5f, 30.5f},   {2, 29.5f, 29.5f}, // exactly 1 af apart: left
        {2, 25.5f, 25.5f}, // 5 af apart: nothing changes, nothing is written
        {2, 20.5f, 20.5f}, // exactly 10 af apart: no stop
        {2, 40.5f, 40.5f}, {1, 149.5f, 150.0f},
    };
    for (const auto& c : cases) {
        for (int in : {0, 1}) {
            // Set again for each value of in, because the previous call may have replaced the
            // content with the account sum.
            rs2.cursto(c.nr) = c.cursto;
            check(in, 2, c.nr);
            EXPECT_EQ(rs2.cursto(c.nr), c.after) << c.cursto;
        }
    }
    EXPECT_EQ(log(), "");
    EXPECT_EQ(screen, "");
}

TEST_F(ReservoirBalance, MoreThanTenAcreFeetApartStops) {
    struct Case {
        int in;
        const char* label;
        float cursto;
        const char* cur12; // cursto in f12.3
        const char* cur2;  // cursto in f12.2
        const char* delta; // signed difference in f12.2
    } cases[] = {
        {1, "Out of", 18.5f, "      18.500", "       18.50", "       12.00"},
        {0, "Into  ", 42.5f, "      42.500", "       42.50", "      -12.00"},
    };
    for (const auto& c : cases) {
        rs2.cursto(2) = c.cursto;
        screen.clear();
        expectStop1([&] { check(c.in, 2, 2); });
        // The account rows show the stored values, including -4.00, while T_Sum counts that
        // account as 0. The rows therefore add up to 26.5 and not to the 30.50 printed below them.
        EXPECT_EQ(log(), joined({"",
                                 std::string("  Chekres; Problem  ") + c.label +
                                     " subroutine Divres      ",
                                 "           Delta =     12.000",
                                 "",
                                 "  Chekres; Input data:",
                                 "  Iyr  Mon   Nr Cresid               Sum      Cursto       Delta",
                                 " ---- ---- ---- ------------ ----------- ----------- -----------",
                                 std::string(" 2001    3    2 RES2              30.500") + c.cur12 +
                                     "      12.000",
                                 "",
                                 "",
                                 "   ir  cursto(ir)",
                                 " ____ ___________",
                                 "    3       10.00",
                                 "    4       -4.00",
                                 "    5       20.50",
                                 " ____ ___________",
                                 "T_Sum       30.50",
                                 std::string("T_Res") + c.cur2,
                                 " ____ ___________",
                                 std::string("Delta") + c.delta,
                                 "  Stopped in Chekres, see log file (*.log)"}))
            << c.label;
        EXPECT_EQ(screen, "  Stopped in Chekres, see log file (*.log)\n Stop 1\n");
        // A stop leaves the content as it was; the correction belongs to gaps below 1 af.
        EXPECT_EQ(rs2.cursto(2), c.cursto);
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
    }
}

// Caller slots run from 1 to 60. A slot outside that range stops the run even when the reservoir
// balances, and 0 and -1 get the same message as 61.
TEST_F(ReservoirBalance, CallerSlotOutsideTheTableStops) {
    for (int isub : {61, 0, -1}) {
        // Equals the sum of accounts 1 and 2, so the slot is the one thing left that can cause the
        // stop.
        rs2.cursto(1) = 150.0f; // in balance
        screen.clear();
        expectStop1([&] { check(0, isub, 1); });
        EXPECT_EQ(log(), joined({"    Stopped in Chekres", "    See the *.log file",
                                 "    Stopped in Chekres; number of operating rules > 60",
                                 "  Stopped in Chekres"}))
            << isub;
        EXPECT_EQ(screen, "  Stopped in Chekres, see the log file (*.log)\n Stop 1\n");
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
    }
}

// A bad reservoir number or account range is written to the log and the call returns, in contrast
// to a bad caller slot, which stops the run. Valid numbers end at maxres, 1001, so 1002, 0 and -3
// are all refused under the same heading.
TEST_F(ReservoirBalance, ReservoirOrAccountsOutsideTheTablesAreReportedAndSkipped) {
    // The caller's name of each slot appears in the report.
    struct Case {
        // Slots 27 and 60 are within range but have no name, so their report shows twelve blanks
        // there.
        int isub, nr;
        const char* name;
    } cases[] = {{1, 0, "Powres"},   {8, 1002, "OopBook2"}, {26, 0, "WelRech"}, {27, 0, ""},
                 {45, 0, "DivCarL"}, {53, 0, "QZStore"},    {54, -3, "QZFlow"}, {60, 0, ""}};
    for (const auto& c : cases) {
        check(1, c.isub, c.nr);
        EXPECT_EQ(log(),
                  joined({" ", "  Chekres; Problem nr > maxres",
                          "  Chekres;  subtyp       isub   nr maxres",
                          "   Chekres; " + pad(c.name, 12) + i5(c.isub) + i5(c.nr) + i5(1001)}))
            << c.isub;
        io::open(ind.nlog, logPath.string(), io::Status::Replace);
    }
    // Reservoir 3 has no first-entry bound after it (nowner(4) = 0).
    rs2.cursto(3) = 77.0f;
    // The range is read as iri = nowner(3) = 6 and ire = nowner(4) - 1 = -1, which the report
    // prints. The content of 77 must survive, as no sum can be formed.
    check(0, 2, 3);
    EXPECT_EQ(log(),
              joined({" ", "  Chekres; Problem with iri or ire",
                      "  Chekres;  subtyp       isub   nr  iri  ire maxres",
                      "   Chekres; Divres      " + i5(2) + i5(3) + i5(6) + i5(-1) + i5(1001)}));
    EXPECT_EQ(rs2.cursto(3), 77.0f);
    EXPECT_EQ(screen, "");
}

// chekav3 works as a pair of calls around a routine: code 1 saves avail in avtemp, and code 2
// lists the saved flow, the new flow and their difference, then saves the new flow for the next
// comparison. Code 3 does nothing here.
TEST_F(AccountingCore, AvailChangeTrace) {
    for (int n = 1; n <= 5; ++n) name1.stanam1(n) = "Node " + std::string(1, (char)('0' + n));
    flows({10.0f, 20.0f, 30.0f, 40.0f, 50.0f});
    // Table values are multiplied by this factor. Node 1 goes from 10 to 7.5, printed as 20 and 15
    // with a divert of 5, and node 3 from 30 to 31, printed as 60 and 62 with -2, so a gain shows
    // as negative.
    const float fac = 2.0f;
    auto trace = [&](int icode, int iouta) {
        chekav3(icode, iouta, ind.maxsta, 3, sy4.avtemp, sy2b.avail, 3, ind.nlog, fac, 15, 2001,
                "MAR", "QZStore", cid.cstaid, name1.stanam1);
    };
    // Node 4 holds 40 but lies beyond the count of 3, so its saved value stays 0.
    trace(1, 0); // the copy, nodes 1..3
    EXPECT_EQ(sy4.avtemp(3), 30.0f);
    EXPECT_EQ(sy4.avtemp(4), 0.0f);
    sy2b.avail(1) = 7.5f;
    sy2b.avail(3) = 31.0f;
    trace(2, 0); // no report wanted: nothing at all
    trace(3, 1);
    // The saved flow must still be the old 10 and not 7.5: a call that reports nothing must not
    // renew the copy, or the later report would lose the change.
    EXPECT_EQ(sy4.avtemp(1), 10.0f);
    EXPECT_EQ(log(), "");
    trace(2, 1);
    const std::string head = " 2001 MAR    15";
    EXPECT_EQ(
        log(),
        joined({"", "  ChekAv3; Change of avail from subroutine QZStore      where idcd =     3",
                "  iyr  mon  idy    # River ID    Riv Name                  avtemp  divert"
                "   avail",
                " ____ ____ ____ ____ ___________ ________________________ _______ _______"
                " _______",
                head + "    1 A           Node 1                       20.      5.     15.",
                head + "    2 T           Node 2                       40.      0.     40.",
                head + "    3 J           Node 3                       60.     -2.     62."}));
    // After the report the copy equals the current flows, so a further report would list changes
    // from this point on.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(sy4.avtemp(n), sy2b.avail(n)) << n;
}

// chkavail writes one line for three chosen nodes, and chkavail2 writes the first so many nodes as
// a numbered row of a running table. Both multiply the flows by the factor they are given.
TEST_F(AccountingCore, AvailListings) {
    flows({1.5f, -2.25f, 3.0f, 4.0f, 5.0f});
    // With factor 2 the amount 1.25 prints as 2.50 and the flows at nodes 2, 1 and 5 as -4.50,
    // 3.00 and 10.00, in the order the nodes are passed.
    chkavail(ind.nlog, 7, sy2b.avail, 1.25f, 2, 1, 5, 2.0f);
    EXPECT_EQ(log(), "    7      2.50    2     -4.50    1      3.00    5     10.00\n");
    io::open(ind.nlog, logPath.string(), io::Status::Replace);

    for (int n = 1; n <= 31; ++n) sy2b.avail(n) = 0.5f * (float)n;
    // The counter belongs to the caller. At 0 the heading is written first, and each call adds 1
    // and prints the result as the row number, so it must be kept between calls and not reset.
    int ifirst = 0;
    chkavail2(ind.nlog, ifirst, 53, 4, ind.maxsta, 23, 1.0f, sy2b.avail);
    chkavail2(ind.nlog, ifirst, 53, 5, ind.maxsta, 2, 2.0f, sy2b.avail);
    EXPECT_EQ(ifirst, 2);
    std::string numbers, rules, first;
    for (int i = 1; i <= 20; ++i) {
        numbers += "  Avail-" + rjust(std::to_string(i), 2);
        rules += " _________";
        char b[16];
        std::snprintf(b, sizeof b, "%10.2f", 0.5 * i);
        first += b;
    }
    // A row holds 20 values of 10 columns. The rest go on a continuation line after 20 blanks, in
    // 8 columns each, which is why 23 values leave 10.50, 11.00 and 11.50 there.
    EXPECT_EQ(log(), joined({"", " ChkAvail2; Called by subroutine    53 nchkA =     4",
                             "    #  icx     nchkA" + numbers, " ____  ___ _________" + rules,
                             "    1   53         4" + first,
                             std::string(20, ' ') + "   10.50   11.00   11.50",
                             "    2   53         5      1.00      2.00"}));
    // More values than the line and one continuation line hold: the format starts its last group
    // again, whose first '/' ends one more line.
    io::open(ind.nlog, logPath.string(), io::Status::Replace);
    // The counter still stands at 2, so this row is number 3 and has no heading, although the log
    // was emptied. Factor 2 on flows of 0.5 n prints each node's own number, which makes the
    // breaks after 20 and 30 easy to see.
    chkavail2(ind.nlog, ifirst, 53, 6, ind.maxsta, 31, 2.0f, sy2b.avail);
    std::string second;
    for (int i = 21; i <= 30; ++i) {
        char b[16];
        std::snprintf(b, sizeof b, "%8.2f", 1.0 * i);
        second += b;
    }
    std::string values;
    for (int i = 1; i <= 20; ++i) {
        char b[16];
        std::snprintf(b, sizeof b, "%10.2f", 1.0 * i);
        values += b;
    }
    EXPECT_EQ(log(), joined({"    3   53         6" + values, std::string(20, ' ') + second, "",
                             std::string(20, ' ') + "   31.00"}));
}

// roundof sets flows between -0.5 and 0 to zero for the first numsta entries and returns nbug 0.
// It goes by the count it is given, 8 here, and not by the five-node network.
TEST_F(AccountingCore, RoundOffClearsSmallNegativesAndStopsOnLargeOnes) {
    struct Case {
        std::vector<float> av;
        std::vector<float> after;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{1, 1, -0.0004f, 1, 1, 1, -0.49f, 1}, {1, 1, 0, 1, 1, 1, 0, 1}},
        {{-0.4999f, 0, 0, 0, 0, 0, 0, -0.0001f}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{2, -0.0f, 0, 0, 0, 0, 0, 0}, {2, -0.0f, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= 8; ++n) sy2b.avail(n) = c.av[(size_t)n - 1];
        // A flow that would stop the run if it were looked at, so it also proves that the scan
        // ends at numsta.
        sy2b.avail(9) = -3.0f; // beyond numsta
        int nbug = 7;
        roundof(sy2b.avail, 8, 2, 1, nbug);
        EXPECT_EQ(nbug, 0);
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(sy2b.avail(n), c.after[(size_t)n - 1]) << n;
            // Equality treats -0.0 and 0.0 as the same, so the sign is compared separately:
            // cleared flows become plain zero, while a stored -0.0 is not below zero and stays as
            // it is.
            EXPECT_EQ(std::signbit(sy2b.avail(n)), std::signbit(c.after[(size_t)n - 1])) << n;
        }
        EXPECT_EQ(sy2b.avail(9), -3.0f);
    }
    EXPECT_EQ(log(), "");
    EXPECT_EQ(screen, "");
}

// A flow of -0.5 or lower stops the run, the limit itself included. The icall argument, 1 to 11,
// selects the caller's name in the log.
TEST_F(AccountingCore, RoundOffStopNamesTheNodeAndTheCaller) {
    const char* names[11] = {"Bomsec  ", "Execut  ", "Divres  ", "Welrig  ", "DivresP ",
                             "Divrpl  ", "DivrplP ", "QZStore ", "QZFlow  ", "DivRig  ",
                             "DivCarL "};
    struct Case {
        float v5;
        const char* text; // the value in f20.8
    } values[] = {{-0.7f, "         -0.69999999"}, {-0.5f, "         -0.50000000"}};
    for (int icall = 1; icall <= 11; ++icall) {
        for (const auto& v : values) {
            const float av[] = {1.0f, -0.1f, 0.0f, 2.0f, v.v5, -0.2f, -9.0f};
            for (int n = 1; n <= 7; ++n) sy2b.avail(n) = av[n - 1];
            screen.clear();
            int nbug = 7;
            expectStop1([&] { roundof(sy2b.avail, 7, icall, 15, nbug); });
            EXPECT_EQ(nbug, 1);
            // Shows how far the scan got: node 2 was cleared on the way, node 5 is set to zero
            // although it causes the stop, and nodes 6 and 7 are not reached, so -0.2 and -9
            // remain. The log still gives node 5's flow from before it was zeroed.
            const float after[] = {1.0f, 0.0f, 0.0f, 2.0f, 0.0f, -0.2f, -9.0f};
            for (int n = 1; n <= 7; ++n) EXPECT_EQ(sy2b.avail(n), after[n - 1]) << n;
            EXPECT_EQ(log(),
                      joined({"",
                              std::string("   Roundof; Problem at node     5 avail (cfs) = ") +
                                  v.text + "  Called by " + names[icall - 1] + " at Step    15",
                              std::string("   Stopped in Roundoff after a call from ") +
                                  names[icall - 1]}))
                << icall;
            // The screen message is the same for all callers; the node, the step and the caller's
            // name appear in the log alone.
            EXPECT_EQ(screen, "   Stopped in Roundoff\n   See the *.log file\n Stop 1\n");
            io::open(ind.nlog, logPath.string(), io::Status::Replace);
        }
    }
}
