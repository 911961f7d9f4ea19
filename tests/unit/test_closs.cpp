// Return-flow loss percentages: 100 less the sum of (entry percent x delay total / 100) over each
// structure's return entries, for diversions, well returns and depletions, reservoirs and plans;
// the summary trace, the warning above 100.001 percent and the stop above 100.1 percent.
#include "support.h"

#include <vector>

#include "input/input.h"

using testsupport::ModelTest;
using namespace testsupport::text;

namespace {

// One return entry: percent and delay-table position.
struct Entry {
    float pct;
    int idl;
};
using Entries = std::vector<Entry>;

const float kUnset = -7.0f; // marks a lost percent that closs must not write

class ClossTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Delay tables by position: their totals in percent.
        sy3.dlytot(1) = 100.0f;
        sy3.dlytot(2) = 90.0f;
        sy3.dlytot(3) = 50.0f;
        sy3.dlytot(4) = 80.0f;
        dv1.nduser(1) = 1;
        dv2.nrtn(1) = 1;
        wel.nrtnw(1) = 1;
        wel.nrtnw2(1) = 1;
        plancom.nrtnrp(1) = 1;
        plancom.nrtnpp(1) = 1;
    }

    // Appends item i's entries behind the first-entry index ptr; count is the entries so far.
    static void table(int i, const Entries& e, FArray<int, 1>& ptr, FArray<float, 1>& pct,
                      FArray<int, 1>& idl, int& count) {
        for (const Entry& x : e) {
            ++count;
            pct(count) = x.pct;
            idl(count) = x.idl;
        }
        ptr(i + 1) = count + 1;
    }
    int addDiv(const char* id, int sw, const Entries& e, const char* name = "Ditch") {
        const int nd = ++ind.numdiv;
        cid.cdivid(nd) = id;
        name1.divnam1(nd) = name;
        dv1.idivsw(nd) = sw;
        dv1.nduser(nd + 1) = nd + 1;
        ind.numuse = nd;
        table(nd, e, dv2.nrtn, dv2.pcttot, dv2.irtndl, ind.numrtn);
        dv2.pctlos(nd) = kUnset;
        return nd;
    }
    int addWell(const char* id, int sw, const Entries& ret, const Entries& dep) {
        const int nw = ++wel.numdivw;
        welc.cdividw(nw) = id;
        name1.divnamw1(nw) = "Well";
        wel.idivsww(nw) = sw;
        table(nw, ret, wel.nrtnw, wel.pcttotw, wel.irtndlw, wel.numrtnw);
        table(nw, dep, wel.nrtnw2, wel.pcttotw2, wel.irtndlw2, wel.numrtnw2);
        wel.pctlosw(nw) = kUnset;
        wel.pctlosw2(nw) = kUnset;
        return nw;
    }
    int addRes(const char* id, int sw, const Entries& e) {
        const int nr = ++ind.numres;
        cid.cresid(nr) = id;
        name1.resnam1(nr) = "Lake";
        rs1.iressw(nr) = sw;
        table(nr, e, plancom.nrtnrp, plancom.pcttotrp, plancom.irtndlrp, nrp);
        plancom.pctlosrp(nr) = kUnset;
        return nr;
    }
    int addPlan(const char* id, float pon, const Entries& e) {
        const int np = ++plancom.nplan;
        plancom.pid(np) = id;
        name1.pname1(np) = "Plan";
        plancom.pon(np) = pon;
        table(np, e, plancom.nrtnpp, plancom.pcttotpp, plancom.irtndlpp, npp);
        plancom.pctlospp(np) = kUnset;
        return np;
    }
    void run(int icx = 0) { closs(icx); }

    int nrp = 0, npp = 0;
};

} // namespace

// Diversions: hand sums of percent x total / 100, in entry order.
TEST_F(ClossTest, DiversionLossIsHundredLessTheDelayedReturns) {
    struct Case {
        const char* id;
        Entries e;
        float lost;
    };
    const std::vector<Case> cases = {
        {"D_ONE_100", {{60.0f, 1}}, 40.0f},                      // 60 x 100 / 100 = 60
        {"D_ONE_90", {{60.0f, 2}}, 46.0f},                       // 60 x 90 / 100 = 54
        {"D_THREE", {{60.0f, 1}, {30.0f, 2}, {10.0f, 3}}, 8.0f}, // 60 + 27 + 5 = 92
        {"D_TWO_80", {{50.0f, 4}, {25.0f, 3}}, 47.5f},           // 40 + 12.5 = 52.5
        {"D_FULL", {{40.0f, 1}, {60.0f, 1}}, 0.0f},              // 40 + 60 = 100
        {"D_NONE", {}, 100.0f},                                  // no entries
    };
    for (const Case& c : cases) addDiv(c.id, 1, c.e);
    run();
    for (int nd = 1; nd <= (int)cases.size(); ++nd)
        EXPECT_FLOAT_EQ(dv2.pctlos(nd), cases[(size_t)nd - 1].lost) << cases[(size_t)nd - 1].id;
    EXPECT_EQ(screen, "");
    EXPECT_FALSE(has(log(), "Closs"));
}

// Only a switch of 0 is off for diversions, wells and reservoirs: a negative switch is on in the
// simulation and gets its lost percent. Plans are off at a switch of 0.1 or less.
TEST_F(ClossTest, OffStructuresAreSkippedOthersHandled) {
    const Entries e = {{60.0f, 1}};
    addDiv("D_OFF", 0, e);
    addDiv("D_NEG", -1, e);
    addDiv("D_LATE", 1990, e);
    addWell("W_OFF", 0, e, e);
    addWell("W_NEG", -2, e, {{60.0f, 2}});
    addRes("R_OFF", 0, e);
    addRes("R_NEG", -1, e);
    addRes("R_PAPER", 3, {{25.0f, 1}});
    addPlan("P_01", 0.1f, e);
    addPlan("P_02", 0.2f, e);
    addPlan("P_NEG", -1.0f, e);
    run();
    EXPECT_FLOAT_EQ(dv2.pctlos(1), kUnset);
    EXPECT_FLOAT_EQ(dv2.pctlos(2), 40.0f);
    EXPECT_FLOAT_EQ(dv2.pctlos(3), 40.0f);
    EXPECT_FLOAT_EQ(wel.pctlosw(1), kUnset);
    EXPECT_FLOAT_EQ(wel.pctlosw2(1), kUnset);
    EXPECT_FLOAT_EQ(wel.pctlosw(2), 40.0f);
    EXPECT_FLOAT_EQ(wel.pctlosw2(2), 46.0f);
    EXPECT_FLOAT_EQ(plancom.pctlosrp(1), kUnset);
    EXPECT_FLOAT_EQ(plancom.pctlosrp(2), 40.0f);
    EXPECT_FLOAT_EQ(plancom.pctlosrp(3), 75.0f);
    EXPECT_FLOAT_EQ(plancom.pctlospp(1), kUnset);
    EXPECT_FLOAT_EQ(plancom.pctlospp(2), 40.0f);
    EXPECT_FLOAT_EQ(plancom.pctlospp(3), kUnset);
}

// A well's returns and depletions are separate tables: each without entries keeps 100.
TEST_F(ClossTest, WellReturnsAndDepletionsAreSeparate) {
    addWell("W_RET", 1, {{50.0f, 1}, {30.0f, 4}}, {});            // 50 + 24 = 74
    addWell("W_DEP", 1, {}, {{100.0f, 4}});                       // 80
    addWell("W_BOTH", 1, {{20.0f, 3}}, {{70.0f, 2}, {30.0f, 1}}); // 10; 63 + 30 = 93
    run();
    EXPECT_FLOAT_EQ(wel.pctlosw(1), 26.0f);
    EXPECT_FLOAT_EQ(wel.pctlosw2(1), 100.0f);
    EXPECT_FLOAT_EQ(wel.pctlosw(2), 100.0f);
    EXPECT_FLOAT_EQ(wel.pctlosw2(2), 20.0f);
    EXPECT_FLOAT_EQ(wel.pctlosw(3), 90.0f);
    EXPECT_FLOAT_EQ(wel.pctlosw2(3), 7.0f);
}

// Reservoir seepage returns and plan returns, with and without entries.
TEST_F(ClossTest, ReservoirAndPlanReturns) {
    addRes("R_TWO", 1, {{40.0f, 2}, {40.0f, 3}}); // 36 + 20 = 56
    addRes("R_NONE", 1, {});
    addPlan("P_ONE", 1.0f, {{100.0f, 2}}); // 90
    addPlan("P_NONE", 1.0f, {});
    run();
    EXPECT_FLOAT_EQ(plancom.pctlosrp(1), 44.0f);
    EXPECT_FLOAT_EQ(plancom.pctlosrp(2), 100.0f);
    EXPECT_FLOAT_EQ(plancom.pctlospp(1), 10.0f);
    EXPECT_FLOAT_EQ(plancom.pctlospp(2), 100.0f);
}

// A second call (monthly, then daily) recomputes from the current delay totals.
TEST_F(ClossTest, SecondCallRecomputes) {
    addDiv("D1", 1, {{60.0f, 2}});
    run(0);
    EXPECT_FLOAT_EQ(dv2.pctlos(1), 46.0f);
    sy3.dlytot(2) = 50.0f;
    run(1);
    EXPECT_FLOAT_EQ(dv2.pctlos(1), 70.0f);
}

// Between 100.001 and 100.1 percent: the problem message and the warning summary; the run goes on.
TEST_F(ClossTest, SlightlyAboveHundredWarns) {
    addDiv("D_OK", 1, {{100.0f, 1}});
    addDiv("D_OVER", 1, {{60.0f, 1}, {40.05f, 1}});
    ASSERT_NO_THROW(run());
    const std::string l = "\n" + log(); // the first message opens the log
    EXPECT_TRUE(has(l, "\n\n  Closs; Problem #     1 station D_OVER      \n"
                       "          of the Diversion    station return or depletion file (*.drf)\n"
                       "          Total returns or depletion > 100%\n"
                       "          Total of % return from the station file      =   100.0500\n"
                       "          Total of (% return/dep) * (sum of delay tbl) =   100.0500\n"))
        << l;
    EXPECT_FALSE(has(l, "Problem #     2"));
    EXPECT_TRUE(has(l, "\n\n  Closs; Warning in Closs there were    1 warnings\n"
                       "         Proceeding on since none were >    0.100\n"))
        << l;
    EXPECT_EQ(screen, "\n  Closs; Warning in Closs, see log file (*.log)\n");
    EXPECT_NEAR(dv2.pctlos(2), -0.05f, 1.0e-4f);
}

// Above 100.1 percent the run stops, after every kind has been handled and every offending
// structure reported.
TEST_F(ClossTest, AboveTolerancesStopsAfterAllKinds) {
    addDiv("D_OVER", 1, {{100.2f, 1}});
    addWell("W_DEP", 1, {}, {{110.0f, 1}});
    addPlan("P_OVER", 1.0f, {{100.05f, 1}});
    int code = -1;
    try {
        run();
    } catch (const RunStop& s) {
        code = s.code;
    }
    EXPECT_EQ(code, 1);
    const std::string l = log();
    EXPECT_TRUE(has(l, "  Closs; Problem #     1 station D_OVER      \n"
                       "          of the Diversion    station return or depletion file (*.drf)\n"));
    EXPECT_TRUE(has(l, "  Closs; Problem #     2 station W_DEP       \n"
                       "          of the Well         station return or depletion file (*.wrf)\n"));
    EXPECT_TRUE(has(l, "  Closs; Problem #     3 station P_OVER      \n"
                       "          of the Plan         station return or depletion file (*.prf)\n"));
    EXPECT_TRUE(has(l, "\n   Stopped in Closs after " + rjust("3", 12) + "  warnings\n")) << l;
    EXPECT_FALSE(has(l, "Proceeding on"));
    EXPECT_EQ(screen, "  Stopped in Closs, see log file (*.log)\n Stop 1\n");
    // Values are stored before the stop.
    EXPECT_FLOAT_EQ(wel.pctlosw(1), 100.0f);
    EXPECT_NEAR(wel.pctlosw2(1), -10.0f, 1.0e-4f);
}

// With ichk 7: the header once per call, a line for every structure with entries.
TEST_F(ClossTest, DetailTraceListsStructuresWithEntries) {
    ind.ichk = 7;
    addDiv("D1", 1, {{60.0f, 1}, {30.0f, 2}, {10.0f, 3}}, "Ditch one");
    addDiv("D2", 1, {});
    addWell("W1", 1, {}, {{100.0f, 4}});
    addRes("R1", 1, {{25.0f, 1}});
    addPlan("P1", 1.0f, {{50.0f, 3}});
    run(1);
    const std::string l = log();
    const std::string kRule(72, '_');
    EXPECT_TRUE(has(l, "\n" + kRule +
                           "\n\n  Closs; Calling type =     1\n"
                           "         Where 0 = Mdainp (monthly) and 1 = Dayset (daily)\n\n"
                           "         Diversion Return, Well Return,  Well Depletion or Res Return "
                           "Summary (%)\n"
                           "         Note Total return or salvage for a station is\n"
                           "           the (total return % from the station file)\n"
                           "           * (total return for a table)\n\n"))
        << l;
    auto row = [](int n, const char* label, const char* id, const char* name, const char* ret,
                  const char* lost, const char* tag) {
        return "  " + i5(n) + " " + pad(label, 16) + " " + pad(id, 12) + " " + pad(name, 24) + " " +
               rjust(ret, 12) + rjust(lost, 12) + rjust("100.0000", 12) + " " + tag + "\n";
    };
    EXPECT_TRUE(
        has(l, row(1, "Diversion Return", "D1", "Ditch one", "92.0000", "8.0000", " Div Ret")))
        << l;
    EXPECT_TRUE(has(l, row(2, "Well Depletion", "W1", "Well", "80.0000", "20.0000", " Wel Dep")));
    EXPECT_TRUE(has(l, row(3, "Reservoir Return", "R1", "Lake", "25.0000", "75.0000", " Res Ret")));
    EXPECT_TRUE(has(l, row(4, "Plan Return", "P1", "Plan", "25.0000", "75.0000", " Res Ret")));
    EXPECT_FALSE(has(l, "D2"));
    EXPECT_FALSE(has(l, "Well Return "));
    // The header is written once per call.
    size_t n = 0;
    for (size_t p = l.find("Calling type"); p != std::string::npos;
         p = l.find("Calling type", p + 1))
        ++n;
    EXPECT_EQ(n, 1u);
    // The column titles sit over the columns of the lines.
    const auto lines = testsupport::lines(l);
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].rfind("  ____", 0) != 0) continue;
        ASSERT_GE(k, 2u);
        const std::string& t2 = lines[k - 1];
        const std::string& t1 = lines[k - 2];
        EXPECT_EQ(t2.find("Type"), 8u);     // over the label
        EXPECT_EQ(t2.find("ID"), 25u);      // over the ID
        EXPECT_EQ(t2.find("Name"), 38u);    // over the name
        EXPECT_EQ(t2.find("Dep") + 3, 75u); // right edge of the return column
        EXPECT_EQ(t1.find("Loss or") + 7, 87u);
        EXPECT_EQ(t2.find("Total") + 5, 99u);
        break;
    }
}

// A diversion with the ID "N/A" traces every entry: number, delay position, percent, delay
// total, running percent total and running return total.
TEST_F(ClossTest, NaIdTracesEntries) {
    addDiv("D1", 1, {{10.0f, 1}});
    addDiv("N/A", 1, {{60.0f, 1}, {30.0f, 2}});
    run();
    const std::string f60 = "  60.0000000    ", f30 = "  30.0000000    ";
    const std::string f100 = "  100.000000    ", f90 = "  90.0000000    ";
    const std::string f87 = "  87.0000000    ";
    const std::string l = log();
    EXPECT_TRUE(has(l, " " + rjust("2", 11) + " " + rjust("1", 11) + " " + f60 + " " + f100 + " " +
                           f60 + " " + f60 + "\n" + " " + rjust("3", 11) + " " + rjust("2", 11) +
                           " " + f30 + " " + f90 + " " + f90 + " " + f87 + "\n"))
        << l;
    EXPECT_EQ(testsupport::lines(l).size(), 2u);
    EXPECT_FLOAT_EQ(dv2.pctlos(2), 13.0f);
}
