// Plans: the plan file (records, types, efficiencies, initial storage, the end of the data, the
// plan limit, failures) and the plan return file read through the return-file reader.
#include "support.h"

#include <cstdio>

#include "control/control.h"
#include "input/input.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;
// A row of the plan-type summary: row number, type, name (25), count.
std::string typeRow(int row, int type, const std::string& name, int n) {
    char b[64];
    std::snprintf(b, sizeof b, "%5d%5d %-25s%8d", row, type, name.c_str(), n);
    return b;
}

// One plan record: ID, name, node, switch, type, efficiency flag, return type, failure switch,
// value 9, source, account.
struct P {
    std::string id, node, type = "4", eff = "0", iprf = "0", v9 = "0", source = "NA";
    std::string name = "'A plan'", pon = "1", ipfail = "0", acct = "0";
};
std::string line(const P& p) {
    return p.id + " " + p.name + " " + p.node + " " + p.pon + " " + p.type + " " + p.eff + " " +
           p.iprf + " " + p.ipfail + " " + p.v9 + " " + p.source + " " + p.acct + "\n";
}

// N1 and N2 join at N3; N3 -> N4 -> N5, the outlet.
const std::vector<testsupport::NetNode> kNet = {{"N1", 3, 4}, {"N2", 3, 4}, {"N3", 4, 3}, {"N4", 5, 2},
                                {"N5", 0, 1}};
} // namespace

class Plans : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        setUpRun();
    }
    // The state the data-set driver leaves before the plan reader: network, control values
    // (a year starting with a 31-day month, the later months 30 days), the check file, the
    // keyed response table without a plan return file.
    void setUpRun() {
        // Each case of a table starts with an empty log.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        testsupport::setNetwork(kNet);
        ind.factor = 1.9835f;
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = 30;
        sy1.mthday(1) = 31;
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        ind.infile = 1;
        for (int s = 1; s <= ind.maxfile; ++s) {
            charx.filename(s) = "-1";
            charx.filetype(s) = "-1";
            charx.filesuf(s) = "-1";
        }
        charx.filetype(slot::Plan_Return) = "Plan_Return";
        charx.filesuf(slot::Plan_Return) = "*.prf";
    }
    // Writes the plan file (and the plan return file when given), opens the plan file on unit
    // 55 as the driver does and reads.
    void run(const std::string& pln, const std::string& prf = "") {
        file("p.pln", pln);
        charx.filename(slot::Plan_Data) = path("p.pln");
        if (!prf.empty()) {
            file("p.prf", prf);
            charx.filename(slot::Plan_Return) = path("p.prf");
        }
        ASSERT_EQ(io::open(55, path("p.pln"), io::Status::Old), IoStat::Ok);
        getpln(0);
    }
    void expectStop() {
        EXPECT_TRUE(has(screen, " Getpln;  Stopped in GetPln, see the log file (*.log)\n"))
            << screen;
        EXPECT_TRUE(hasLine(log(), " GetPln; Stopped in GetPln"));
        EXPECT_TRUE(has(screen, " Stop 1\n"));
    }
};

// ---- the plan records ----------------------------------------------------------------------

TEST_F(Plans, RecordsFillThePlanTable) {
    const std::string pln = "# Plan file\n"
                            "# second comment line\n"
                            "T1, \"Tc Plan One\", N4, 1, 1, 0, 0, 1, 25.5, NA, 0\n"
                            "   # an indented comment\n"
                            "'  R1' 'Reuse Res' N1 1 3 0 0 0 1000 '  SRC1' 2\n"
                            "A1 'Acct A' N2 0 11 0 5 0 0 NA 0\n"
                            "A2 'A name longer than twenty-four' N2 1.7 11 0 5 0 0 NA 0\n"
                            "Z0 'Two Lines' N3 1 0\n"
                            "   0 7 0 0 NA 0\n"
                            "RC 'Recharge' N5 1 8 0 0 0 0 Reservoir 3\n";
    run(pln);
    const Plancom& p = plancom;
    ASSERT_EQ(p.nplan, 6);
    EXPECT_EQ(p.numplan, 6);
    struct Want {
        const char *id, *name, *typc, *source;
        int node, type, iprf, ipfail, acct;
        float pon, pfail;
    };
    const std::vector<Want> want = {
        {"T1", "Tc Plan One", "T&C_Requirement", "NA", 4, 1, 0, 1, 0, 1.0f, 25.5f},
        {"R1", "Reuse Res", "Reuse_Reservoir", "SRC1", 1, 3, 0, 0, 2, 1.0f, 0.0f},
        {"A1", "Acct A", "Accounting_Plan", "NA", 2, 11, 5, 0, 0, 0.0f, 0.0f},
        {"A2", "A name longer than twent", "Accounting_Plan", "NA", 2, 11, 5, 0, 0, 1.7f, 0.0f},
        {"Z0", "Two Lines", "", "NA", 3, 0, 7, 0, 0, 1.0f, 0.0f},
        {"RC", "Recharge", "Recharge_Plan", "Reservoir", 5, 8, 0, 0, 3, 1.0f, 0.0f},
    };
    for (int i = 1; i <= 6; ++i) {
        const Want& w = want[(size_t)i - 1];
        SCOPED_TRACE(w.id);
        EXPECT_EQ(p.pid(i).str(), pad(w.id, 12));
        EXPECT_EQ(name1.pname1(i).str(), pad(w.name, 24));
        EXPECT_EQ(p.plntypc(i).str(), pad(w.typc, 25));
        EXPECT_EQ(p.psource(i).str(), pad(w.source, 12));
        EXPECT_EQ(p.ipsta(i), w.node);
        EXPECT_EQ(p.iplntyp(i), w.type);
        EXPECT_EQ(p.iprf(i), w.iprf);
        EXPECT_EQ(p.ipfail(i), w.ipfail);
        EXPECT_EQ(p.ipacct(i), w.acct);
        EXPECT_EQ(p.pon(i), w.pon);
        EXPECT_EQ(p.pfail(i), w.pfail);
    }
    // Types 3, 4, 11 and 13 are registered at their nodes, the last one read winning.
    EXPECT_EQ(p.ipnode(1), 2);
    EXPECT_EQ(p.ipnode(2), 4);
    EXPECT_EQ(p.ipnode(3), 0);
    EXPECT_EQ(p.ipnode(4), 0);
    EXPECT_EQ(p.plntypx(16).str(), pad("NA", 25));
    EXPECT_EQ(p.plntypx(100).str(), pad("NA", 25));

    // The summary counts each type with plans; the plan of type 0 is only in the total.
    const std::string l = log();
    const std::string rule = " ____ ____ _________________________ _______";
    const std::string summary = std::string("\n") + kRule72 + "\n\n" +
                                "  GetPln; Number of Plan Types \n" +
                                "    # Type Description                Number\n" + rule + "\n" +
                                typeRow(1, 1, "T&C_Requirement", 1) + "\n" +
                                typeRow(2, 3, "Reuse_Reservoir", 1) + "\n" +
                                typeRow(3, 8, "Recharge_Plan", 1) + "\n" +
                                typeRow(4, 11, "Accounting_Plan", 2) + "\n" + rule + "\n" +
                                "    4   NA Total" + std::string(27, ' ') + "6\n\n" +
                                "  GetPln; Number of Plans        = " + listInt(6) + "\n";
    EXPECT_TRUE(has(l, summary)) << l;
    EXPECT_TRUE(hasLine(l, "  Subroutine GetPln nlog = " + listInt(99)));
    EXPECT_TRUE(has(chk(), "  GetPln\n    " + path("p.pln") + "\n"));
    EXPECT_FALSE(has(l, "Problem"));
}

// A river node ID that stands twice: every node of the ID counts, so the plan is placed at the
// later node and a plan of a type registered in ipnode is registered at both.
TEST_F(Plans, ANodeIdThatStandsTwicePlacesThePlanAtTheLaterNodeAndRegistersItAtBoth) {
    testsupport::setNetwork({{"N1", 2, 5}, {"NX", 3, 4}, {"N3", 4, 3}, {"NX", 5, 2}, {"N5", 0, 1}});
    P acct{"A1", "NX"}, ditch{"D1", "NX"};
    acct.type = "11";
    ditch.type = "6";
    run(line(acct) + line(ditch));
    ASSERT_EQ(plancom.nplan, 2);
    EXPECT_EQ(plancom.ipsta(1), 4);
    EXPECT_EQ(plancom.ipsta(2), 4);
    EXPECT_EQ(plancom.ipnode(2), 1);
    EXPECT_EQ(plancom.ipnode(4), 1); // type 6 is not registered
    EXPECT_EQ(plancom.ipnode(3), 0);
}

// Value 9 by plan type: the failure percent of types 1 and 2, the initial storage of the
// storage types, which seeds the first supply slots: 1000 af over the 31 days of the first month
// is 1000 / (1.9835 * 31) = 16.2632 cfs, over one day 1000 / 1.9835 = 504.1593 cfs.
TEST_F(Plans, ValueNineByType) {
    struct Case {
        int type;
        float pfail, sto, psup, psupd;
    };
    const std::vector<Case> cases = {
        {1, 1000.0f, 0, 0, 0},     {2, 1000.0f, 0, 0, 0},
        {3, 0, 1000.0f, 16.2632f, 504.1593f}, {5, 0, 1000.0f, 16.2632f, 504.1593f},
        {9, 0, 1000.0f, 16.2632f, 504.1593f}, {12, 0, 1000.0f, 16.2632f, 504.1593f},
        {4, 0, 0, 0, 0},           {11, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        resetState();
        setUpRun();
        P p{.id = "P1", .node = "N2", .type = std::to_string(c.type), .v9 = "1000"};
        run(line(p) + line(P{.id = "P2", .node = "N3"}));
        const Plancom& pc = plancom;
        EXPECT_EQ(pc.nplan, 2);
        EXPECT_EQ(pc.pfail(1), c.pfail);
        EXPECT_EQ(pc.psto1(1), c.sto);
        EXPECT_EQ(pc.psto2(1), c.sto);
        EXPECT_NEAR(pc.psup(1, 1), c.psup, 1e-3);
        EXPECT_NEAR(pc.psupd(1, 1), c.psupd, 1e-3);
        EXPECT_EQ(pc.psup(2, 1), 0.0f);
        EXPECT_EQ(pc.psupd(2, 1), 0.0f);
    }
}

// The efficiency flag, rounded half away from zero: 1..998 reads a record of 12 values, above
// 998 sets all twelve to -1 (a flag just above 998 still rounds to 998, so its record is read
// first), anything else reads nothing and leaves them 0, also where a data set read before left
// values. Comments and blank lines may stand before the record. The next plan is read in each
// case, so the file stays in step.
TEST_F(Plans, EfficiencyFlag) {
    const std::string effs = "10 20 30 40 50 60\n70 80 90 95 97 99\n";
    const std::vector<float> read = {10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 97, 99};
    const std::vector<float> none(12, 0.0f), minus(12, -1.0f);
    struct Case {
        const char* flag;
        std::string after; // lines between the plan record and the next plan
        std::vector<float> peff;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"0", "", none, false},
        {"0.4", "", none, false},
        {"-3", "", none, false},
        {"0.5", effs, read, true},
        {"12", effs, read, true},
        {"12", "# a comment before the efficiencies\n" + effs, read, true},
        // Blank lines before the record: the free-format read passes over them.
        {"12", "\n" + effs, read, true},
        {"12", "\n  \n" + effs, read, true},
        {"12", "# a comment\n\n" + effs, read, true},
        {"998", effs, read, true},
        {"998.2", effs, minus, true},
        {"998.5", "", minus, false},
        {"999", "", minus, false},
        {"1e12", "", minus, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        resetState();
        setUpRun();
        // Values left by an earlier data set.
        for (int m = 1; m <= 12; ++m) plancom.peff(m, 1) = 55.0f;
        run(line(P{.id = "P1", .node = "N1", .eff = c.flag}) + c.after +
            line(P{.id = "P2", .node = "N2", .type = "11"}));
        ASSERT_EQ(plancom.nplan, 2);
        EXPECT_EQ(plancom.pid(2).trim(), "P2");
        EXPECT_EQ(plancom.ipsta(2), 2);
        for (int m = 1; m <= 12; ++m) EXPECT_EQ(plancom.peff(m, 1), c.peff[(size_t)m - 1]) << m;
        EXPECT_EQ(has(log(), "  GetPln; Reading efficiency data "), c.logged);
    }
}

// The plans end at a blank line or the end of the file; a record cut short by the end of the
// file, or one that cannot be read, ends them without a message; the plans before stay.
TEST_F(Plans, EndOfThePlans) {
    const std::string two = line(P{.id = "P1", .node = "N1"}) + line(P{.id = "P2", .node = "N2"});
    struct Case {
        const char* what;
        std::string text;
        int nplan;
    };
    const std::vector<Case> cases = {
        {"end of file", two, 2},
        {"comments at the end", two + "# trailing\n  # comment\n", 2},
        {"blank line", two + "\n" + line(P{.id = "P3", .node = "N3"}), 2},
        {"record cut short", two + "P3 'Cut' N3 1 4 0\n", 2},
        {"type not a number", two + "P3 'Bad' N3 1 x 0 0 0 0 NA 0\n" +
                                  line(P{.id = "P4", .node = "N4"}),
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        setUpRun();
        run(c.text);
        EXPECT_EQ(plancom.nplan, c.nplan);
        EXPECT_EQ(plancom.numplan, c.nplan);
        EXPECT_EQ(plancom.pid(2).trim(), "P2");
        const std::string l = log();
        EXPECT_FALSE(has(l, "Problem")) << l;
        EXPECT_TRUE(hasLine(l, "  GetPln; Number of Plans        = " + listInt(c.nplan)));
    }
}

// ---- failures --------------------------------------------------------------------------------

TEST_F(Plans, FatalPlanRecords) {
    const std::string b12(12, ' ');
    const std::string ok = line(P{.id = "P1", .node = "N1"});
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines; // log lines after the message's rule
        bool onScreen;
    };
    const std::vector<Case> cases = {
        {"node not found",
         ok + line(P{.id = "P2", .node = "NX"}),
         {"  GetPln; Problem with Plan ID = " + pad("P2", 12) + " the location = ",
          "          " + pad("NX", 12) + " cannot be found in the river station ",
          "          (*.rin) file", "          recommend you add to the river station file."},
         true},
        {"type above 15",
         ok + line(P{.id = "P2", .node = "N2", .type = "16"}),
         {"  GetPln; Problem plan type =    16 is not defined",
          "          recommend you revise the Plan Station Data (*.pln)"},
         false},
        {"recharge source",
         line(P{.id = "R1", .node = "N1", .type = "8", .source = "Diversion"}) +
             line(P{.id = "R2", .node = "N2", .type = "8", .source = "D1"}),
         {"  GetPln;   Warning. Plan ID = " + pad("R2", 12) + " of the Plan Station ",
          b12 + "(*.pln) file is Recharge Plan (type 8). ",
          b12 + "With a Source = " + pad("D1", 12) + ". A Recharge Plan must have ",
          b12 + "a Source = Reservoir or Diversion",
          b12 + "Recommend you revise the Plan Type or Source in the",
          b12 + "Plan Station File (*.pln)"},
         false},
        {"efficiency not a number",
         line(P{.id = "P1", .node = "N1", .eff = "1"}) + "1 2 3 x 5 6 7 8 9 10 11 12\n",
         {" GetPln; Problem reading file #   55", "   File name: <pln>",
          "   Problem record (next line):", "1 2 3 x 5 6 7 8 9 10 11 12"},
         false},
        {"efficiencies missing",
         line(P{.id = "P1", .node = "N1", .eff = "1"}),
         {" GetPln; Problem reading file #   55", "   File name: <pln>",
          "   Problem record (next line):"},
         false},
        {"no plans",
         "# only comments\n",
         {" GetPln; Problem provided a plan file but number of plans read =     0",
          "         Recommend you check plan input or remove the file",
          "         Note an initial plan storage is required on input."},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        setUpRun();
        screen.clear();
        EXPECT_THROW(run(c.text), RunStop);
        std::string want = std::string("\n") + kRule72 + "\n";
        for (std::string l : c.lines) {
            if (l.find("<pln>") != std::string::npos) l.replace(l.find("<pln>"), 5, path("p.pln"));
            want += l + "\n";
        }
        EXPECT_TRUE(has(log(), want)) << log();
        EXPECT_EQ(has(screen, want), c.onScreen) << screen;
        expectStop();
    }
}

// At most maxplan - 1 = 1439 plans: a 1440th plan record stops the run.
TEST_F(Plans, PlanLimit) {
    std::string text;
    for (int i = 1; i <= 1439; ++i) text += line(P{.id = "P" + std::to_string(i), .node = "N3"});
    run(text);
    EXPECT_EQ(plancom.nplan, 1439);
    EXPECT_EQ(plancom.pid(1439).trim(), "P1439");

    resetState();
    setUpRun();
    text += line(P{.id = "P1440", .node = "N3"});
    EXPECT_THROW(run(text), RunStop);
    EXPECT_TRUE(has(log(), "\n\n  GetPln; Problem with maximum dimension " + listInt(1440) + "\n"))
        << log().substr(log().size() > 400 ? log().size() - 400 : 0);
    expectStop();
}

// No plan file: the plan table stays empty, the summary has only the total row.
TEST_F(Plans, NoPlanFile) {
    charx.filename(slot::Plan_Data) = "-1";
    io::openNull(55);
    getpln(0);
    EXPECT_EQ(plancom.nplan, 0);
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, "  GetPln; FYI no plan data provided"));
    const std::string rule = " ____ ____ _________________________ _______";
    EXPECT_TRUE(has(l, "    # Type Description                Number\n" + rule + "\n" + rule +
                           "\n    0   NA Total" + std::string(27, ' ') + "0\n"))
        << l;
    EXPECT_FALSE(has(l, "Problem"));

    // A plan return file is still read, and its plan IDs cannot be found.
    resetState();
    setUpRun();
    charx.filename(slot::Plan_Data) = "-1";
    file("p.prf", "P1 N3 100 1\n");
    charx.filename(slot::Plan_Return) = path("p.prf");
    io::openNull(55);
    EXPECT_THROW(getpln(0), RunStop);
    EXPECT_TRUE(has(log(), "structure with ID = " + pad("P1", 12) + "\n")) << log();
    EXPECT_TRUE(has(screen, "  Stopped in Stafind, see the log file (*.log)\n"));
}

// ---- the plan return file --------------------------------------------------------------------

// T1 is a T&C plan at N4; P1 (return type -1) returns to N3 and N4; P2 (return type 1) returns
// to N4, T1's node.
TEST_F(Plans, ReturnFileFillsThePlanReturnTable) {
    const std::string pln = line(P{.id = "T1", .node = "N4", .type = "1"}) +
                            line(P{.id = "P1", .node = "N1", .iprf = "-1"}) +
                            line(P{.id = "P2", .node = "N2", .type = "11", .iprf = "1"});
    const std::string prf = "# plan returns\n"
                            "P1 N3 60 1\n"
                            "P2, N4, 100, 2\n"
                            "P1 N4 40 3\n";
    run(pln, prf);
    const Plancom& p = plancom;
    ASSERT_EQ(p.numrtnpp, 3);
    const std::vector<int> nrtn = {1, 1, 3, 4};
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(p.nrtnpp(s), nrtn[(size_t)s - 1]) << s;
    struct Entry {
        int node;
        float pct;
        int dly, plan;
    };
    const std::vector<Entry> entries = {{3, 60.0f, 1, 0}, {4, 40.0f, 3, 0}, {4, 100.0f, 2, 1}};
    for (int j = 1; j <= 3; ++j) {
        const Entry& e = entries[(size_t)j - 1];
        EXPECT_EQ(p.irnstapp(j), e.node) << j;
        EXPECT_EQ(p.pcttotpp(j), e.pct) << j;
        EXPECT_EQ(p.irtndlpp(j), e.dly) << j;
        EXPECT_EQ(p.irnplan(j), e.plan) << j;
    }
    ASSERT_EQ(ind.nstrtn, 2);
    EXPECT_EQ(sy2.istrtn(1), 3);
    EXPECT_EQ(sy2.istrtn(2), 4);
    EXPECT_EQ(p.irnordpp(3), 1);
    EXPECT_EQ(p.irnordpp(4), 2);
    const std::string l = log();
    EXPECT_TRUE(has(l, "\n" + std::string(144, '_') + "\n  GetPln; Plan Return File (*.prf) \n"));
    EXPECT_FALSE(has(l, "Problem")) << l;
}

TEST_F(Plans, FatalReturns) {
    const std::string b10(10, ' ');
    const std::string tc = line(P{.id = "T1", .node = "N4", .type = "1"});
    const std::vector<std::string> ownNeeded = {
        "  GetPln; Problem with Plan ID = " + pad("P1", 12) + " Plan Type =     4",
        b10 + "When the Return Flow ID =    -1 return flow data",
        b10 + "is expected in the plan return (*.prf) file.",
        b10 + "recommend you:",
        b10 + "  Revise the response (*.rsp) file to include a plan",
        b10 + "    return file (*.prf) or",
        b10 + "  Revise the plan return (*.prf) file or",
        b10 + "  Revise the plan (*.pln) file"};
    auto notTc = [](const std::string& node, int type) {
        char b[64];
        std::snprintf(b, sizeof b, "           or it is a plan type = %5d", type);
        return std::vector<std::string>{
            "  GetPln;  Problem. Structure " + pad("P2", 12) + " of:",
            "           The Plan Return File (*.prf)",
            "           Returns to " + pad(node, 12) + " where a plan is not located", b,
            "           The return location should be a T&C (type 1) Plan",
            "           Recommend you revise the plan (*.pln) or plan return (*.prf) file"};
    };
    struct Case {
        const char* what;
        std::string pln, prf;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"return type 1 to a node without a plan",
         tc + line(P{.id = "P2", .node = "N2", .iprf = "1"}), "P2 N3 100 1\n", notTc("N3", 0)},
        {"return type 1 to a plan that is not T&C",
         tc + line(P{.id = "P1", .node = "N1", .type = "4"}) +
             line(P{.id = "P2", .node = "N2", .iprf = "1"}),
         "P2 N1 100 1\n", notTc("N1", 4)},
        {"return type -1 without entries",
         tc + line(P{.id = "P1", .node = "N1", .iprf = "-1"}), "T1 N4 100 1\n", ownNeeded},
        {"return type -1 and no return file", tc + line(P{.id = "P1", .node = "N1", .iprf = "-1"}),
         "", ownNeeded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        setUpRun();
        screen.clear();
        EXPECT_THROW(run(c.pln, c.prf), RunStop);
        std::string want = std::string("\n") + kRule72 + "\n";
        for (const auto& l : c.lines) want += l + "\n";
        EXPECT_TRUE(has(log(), want)) << log();
        expectStop();
    }
}
