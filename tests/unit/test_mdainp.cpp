// The monthly time-series input as a whole: the set-up call on the basin data set (every file in
// its order, the return tables resolved) and its yearly calls, the older sequential response form
// read line for line, the reader's marks cleared at set-up, and the irrigation practice switch.
#include "mdainp_fixture.h"

#include <filesystem>

using namespace mdainptest;

namespace {
namespace fs = std::filesystem;
using testsupport::inOrder;
} // namespace

class Mdainp : public MdainpTest {};

TEST_F(Mdainp, SetUpOfTheBasinDataSetThenItsFirstYear) {
    const fs::path data = dir / "basin";
    fs::copy(testsupport::datasetSource(), data, fs::copy_options::recursive);
    const std::string rsp = (data / "basin.rsp").string();
    ASSERT_EQ(io::open(20, rsp, io::Status::Old), IoStat::Ok);
    skipn(20);
    getfn(20, ind.nlog, ind.infile, ind.maxfile, charx.filename, filenum.ifilenum, charx.filetype,
          charx.filesuf);
    io::close(20);
    ASSERT_EQ(io::open(20, rsp, io::Status::Old), IoStat::Ok);
    skipn(20);
    charx.fpath1 = data.string() + "/";
    datinp(20, 0, ind.maxsta);

    setup();
    // Every file in the order of the set-up, each under its heading.
    std::vector<std::string> headings;
    for (const char* t : {"  Mdainp; Precipitation File (*.pra or *.prm)",
                          "  Mdainp; Evaporation File (*.evm or *.eva) ",
                          "  Mdainp; Base Streamflow File (*.rim or *.xbm) ",
                          "  Mdainp; Direct Flow Demand - Monthly (*.ddm) ",
                          "  Mdainp; Instream Flow Demand - Monthly (*.ifm) ",
                          "  Mdainp; Instream flow Demand file - Annual (*.ifa) ",
                          "  Mdainp; Well Structure Demand - Monthly (*.wem) ",
                          "  Mdainp; Delay Table File - Monthly (*.dly or *.urd) ",
                          "  Mdainp; Reservoir Target Content File (*.tam (*.tar)) "})
        headings.push_back("\n\n" + kRule + "\n" + t + "\n");
    const std::string l = log();
    EXPECT_TRUE(inOrder(l, headings));
    // The instream file is in cfs while the control file has a factor of 1.
    EXPECT_TRUE(has(l, "\n  Mdainp; WARNING FILE *.ifm\n"));
    EXPECT_FALSE(has(l, "Problem"));
    EXPECT_EQ(ind.numpre, 0);
    EXPECT_EQ(ind.numeva, 1);
    EXPECT_EQ(itarx, 0);
    EXPECT_EQ(ind.iyr, 0);
    // The series' files stay open on their units; the delay tables' unit is closed.
    for (int u : {2, 3, 4, 9, 24, 25}) EXPECT_TRUE(io::isOpen(u)) << u;
    for (int u : {1, 55}) EXPECT_FALSE(io::isOpen(u)) << u;

    // Every return entry names table 1, the first of the two tables.
    EXPECT_EQ(ind.numdly, 2);
    EXPECT_EQ(ind.ndlymx, 3);
    EXPECT_EQ(dv2.irtndl(1), 1);
    EXPECT_EQ(dv2.irtndl(2), 1);
    EXPECT_EQ(wel.irtndlw(1), 1);
    EXPECT_EQ(wel.irtndlw2(1), 1);
    EXPECT_EQ(plancom.irtndlrp(1), 1);
    EXPECT_EQ(plancom.irtndlpp(1), 1);
    // Table 1 returns everything: nothing is lost.
    EXPECT_FLOAT_EQ(dv2.pctlos(1), 0.0f);

    // Both years: evaporation, base flows, demands and the total demand with the ditch's well.
    yearly(1990);
    EXPECT_FLOAT_EQ(sy2a.evaprt(1, 1), 0.2f);
    EXPECT_EQ(cid.cevaid(1), "EVAP_1");
    const float tol = 1e-3f;
    EXPECT_NEAR(sy2b.virinpt(1, 1), 1200.0f / 1.9835f / 31.0f, tol);
    EXPECT_NEAR(sy2b.virinp(1, 2), 800.0f / 1.9835f / 31.0f, tol); // GAGE_LOW less GAGE_UP
    // DIV_1 in MAR (31 days) and APR (30 days); WELL_1 supplements it with 50 af in APR.
    EXPECT_NEAR(dv4.diver(6, 1), 300.0f / 1.9835f / 31.0f, tol);
    EXPECT_NEAR(dv4.diver(7, 2), 200.0f / 1.9835f / 30.0f, tol);
    EXPECT_NEAR(dv4.divert(7, 1), 650.0f / 1.9835f / 30.0f, tol);
    EXPECT_EQ(dv4.divert(7, 2), dv4.diver(7, 2));
    yearly(1991);
    EXPECT_NEAR(dv4.diver(9, 1), 1200.0f / 1.9835f / 30.0f, tol);
    EXPECT_FALSE(has(log(), "Problem"));
    EXPECT_TRUE(screen.find("Stop") == std::string::npos);
}

TEST_F(Mdainp, TheSequentialFormIsReadLineForLine) {
    // One line for each file the set-up looks for, in its order, then a line that is not read.
    reservoirs({{"R1", 0.0f}});
    instream({{"MIN_M", 1}});
    wells({{"W1", 2, 50.0f}});
    sjripc.isjrip = -1;
    tsfilec.itsfile = -1;
    effmaxc.ieffmax = -1;
    soilc.isoil = -1;
    file("x.pre", hdr("FT") + rec(1990, "P1", all(0.25f)));
    file("x.eva", hdr("FT") + rec(1990, "E1", all(0.5f)));
    file("x.ipy", hdr("NA") + "1990 D1\n");
    file("x.tam", hdr("ACFT") + rec(1990, "R1", all(1.0f)) + rec(1990, "R1", all(9.0f)) +
                      rec(1991, "R1", all(1.0f)) + rec(1991, "R1", all(9.0f)));
    file("run.rsp", "x.pre\nx.eva\n-1\n-1\n-1\n-1\nx.ifm\n-1\n-1\n-1\nx.tam\n-1\nx.ipy\n-1\n-1\n"
                    "not read by the set-up\n");
    ind.infile = 0;
    ASSERT_EQ(io::open(20, path("run.rsp"), io::Status::Old), IoStat::Ok);
    setup();
    std::string next;
    ASSERT_EQ(io::readLine(20, next), IoStat::Ok);
    EXPECT_EQ(next, "not read by the set-up");
    // The one precipitation file of the sequential form is monthly.
    EXPECT_EQ(mdainpState.monppt, 0);
    ind.numifr = 0; // no monthly instream records in this test
    ind.nisfinm = 0;
    yearly(1990);
    EXPECT_FLOAT_EQ(sy2a.preprt(1, 1), 0.25f);
    EXPECT_FLOAT_EQ(sy2a.evaprt(1, 1), 0.5f);
}

TEST_F(Mdainp, TheSetUpClearsTheMarksAndImportsAndRemapsTheInstreamType) {
    sy4.iwarn(3) = 1;
    mdainpState.iwarnw(2) = 1;
    impcom.pimportx(13, 4) = 5.0f;
    ind.iyr = 1995;
    ifr.ireach = 3;
    setup();
    EXPECT_EQ(sy4.iwarn(3), 0);
    EXPECT_EQ(mdainpState.iwarnw(2), 0);
    EXPECT_EQ(impcom.pimportx(13, 4), 0.0f);
    EXPECT_EQ(ind.iyr, 0);
    EXPECT_EQ(ifr.ireach, 1);
    // A reach type above 1 looks for the monthly instream file without monthly stations.
    EXPECT_TRUE(has(log(), "  Mdainp; Instream Flow Demand - Monthly (*.ifm) "));
}

TEST_F(Mdainp, IrrigationPracticeNeedsASupportedSwitchAndAFile) {
    for (int itsfile : {3, 1}) {
        SetUp();
        tsfilec.itsfile = itsfile;
        if (itsfile == 3) name(31, "x.ipy", hdr("NA") + "1990 D1\n");
        EXPECT_THROW(setup(), RunStop) << itsfile;
        EXPECT_TRUE(has(log(), "\n  Mdainp; Problem.\n"
                               "          The variable (itsfile) specified in the control file "
                               "(*.ctl) = " +
                                   i5(itsfile) +
                                   ".\n"
                                   "          This value is not supported or no annual irrigation\n"
                                   "           practice file (*.ipy) has been provided.\n"))
            << itsfile << log();
        TearDown();
    }
    // -1: the file is opened and checked, and no year is read.
    SetUp();
    tsfilec.itsfile = -1;
    name(31, "x.ipy", hdr("NA") + "1990 D1\n");
    setup();
    EXPECT_TRUE(io::isOpen(10));
}
