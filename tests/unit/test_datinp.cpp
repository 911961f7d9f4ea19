// The data-set input driver on a whole data set (tests/datasets/basin): every station file read
// in its order, the blocks it leaves, the headings, the river node summary and the return checks,
// the older one-name-a-line response file, files not provided, the trace switches, and data sets
// broken in one file each.
#include "support.h"

#include <cstdio>
#include <filesystem>

#include "control/control.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;
namespace fs = std::filesystem;

const std::string kRule(72, '_');

// The pieces stand in the text in this order; a piece may begin with the line end that closes
// the piece before it.
testing::AssertionResult inOrder(const std::string& text, const std::vector<std::string>& pieces) {
    return testsupport::inOrder(text, pieces, true);
}
template <class A> std::vector<int> ints(const A& a, int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(a(i));
    return v;
}

// Records of the diversion station file, as the data set writes them.
std::string divUser(const std::string& name, const std::string& nret, const std::string& eff,
                    const std::string& area) {
    return std::string(13, ' ') + pad(name, 24) + std::string(12, ' ') + rjust("1", 8) +
           rjust(nret, 8) + rjust(eff, 8) + rjust(area, 8) + rjust("1", 8) + rjust("1", 8) + "\n";
}
std::string divReturn(const std::string& node, const std::string& pct) {
    return std::string(36, ' ') + pad(node, 12) + rjust(pct, 8) + rjust("1", 8) + "\n";
}
const std::string kDiv1Ret1 = divReturn("MAIN_03", "60.");
const std::string kDiv1Ret2 = divReturn("MAIN_04", "40.");
const std::string kDiv2User = divUser("Lower Ditch users", "0", "50.", "200.");
// DIV_2 with one return entry to `node`.
std::string div2Returning(const std::string& node) {
    return divUser("Lower Ditch users", "1", "50.", "200.") + divReturn(node, "100.");
}

// The counts of the river node summary.
struct Counts {
    int numrun, numdiv, numres, numifr, numdivw, numdivws, numdivwx, nplan, numsta;
};
const Counts kFull = {2, 2, 1, 1, 1, 1, 0, 1, 8};

std::string summaryBlock(const Counts& c) {
    auto row = [](const char* label, int v) {
        char b[16];
        std::snprintf(b, sizeof b, "%5d", v);
        return std::string(label) + b + "\n";
    };
    const int other = c.numsta - c.numrun - c.numdiv - c.numifr - c.numres - c.numdivw - c.nplan;
    return "\n" + kRule + "\n  Datinp; River Node Summary\n\n" +
           row("  Number of Inflow nodes                    = ", c.numrun) +
           row("  Number of Diversion nodes                 = ", c.numdiv) +
           row("  Number of Reservoir nodes                 = ", c.numres) +
           row("  Number of Minimum Instream nodes          = ", c.numifr) +
           row("  Number of Well nodes Total                = ", c.numdivw) +
           row("  Number of Supplemental Well nodes         = ", c.numdivws) +
           row("  Number of Sole Source Well nodes          = ", c.numdivwx) +
           row("  Number of Plans                           = ", c.nplan) +
           row("  Number of Other nodes (1)                 = ", other) +
           "  _________________________________________________\n" +
           row("  Total of River nodes                      = ", c.numsta) + "\n" +
           "  (1) May be negative if multiple activities occur at the  same node\n\n\n";
}

// The heading of each step, as the log has them (the screen has all but the last).
std::vector<std::string> headings() {
    std::vector<std::string> v;
    for (const char* t :
         {"  Datinp; Control File (*.ctl) ", "  Datinp; River Network File (*.rin)",
          "  Datinp; Reservoir Station File (*.res)", "  Datinp; Diversion Station File (*.dds)",
          "  Datinp; River Station File (*.ris)", "  Datinp; Instream Flow Station File (*.ifs) ",
          "  Datinp; Well Station File (*.wes) ", "  Datinp; Plan Station File (*.pln) ",
          "  Datinp; River Gage File (*.rig) ", "  Datinp; River Node Summary"})
        v.push_back("\n" + kRule + "\n" + t + "\n");
    return v;
}

// The return-check rows of the check file: listed diversion, its node, the return node.
struct Row {
    int n;
    const char *id, *name, *at, *to;
};
std::string checkBlock(const std::vector<Row>& rows) {
    std::string s = "\n" + kRule + "\n  Datinp; Warning the following structure(s) return water\n";
    for (const char* l :
         {"to at least one non-downstream node. Only the first",
          "non-downstream occurrence is printed per structure.",
          "Note, a non-downstream return is OK but it can cause",
          "the system to reoperate and impact performance if",
          "the immediate (current month or days) return flow",
          "exceeds the prescribed tolerance (see Performance Info", "in the *.log file)"})
        s += std::string(10, ' ') + l + "\n";
    s += "\n    # Str ID       Str Name                 Located at   Returns to\n"
         " ____ ____________ ________________________ ____________ ____________\n";
    for (const auto& r : rows) {
        char b[128];
        std::snprintf(b, sizeof b, "%5d %-12s %-24s %-12s %-12s\n", r.n, r.id, r.name, r.at, r.to);
        s += b;
    }
    return s;
}

// One replacement in a file of the copy.
struct Edit {
    std::string from, to;
};
} // namespace

class Datinp : public ModelTest {
  protected:
    // Also called again by the tables, one fresh copy and empty outputs per case.
    void SetUp() override {
        ModelTest::SetUp();
        screen.clear();
        const fs::path src = testsupport::datasetSource();
        ASSERT_TRUE(fs::exists(src / "basin.rsp"))
            << src << ": run the tests from the source tree or a directory below it";
        data = dir / "basin";
        fs::copy(src, data, fs::copy_options::recursive);
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
    }
    // Replaces `from`, which must stand exactly once, in file `name` of the copy.
    void edit(const std::string& name, const std::vector<Edit>& edits) {
        std::string text = testsupport::readFile(data / name);
        for (const auto& e : edits) {
            ASSERT_EQ(count(text, e.from), 1) << name << ": [" << e.from << "]";
            text.replace(text.find(e.from), e.from.size(), e.to);
        }
        testsupport::writeFile(data / name, text);
    }
    // Reads the response file as the program does (the table, then the file again for the
    // mode's readers) and the data set.
    void run(const std::string& rsp = "basin.rsp", int inx = 0) {
        const std::string r = (data / rsp).string();
        ASSERT_EQ(io::open(20, r, io::Status::Old), IoStat::Ok);
        skipn(20);
        getfn(20, ind.nlog, ind.infile, ind.maxfile, charx.filename, filenum.ifilenum,
              charx.filetype, charx.filesuf);
        io::close(20);
        ASSERT_EQ(io::open(20, r, io::Status::Old), IoStat::Ok);
        skipn(20);
        charx.fpath1 = data.string() + "/";
        ind.ioptio = 2;
        datinp(20, inx, ind.maxsta);
    }
    fs::path data;
};

// ---- the whole data set ---------------------------------------------------------------------

TEST_F(Datinp, ReadsEveryStationFileOfTheDataSet) {
    run();

    // Control values.
    EXPECT_EQ(ind.iystr, 1990);
    EXPECT_EQ(ind.iyend, 1991);
    EXPECT_EQ(wel.iwell, 1);
    EXPECT_EQ(ifr.ireach, 1);

    // Network: MAIN_01 -> MAIN_02 -> MAIN_03; TRIB_01 -> TRIB_02 -> MAIN_03; then MAIN_04,
    // MAIN_05 and OUTLET.
    ASSERT_EQ(ind.numsta, 8);
    EXPECT_EQ(cid.cstaid(3), "TRIB_01");
    EXPECT_EQ(ints(sy2.idncod, 8), (std::vector<int>{2, 5, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(ints(sy2.ndnnod, 8), (std::vector<int>{6, 5, 6, 5, 4, 3, 2, 1}));

    // Stream gauges at MAIN_01 and MAIN_04; the upper one sees the lower one downstream.
    ASSERT_EQ(ind.numrun, 2);
    EXPECT_EQ(cid.crunid(2), "GAGE_LOW");
    EXPECT_EQ(ints(sy2.irusta, 2), (std::vector<int>{1, 6}));
    EXPECT_EQ(ints(sy2.irudnd, 2), (std::vector<int>{2, 0}));
    EXPECT_EQ(sy2.istaru(6), 2);

    // The reservoir at TRIB_02: two accounts holding 300 and 100 af, one evaporation station;
    // administration month November is month 2 of the water year.
    ASSERT_EQ(ind.numres, 1);
    EXPECT_EQ(cid.cresid(1), "RES_1");
    EXPECT_EQ(rs2.irssta(1), 4);
    EXPECT_EQ(ind.numown, 2);
    EXPECT_EQ(ints(rs1.nowner, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(cid.ownnam(2), "Account_B");
    EXPECT_FLOAT_EQ(rs2.cursto(1), 400.0f);
    EXPECT_EQ(ind.numept, 1);
    EXPECT_EQ(cid.cevar(1), "EVAP_1");
    EXPECT_FLOAT_EQ(rs1.weigev(1), 100.0f);
    EXPECT_FLOAT_EQ(rs3.rdate(1), 2.0f);
    EXPECT_EQ(callcom.istrtype(4), 7501);
    EXPECT_EQ(plancom.numrtnrp, 1);
    EXPECT_EQ(plancom.irnstarp(1), 5);

    // Diversions: DIV_1 at MAIN_02 returns to MAIN_03 and MAIN_04; DIV_2 at MAIN_05 none.
    ASSERT_EQ(ind.numdiv, 2);
    EXPECT_EQ(ints(dv1.idvsta, 2), (std::vector<int>{2, 7}));
    EXPECT_EQ(ints(dv2.nrtn, 3), (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(ind.numrtn, 2);
    EXPECT_EQ(ints(dv2.irnsta, 2), (std::vector<int>{5, 6}));
    EXPECT_FLOAT_EQ(dv2.pcttot(1), 60.0f);
    EXPECT_FLOAT_EQ(dv2.pcttot(2), 40.0f);
    EXPECT_FLOAT_EQ(dv3.divefc(1), 60.0f);

    // The instream station covers MAIN_03, MAIN_04 and MAIN_05: three reach slots.
    ASSERT_EQ(ind.numifr, 1);
    EXPECT_EQ(ifr.ifrsta(1), 5);
    EXPECT_EQ(ifr.ifrst2(1), 7);
    EXPECT_EQ(ifr.ndnifs(1), 3);
    EXPECT_EQ(ind.numrea, 4);
    EXPECT_EQ(ind.monisf, 2);

    // The well at MAIN_02 supplements DIV_1.
    ASSERT_EQ(wel.numdivw, 1);
    EXPECT_EQ(wel.numdivws, 1);
    EXPECT_EQ(wel.numdivwx, 0);
    EXPECT_EQ(wel.idvstaw(1), 2);
    EXPECT_EQ(wel.idivcow2(1), 1);
    EXPECT_EQ(ints(dv1.idivco2, 2), (std::vector<int>{1, 0}));
    EXPECT_EQ(wel.numdxw, 2);
    EXPECT_EQ(wel.irnstaw(1), 5);
    EXPECT_EQ(wel.irnstaw2(1), 2);

    // The accounting plan at MAIN_04 returns to MAIN_05.
    ASSERT_EQ(plancom.nplan, 1);
    EXPECT_EQ(plancom.ipsta(1), 6);
    EXPECT_EQ(plancom.ipnode(6), 1);
    EXPECT_EQ(plancom.numrtnpp, 1);
    EXPECT_EQ(plancom.irnstapp(1), 7);

    // Gauge structures at MAIN_04 and OUTLET.
    ASSERT_EQ(gage.ngage, 2);
    EXPECT_EQ(ints(gage.irustag, 2), (std::vector<int>{6, 8}));

    // Return nodes, in reading order: the reservoir's MAIN_03; the diversions' MAIN_03 and
    // MAIN_04; the well's MAIN_02 (depletion) and MAIN_03 in node order; the plan's MAIN_05.
    // A node listed twice points to its last position; the reservoir and plan return tables
    // keep their own positions.
    ASSERT_EQ(ind.nstrtn, 6);
    EXPECT_EQ(ints(sy2.istrtn, 6), (std::vector<int>{5, 5, 6, 2, 5, 7}));
    EXPECT_EQ(sy2.irnord(2), 4);
    EXPECT_EQ(sy2.irnord(5), 5);
    EXPECT_EQ(sy2.irnord(6), 3);
    for (int n : {1, 3, 4, 8}) EXPECT_EQ(sy2.irnord(n), 0) << n; // no return reaches them
    EXPECT_EQ(plancom.irnordrp(5), 1);
    EXPECT_EQ(plancom.irnordpp(7), 6);

    // Every file the driver opened on a unit of its own is closed again.
    for (int u : {1, 2, 3, 4, 55}) EXPECT_FALSE(io::isOpen(u)) << u;
    // Every return goes downstream and the network has one outlet: no driver warning.
    EXPECT_FALSE(has(chk(), "Datinp;"));
    EXPECT_FALSE(has(log(), "Datinp; Warning"));
    EXPECT_FALSE(has(screen, "Stop"));
}

TEST_F(Datinp, LogsTheHeadingsInReadingOrderAndTheNodeSummary) {
    run();
    const std::string l = log();
    std::vector<std::string> h = headings();
    EXPECT_TRUE(inOrder(l, h));
    EXPECT_EQ(count(l, summaryBlock(kFull)), 1) << l;
    // The summary is the driver's last word: nothing follows it on a clean run.
    EXPECT_EQ(l.substr(l.size() - summaryBlock(kFull).size()), summaryBlock(kFull));

    h.pop_back();
    h.insert(h.begin(), "  Subroutine Datinp\n");
    EXPECT_TRUE(inOrder(screen, h));
    EXPECT_EQ(screen.rfind("  Subroutine Datinp\n", 0), 0u) << screen;
    EXPECT_FALSE(has(screen, "River Node Summary"));
}

TEST_F(Datinp, DetailedOutput20ClearsEveryDailyIdCode) {
    struct Case {
        const char* ichk;
        std::vector<int> idays, idayr, idayd, idayi, idaydw;
    } cases[] = {
        // Daily IDs "3" and another gauge's ID; "3"; the diversion's own ID and blank; "-1"; "4".
        {"0", {3, 2}, {3}, {1, 0}, {-1}, {4}},
        {"20", {0, 0}, {0}, {0, 0}, {0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ichk);
        SetUp();
        edit("basin.ctl", {{"Detailed_Output = 0", std::string("Detailed_Output = ") + c.ichk}});
        run();
        EXPECT_EQ(ints(daycom.idays, 2), c.idays);
        EXPECT_EQ(ints(daycom.idayr, 1), c.idayr);
        EXPECT_EQ(ints(daycom.idayd, 2), c.idayd);
        EXPECT_EQ(ints(daycom.idayi, 1), c.idayi);
        EXPECT_EQ(ints(daycom.idaydw, 1), c.idaydw);
        // The daily IDs themselves stay.
        EXPECT_EQ(daycomc.crunidy(1), "GAGE_UP");
        const std::string l = log();
        EXPECT_EQ(has(l, summaryBlock(kFull) + "   Datinp; Warning daily ID data overridden\n"),
                  c.ichk[0] == '2')
            << l;
        TearDown();
    }
}

TEST_F(Datinp, StartsFromItsOwnStartingValuesAndClearsTheBuffers) {
    struct Case {
        const char* step;
        std::vector<std::string> trace; // detailed output 4: the clearing lines in this order
    } cases[] = {
        {"Monthly",
         {"\n Datinp initialize monthly return flow arrays\n",
          "\n Datinp initialize MONTHLY plan arrays\n"}},
        {"Daily",
         {"\n Datinp initialize monthly return flow arrays\n",
          "\n Datinp initialize daily return flow arrays\n",
          "\n Datinp initialize MONTHLY plan arrays\n",
          "\n Datinp initialize DAILY plan arrays\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        SetUp();
        edit("basin.ctl", {{"Time_Step = Monthly", std::string("Time_Step = ") + c.step},
                           {"Detailed_Output = 0", "Detailed_Output = 4"}});
        // What a data set read before left behind.
        ind.ioprtn = 0;
        ind.iopout = -3;
        ind.nwrite = 2;
        ind.nrvrep = 3;
        ind.ibrrep = 4;
        sy2.irnord(8) = 9;
        sy3.retur(1, 5) = 1.0f;
        daycom.returd(2, 5) = 1.0f;
        plancom.pobl(1, 1) = 1.0f;
        plancom.psup(2, 1) = 1.0f;
        plancom.pobld(3, 1) = 1.0f;
        plancom.psupd(4, 1) = 1.0f;
        plancom.ipnode(3) = 2;
        run();
        const bool daily = c.step[0] == 'D';
        EXPECT_EQ(daycom.iday, daily ? 1 : 0);
        EXPECT_EQ(ind.ioprtn, 1);
        EXPECT_EQ(ind.iopout, 0);
        EXPECT_EQ(ind.nwrite, 0);
        EXPECT_EQ(ind.nrvrep, 0);
        EXPECT_EQ(ind.ibrrep, 999999);
        EXPECT_EQ(sy2.irnord(8), 0);
        EXPECT_EQ(sy3.retur(1, 5), 0.0f);
        EXPECT_EQ(plancom.pobl(1, 1), 0.0f);
        EXPECT_EQ(plancom.psup(2, 1), 0.0f);
        EXPECT_EQ(plancom.ipnode(3), 0);
        EXPECT_EQ(plancom.ipnode(6), 1); // the plan read afterwards
        if (daily) {
            EXPECT_EQ(daycom.returd(2, 5), 0.0f);
            EXPECT_EQ(plancom.pobld(3, 1), 0.0f);
            EXPECT_EQ(plancom.psupd(4, 1), 0.0f);
        }

        // Detailed output 4 traces the steps; the buffers are cleared after the diversions.
        const std::string l = log();
        std::vector<std::string> trace = {"\n  GetDiv; Number of Diversions"};
        trace.insert(trace.end(), c.trace.begin(), c.trace.end());
        for (const char* t : {"Datinp; River Station File (*.ris)\n",
                              "Plan Station File (*.pln) \n", "\n  Datinp; Calling GetPln\n",
                              "River Gage File (*.rig) \n", "\n  Datinp; Calling GetRig\n"})
            trace.push_back(t);
        trace.push_back(summaryBlock(kFull) + "  Datinp; Check return flows\n");
        EXPECT_TRUE(inOrder(l, trace));
        EXPECT_EQ(has(l, "daily return flow arrays"), daily);
        EXPECT_EQ(has(l, "DAILY plan arrays"), daily);
        // The driver's last line says it returns.
        EXPECT_EQ(l.substr(l.size() - 17), "  Datinp; return\n");
        EXPECT_FALSE(has(l, "Datinp; iresX"));
        TearDown();
    }
}

TEST_F(Datinp, DebugSwitchIoutMarksTheSteps) {
    // The reservoir file's version, and the markers around the checks.
    logging.log_iout = 1;
    run();
    const std::string l = log();
    EXPECT_TRUE(
        inOrder(l, {"Reservoir Station File (*.res)\n", "\n   Datinp; iresX " + listInt(1) + "\n",
                    "\n  Datinp; network checks\n  Datinp; General Information\n" +
                        summaryBlock(kFull) + "  Datinp; Return Checks\n"}));
    EXPECT_FALSE(has(l, "Datinp; Check return flows"));
    EXPECT_FALSE(has(l, "Datinp; return"));
}

TEST_F(Datinp, ControlFileOnlyWhenAsked) {
    edit("basin.ctl", {{"Detailed_Output = 0", "Detailed_Output = 4"}});
    run("basin.rsp", 1);
    EXPECT_EQ(ind.iystr, 1990);
    EXPECT_EQ(ind.numsta, 0);
    EXPECT_FALSE(io::isOpen(1));
    const std::string l = log();
    EXPECT_EQ(l.substr(l.size() - 17), "  Datinp; return\n");
    EXPECT_FALSE(has(l, "River Network File"));
    EXPECT_TRUE(has(screen, "  Datinp; Control File (*.ctl) \n"));
    EXPECT_FALSE(has(screen, "River Network File"));
}

// ---- response forms and files not provided ------------------------------------------------

TEST_F(Datinp, ResponseFormsAndFilesNotProvided) {
    // The sequential file's last four names: wells, plans, plan returns, gauge structures.
    const std::string seqTail = "basin.wes\nbasin.pln\n-1\nbasin.rig\n";
    struct Case {
        const char* what;
        const char* rsp;
        std::string file; // "" : nothing edited
        std::vector<Edit> edits;
        Counts counts;
        std::vector<int> istrtn;
        int ngage;
        int notProvided;  // "FYI no data provided" lines of the file opener
        std::string also; // a further piece of the log ("": none)
    };
    const std::vector<Case> cases = {
        {"keyed", "basin.rsp", "", {}, kFull, {5, 5, 6, 2, 5, 7}, 2, 0, ""},
        // The sequential form has no table to name the reservoir and plan return files, and the
        // plan reader takes its file from that table: the plan file is opened but not read.
        {"sequential",
         "basin_seq.rsp",
         "",
         {},
         {2, 2, 1, 1, 1, 1, 0, 0, 8},
         {5, 6, 2, 5},
         2,
         1,
         "Plan Station File (*.pln) \n\n  GetFile; Opening -1"},
        {"keyed, no reservoir file named",
         "basin.rsp",
         "basin.rsp",
         {{"Reservoir_Station = basin.res\n", ""}},
         {2, 2, 0, 1, 1, 1, 0, 1, 8},
         {5, 6, 2, 5, 7},
         2,
         1,
         ""},
        {"keyed, -1 for wells, plans, plan returns and gauge structures",
         "basin.rsp",
         "basin.rsp",
         {{"Well_Station = basin.wes", "Well_Station = -1"},
          {"Plan_Data = basin.pln", "Plan_Data = -1"},
          {"Plan_Return = basin.prf", "Plan_Return = -1"},
          {"RiverGage_Structure = basin.rig", "RiverGage_Structure = -1"}},
         {2, 2, 1, 1, 0, 0, 0, 0, 8},
         {5, 5, 6},
         0,
         4,
         "  GetWel; Well Station File (*.wes) \n"},
        // Each of the three files still takes its line, and the plan reader one more.
        {"sequential, -1 for wells, plans, plan returns and gauge structures",
         "basin_seq.rsp",
         "basin_seq.rsp",
         {{seqTail, "-1\n-1\n-1\n-1\n"}},
         {2, 2, 1, 1, 0, 0, 0, 0, 8},
         {5, 6},
         0,
         4,
         "  GetWel; Well Station File (*.wes) \n"},
        // Wells off: the well file is still opened and its reader called, which reads nothing.
        {"wells off",
         "basin.rsp",
         "basin.ctl",
         {{"Well_Control = 1", "Well_Control = 0"}},
         {2, 2, 1, 1, 0, 0, 0, 1, 8},
         {5, 5, 6, 7},
         2,
         0,
         "Well Station File (*.wes) \n\n  GetFile; Opening Well_Station"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (!c.file.empty()) edit(c.file, c.edits);
        run(c.rsp);
        EXPECT_EQ(ind.infile, c.rsp == std::string("basin.rsp") ? 1 : 0);
        EXPECT_EQ(ind.numsta, c.counts.numsta);
        EXPECT_EQ(ind.numrun, c.counts.numrun);
        EXPECT_EQ(ind.numdiv, c.counts.numdiv);
        EXPECT_EQ(ind.numres, c.counts.numres);
        EXPECT_EQ(ind.numifr, c.counts.numifr);
        EXPECT_EQ(wel.numdivw, c.counts.numdivw);
        EXPECT_EQ(wel.numdivws, c.counts.numdivws);
        EXPECT_EQ(plancom.nplan, c.counts.nplan);
        EXPECT_EQ(gage.ngage, c.ngage);
        EXPECT_EQ(dv1.idivco2(1), c.counts.numdivws); // the well tied to DIV_1, when read
        EXPECT_EQ(ind.nstrtn, (int)c.istrtn.size());
        EXPECT_EQ(ints(sy2.istrtn, (int)c.istrtn.size()), c.istrtn);
        // The network and the stations the case keeps are read alike in every case.
        EXPECT_EQ(ints(sy2.idncod, 8), (std::vector<int>{2, 5, 4, 5, 6, 7, 8, 0}));
        EXPECT_EQ(ints(dv2.irnsta, 2), (std::vector<int>{5, 6}));
        EXPECT_EQ(ifr.ndnifs(1), 3);

        const std::string l = log();
        EXPECT_TRUE(inOrder(l, headings()));
        EXPECT_TRUE(has(l, summaryBlock(c.counts))) << l;
        EXPECT_EQ(count(l, "\n  GetFile; FYI no data provided\n"), c.notProvided);
        // The gauge structure reader is called only for a file provided.
        EXPECT_EQ(has(l, "  GetRig; River Gage File (*.rig) \n"), c.ngage > 0);
        if (!c.also.empty()) {
            EXPECT_TRUE(has(l, c.also));
        }
        if (c.counts.numres == 0) {
            EXPECT_TRUE(has(l, "\n  GetRes; FYI no reservoir data provided\n"));
        }
        if (c.counts.nplan == 0) {
            EXPECT_TRUE(has(l, "\n  GetPln; FYI no plan data provided\n"));
        }
        EXPECT_FALSE(has(chk(), "Datinp;"));
        TearDown();
    }
}

// ---- return checks ------------------------------------------------------------------------

TEST_F(Datinp, NonDownstreamReturnsAreListedInTheCheckFile) {
    struct Case {
        const char* what;
        std::vector<Edit> edits; // of basin.dds
        std::vector<Row> rows;
        bool upstreamToo; // the diversion reader's own table of returns upstream
    };
    const std::vector<Case> cases = {
        {"a return upstream",
         {{kDiv2User, div2Returning("MAIN_02")}},
         {{1, "DIV_2", "Lower Ditch", "MAIN_05", "MAIN_02"}},
         true},
        {"a return to the diversion's own node",
         {{kDiv1Ret2, divReturn("MAIN_02", "40.")}},
         {{1, "DIV_1", "Upper Ditch", "MAIN_02", "MAIN_02"}},
         true},
        // On the tributary the return is neither upstream nor downstream of the diversion.
        {"a return to another branch",
         {{kDiv1Ret2, divReturn("TRIB_01", "40.")}},
         {{1, "DIV_1", "Upper Ditch", "MAIN_02", "TRIB_01"}},
         false},
        // The first non-downstream return of each diversion only.
        {"two diversions, one with two such returns",
         {{kDiv1Ret1, divReturn("MAIN_01", "60.")},
          {kDiv1Ret2, divReturn("TRIB_01", "40.")},
          {kDiv2User, div2Returning("MAIN_01")}},
         {{1, "DIV_1", "Upper Ditch", "MAIN_02", "MAIN_01"},
          {2, "DIV_2", "Lower Ditch", "MAIN_05", "MAIN_01"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        edit("basin.dds", c.edits);
        run();
        const std::string k = chk();
        // The driver's table is the last thing in the check file.
        const std::string block = checkBlock(c.rows);
        ASSERT_GE(k.size(), block.size()) << k;
        EXPECT_EQ(k.substr(k.size() - block.size()), block) << k;
        EXPECT_EQ(count(k, "  Datinp; Warning the following structure(s) return water\n"), 1);
        EXPECT_EQ(has(k, "  GetDiv; Problem the following structure(s) return water upstream\n"),
                  c.upstreamToo);
        // The log points to it once, after the node summary; the run goes on.
        const std::string l = log();
        EXPECT_TRUE(has(l, summaryBlock(kFull) + "\n" + kRule +
                               "\n  Datinp; Warning See *.chk for details regarding: " +
                               pad("Upstream Return Flows", 32) + "\n"))
            << l;
        EXPECT_EQ(count(l, "  Datinp; Warning See *.chk"), 1);
        EXPECT_FALSE(has(screen, "Stop 1"));
        TearDown();
    }
}

// ---- a data set broken in one file ------------------------------------------------------------

TEST_F(Datinp, BrokenDataSetsStop) {
    const std::string datinpScreen = "  Stopped in Datinp, see the log file (*.log)\n";
    const std::string datinpLog = "  Stopped in Datinp\n";
    const std::string nowhere = pad("NOWHERE", 12);
    struct Case {
        const char* what;
        std::string file;
        std::vector<Edit> edits;
        std::vector<std::string> pieces; // in the log, in this order
        std::string screenLine;          // the stop's line on the screen ("": not checked)
        std::string lastLog;             // the log's last line(s) ("": not checked)
    };
    const std::vector<Case> cases = {
        {"gauge on an unknown node",
         "basin.ris",
         {{"MAIN_04", "NOWHERE"}},
         {"\n" + kRule + "\n  Datinp; Problem.  STATION " + nowhere +
          " OF *.ris file not found in the river network (*.rin) file\n"},
         datinpScreen,
         datinpLog},
        {"instream station on an unknown node",
         "basin.ifs",
         {{"MAIN_03", "NOWHERE"}},
         {"\n" + kRule + "\n  Datinp; Problem. Station " + nowhere +
          " or downstream station MAIN_05     \n"
          "          of the Instream (*.ifs) station file cannot be found\n"
          "          or is not located downstream of the upstream station\n"},
         datinpScreen,
         datinpLog},
        {"instream reach ending off its walk",
         "basin.ifs",
         {{"MAIN_05", "TRIB_01"}},
         {"  Datinp; Problem. Station MAIN_03      or downstream station TRIB_01     \n"},
         datinpScreen,
         datinpLog},
        {"network loop",
         "basin.rin",
         {{pad("Lower ditch headgate", 24) + "OUTLET",
           pad("Lower ditch headgate", 24) + "MAIN_03"}},
         {"\n" + kRule + "\n  Datinp; Problem the network loops onto itself\n" +
          "          Check the *.rin file ID = MAIN_03     \n"},
         datinpScreen,
         datinpLog},
        // A maximum stream loss that is no number: the driver names the file and shows the line.
        {"network record that cannot be read",
         "basin.rin",
         {{pad("Lower gage", 24) + "MAIN_05",
           pad("Lower gage", 24) + pad("MAIN_05", 12) + std::string(14, ' ') + "     abc"}},
         {"\n" + kRule + "\n Datinp; Problem reading file #    2\n   File name: " +
          (data / "basin.rin").string() + "\n   Problem record (next line):\n" +
          pad("MAIN_04", 12) + pad("Lower gage", 24) + pad("MAIN_05", 26) + "     abc\n"},
         datinpScreen,
         datinpLog},
        {"reservoir on an unknown node",
         "basin.res",
         {{"TRIB_02", "NOWHERE"}},
         {"\n" + kRule + "\n GetRes; Problem.\n   Reservoir " + pad("RES_1", 12) +
          " not found in the network (*.rin) file   at location " + nowhere + "\n"},
         kRule + "\n GetRes; Stopped in GetRes, see the log file (*.log)\n",
         "  Stopped in GetRes\n"},
        {"reservoir file not there",
         "basin.rsp",
         {{"basin.res", "nothere.res"}},
         {"\n" + kRule + "\n  GetFile; Problem reading file #   20\n          File name: " +
          (data / "nothere.res").string() + "\n"},
         "  GetFile;  Stopped in GetFile, see the log file (*.log)\n",
         " Stopped in GetFile, see log file (*.log)\n"},
        {"diversion on an unknown node",
         "basin.dds",
         {{"MAIN_05", "NOWHERE"}},
         {"  GetDiv; Problem for diversion id = " + pad("DIV_2", 12) + "\n" +
          "          in the diversion station file (*.dds) \n"
          "          the river location (cgoto) = " +
          nowhere + "\n"},
         "  Stopped in GetDiv, see the log file (*.log)\n",
         "  GetDiv; Stopped in GetDiv\n"},
        // The diversion reader lets a return from the outlet pass (it is upstream, a warning),
        // the driver's return check does not: there is no node below the outlet.
        {"diversion at the outlet with a return",
         "basin.dds",
         {{pad("Lower Ditch", 24) + "MAIN_05", pad("Lower Ditch", 24) + "OUTLET "},
          {kDiv2User, div2Returning("MAIN_05")}},
         {summaryBlock(kFull) + kRule +
          "\n  Datinp; Problem ndnnt=0 (number of downstream nodes = 0)\n"
          "          at river node OUTLET       To fix:\n"
          "          1. Check that it supposed to have a downstream \n"
          "             node that goes nowhere\n"
          "          2. If OK, revise *.rin to have its downstream \n"
          "              node go to a blank just like the last node\n"
          "              in the network\n"},
         datinpScreen,
         datinpLog},
        {"well on an unknown node",
         "basin.wes",
         {{pad("Upper ditch well", 24) + "MAIN_02", pad("Upper ditch well", 24) + "NOWHERE"}},
         {"  GetWel; Problem for well id = " + pad("WELL_1", 12) + "\n" +
          "          in the well station file (*.wes) \n"
          "          the river location (cgoto) = " +
          nowhere + "\n"},
         "  Stopped in GetWel, see the log file (*.log)\n",
         "  Stopped in GetWel\n"},
        {"plan on an unknown node",
         "basin.pln",
         {{"MAIN_04", "NOWHERE"}},
         {"  GetPln; Problem with Plan ID = " + pad("PLAN_1", 12) + " the location = \n" +
          "          " + nowhere + " cannot be found in the river station \n"},
         " Getpln;  Stopped in GetPln, see the log file (*.log)\n",
         kRule + "\n GetPln; Stopped in GetPln\n"},
        // A plan file not provided while its return file is: the returns name no plan.
        {"plan return file without plans",
         "basin.rsp",
         {{"Plan_Data = basin.pln", "Plan_Data = -1"}},
         {"\n  GetPln; FYI no plan data provided\n", "  GetPln; Plan Return File (*.prf) \n"},
         "",
         ""},
        {"gauge structure on an unknown node",
         "basin.rig",
         {{"MAIN_04", "NOWHERE"}},
         {"not found in the network file\n"},
         "  Stopped in GetRig, see the log file (*.log)\n",
         "  Stopped in GetRig\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        edit(c.file, c.edits);
        EXPECT_THROW(run(), RunStop);
        const std::string l = log();
        EXPECT_TRUE(inOrder(l, c.pieces)) << l;
        if (!c.screenLine.empty()) {
            EXPECT_TRUE(has(screen, c.screenLine + " Stop 1\n")) << screen;
        }
        if (!c.lastLog.empty()) {
            ASSERT_GE(l.size(), c.lastLog.size());
            EXPECT_EQ(l.substr(l.size() - c.lastLog.size()), c.lastLog) << l;
        }
        TearDown();
    }
}
