// Input files that hold only their '#' comment lines. The file is opened as the data-set driver
// opens it (its format version read, which passes every comment to the end of the file), so the
// reader's first data read meets the end of the file: each reader ends its data there, with the
// outcome of an empty file (no stations or rights, a dummy series, or the reader's own stop),
// never with a read problem.
#include "support.h"

#include <functional>

#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"
#include "timeseries/timeseries.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;

const std::string kComments = "# only comments in this file\n#  a second comment line\n";
const std::string kComments2 = "#FileFormatVersion 2\n# only comments in this file\n";

// N1 -> N2 -> N3 -> N4 -> N5, the outlet.
const std::vector<testsupport::NetNode> kNet = {
    {"N1", 2, 5}, {"N2", 3, 4}, {"N3", 4, 3}, {"N4", 5, 2}, {"N5", 0, 1}};

// One reservoir at N1: one account of 100 af holding 50, one evaporation station, no table.
std::string oneReservoir() {
    return pad("R1", 12) + pad("Reservoir", 24) + pad("N1", 12) + rjust("1", 8) + rjust("", 8) +
           " " + pad("", 12) + "\n" + std::string(24, ' ') + rjust("0", 8) + rjust("100", 8) +
           rjust("10", 8) + rjust("0", 8) + rjust("1", 8) + rjust("1", 8) + rjust("0", 8) +
           rjust("0", 8) + "\n" + std::string(12, ' ') + pad("Acct", 12) + rjust("100", 8) +
           rjust("50", 8) + rjust("0", 8) + rjust("1", 8) + "\n" + std::string(24, ' ') +
           pad("EV1", 12) + rjust("100", 8) + "\n";
}
} // namespace

class CommentsOnly : public ModelTest {
  public:
    using ModelTest::file;
    using ModelTest::give;
    using ModelTest::log;
    using ModelTest::path;
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        testsupport::setNetwork(kNet);
        // A calendar-year simulation, demand type 1, numbered delay tables.
        ind.ioptio = 2;
        ind.interv = 1;
        ind.factor = 1.9835f;
        wel.idemtyp = 1;
        names.cyr1 = "  CYR";
        FVec<FStr<4>, 12> xmon;
        year2(ind.nlog, sy1.mthday, xmon, charx.xmonam, names.cyr1, daycom.imstr);
        for (int i = 1; i <= 12; ++i) sy1.imomo(i) = i;
        // The keyed response table, no file given unless a case names one.
        ind.infile = 1;
        charx.fpath1 = dir.string() + "/";
        for (int s = 1; s <= ind.maxfile; ++s) {
            charx.filename(s) = "-1";
            charx.filetype(s) = "-1";
            charx.filesuf(s) = "-1";
        }
        screen.clear();
    }
    // Opens the file of `slot` on `unit` as the data-set driver does; its version.
    int openSlot(int slot, int unit) {
        int version = 0, given = 0;
        getfile(ind.nlog, ind.nchk, 20, ind.infile, ind.maxfile, ind.maxfn, unit, version, given,
                charx.filetype(slot), charx.filesuf(slot), charx.filename(slot), charx.fpath1,
                charx.filena);
        EXPECT_EQ(given, 1);
        return version;
    }
    // Runs a reader that must stop the run with `line` in the log.
    void stops(const std::function<void()>& reader, const std::string& line) {
        EXPECT_THROW(reader(), RunStop);
        EXPECT_TRUE(has(log(), line + "\n")) << log();
        EXPECT_TRUE(has(screen, " Stop 1\n")) << screen;
    }
    // A time-series file of the keyed table opened through chekpor: whether it is a dummy.
    int series(int idayx, int ityp, const std::string& text) {
        file("x.ts", text);
        FStr<256> filena = "x.ts";
        float c = 0.0f;
        int idummy = -1, nfmt = -1;
        chekpor(20, 81, ind.nlog, 0, 0, 1, 1950, 1, idayx, ityp, c, names.cyr1, ind.maxfn, 1,
                idummy, nfmt, charx.fpath1, filena);
        EXPECT_FALSE(io::isOpen(81));
        EXPECT_TRUE(has(log(), "  Chekts; FYI, A dummy (blank) file determined for \n")) << log();
        EXPECT_FALSE(has(log(), "Chekpor; FYI")) << log(); // the header check found it
        return idummy;
    }
};

namespace {
struct Case {
    const char* name;
    std::function<void(CommentsOnly&)> run; // gives the files, reads them and checks
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case> kCases = {
    {"stream_gauges_ris",
     [](CommentsOnly& t) {
         t.give(4, "x.ris", kComments);
         t.openSlot(4, 55);
         datinp_ris();
         EXPECT_EQ(ind.numrun, 0);
         EXPECT_TRUE(has(t.log(), "  Datinp; Number of river stations (*.ris) =     0\n"));
     }},
    {"instream_stations_ifs",
     [](CommentsOnly& t) {
         t.give(7, "x.ifs", kComments);
         t.openSlot(7, 55);
         datinp_ifs();
         EXPECT_EQ(ind.numifr, 0);
         EXPECT_TRUE(has(t.log(), "  Datinp; Number of instream flow stations (*.ifs) =     0\n"));
     }},
    {"diversions_dds_version_1",
     [](CommentsOnly& t) {
         t.give(5, "x.dds", kComments);
         EXPECT_EQ(t.openSlot(5, 4), 0);
         getdiv(20, 0, ind.maxsta);
         EXPECT_EQ(ind.numdiv, 0);
         EXPECT_TRUE(has(t.log(), "  GetDiv; Number of Diversions       =     0\n"));
     }},
    {"diversions_dds_version_2",
     [](CommentsOnly& t) {
         t.give(5, "x.dds", kComments2);
         EXPECT_EQ(t.openSlot(5, 4), 2);
         getdiv2(20, 0, ind.maxsta);
         EXPECT_EQ(ind.numdiv, 0);
         EXPECT_TRUE(has(t.log(), "  GetDiv2; Number of Diversions       =     0\n"));
     }},
    {"wells_wes",
     [](CommentsOnly& t) {
         wel.iwell = 1;
         t.give(9, "x.wes", kComments);
         EXPECT_EQ(t.openSlot(9, 55), 0);
         getwel(20, 0, ind.maxsta);
         EXPECT_EQ(wel.numdivw, 0);
         EXPECT_TRUE(has(t.log(), "          Number of Wells Total           =     0\n"));
     }},
    // A return file is named but not read when there are no reservoirs.
    {"reservoirs_res_version_1",
     [](CommentsOnly& t) {
         t.give(11, "x.res", kComments);
         charx.filename(65) = "none.rrf";
         EXPECT_EQ(t.openSlot(11, 3), 0);
         ind.numres = 1; // the driver's count of files given
         getres(20, 0, 5000);
         EXPECT_EQ(ind.numres, 0);
         EXPECT_FALSE(has(t.log(), "none.rrf")) << t.log();
     }},
    {"reservoirs_res_version_2",
     [](CommentsOnly& t) {
         t.give(11, "x.res", kComments2);
         charx.filename(65) = "none.rrf";
         EXPECT_EQ(t.openSlot(11, 3), 2);
         ind.numres = 1;
         getres2(20, 0, 5000);
         EXPECT_EQ(ind.numres, 0);
         EXPECT_FALSE(has(t.log(), "none.rrf")) << t.log();
     }},
    {"reservoir_returns_rrf",
     [](CommentsOnly& t) {
         t.give(11, "x.res", oneReservoir());
         t.give(65, "x.rrf", kComments);
         t.openSlot(11, 3);
         ind.numres = 1;
         getres(20, 0, 5000);
         EXPECT_EQ(ind.numres, 1);
         EXPECT_EQ(plancom.numrtnrp, 0);
         EXPECT_EQ(plancom.nrtnrp(1), 1);
         EXPECT_EQ(plancom.nrtnrp(2), 1);
         EXPECT_EQ(ind.nstrtn, 0);
     }},
    {"plans_pln",
     [](CommentsOnly& t) {
         t.give(53, "x.pln", kComments);
         t.openSlot(53, 55);
         t.stops([] { getpln(0); },
                 " GetPln; Problem provided a plan file but number of plans read =     0");
     }},
    {"plan_returns_prf",
     [](CommentsOnly& t) {
         t.give(53, "x.pln", "P1 'A plan' N1 1 4 0 0 0 0 NA 0\n");
         t.give(70, "x.prf", kComments);
         charx.filetype(70) = "Plan_Return";
         charx.filesuf(70) = "*.prf";
         t.openSlot(53, 55);
         getpln(0);
         EXPECT_EQ(plancom.nplan, 1);
         EXPECT_EQ(plancom.numrtnpp, 0);
         EXPECT_EQ(plancom.nrtnpp(1), 1);
         EXPECT_EQ(plancom.nrtnpp(2), 1);
         EXPECT_EQ(ind.nstrtn, 0);
     }},
    {"gauge_structures_rig",
     [](CommentsOnly& t) {
         t.give(68, "x.rig", kComments);
         t.openSlot(68, 68);
         getrig();
         EXPECT_EQ(gage.ngage, 0);
         EXPECT_TRUE(has(t.log(), "  GetRig; Number of Stream Gages    =     0\n"));
     }},
    // The network must have nodes: its own stop, not a read problem.
    {"river_network_rin",
     [](CommentsOnly& t) {
         ind.numsta = 0;
         t.give(3, "x.rin", kComments);
         t.openSlot(3, 2);
         t.stops([] { datinp_rin(0.0f); },
                 "  Datinp; Problem. No river nodes in the network file (*.rin)");
     }},
    // All four right files and the operating rule file hold only comments.
    {"rights_and_rules",
     [](CommentsOnly& t) {
         wel.iwell = 1;
         ind.numres = 1;
         cid.cresid(1) = "R1";
         rs1.iressw(1) = 1;
         rs1.nowner(1) = 1;
         rs1.nowner(2) = 2;
         for (auto [slot, name] :
              {std::pair{8, "x.ifr"}, {12, "x.rer"}, {6, "x.ddr"}, {10, "x.wer"}, {13, "x.opr"}})
             t.give(slot, name, kComments);
         ind.numfrr = ind.numrsr = ind.numdvr = wel.numdvrw = 4; // an earlier data set's
         riginp(20, ind.maxres, ind.maxdvr);
         EXPECT_EQ(ind.numfrr, 0);
         EXPECT_EQ(ind.numrsr, 0);
         EXPECT_EQ(ind.numdvr, 0);
         EXPECT_EQ(wel.numdvrw, 0);
         EXPECT_EQ(ind.numopr, 0);
         EXPECT_TRUE(has(t.log(), "  Total Water Rights               =     0\n")) << t.log();
     }},
    // The well plans are required: its own stop, and no summary first.
    {"plan_wells_plw",
     [](CommentsOnly& t) {
         t.give(63, "x.plw", kComments);
         t.stops([] { getplnw(wel.maxdvrw); },
                 "  GetPlnW;  Problem provided a plan file but the number of well plans read = "
                 "    0");
         EXPECT_FALSE(has(t.log(), "Number of Well Plan Well Right Combinations"));
     }},
    {"plan_recharge_plr",
     [](CommentsOnly& t) {
         t.give(79, "x.plr", kComments);
         getplnr();
         EXPECT_TRUE(
             has(t.log(), "  GetPlnR;  Number of Plan Reservoirs Combinations     =     0\n"))
             << t.log();
     }},
    {"monthly_series_header", [](CommentsOnly& t) { EXPECT_EQ(t.series(0, 3, kComments2), 1); }},
    {"daily_series_header", [](CommentsOnly& t) { EXPECT_EQ(t.series(1, 13, kComments), 1); }},
    {"daily_call_series_header", [](CommentsOnly& t) { EXPECT_EQ(t.series(2, 51, kComments), 1); }},
    {"average_year_series_header",
     [](CommentsOnly& t) {
         // The monthly reader checks such a header itself after the leading comments.
         t.file("x.ipy", kComments);
         ASSERT_EQ(io::open(10, t.path("x.ipy"), io::Status::Old), IoStat::Ok);
         skipn(10);
         float c = 0.0f;
         int idummy = -1;
         chekts(ind.nlog, 10, 18, c, idummy, names.cyr1);
         EXPECT_EQ(idummy, 1);
         EXPECT_EQ(c, -1.0f);
         EXPECT_FALSE(io::isOpen(10));
     }},
};
} // namespace

class CommentsOnlyFiles : public CommentsOnly, public ::testing::WithParamInterface<Case> {};

TEST_P(CommentsOnlyFiles, EndTheDataWithoutAReadProblem) {
    GetParam().run(*this);
    EXPECT_FALSE(has(log(), "Problem reading")) << log();
    EXPECT_FALSE(has(log(), "Problem. End of file")) << log();
}

INSTANTIATE_TEST_SUITE_P(Readers, CommentsOnlyFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A UTF-8 byte-order mark at the start of a file is no part of its first line.
TEST_F(CommentsOnly, AByteOrderMarkBeforeAFirstCommentIsDropped) {
    // A network whose first line, a comment, starts with the mark: two nodes, no more.
    const std::string bom = "\xEF\xBB\xBF";
    ind.numsta = 0;
    give(3, "x.rin",
         bom + "# network\n" + pad("A1", 12) + pad("Upper", 24) + pad("A2", 12) + "\n" +
             pad("A2", 12) + pad("Outlet", 24) + pad("", 12) + "\n");
    openSlot(3, 2);
    datinp_rin(0.0f);
    ASSERT_EQ(ind.numsta, 2);
    EXPECT_EQ(cid.cstaid(1), FStr<12>("A1"));
    EXPECT_EQ(cid.cstaid(2), FStr<12>("A2"));

    // A keyed response file whose first line, a comment, starts with the mark.
    file("r.rsp", bom + "# response file\r\nControl = run.ctl\r\nRiver_Network = run.rin\r\n");
    ASSERT_EQ(io::open(20, path("r.rsp"), io::Status::Old), IoStat::Ok);
    skipn(20);
    getfn(20, ind.nlog, ind.infile, ind.maxfile, charx.filename, filenum.ifilenum, charx.filetype,
          charx.filesuf);
    EXPECT_EQ(ind.infile, 1);
    EXPECT_EQ(charx.filename(2).trim(), "run.ctl");
    EXPECT_EQ(charx.filename(3).trim(), "run.rin");
}
