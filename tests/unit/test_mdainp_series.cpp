// The yearly series of the monthly time-series input: climate (monthly and average-year), base
// flows, instream demands (monthly and average-year, with forecasts) and well demands; the unit
// conversion, the water-year month order, records in any order, and the stops of a series (wrong
// year, unknown ID, end of the file, a value that cannot be read).
#include "mdainp_fixture.h"

using namespace mdainptest;

namespace {
// These slot numbers tell name() which input file a test's text stands for. Monthly and
// average-year data have separate slots, so a test picks the reading path by the slot it fills.
// The target file's 24 appears as a bare number in reservoir().
constexpr int kPre = 14, kEva = 15, kPreAnnual = 67, kEvaAnnual = 66, kBase = 16, kIsf = 20,
              kIsfAnnual = 21, kWell = 22;
} // namespace

// Climate tests call reservoir() before setup(), because evaporation given without a reservoir
// leaves evaprt at 0, as NoReservoirsNoClimate shows.
class MdainpSeries : public MdainpTest {
  protected:
    // A reservoir for the climate series, with its targets for both years.
    void reservoir() {
        reservoirs({{"RES_1", 0.0f}});
        // Each year has two records for the one reservoir, the minimum (0) and then the maximum
        // (9). Targets are read a year ahead, so 1991 must be here even for a test that stops in
        // 1990.
        name(24, "x.tam",
             hdr("ACFT") + rec(1990, "RES_1", all(0.0f)) + rec(1990, "RES_1", all(9.0f)) +
                 rec(1991, "RES_1", all(0.0f)) + rec(1991, "RES_1", all(9.0f)));
    }
};

// ---- climate -----------------------------------------------------------------------------------

TEST_F(MdainpSeries, MonthlyClimateInTheWaterYear) {
    reservoir();
    // Precipitation in inches (stored in feet), evaporation in feet; the index of a station is
    // its record's position in the file.
    name(kPre, "x.pre",
         "# precipitation\n" + hdr("IN") + rec(1990, "PRE_A", ramp(12.0f)) +
             rec(1990, "PRE_B", all(6.0f)) + rec(1991, "PRE_A", all(24.0f)) +
             rec(1991, "PRE_B", all(0.0f)));
    // EVAP_B comes first so that file position, not alphabetical order, decides its index 1. Its
    // leading blank checks that the stored ID is left-adjusted.
    name(kEva, "x.eva",
         hdr("FT") + rec(1990, " EVAP_B", ramp(0.1f)) + rec(1990, "EVAP_A", all(0.5f)) +
             rec(1991, " EVAP_B", all(0.2f)) + rec(1991, "EVAP_A", all(0.3f)));
    setup();
    // The station counts are already known after the set-up, before any yearly call: four records
    // over two years give 2 stations, not 4.
    EXPECT_EQ(ind.numpre, 2);
    EXPECT_EQ(ind.numeva, 2);
    // The switches are 0 for monthly files and 1 for average-year files; compare the next test.
    EXPECT_EQ(mdainpState.monppt, 0);
    EXPECT_EQ(ind.moneva, 0);
    EXPECT_NEAR(ind.pfacto, 1.0f / 12.0f, 1e-7f);

    yearly(1990);
    EXPECT_EQ(cid.cpreid(1), "PRE_A");
    EXPECT_EQ(cid.cevaid(1), "EVAP_B"); // left-adjusted
    for (int m = 1; m <= 12; ++m) {
        // Month m (OCT first) of PRE_A holds 12 m inches, m feet.
        EXPECT_NEAR(sy2a.preprt(m, 1), (float)m, 1e-5f) << m;
        EXPECT_NEAR(sy2a.preprt(m, 2), 0.5f, 1e-6f) << m;
        EXPECT_NEAR(sy2a.evaprt(m, 1), 0.1f * (float)m, 1e-5f) << m;
        EXPECT_FLOAT_EQ(sy2a.evaprt(m, 2), 0.5f) << m;
    }
    yearly(1991);
    // 24 inches / 12 = 2 feet. The 1991 record has replaced the 1 foot that this month held after
    // the 1990 call.
    EXPECT_NEAR(sy2a.preprt(1, 1), 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(sy2a.evaprt(12, 2), 0.3f);
    EXPECT_FALSE(has(log(), "Problem"));
}

TEST_F(MdainpSeries, AverageYearClimateIsReadOnceInTheSetUp) {
    reservoir();
    // avg() records carry no year. The 3 inches in every month become 3 / 12 = 0.25 feet, which is
    // checked below for month 7.
    name(kPreAnnual, "x.prm", hdr("IN") + avg("PRE_A", all(3.0f)));
    // The comment line between the header and the first record must be skipped without being
    // counted as a station. ramp(0.25f) gives 0.25 m in month m: 1.0 in month 4 and 3.0 in month
    // 12.
    name(kEvaAnnual, "x.evm",
         hdr("FT") + "# two stations\n" + avg("EVAP_A", ramp(0.25f)) + avg("EVAP_B", all(1.0f)));
    setup();
    EXPECT_EQ(mdainpState.monppt, 1);
    EXPECT_EQ(ind.moneva, 1);
    EXPECT_EQ(ind.numeva, 2);
    EXPECT_NEAR(sy2a.preprt(7, 1), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(sy2a.evaprt(4, 1), 1.0f);
    EXPECT_EQ(cid.cevaid(2), "EVAP_B");
    // Both files are closed; the yearly calls read nothing and keep the values.
    EXPECT_FALSE(io::isOpen(1));
    EXPECT_FALSE(io::isOpen(2));
    yearly(1990);
    yearly(1991);
    EXPECT_FLOAT_EQ(sy2a.evaprt(12, 1), 3.0f);
}

// A valid evaporation file is given, yet its 0.5 never reaches evaprt, and no complaint about
// missing evaporation is logged either.
TEST_F(MdainpSeries, NoReservoirsNoClimate) {
    name(kEva, "x.eva",
         hdr("FT") + rec(1990, "EVAP_A", all(0.5f)) + rec(1991, "EVAP_A", all(0.5f)));
    setup();
    yearly(1990);
    EXPECT_EQ(sy2a.evaprt(1, 1), 0.0f);
    EXPECT_FALSE(has(log(), "no evap data"));
}

// Here the stop comes from setup() itself, so no yearly call is needed to reach it.
TEST_F(MdainpSeries, ReservoirsNeedEvaporation) {
    reservoir();
    EXPECT_THROW(setup(), RunStop);
    const std::string l = log();
    EXPECT_TRUE(has(l, "\n   Mdainp; Problem reservoir data but no evap data  Mdainp; or the POR "
                       "does not match the the control file\n"));
    EXPECT_TRUE(stoppedInMdainp(screen, l));
}

TEST_F(MdainpSeries, ClimateStops) {
    // The lines are joined with line ends into one block, so they must appear in the log together
    // and in this order. An empty first entry stands for the blank line before the message.
    struct Case {
        const char* what;
        std::string eva;
        int year; // the call that stops
        std::vector<std::string> lines;
    };
    // The first case has both stations in 1990 but one in 1991, so the second yearly call runs out
    // of records. In the second case the second record is already of 1991, so the 1990 call stops
    // and reports 2 as the number read.
    const Case cases[] = {
        {"too few records",
         hdr("FT") + rec(1990, "E1", all(1.0f)) + rec(1990, "E2", all(1.0f)) +
             rec(1991, "E1", all(1.0f)),
         1991,
         {"", "  Mdainp; Problem reading the monthly evaporation file (*.evm)"}},
        {"a record of another year",
         hdr("FT") + rec(1990, "E1", all(1.0f)) + rec(1991, "E2", all(1.0f)),
         1990,
         {"", "  Mdainp; Problem Reading File = " + rjust("Evaporation data monthly (*.evm)", 32),
          "          The file is inconsistent with the number of",
          "          stations in the Station file = " + rjust("N/A", 16),
          "          Number in the station file = " + i5(2),
          "          Number read from the Time Series = " + i5(2),
          "          Year read = " + i5(1991) + " Year expected = " + i5(1990)}},
    };
    for (const auto& c : cases) {
        // GoogleTest has already run SetUp() once before the body and runs TearDown() once after
        // it. The calls in the loop give each case a fresh state, so the fixture must bear being
        // set up twice in a row.
        SetUp();
        reservoir();
        name(kEva, "x.eva", c.eva);
        setup();
        // The count is 2 in both cases, although the second file has one record of 1990. It
        // therefore does not depend on the first year being complete.
        EXPECT_EQ(ind.numeva, 2) << c.what;
        // The 1990 records must be read without a stop before the 1991 call can meet the gap.
        if (c.year == 1991) yearly(1990);
        EXPECT_THROW(yearly(c.year), RunStop) << c.what;
        std::string block;
        for (const auto& l : c.lines) block += l + "\n";
        EXPECT_TRUE(has(log(), block)) << c.what << "\n" << log();
        EXPECT_TRUE(stoppedInMdainp(screen, log())) << c.what;
        TearDown();
    }
}

// ---- base flows --------------------------------------------------------------------------------

class MdainpBase : public MdainpTest {
  protected:
    // The second value of a gauge is the index of the gauge below it, 0 for none. SetUp() is
    // virtual, so the calls inside the test loops come here too and put the gauges back for each
    // case.
    void SetUp() override {
        MdainpTest::SetUp();
        // GAGE_UP drains into GAGE_LOW.
        gauges({{"GAGE_UP", 2}, {"GAGE_LOW", 0}});
    }
};

TEST_F(MdainpBase, UnitsMonthOrderAndIncrementalFlows) {
    // Worked for ACFT: the lower gauge has 5950.5 / 1.9835 = 3000, and 3000 / 31 = 96.77 cfs in
    // OCT. In 1991 the values double, so the upper gauge has 2000 / 28 = 71.43 cfs in FEB. For CFS
    // the month length plays no part, and FEB is simply 2 x 40 = 80.
    struct Case {
        const char* units;
        float up, low;       // the value in every month of the 1990 records (1991: twice)
        float upOct, lowOct; // OCT (31 days) in cfs
        float upNov;         // NOV (30 days)
        float upFeb91;       // FEB (28 days, month 5 of the water year) of 1991
    };
    // af/month: 1983.5 af is 1000 times 1.9835, so 1000/31 cfs over 31 days. cfs: as read.
    const Case cases[] = {
        {"CFS", 40.0f, 100.0f, 40.0f, 100.0f, 40.0f, 80.0f},
        {"ACFT", 1983.5f, 5950.5f, 1000.0f / 31.0f, 3000.0f / 31.0f, 1000.0f / 30.0f,
         2000.0f / 28.0f},
    };
    for (const auto& c : cases) {
        SetUp();
        // The lower gauge's record first: a year's records come in any order.
        name(kBase, "x.rim",
             hdr(c.units) + rec(1990, "GAGE_LOW", all(c.low)) + rec(1990, "GAGE_UP", all(c.up)) +
                 rec(1991, "GAGE_UP", all(2.0f * c.up)) + rec(1991, "GAGE_LOW", all(2.0f * c.low)));
        setup();
        yearly(1990);
        const float tol = 1e-4f;
        // virinpt holds the total flow at a gauge and virinp the flow handed on, both indexed by
        // month and then by gauge in station order, not in file order.
        EXPECT_NEAR(sy2b.virinpt(1, 1), c.upOct, tol) << c.units;
        EXPECT_NEAR(sy2b.virinpt(2, 1), c.upNov, tol) << c.units;
        EXPECT_NEAR(sy2b.virinpt(1, 2), c.lowOct, tol) << c.units;
        // Incremental: the lower gauge less the upper one.
        EXPECT_NEAR(sy2b.virinp(1, 1), c.upOct, tol) << c.units;
        // For CFS this is 100 - 40 = 60; for ACFT it is 96.77 - 32.26 = 64.52.
        EXPECT_NEAR(sy2b.virinp(1, 2), c.lowOct - c.upOct, tol) << c.units;
        yearly(1991);
        // The 1991 records come in the opposite order to those of 1990, so a position remembered
        // from the first year would give the wrong gauge here. The tolerance doubles with the
        // values.
        EXPECT_NEAR(sy2b.virinpt(1, 2), 2.0f * c.lowOct, 2 * tol) << c.units;
        EXPECT_NEAR(sy2b.virinpt(5, 1), c.upFeb91, 2 * tol) << c.units;
        TearDown();
    }
}

TEST_F(MdainpBase, TotalsUnlessTheStreamflowTypeIsOne) {
    // With 2 instead of the default of the test above, virinp keeps the lower gauge's total of 100
    // rather than the difference of 60.
    ind.iopflo = 2;
    name(kBase, "x.rim",
         hdr("CFS") + rec(1990, "GAGE_UP", all(40.0f)) + rec(1990, "GAGE_LOW", all(100.0f)));
    setup();
    yearly(1990);
    EXPECT_FLOAT_EQ(sy2b.virinp(3, 2), 100.0f);
}

TEST_F(MdainpBase, MissingMonthsBecomeZeroWithAWarning) {
    std::vector<float> v = all(40.0f);
    // Months start with OCT at index 0, so index 3 is JAN, which is month 4 in virinpt.
    v[3] = -999.0f; // JAN
    name(kBase, "x.rim", hdr("CFS") + rec(1990, "GAGE_UP", v) + rec(1990, "GAGE_LOW", all(100.0f)));
    setup();
    yearly(1990);
    EXPECT_EQ(sy2b.virinpt(4, 1), 0.0f);
    // The warning shows the record after the correction, so the expected line is built with 0 in
    // place of -999. This must come after the file text has been made from v.
    v[3] = 0.0f;
    char b[32];
    std::snprintf(b, sizeof b, "%4d %-12s", 1990, "GAGE_UP");
    std::string corrected = b;
    for (float x : v) {
        // Seven columns and a point give each value eight columns, with the point kept even for
        // whole numbers.
        std::snprintf(b, sizeof b, "%7.0f.", x);
        corrected += b;
    }
    EXPECT_TRUE(has(log(), "\n" + kRule +
                               "\n\n  Mdainp; Warning  Streamflow data (*.rim) has "
                               "missing data (-999)  temporarily set to 0.0\n" +
                               corrected + "\n"));
}

TEST_F(MdainpBase, Stops) {
    const std::string head =
        "\n  Mdainp; Problem Reading File = " + rjust("Base Streamflow (*.rim or *.xbm)", 32) +
        "\n          The file is inconsistent with the number of\n"
        "          stations in the Station file = " +
        rjust("(*.ris)", 16) + "\n          Number in the station file = " + i5(2) + "\n";
    // In the record layout built in the test above, year and ID take 17 characters and each value
    // 8. The second value then covers offsets 25 to 32, and offset 30 lies within it. The tab
    // replaces a character, so the later fields do not move.
    std::string tabbed = rec(1990, "GAGE_LOW", all(1.0f));
    tabbed[30] = '\t'; // inside the second value's field
    struct Case {
        const char* what;
        std::string records;
        std::string lines;
    };
    // The number read is the position of the record that stops the run: 2 for the wrong year, 1
    // for the unknown ID. In the unknown ID case both years print as 1990, so the ID alone causes
    // the stop. In the last case the file name is a 256-character field, and its trailing blanks
    // are part of the match.
    const Case cases[] = {
        {"wrong year", rec(1990, "GAGE_UP", all(1.0f)) + rec(1991, "GAGE_LOW", all(1.0f)),
         head + "          Number read from the Time Series = " + i5(2) +
             "\n          Year read = " + i5(1991) + " Year expected = " + i5(1990) + "\n"},
        {"unknown ID", rec(1990, "GAGE_X", all(1.0f)) + rec(1990, "GAGE_LOW", all(1.0f)),
         head + "          Number read from the Time Series = " + i5(1) +
             "\n          Year read = " + i5(1990) + " Year expected = " + i5(1990) + "\n"},
        {"end of the file", rec(1990, "GAGE_UP", all(1.0f)),
         "\n  Mdainp; Problem.\n     NOT ENOUGH DATA IN THE RUNOFF DATA FILE (*.rim or *.xbm)\n"
         "     Check Period of Record and or Rerun Base flows\n"},
        {"tab in a value", rec(1990, "GAGE_UP", all(1.0f)) + tabbed,
         "\n  Mdainp; Problem reading file #    3\n          File name: " +
             pad("*.rim or *.xbm", 256) + "\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        name(kBase, "x.rim", hdr("CFS") + c.records);
        // The set-up must pass in each case: these records are first judged when their year is
        // read.
        setup();
        EXPECT_THROW(yearly(1990), RunStop) << c.what;
        const std::string l = log();
        EXPECT_TRUE(has(l, c.lines)) << c.what << "\n" << l;
        EXPECT_TRUE(stoppedInMdainp(screen, l)) << c.what;
        TearDown();
    }
    // The failing record is shown with the read error.
    SetUp();
    // No TearDown() is called for this last block, because GoogleTest's own call after the body
    // ends it.
    name(kBase, "x.rim", hdr("CFS") + rec(1990, "GAGE_UP", all(1.0f)) + tabbed);
    setup();
    EXPECT_THROW(yearly(1990), RunStop);
    EXPECT_TRUE(has(log(), "   Problem record (next line):\n" + tabbed));
}

TEST_F(MdainpBase, AFileNotGivenHasNoRecords) {
    // A base flow file that is not given does not stop the set-up. The first yearly call stops,
    // with the message used for a file that ends too early.
    setup();
    EXPECT_THROW(yearly(1990), RunStop);
    EXPECT_TRUE(has(log(), "NOT ENOUGH DATA IN THE RUNOFF DATA FILE (*.rim or *.xbm)"));
}

TEST_F(MdainpBase, FactorOtherThanTheControlFilesIsWarned) {
    // The 0 stands for the control file's factor, while the ACFT header gives 1.9835. The warning
    // shows both and then the one in force, the file's. It comes from the set-up, so one record
    // for two gauges is enough here.
    ind.rfacto1 = 0.0f;
    name(kBase, "x.rim", hdr("ACFT") + rec(1990, "GAGE_UP", all(1.0f)));
    setup();
    EXPECT_TRUE(has(log(), "\n\n" + std::string(72, '-') +
                               "\n  Mdainp; WARNING FILE *.rih\n"
                               "          HAS A UNIT CONVERSION FACTOR         =     1.9835\n"
                               "          WHILE THE CONTROL FILE HAS A FACTOR  =     0.0000\n"
                               "          THE TIME SERIES DATA CONTROLS FACTOR =     1.9835\n"
                               "          Note the above override was fully implemented\n"
                               "          in Wadimora Versions 10.726 and 11.10\n"));
}

// ---- instream demands --------------------------------------------------------------------------

class MdainpIsf : public MdainpTest {};

// 198.35 af is 100 af-per-1.9835; -396.70 af is -200.
TEST_F(MdainpIsf, MonthlyDemandsAndForecasts) {
    // The second value is the demand type: 1 takes the station from the monthly file, 2 from the
    // average-year file. The order gives the station index, so MIN_M is 1 and MIN_A is 2.
    instream({{"MIN_M", 1}, {"MIN_A", 2}});
    std::vector<float> v = all(0.0f);
    v[0] = 198.35f;  // OCT
    v[1] = 198.35f;  // NOV
    v[2] = -396.70f; // DEC: a forecast
    v[3] = 198.35f;  // JAN
    v[4] = 198.35f;  // FEB
    // After the twelve values come ten blanks and a last field of eight columns. Its digits have
    // no point, so the last two are read as decimals: 725 becomes the 7.25 expected in rgspill.
    name(kIsf, "x.ifm", hdr("ACFT") + rec(1990, "MIN_M", v, std::string(10, ' ') + "     725"));
    name(kIsfAnnual, "x.ifa", hdr("CFS") + avg("MIN_A", all(1.0f)));
    setup();
    EXPECT_NEAR(mdainpState.ffactom, 1.9835f, 1e-6f);
    yearly(1990);
    const float tol = 1e-4f;
    EXPECT_NEAR(ifr.flowr(1, 1), 100.0f / 31.0f, tol);
    EXPECT_NEAR(ifr.flowr(2, 1), 100.0f / 30.0f, tol);
    // From the forecast month on, flowr is 0 even though JAN and FEB have positive values in the
    // record. Those values are found in flowrx instead.
    for (int m = 3; m <= 12; ++m) EXPECT_EQ(ifr.flowr(m, 1), 0.0f) << m;
    EXPECT_NEAR(ifr.flowrx(4, 1), 100.0f / 31.0f, tol);
    EXPECT_NEAR(ifr.flowrx(5, 1), 100.0f / 28.0f, tol);
    EXPECT_EQ(ifr.flowrx(3, 1), 0.0f); // a forecast month keeps the old value
    EXPECT_EQ(opr2.forecast(1, 1), 0.0f);
    EXPECT_EQ(opr2.forecast(2, 1), 0.0f);
    // -396.70 / 1.9835 = -200, and over the 31 days of DEC that is -6.45 cfs. The months before
    // the first negative value have no forecast.
    EXPECT_NEAR(opr2.forecast(3, 1), -200.0f / 31.0f, tol);
    // Later months carry the forecast's volume over their own days.
    EXPECT_NEAR(opr2.forecast(4, 1), -200.0f / 31.0f, tol);
    // The volume stays at -200 and the days change: -200 / 28 = -7.14 for FEB. The record's own
    // 198.35 for FEB does not replace the forecast.
    EXPECT_NEAR(opr2.forecast(5, 1), -200.0f / 28.0f, tol);
    EXPECT_NEAR(opr2.forecast(7, 1), -200.0f / 30.0f, tol);
    EXPECT_NEAR(opr2.rgspill(1), 7.25f, 1e-6f);
    // The average-year station keeps its values.
    EXPECT_FLOAT_EQ(ifr.flowr(6, 2), 1.0f);
}

TEST_F(MdainpIsf, AverageYearDemandsAreReadInTheSetUp) {
    instream({{"MIN_A", 2}, {"MIN_B", 2}});
    std::vector<float> v = all(198.35f);
    v[2] = -396.70f;
    // The records are in reverse station order, with a comment line between them and blanks before
    // MIN_A. The match must therefore go by the left-adjusted ID. The checks follow setup()
    // directly, with no yearly call.
    name(kIsfAnnual, "x.ifa",
         "#c\n" + hdr("ACFT") + avg("MIN_B", all(0.0f)) + "# between\n" + avg("  MIN_A", v));
    setup();
    const float tol = 1e-4f;
    EXPECT_NEAR(ifr.flowr(1, 1), 100.0f / 31.0f, tol);
    EXPECT_EQ(ifr.flowr(4, 1), 0.0f);
    // Here flowrx keeps the 198.35 af of the file, while flowr is in cfs. For a monthly station,
    // as in the test above, flowrx is converted too.
    EXPECT_NEAR(ifr.flowrx(1, 1), 198.35f, 1e-3f); // as read
    EXPECT_NEAR(opr2.forecast(3, 1), -200.0f / 31.0f, tol);
    EXPECT_NEAR(opr2.forecast(5, 1), -200.0f / 28.0f, tol);
    EXPECT_FALSE(io::isOpen(55));
    // Without monthly stations the monthly file is not looked for.
    EXPECT_FALSE(has(log(), "Instream Flow Demand - Monthly"));
}

TEST_F(MdainpIsf, StationsOfTheWrongDemandType) {
    struct Case {
        const char* what;
        int slot;
        std::string text;
        bool yearly;
        std::string line1, line2;
    };
    // An average-year record has no year, so the first message prints 0, with the station's actual
    // type 1. In the second case no station is found, and the type prints as 0.
    const Case cases[] = {
        {"annual record of a monthly station", kIsfAnnual, hdr("CFS") + avg("MIN_M", all(1.0f)),
         false, "  Mdainp; Problem Structure MIN_M        of the  Annual  ISF demand file",
         "          In year    0 is not found in file (*.ifs)\n"
         "          or the data type switch =     1 is incorrect."},
        {"monthly record of an unknown station", kIsf, hdr("CFS") + rec(1990, "MIN_X", all(1.0f)),
         true, "  Mdainp; Problem Structure MIN_X        of the Monthly  ISF demand file",
         "          In year 1990 is not found in file (*.ifs)\n"
         "          or the data type switch =     0 is incorrect."},
    };
    for (const auto& c : cases) {
        SetUp();
        instream({{"MIN_M", 1}, {"MIN_A", 2}});
        name(c.slot, "x.isf", c.text);
        // Average-year records are read in the set-up and monthly ones in the yearly call, so the
        // place of the expected stop depends on the slot.
        if (c.yearly) {
            setup();
            EXPECT_THROW(yearly(1990), RunStop) << c.what;
        } else {
            EXPECT_THROW(setup(), RunStop) << c.what;
        }
        EXPECT_TRUE(
            has(log(), "\n" + c.line1 + "\n" + c.line2 +
                           "\n          Recommend you revise the *.ifs, *.ifa or *.ifm Files\n"))
            << c.what << log();
        TearDown();
    }
}

// ---- well demands ------------------------------------------------------------------------------

class MdainpWell : public MdainpTest {};

TEST_F(MdainpWell, DemandsRequirementsAndNegativePumping) {
    // Each well has an ID, a demand code and an efficiency in percent. W3 has code 2 and no record
    // in the file; this must not stop the run, and its demand stays 0.
    wells({{"W1", 1, 60.0f}, {"W2", 3, 50.0f}, {"W3", 2, 50.0f}});
    std::vector<float> w1 = all(0.0f);
    w1[0] = 198.35f; // OCT: 100/31 cfs
    // -39.67 / 1.9835 = -20, and over the 30 days of NOV that is -0.67 cfs, the figure in the list
    // below.
    w1[1] = -39.67f; // NOV: -20 af-per-1.9835, listed and set to 0
    const std::vector<float> w2 = w1;
    // In 1990 W2 has no negative value, so its first one comes in 1991. The order of the wells
    // also changes between the years.
    name(kWell, "x.wem",
         hdr("ACFT") + rec(1990, "W2", {198.35f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
             rec(1990, "W1", w1) + rec(1991, "W1", w1) + rec(1991, "W2", w2));
    setup();
    yearly(1990);
    const float tol = 1e-4f;
    EXPECT_NEAR(wel.diverw(1, 1), 100.0f / 31.0f, tol);
    // With code 1 the file gives the demand, and the requirement is 60 percent of it: 0.6 x 3.23 =
    // 1.94 cfs.
    EXPECT_NEAR(wel.diverirw(1, 1), 0.6f * 100.0f / 31.0f, tol);
    EXPECT_EQ(wel.diverw(2, 1), 0.0f);
    // Code 3: the file gives the requirement; the demand is requirement / efficiency.
    EXPECT_NEAR(wel.diverirw(1, 2), 100.0f / 31.0f, tol);
    // At 50 percent efficiency the requirement of 3.23 cfs needs a demand of 6.45 cfs, twice as
    // much.
    EXPECT_NEAR(wel.diverw(1, 2), 200.0f / 31.0f, tol);
    EXPECT_EQ(wel.diverw(1, 3), 0.0f);
    yearly(1991);
    // W1 again negative in 1991, and W2 for the first time: each well listed once in the run.
    const std::string heading =
        "\n" + kRule +
        "\n\n"
        "  Mdainp; FYI at least one pumping value is less than 0 for  the following\n"
        "          Note: Set to zero.\n"
        "          Note: Only the first negative value is printed for each structure.\n\n"
        "    # ID            Year   Q (cfs)    Q (af)\n"
        " ____ ____________ _____ _________ _________\n";
    const std::string c = chk();
    // The whole check output is compared, so a second line for W1 in 1991 would fail. Each year
    // with a new entry prints its own heading. The number in front counts the lines under that
    // heading: W2 is the second well but shows 1.
    EXPECT_EQ(c, heading + "    1 W1            1990     -0.67    -39.67\n" + heading +
                     "    1 W2            1991     -0.67    -39.67\n");
}

TEST_F(MdainpWell, Stops) {
    struct Case {
        const char* what;
        std::string records;
        int idemtyp;
        std::string lines;
    };
    // The third and fourth cases differ in how the second well fails: its record is absent, or it
    // is there with the year 1991. In the last case the number read is again the position of that
    // record.
    const Case cases[] = {
        {"unknown well", rec(1990, "W9", all(1.0f)), 1,
         "  Stafind; Warning A Well         structure with ID = W9          \n"},
        {"a supplemental well with a demand", rec(1990, "W1", all(1.0f)), 3,
         "\n  Mdainp; Problem.\n"
         "          Demand control (icondem) from control file (*.ctl) =     3\n"},
        {"too few records", rec(1990, "W1", all(1.0f)), 1,
         "\n  Mdainp; Problem. NOT ENOUGH DATA IN WELL DEMAND (*.wem or *.weh)\n"
         "          File Name = *.wem\n"},
        {"wrong year", rec(1990, "W1", all(1.0f)) + rec(1991, "W2", all(1.0f)), 1,
         "  Mdainp; Problem Reading File = " + rjust("Well Demand (*.wem)", 32) +
             "\n          The file is inconsistent with the number of\n"
             "          stations in the Station file = " +
             rjust("(*.wes or *.wst)", 16) +
             "\n          Number in the station file =     2\n"
             "          Number read from the Time Series =     2\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        wells({{"W1", 1, 60.0f}, {"W2", 1, 60.0f}});
        // This marks W1 as supplemental in every case. It stops the run with demand type 3 but not
        // with type 1, where W1's record is accepted and the stop comes from the second well.
        wel.idivcow2(1) = 1;
        wel.idemtyp = c.idemtyp;
        name(kWell, "x.wem", hdr("CFS") + c.records);
        setup();
        EXPECT_THROW(yearly(1990), RunStop) << c.what;
        EXPECT_TRUE(has(log(), c.lines)) << c.what << "\n" << log();
        TearDown();
    }
}
