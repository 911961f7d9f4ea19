// The diversion demands of the monthly time-series input: each demand data code (monthly and
// average-year demands and requirements, no demand), negative demands as plan imports with their
// check-file list, the historic diversions of the baseflow modes, the total demand with
// supplementing wells and the decree floor of demand type 5, the override file's scan, and the
// stops of the demand files.
#include "mdainp_fixture.h"

#include "driver/driver.h"

using namespace mdainptest;

namespace {
constexpr int kDdm = 17, kDdo = 18, kDda = 19, kWem = 22, kDdc = 32;

std::string block(const std::vector<std::string>& lines) {
    std::string b;
    for (const auto& l : lines) b += l + "\n";
    return b;
}
} // namespace

class MdainpDemands : public MdainpTest {};

// ---- demand data codes ---------------------------------------------------------------------

TEST_F(MdainpDemands, EachDemandDataCode) {
    // D1 monthly demand, D2 monthly requirement, D3 average-year demand, D4 average-year
    // requirement, D5 no demand, D6 average-year demand of a structure that is off.
    diversions({{"D1", 1, 50.0f},
                {"D2", 3, 80.0f},
                {"D3", 2, 40.0f},
                {"D4", 4, 50.0f},
                {"D5", 5, 50.0f},
                {"D6", 2, 50.0f}});
    dv1.idivsw(6) = 0;
    // af per month: 1983.5 af is 1000 cfs-days.
    std::string ddm = hdr("ACFT");
    for (int y : {1990, 1991}) {
        const float v = y == 1990 ? 1983.5f : 3967.0f;
        // Any order; the records of codes 2, 4 and 5 are read and their values not used.
        ddm += rec(y, "D5", all(7.0f)) + rec(y, "D2", all(v)) + rec(y, "D4", all(99.0f)) +
               rec(y, "D1", all(v)) + rec(y, "D6", all(99.0f)) + rec(y, "D3", all(99.0f));
    }
    name(kDdm, "x.ddm", ddm);
    // The average-year records of codes 2 and 4 in the station file's order; that of the
    // structure that is off is passed over whatever its ID.
    name(kDda, "x.dda",
         hdr("ACFT") + avg("D3", all(1983.5f)) + avg("D4", all(991.75f)) + avg("ANY", all(5.0f)));
    setup();
    EXPECT_FALSE(io::isOpen(55));
    for (int y : {1990, 1991}) {
        yearly(y);
        const float k = y == 1990 ? 1000.0f : 2000.0f;
        for (int m = 1; m <= 12; ++m) {
            const float d = (float)kDays[m - 1], tol = 1e-3f;
            EXPECT_NEAR(dv4.diver(m, 1), k / d, tol) << y << " " << m;
            EXPECT_NEAR(dv4.diverir(m, 1), 0.5f * k / d, tol);
            // The requirement as read, the demand through the efficiency of 80 percent.
            EXPECT_NEAR(dv4.diverir(m, 2), k / d, tol);
            EXPECT_NEAR(dv4.diver(m, 2), 1.25f * k / d, tol);
            // The average-year values stand in every year.
            EXPECT_NEAR(dv4.diver(m, 3), 1000.0f / d, tol);
            EXPECT_NEAR(dv4.diverir(m, 3), 400.0f / d, tol);
            EXPECT_NEAR(dv4.diverir(m, 4), 500.0f / d, tol);
            EXPECT_NEAR(dv4.diver(m, 4), 1000.0f / d, tol);
            EXPECT_EQ(dv4.diver(m, 5), 0.0f);
            EXPECT_EQ(dv4.diverir(m, 5), 0.0f);
            EXPECT_EQ(dv4.diver(m, 6), 0.0f);
            // Totals without wells: the demand, and the demand times the efficiency.
            EXPECT_EQ(dv4.divert(m, 2), dv4.diver(m, 2));
            EXPECT_NEAR(dv4.diverirt(m, 2), k / d, tol);
        }
    }
    EXPECT_FALSE(has(log(), "Problem"));
    EXPECT_EQ(chk().find("less than 0"), std::string::npos);
}

// ---- negative demands ----------------------------------------------------------------------

TEST_F(MdainpDemands, NegativeMonthsAreImportsOfThePlanOfTheSameId) {
    diversions({{"D1", 1, 50.0f}, {"D2", 1, 50.0f}});
    // Two plans carry D1's ID: the later one takes the import.
    plans({"D1", "X", "D1"});
    std::vector<float> d1 = all(0.0f), d2 = all(0.0f);
    d1[0] = -1983.5f; // OCT: -1000/31 cfs
    d1[1] = -595.05f; // NOV: -10 cfs
    d1[6] = 29.75f;   // APR: 0.49995 cfs, not a positive demand that would clash
    d2[0] = -0.03f;   // OCT: -0.000488 cfs, too small to be an import
    std::vector<float> d1b = all(0.0f), d2b = all(0.0f);
    d1b[0] = -1983.5f;
    d2b[1] = -595.05f;
    name(kDdm, "x.ddm",
         hdr("ACFT") + rec(1990, "D1", d1) + rec(1990, "D2", d2) + rec(1991, "D2", d2b) +
             rec(1991, "D1", d1b));
    setup();

    yearly(1990);
    const float tol = 1e-4f;
    EXPECT_NEAR(impcom.pimportx(1, 3), 1000.0f / 31.0f, tol);
    EXPECT_NEAR(impcom.pimportx(2, 3), 10.0f, tol);
    EXPECT_EQ(impcom.pimportx(1, 1), 0.0f);
    EXPECT_EQ(dv4.diver(1, 1), 0.0f);
    EXPECT_EQ(dv4.diver(2, 1), 0.0f);
    EXPECT_NEAR(dv4.diver(7, 1), 29.75f / 1.9835f / 30.0f, 1e-6f);
    EXPECT_NEAR(dv4.diver(1, 2), -0.03f / 1.9835f / 31.0f, 1e-7f);
    const std::string heading = block(
        {"", kRule, "", "  Mdainp; FYI at least one diversion is less than 0 for  the following",
         "          Note: OK if an import.",
         "          Note: In a Sumulation Mode the value is set to zero",
         "          Note: Only the first negative value is printed for each structure.", "",
         "    # ID           Year   Q (cfs)    Q (af)",
         " ____ ____________ ____ _________ _________"});
    // Only the first negative month of a structure is listed.
    EXPECT_EQ(chk(), heading + "    1 D1           1990    -32.26  -1983.50\n");

    // An import belongs to its year: NOV is not negative in 1991. D1 is not listed again; D2 is
    // listed under a heading of its own call, and has no plan.
    yearly(1991);
    EXPECT_NEAR(impcom.pimportx(1, 3), 1000.0f / 31.0f, tol);
    EXPECT_EQ(impcom.pimportx(2, 3), 0.0f);
    EXPECT_EQ(dv4.diver(2, 2), 0.0f);
    EXPECT_EQ(chk(), heading + "    1 D1           1990    -32.26  -1983.50\n" + heading +
                         "    1 D2           1991    -10.00   -595.05\n");
}

TEST_F(MdainpDemands, HistoricDiversionsKeepTheirNegativeValues) {
    ind.ioptio = 9;
    diversions({{"D1", 1, 50.0f}});
    plans({"D1"});
    std::vector<float> v = all(0.0f);
    v[1] = -5.0f;
    name(kDdm, "x.ddh", hdr("CFS") + rec(1990, "D1", v) + rec(1991, "D1", all(1.0f)));
    setup();
    yearly(1990);
    EXPECT_FLOAT_EQ(dv4.diver(2, 1), -5.0f);
    EXPECT_EQ(impcom.pimportx(2, 1), 0.0f);
    // Still listed (the file is in cfs: no acre-feet).
    EXPECT_TRUE(has(chk(), "    1 D1           1990     -5.00     -0.00\n"));
    // A record of the wrong year names the historic file.
    SetUp();
    ind.ioptio = 9;
    diversions({{"D1", 1, 50.0f}});
    name(kDdm, "x.ddh", hdr("CFS") + rec(1990, "D1", all(1.0f)) + rec(1992, "D1", all(1.0f)));
    setup();
    yearly(1990);
    EXPECT_THROW(yearly(1991), RunStop);
    EXPECT_TRUE(has(log(), "  Mdainp; Problem Reading File = " +
                               rjust("Historic Diversion (*.ddh)", 32) + "\n"));
}

// ---- totals --------------------------------------------------------------------------------

TEST_F(MdainpDemands, TotalDemandWithSupplementingWells) {
    struct Case {
        const char* what;
        int idemtyp, ieffmax;
        std::vector<Well> wells; // every well supplements D1
        float divert, diverirt;  // of every month
    };
    // D1: demand 10 cfs at 40 percent. W1 4 cfs and W2 3 cfs at 60 percent. Requirements of the
    // requirement file: D1 5, W1 2, W2 1.
    const Case cases[] = {
        // Demand type 2: the well's demand counts by the ratio of the efficiencies, 60/40.
        {"one well, type 2", 2, 0, {{"W1", 1, 60.0f}}, 4.0f * 1.5f + 10.0f, 4.0f + 2.4f},
        // Every well adds its share.
        {"two wells", 1, 0, {{"W1", 1, 60.0f}, {"W2", 1, 60.0f}}, 17.0f, 4.0f + 2.4f + 1.8f},
        {"two wells, variable efficiency",
         1,
         1,
         {{"W1", 1, 60.0f}, {"W2", 1, 60.0f}},
         17.0f,
         5.0f + 2.0f + 1.0f},
    };
    for (const auto& c : cases) {
        SetUp();
        diversions({{"D1", 1, 40.0f}});
        wells(c.wells);
        wel.idemtyp = c.idemtyp;
        effmaxc.ieffmax = c.ieffmax;
        std::string wem = hdr("CFS"), ddc = hdr("CFS");
        const float q[2] = {4.0f, 3.0f}, iwr[2] = {2.0f, 1.0f};
        for (int i = 1; i <= wel.numdivw; ++i) {
            wel.idivcow2(i) = 1;
            wem += rec(1990, c.wells[(size_t)i - 1].id, all(q[i - 1]));
            ddc += rec(1990, c.wells[(size_t)i - 1].id, all(iwr[i - 1]));
        }
        name(kDdm, "x.ddm", hdr("CFS") + rec(1990, "D1", all(10.0f)));
        name(kWem, "x.wem", wem);
        if (c.ieffmax > 0) name(kDdc, "x.ddc", ddc + rec(1990, "D1", all(5.0f)));
        setup();
        yearly(1990);
        for (int m = 1; m <= 12; ++m) {
            EXPECT_NEAR(dv4.divert(m, 1), c.divert, 1e-5f) << c.what << " " << m;
            EXPECT_NEAR(dv4.diverirt(m, 1), c.diverirt, 1e-5f) << c.what << " " << m;
            EXPECT_FLOAT_EQ(dv4.diver(m, 1), 10.0f) << c.what;
        }
        TearDown();
    }
}

TEST_F(MdainpDemands, DemandTypeFiveTakesAtLeastTheDecreeTotal) {
    diversions({{"D1", 1, 50.0f}});
    wel.idemtyp = 5;
    ind.icondem = 5;
    // Rights of 3 and 4 cfs on, one of 100 off: the decree total is 7.
    ind.numdvr = 3;
    const float decree[3] = {3.0f, 4.0f, 100.0f};
    for (int k = 1; k <= 3; ++k) {
        dv3.idivco(1, k) = 1;
        dv3.dcrdiv(k) = decree[k - 1];
        dv3.idvrsw(k) = k < 3 ? 1 : 0;
    }
    int icx = 0;
    demcons(icx);
    ASSERT_FLOAT_EQ(dv4.demcond(1), 7.0f);
    name(kDdm, "x.ddm",
         hdr("CFS") + raw(1990, "D1",
                          {"0", "0.002", "10.", "6.99", "0", "0", "0", "0", "0", "0", "0", "0"}));
    setup();
    yearly(1990);
    // 0 stays 0; anything above 0.001 is raised to the decree total.
    const float want[4] = {0.0f, 7.0f, 10.0f, 7.0f};
    for (int m = 1; m <= 4; ++m) {
        EXPECT_FLOAT_EQ(dv4.diver(m, 1), want[m - 1]) << m;
        EXPECT_FLOAT_EQ(dv4.divert(m, 1), want[m - 1]) << m;
    }
}

// ---- the override file ---------------------------------------------------------------------

TEST_F(MdainpDemands, TheOverrideFileIsPositionedButNotApplied) {
    diversions({{"D1", 1, 50.0f}});
    name(kDdm, "x.ddm", hdr("CFS") + rec(1990, "D1", all(2.0f)));
    name(kDdo, "x.ddo",
         "# overrides\n" + hdr("CFS") + rec(1989, "D1", all(1.0f)) + rec(1989, "D2", all(1.0f)) +
             rec(1990, "D1", all(9.0f)) + rec(1990, "D2", all(9.0f)));
    setup();
    EXPECT_EQ(mdainpState.numovr, 2);
    std::string next;
    ASSERT_EQ(io::readLine(23, next), IoStat::Ok);
    EXPECT_EQ(next + "\n", rec(1990, "D1", all(9.0f)));
    io::backspace(23);
    const std::string l = log();
    EXPECT_TRUE(has(l, "  Mdainp; Direct Flow Demand Overwrite File - Monthly (*.ddo) \n"));
    EXPECT_TRUE(has(l, "  Mdainp; numovr            2\n"));
    EXPECT_TRUE(has(l, "\n" + kRule +
                           "\n  Mdainp; Warning the demand override file (*.ddo) is ignored;\n"
                           "          its demands are not applied in any year\n"));
    yearly(1990);
    EXPECT_FLOAT_EQ(dv4.diver(1, 1), 2.0f);
}

TEST_F(MdainpDemands, OverrideFileStops) {
    struct Case {
        const char* what;
        std::string ddo;
        std::string line;
    };
    const Case cases[] = {
        {"starts after the first year", hdr("CFS") + rec(1992, "D1", all(1.0f)),
         "\n  Mdainp; Problem THE REQUESTED YEAR 1992 OF DIVERSION OVERRRIDING DATA (*.ddo) IS "
         "NOT WITHIN THE STUDY PERIOD\n"},
        {"ends before it", hdr("CFS") + rec(1988, "D1", all(1.0f)),
         "\n  Mdainp; Problem THE DIVERSION OVERRIDING DATA (*.ddo) IS NOT IN THE SIMULATION "
         "PERIOD\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        diversions({{"D1", 1, 50.0f}});
        name(kDdo, "x.ddo", c.ddo);
        EXPECT_THROW(setup(), RunStop) << c.what;
        EXPECT_TRUE(has(log(), c.line)) << c.what << "\n" << log();
        EXPECT_TRUE(stoppedInMdainp(screen, log())) << c.what;
        TearDown();
    }
    // A file that cannot be opened.
    SetUp();
    charx.filename(kDdo) = "missing.ddo";
    EXPECT_THROW(setup(), RunStop);
    EXPECT_TRUE(
        has(log(), "\n  Mdainp; Problem opening file: " + std::string(charx.fpath1.trim())));
    EXPECT_TRUE(has(log(), "missing.ddo does not exist\n"));
    EXPECT_TRUE(stoppedInMdainp(screen, log()));
}

// ---- stops ---------------------------------------------------------------------------------

TEST_F(MdainpDemands, Stops) {
    struct Case {
        const char* what;
        std::string ddm, dda;
        bool setupStops;
        std::vector<std::string> lines;
    };
    std::vector<float> mixed = all(0.0f);
    mixed[0] = -5.0f;
    mixed[1] = 2.0f;
    std::vector<float> iwr = all(0.0f);
    iwr[1] = 119.01f; // NOV: 2 cfs
    const Case cases[] = {
        {"too few records",
         hdr("CFS") + rec(1990, "D1", all(1.0f)),
         "",
         false,
         {"", "  Mdainp; Problem. NOT ENOUGH DATA IN DIVERSION FILE (*.ddm)",
          "          Recommend you check the file opened correctly in *.log",
          "          and that the file has a demand for every diversion",
          "          in the diversion station file"}},
        {"a record of another year",
         hdr("CFS") + rec(1990, "D1", all(1.0f)) + rec(1991, "D2", all(1.0f)),
         "",
         false,
         {"", "  Mdainp; Problem Reading File = " + rjust("Diversion Demand (*.ddm)", 32),
          "          The file is inconsistent with the number of",
          "          stations in the Station file = " + rjust("(*.dds or *.dst)", 16),
          "          Number in the station file = " + i5(2),
          "          Number read from the Time Series = " + i5(2),
          "          Year read = " + i5(1991) + " Year expected = " + i5(1990)}},
        {"an unknown ID",
         hdr("CFS") + rec(1990, "D1", all(1.0f)) + rec(1990, " XX", all(1.0f)),
         "",
         false,
         {"",
          "  Mdainp; Problem ID = XX           of File = " + rjust("Diversion Demand (*.ddm)", 32),
          "          is not found in the station file =  (*.dds)",
          "          Year read =  1990 Year expected =  1990"}},
        {"imports and demands in one record",
         hdr("CFS") + rec(1990, "D1", mixed) + rec(1990, "D2", all(1.0f)),
         "",
         false,
         {"", "  Mdainp; Warning.  Structure ID D1           in the diversion file (*.ddm)",
          "          has a combination of negative (import) and ",
          "          positive demands greater than zero.",
          "          This combination is not supported.",
          "          Recommend you separate imports from diversions."}},
        {"a requirement without efficiency",
         hdr("ACFT") + rec(1990, "D1", all(0.0f)) + rec(1990, "D2", iwr),
         "",
         false,
         {"", "  Mdainp; Problem division by zero",
          "          Demand data provided as IWR is > 0 and efficiency is < 0 for: ",
          "          ID: D2           Name: Ditch D2                 Date:  1990    2 Demand:  "
          "   119. Efficiency:       0."}},
        {"a value that cannot be read",
         hdr("CFS") + "1990 D1              1.0     abc\n",
         "",
         false,
         {"", "  Mdainp; Problem reading file #    4",
          "          File name: " + pad("*.ddm", 256)}},
        {"average-year records out of order",
         hdr("CFS") + rec(1990, "D1", all(1.0f)) + rec(1990, "D2", all(1.0f)),
         hdr("CFS") + avg("D4", all(1.0f)) + avg("D3", all(1.0f)),
         true,
         {"", "  Mdainp; Problem station D3           of the annual diversion  file (*.dda)",
          "          cannot be found. Check order or demand ", "          type (idvcom) in *.dds"}},
        {"too few average-year records",
         hdr("CFS") + rec(1990, "D1", all(1.0f)) + rec(1990, "D2", all(1.0f)),
         hdr("CFS") + avg("D3", all(1.0f)),
         true,
         {"", "  Mdainp; Problem Not Enough Data In The Annual Diversion File (*.dda)"}},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.dda.empty()) {
            diversions({{"D1", 1, 50.0f}, {"D2", 3, 0.0f}});
        } else {
            diversions({{"D1", 1, 50.0f}, {"D2", 1, 50.0f}, {"D3", 2, 50.0f}, {"D4", 2, 50.0f}});
            name(kDda, "x.dda", c.dda);
        }
        name(kDdm, "x.ddm", c.ddm);
        if (c.setupStops) {
            EXPECT_THROW(setup(), RunStop) << c.what;
        } else {
            setup();
            EXPECT_THROW(yearly(1990), RunStop) << c.what;
        }
        EXPECT_TRUE(has(log(), block(c.lines))) << c.what << "\n" << log();
        EXPECT_TRUE(stoppedInMdainp(screen, log())) << c.what;
        TearDown();
    }
}
