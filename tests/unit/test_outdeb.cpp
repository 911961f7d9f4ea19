// The water right list and the output request template of the check mode, from a small model
// state set by hand: lines laid out by hand from the list's layout.
#include "support.h"

#include "check/check.h"

namespace {

using namespace testsupport;

// Shared state for the tests of outdeb: SetUp fills the model blocks and opens the two output
// units, each test makes one outdeb call, and entries() cuts the right list down to the rows under
// its headings.
class OutdebTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Unit 11 receives the right list and unit 21 the request template. Replace starts both
        // files empty, which the report mode test needs when it expects no text at all on unit 21.
        ASSERT_EQ(io::open(11, path("t.xwr"), io::Status::Replace), IoStat::Ok);
        ASSERT_EQ(io::open(21, path("t.xou"), io::Status::Replace), IoStat::Ok);
        // Three river nodes: a reservoir at node 1, a diversion at node 2, node 3 holds nothing
        // that the template lists.
        ind.numsta = 3;
        const char* nodes[] = {"N1", "N2", "N3"};
        for (int is = 1; is <= 3; ++is) {
            cid.cstaid(is) = nodes[is - 1];
            name1.stanam1(is) = std::string("Node ") + nodes[is - 1];
        }
        ind.numres = 1;
        cid.cresid(1) = "RES_A";
        name1.resnam1(1) = "Res A name";
        // The station links here and in idvsta hold node numbers. They tie N1 and N2 to a
        // structure, so the template test expects only N3 as an OTH row.
        rs2.irssta(1) = 1;
        ind.numdiv = 1;
        cid.cdivid(1) = "DIV_A";
        name1.divnam1(1) = "Ditch A";
        dv1.idvsta(1) = 2;

        // Reservoir rights 1 and 2 of RES_A.
        const struct {
            const char* id;
            const char* name;
            double admin;
            int sw;
            float decree;
        } res[] = {{"RES_A.01", "Storage right", 500.0, 0, 250.5f},
                   {"RES_A.02", "Big admin", 1234567.0, 1, 10.0f}};
        for (int j = 1; j <= 2; ++j) {
            cid.creswr(j) = res[j - 1].id;
            names.namer(j) = res[j - 1].name;
            right.rrsnk(j) = res[j - 1].admin;
            // The switches differ (0 and 1) to show that the list prints the value and does not
            // filter on it; the right switched 0 still gets its row.
            rs3.irsrsw(j) = res[j - 1].sw;
            // Both rights point at reservoir 1, which is where the RES_A and "Res A name" columns
            // of their rows come from.
            rs3.iresco(1, j) = 1;
            rs3.dcrres(j) = res[j - 1].decree;
        }
        // Rules: type 2 to the reservoir (negative destination), type 3 with a destination
        // (not listed), type 2 with destination 0.
        const struct {
            const char* id;
            const char* name;
            double admin;
            int sw, type, dest;
        } rules[] = {{"Ex1", "Rule one", 100.25, 1, 2, -1},
                     {"Car3", "Rule three", 600.5, 1, 3, 1},
                     {"Rel4", "Rule four", 700.0, -5, 2, 0}};
        ind.numopr = 3;
        for (int k = 1; k <= 3; ++k) {
            cid.corid(k) = rules[k - 1].id;
            names.nameo(k) = rules[k - 1].name;
            right.ropnk(k) = rules[k - 1].admin;
            opr2.ioprsw(k) = rules[k - 1].sw;
            opr2.ityopr(k) = rules[k - 1].type;
            // A destination of -1 means reservoir 1 by its negated index and prints as RES_A. The
            // type 3 rule's 1 and the last rule's 0 both print as -1 with no name.
            opr2.iopdes(1, k) = rules[k - 1].dest;
        }
        // Priority order: rule 1, reservoir right 1, rules 2 and 3, reservoir right 2.
        const int order[][2] = {{5, 1}, {2, 1}, {5, 2}, {5, 3}, {2, 2}};
        ind.ntorig = 5;
        for (int i = 1; i <= 5; ++i) {
            // The first value is the kind of entry, 5 for a rule and 2 for a reservoir right; the
            // second is the index within that kind. So {5, 2} in third place makes Car3 row 3.
            sy2.nwrord(1, i) = order[i - 1][0];
            sy2.nwrord(2, i) = order[i - 1][1];
        }
    }
    // The lines after the column underline of the list.
    std::vector<std::string> entries() {
        // The file is read back by name while the unit is still open, so buffered text has to be
        // written out first.
        io::flush(11);
        const auto all = lines(readFile(dir / "t.xwr"));
        size_t at = 0;
        while (at < all.size() && all[at].rfind("#_______ ", 0) != 0) ++at;
        // Without an underline the result is empty, so a missing heading shows up as a failed
        // comparison and not as a read past the end.
        return at < all.size() ? std::vector<std::string>(all.begin() + at + 1, all.end())
                               : std::vector<std::string>{};
    }
};

// A blank row is expected wherever rules and reservoir rights alternate, but none between the
// neighbouring rules Car3 and Rel4. The type column shows 100 plus the rule type, so type 2 gives
// 102, while reservoir rights show 2.
TEST_F(OutdebTest, ListsRightsAndRulesInPriorityOrderWithBlankLinesAtRuleRuns) {
    outdeb(1, 1);
    const std::vector<std::string> want = {
        "       1 Ex1               102       100.25000       1  RES_A        -1                "
        "-1.000 x Rule one                  Res A name              ",
        " ",
        "       2 RES_A.01            2       500.00000       0  RES_A        -1               "
        "250.500 a Storage right             Res A name              ",
        " ",
        "       3 Car3              103       600.50000       1  -1           -1                "
        "-1.000 x Rule three              ",
        "       4 Rel4              102       700.00000      -5  -1           -1                "
        "-1.000 x Rule four               ",
        " ",
        // An administration number of a million or more overflows F12.5.
        "       5 RES_A.02            2    ************       1  RES_A        -1                "
        "10.000 a Big admin                 Res A name              ",
    };
    // Whole rows are compared, so trailing blanks count, and extra text after the last row would
    // fail too.
    EXPECT_EQ(entries(), want);
    io::flush(11);
    // The count covers the five rights and rules, not the three blank rows between them.
    EXPECT_TRUE(hasLine(readFile(dir / "t.xwr"), "#        Number of rights =          5"));
}

// The template goes by group, not by priority: diversions, reservoirs, other nodes, then rules,
// closed by -999. Rel4 is listed although its switch is -5.
TEST_F(OutdebTest, TemplateListsStructuresOtherNodesAndRulesThenEnds) {
    outdeb(1, 1);
    io::flush(21);
    const auto all = lines(readFile(dir / "t.xou"));
    // Guards the fixed indexes below: the heading takes rows 0 to 17, and the entries start at 18.
    ASSERT_GE(all.size(), 18u);
    EXPECT_EQ(all[5], "Diversion");
    EXPECT_EQ(all[9], "Total_Supply");
    EXPECT_EQ(all[17], "#b----------eb-----------------------eb-exb---e");
    const std::vector<std::string> want = {
        "DIV_A        Ditch A                  DIV     0",
        "RES_A        Res A name               RES     0",
        "N3           Node N3                  OTH     0",
        "Ex1          Rule one                 OPR     0",
        "Car3         Rule three               OPR     0",
        "Rel4         Rule four                OPR     0",
        "-999        ",
    };
    EXPECT_EQ(std::vector<std::string>(all.begin() + 18, all.end()), want);

    const std::string l = log();
    EXPECT_TRUE(has(l, "\f\n\n\n          Dimension Allocation of Wadimora\n")) << l;
    // Stations 5000 - 3; the reaches are the count passed in.
    EXPECT_TRUE(hasLine(l, "   Stations (MAXsta, NUMSTA);                      5000            3"
                           "         4997"))
        << l;
    // Each row gives the limit, the number used and what is left, here 150 - 1 = 149. The 1 is the
    // second argument of outdeb, not a value set in the blocks.
    EXPECT_TRUE(hasLine(l, "   Stream Reaches (MAXrch, nreach) (1);             150            1"
                           "          149"))
        << l;
    EXPECT_TRUE(hasLine(l, "       report (e.g. Cu Report) is not used.")) << l;
}

TEST_F(OutdebTest, ReportModeWritesTheListAlone) {
    // A first argument of 0 keeps the right list but leaves out both the template and the
    // dimension table in the log.
    outdeb(0, 1);
    io::flush(21);
    // Five entries plus three blank separators, the same length as the list in check mode.
    EXPECT_EQ(entries().size(), 8u);
    EXPECT_EQ(readFile(dir / "t.xou"), "");
    EXPECT_FALSE(has(log(), "Dimension Allocation")) << log();
}

} // namespace
