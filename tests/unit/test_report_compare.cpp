// The comparisons: the accumulator (missing months and years, the marks of the item, total and
// reach sums, the clears, a sum that comes to -999 by its values, the table limits), the
// historic values in the output unit, the historic file matched by year and station, the
// diversion and stream comparison's forms by the -station value, the reservoir comparison's
// stops and the river data summary's nodes and returns.
#include "report_support.h"

#include "results/results.h"
#include "summaries/summaries.h"

using testsupport::has;
using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

// Drives the accumulator month by month and reads back the three tables it fills: sy4.dum for the
// current item, sy4.dum2 for the total over the items, and cube for the reaches. Indices start at
// 1. In sy4.dum, (month, k) with k from 1 to 5 is the month's sum of value k, while (k, 5 + year)
// is that value's sum for the year. So (5, 1) is May of value 1 and (1, 6) is year 1 of value 1;
// sy4.dum2 is read by the same year columns.
class Average : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Two reaches, three years and five values. The first two must agree with the maxrch and
        // maxyrs that add() passes and with the size of the marks, because average() checks its
        // indices against those limits.
        cube.dimension("cube", 2, 3, 5);
        averageMarks(miss, 2, 3);
        // Option -1 clears the total and reach tables with their marks, option 0 those of the
        // item. Neither does the work of the other, so a fresh start takes both calls.
        add(-1, 0, 1, 1, 0, 0);
        add(0, 0, 1, 1, 0, 0);
    }
    // One call: historic h, simulated e (difference h - e), spare 7.
    void add(const int& iopt, const int& iopt2, const int& im, const int& iy, const float& h,
             const float& e, const int& iz = 1) {
        // The five values summed are h, e, h - e, 0 and 7, in that order. The constant 7 shows how
        // many months went into a sum: 14 means two of them, 77 means eleven.
        const int maxsta = ind.maxsta, maxrch = 2, maxyrs = 3;
        average(maxsta, iopt, iopt2, im, iy, nyr1, 1.0f, h, e, h - e, 0.0f, 7.0f, sy4.dum, sy4.dum2,
                iz, maxrch, maxyrs, cube, miss);
    }
    // A year iy of the item: h 10 and e 4 each month, but months listed as missing get -999.
    void year(const int& iy, std::vector<int> missing, const int& iopt2 = 1, const int& iz = 1) {
        // A missing month is still passed to average(), with its simulated 4 and a difference of
        // -1003. The -999 in the historic value alone has to make the month missing.
        for (int m = 1; m <= 12; ++m) {
            bool gone = false;
            for (int g : missing) gone = gone || g == m;
            // nyr1 counts the months with data so far in the year, and a missing month leaves it
            // alone. With May missing it stands at 11 in December.
            if (!gone) ++nyr1;
            add(1, iopt2, m, iy, gone ? -999.0f : 10.0f, 4.0f, iz);
            if (m == 12) {
                // Nothing in this class sets the count back between years, so average() has to do
                // it at month 12. Otherwise the next year would start from the old count.
                EXPECT_EQ(nyr1, 0);
            }
        }
    }
    // Yearly sums by reach, year and value: cube(1, 2, 5) is the spare value of reach 1 in year 2.
    FArray<float, 3> cube;
    // Missing marks for the item, the total and the reaches, kept apart from the sums so that a
    // sum that happens to equal -999 is not taken for a missing year.
    AverageMarks miss;
    int nyr1 = 0;
};

TEST_F(Average, AMissingMonthAddsNothingAndMarksItsYear) {
    year(1, {});
    year(2, {5});
    FArray<float, 2>& d = sy4.dum;
    // Month sums: May only from year 1; the others from both.
    EXPECT_FLOAT_EQ(d(5, 1), 10.0f);
    // May of year 2 did have a simulated 4, yet the sum stays at 4 instead of 8. A month without a
    // historic value drops out on both sides, so that the two sums cover the same months.
    EXPECT_FLOAT_EQ(d(5, 2), 4.0f);
    EXPECT_FLOAT_EQ(d(6, 1), 20.0f);
    EXPECT_FLOAT_EQ(d(6, 3), 12.0f);
    EXPECT_FLOAT_EQ(d(6, 5), 14.0f);
    // Year 1 whole; year 2 missing in values 1 to 4, value 5 still summed over 11 months.
    EXPECT_FLOAT_EQ(d(1, 6), 120.0f);
    // Twelve differences of 10 - 4 = 6.
    EXPECT_FLOAT_EQ(d(3, 6), 72.0f);
    EXPECT_EQ(miss.item(1), 0);
    for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(d(k, 7), -999.0f) << k;
    EXPECT_EQ(miss.item(2), 1);
    // Eleven months of the spare 7; the missing May is left out of this sum too, but does not turn
    // it into -999.
    EXPECT_FLOAT_EQ(d(5, 7), 77.0f);
    // The total table and the reach take the same; the total's year 2 is marked too.
    EXPECT_FLOAT_EQ(sy4.dum2(1, 6), 120.0f);
    EXPECT_FLOAT_EQ(sy4.dum2(1, 7), -999.0f);
    EXPECT_EQ(miss.total(2), 1);
    EXPECT_FLOAT_EQ(cube(1, 1, 1), 120.0f);
    EXPECT_FLOAT_EQ(cube(1, 2, 2), -999.0f);
    EXPECT_EQ(miss.reach(1, 2), 1);
    EXPECT_FLOAT_EQ(cube(1, 2, 5), 77.0f);
}

TEST_F(Average, AnItemMissingAMonthMarksItsReachAndTheTotalInEitherOrder) {
    // The missing item comes second in the first round and first in the second. A total already at
    // -999 must not start adding again, and a total already summed to 120 must still turn to -999.
    for (bool completeFirst : {true, false}) {
        add(-1, 0, 1, 1, 0, 0);
        add(0, 0, 1, 1, 0, 0);
        year(1, completeFirst ? std::vector<int>{} : std::vector<int>{3});
        // Clears the item table between the two items, as the total and the reach go on collecting
        // over both.
        add(0, 0, 1, 1, 0, 0);
        year(1, completeFirst ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_FLOAT_EQ(cube(1, 1, 1), -999.0f) << completeFirst;
        EXPECT_FLOAT_EQ(sy4.dum2(4, 6), -999.0f) << completeFirst;
        EXPECT_EQ(miss.reach(1, 1), 1);
        // The other reach is untouched; the item table of the second item holds its own year.
        EXPECT_FLOAT_EQ(cube(2, 1, 1), 0.0f);
        // Only the second item is left in this table: it misses March when the complete one came
        // first, and otherwise holds 12 times 10.
        EXPECT_FLOAT_EQ(sy4.dum(1, 6), completeFirst ? -999.0f : 120.0f);
    }
}

TEST_F(Average, TheClearsLeaveTheOtherTables) {
    year(1, {});
    add(0, 0, 1, 1, 0, 0);
    EXPECT_FLOAT_EQ(sy4.dum(1, 6), 0.0f);
    EXPECT_FLOAT_EQ(sy4.dum2(1, 6), 120.0f);
    EXPECT_FLOAT_EQ(cube(1, 1, 1), 120.0f);
    year(2, {4});
    // Clearing the total and the reaches must leave the item's year 2 at -999 with its mark set,
    // while the total's mark for the same year goes back to 0. Were a mark to outlive its table,
    // the next sums would count as missing from the start.
    add(-1, 0, 1, 1, 0, 0);
    EXPECT_FLOAT_EQ(sy4.dum(1, 7), -999.0f);
    EXPECT_EQ(miss.item(2), 1);
    EXPECT_FLOAT_EQ(sy4.dum2(1, 6), 0.0f);
    EXPECT_EQ(miss.total(2), 0);
    EXPECT_FLOAT_EQ(cube(1, 2, 1), 0.0f);
}

TEST_F(Average, ASumThatComesToMinus999ByItsValuesKeepsAdding) {
    // Differences of -999 and then 1: the year's difference is -998, not frozen at -999.
    nyr1 = 1;
    // 1 - 1000 = -999, the same number as the missing mark, but from two values that are both
    // present. The next month adds 2 - 1 = 1 and gives -998.
    add(1, 1, 1, 1, 1.0f, 1000.0f);
    ++nyr1;
    add(1, 1, 2, 1, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(sy4.dum(3, 6), -998.0f);
    EXPECT_FLOAT_EQ(sy4.dum2(3, 6), -998.0f);
    EXPECT_FLOAT_EQ(cube(1, 1, 3), -998.0f);
    // And a month's sum likewise: January of a second year.
    add(1, 1, 1, 2, 2.0f, 1.0f);
    // Month 1, value 3: -999 from year 1 and 1 from year 2.
    EXPECT_FLOAT_EQ(sy4.dum(1, 3), -998.0f);
}

TEST_F(Average, AYearOrReachBeyondTheTablesStops) {
    try {
        // Year 4 against tables for 3 years. The stop comes as a RunStop exception, so reaching
        // the next line means that the limit was not checked.
        add(1, 1, 1, 4, 1.0f, 1.0f);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    EXPECT_TRUE(has(log(), "  Average: Local dimension exceeded\n"));
    EXPECT_TRUE(has(log(), "  Stopped in Average\n"));
}

// ---- historic values --------------------------------------------------------------------------

class Historic : public testsupport::ModelTest {
  protected:
    // The month lengths and the factor are set first, since output() builds its unit factors from
    // both.
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::calendarYear(1990);
        ind.factor = 1.9835f;
    }
    // Sets the factors that turn a flow in cfs into the output unit for each month. For January,
    // 31 * 1.9835 = 61.4885 af for one cfs; the factor is therefore 1 for cfs, 61.4885 for af and
    // 0.0614885 for kaf.
    static void output(const int& iresop) {
        for (int m = 1; m <= 12; ++m) {
            const float faf = (float)sy1.mthday(m) * ind.factor;
            ind.fmo(m) = iresop == 1 ? 1.0f : iresop == 3 ? faf * 0.001f : faf;
        }
    }
};

TEST_F(Historic, ValuesInTheOutputUnitAndTheMissingMarkInEveryUnit) {
    // A value is first brought to cfs by the file's factor and then to the output unit by the
    // month's. In the second case 615 af in January becomes 615 / 61.4885, about 10 cfs; in the
    // third, 10 cfs in April becomes 10 * 30 * 1.9835 = 595.05 af. The -999 cases must come
    // through without either factor, or the mark would be scaled into an ordinary number.
    struct Case {
        int iresop;    // output unit: 1 cfs, 2 af, 3 kaf
        float v, c;    // value and the file's factor (0 cfs, 1.9835 af a month)
        int m;         // month (January 31 days, April 30)
        float flow;    // as a flow
        float content; // as a content (af, c 0)
    } cases[] = {
        {2, 615.0f, 1.9835f, 1, 615.0f, 615.0f}, // af file, af output: as read
        {1, 615.0f, 1.9835f, 1, 615.0f / 1.9835f / 31.0f, 615.0f / (31.0f * 1.9835f)},
        {2, 10.0f, 0.0f, 4, 10.0f * 30.0f * 1.9835f, 10.0f}, // cfs file, af output
        {3, 1000.0f, 1.9835f, 1, 1000.0f / 1.9835f / 31.0f * (31.0f * 1.9835f * 0.001f),
         1000.0f / (31.0f * 1.9835f) * (31.0f * 1.9835f * 0.001f)},
        {2, -999.0f, 1.9835f, 1, -999.0f, -999.0f}, // missing, whatever the unit
        {1, -999.005f, 0.0f, 4, -999.0f, -999.0f},
    };
    for (const Case& c : cases) {
        output(c.iresop);
        EXPECT_FLOAT_EQ(historicFlow(c.v, c.c, c.m), c.flow) << c.iresop << " " << c.v;
        // Contents are passed with a file factor of 0 in every case, whatever c.c holds, and are
        // taken as acre-feet. That is why 10 stays 10 in af output here, while the same number as
        // a flow becomes 595.05.
        EXPECT_FLOAT_EQ(historicContent(c.v, 0.0f, c.m), c.content) << c.iresop << " " << c.v;
    }
    // The mark is recognised with a small tolerance: 0.009 away from -999 still counts as missing,
    // 0.02 away does not.
    EXPECT_FALSE(compareMissing(-998.98f));
    EXPECT_TRUE(compareMissing(-999.009f));
}

// The records of 1991 are in the reverse order of 1990, and 1992 lacks B. Matching by position
// would give A the 22 of station B in 1991.
TEST_F(Historic, LaterYearsAreMatchedByYearAndStation) {
    openText(4, "hist.ddh",
             "1990 A                1.0     2.0     3.0     4.0     5.0     6.0     7.0     8.0"
             "     9.0    10.0    11.0    12.0\n"
             "1990 B               21.0\n"
             "1991 B               22.0\n"
             "1991 A               12.0\n"
             "1992 A               13.0\n");
    HistoricFile h;
    historicRead(4, " Outdivc;", "   Problem record (next line):", FStr<256>("*.ddh"), "*.ddh",
                 "Outdivc", h);
    ASSERT_TRUE(h.given);
    // The stations and their order come from the first year of the file; the later years are
    // looked up against this list.
    ASSERT_EQ(h.ids.size(), 2u);
    EXPECT_EQ(h.ids[1], "B");
    // Starts as true so that the check after the first lookup shows that historicValues() sets the
    // flag also when it finds the record.
    bool beyond = true;
    const float* a90 = historicValues(h, 1990, 1, FStr<12>("A"), beyond);
    ASSERT_NE(a90, nullptr);
    EXPECT_FALSE(beyond);
    EXPECT_FLOAT_EQ(a90[11], 12.0f);
    const float* a91 = historicValues(h, 1991, 1, FStr<12>("A"), beyond);
    ASSERT_NE(a91, nullptr);
    EXPECT_FLOAT_EQ(a91[0], 12.0f);
    EXPECT_FLOAT_EQ(historicValues(h, 1991, 2, FStr<12>("B"), beyond)[0], 22.0f);
    // 1992 holds A only; 1993 is beyond the file.
    EXPECT_EQ(historicValues(h, 1992, 2, FStr<12>("B"), beyond), nullptr);
    EXPECT_FALSE(beyond);
    EXPECT_EQ(historicValues(h, 1993, 1, FStr<12>("A"), beyond), nullptr);
    EXPECT_TRUE(beyond);
    const std::string l = log();
    EXPECT_TRUE(has(l, "  Outdivc; Warning the historic file *.ddh lists other stations in 1991 "
                       "than in 1990; its values are matched by year and station ID"));
    EXPECT_TRUE(has(l, "lists other stations in 1992"));

    // A file that is not open is not given and is not read.
    io::close(4);
    // The same h is used again on purpose: it still holds the earlier file, so the read has to
    // reset given even though there is nothing to read.
    historicRead(4, " Outdivc;", "   Problem record (next line):", FStr<256>("*.ddh"), "*.ddh",
                 "Outdivc", h);
    EXPECT_FALSE(h.given);
}

TEST_F(Historic, ARecordThatCannotBeReadStopsEchoingIt) {
    // The first record is good and the second has a year that is not a number. The echo must
    // therefore show the second record, the one that failed, and not the one last read.
    openText(3, "hist.rih", "1990 A                1.0\n199x B      bad record\n");
    HistoricFile h;
    try {
        historicRead(3, " Outdivc;", "   Problem record (next line):", FStr<256>("*.rih"), "*.rih",
                     "Outdivc", h);
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    const std::string l = log();
    EXPECT_TRUE(has(l, " Outdivc; Problem reading file #    3\n   File name: *.rih"));
    EXPECT_TRUE(has(l, "   Problem record (next line):\n199x B      bad record"));
    EXPECT_TRUE(has(l, "  Stopped in Outdivc\n"));
    EXPECT_TRUE(has(screen, "  Stopped in Outdivc, see the log file (*.log)"));
}

// ---- the diversion and stream comparison ------------------------------------------------------

class DiversionComparison : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        ind.ndivo = 38;
        ind.maxsta = 5000;
        sy1.mthday(1) = 31;
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = 30;
        // N1 holds D1 (one right of 5 cfs), N2 a gauge alone.
        testsupport::setNetwork({{"N1", 2, 2}, {"N2", 0, 1}});
        name1.stanam1(1) = "Node one";
        name1.stanam1(2) = "Node two";
        ind.numdiv = 1;
        dv1.idvsta(1) = 1;
        cid.cdivid(1) = "D1";
        name1.divnam1(1) = "Ditch one";
        dv1.divcap(1) = 5.0f;
        ind.numdvr = 1;
        dv3.idivco(1, 1) = 1;
        dv3.dcrdiv(1) = 5.0f;
        charx.filenc = path("run");
        rchcom.irch(1) = rchcom.irch(2) = 1;
        rchcom.rchidr(1) = "NA";
        rchcom.rchnamer(1) = "NA";
        // Direct access with 160 bytes a record, enough for the 38 four-byte values of a diversion
        // record (152 bytes).
        ASSERT_EQ(io::open(43, path("run.b43"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        for (int m = 1; m <= 12; ++m) {
            float d[38] = {}, g[38] = {};
            d[0] = 10.0f; // demand
            d[2] = 8.0f;  // from the river by priority
            d[34] = 1.0f;
            d[35] = 1.0f;
            g[27] = 50.0f; // river outflow
            g[34] = -10001.0f;
            // Two records a month, one for each station line: the first is D1 at N1, the second
            // the gauge at N2. The last two arguments of binRecord() are the records in a month
            // and the one meant.
            binWrite(43, binRecord(0, 1990, 1990, m, 2, 1), ioRun(&d[0], 38));
            binWrite(43, binRecord(0, 1990, 1990, m, 2, 2), ioRun(&g[0], 38));
        }
    }
    // Runs the comparison once for a -station value. The historic and output files are opened anew
    // each time, while unit 43 stays open from SetUp(), so a test may overwrite simulated records
    // before it calls this.
    void run(const char* cplot) {
        openText(4, "run.ddh",
                 "1990 D1              10.0    10.0    10.0    10.0    10.0    10.0"
                 "    10.0    10.0    10.0    10.0    10.0    10.0\n");
        openText(3, "run.rih",
                 "1990 N2              40.0    40.0    40.0    40.0    40.0    40.0"
                 "    40.0    40.0    40.0    40.0    40.0    40.0\n");
        ASSERT_EQ(io::open(9, path("run.xdc"), io::Status::Replace), IoStat::Ok);
        ASSERT_EQ(io::open(10, path("run.xsc"), io::Status::Replace), IoStat::Ok);
        const int nreach = 1;
        outdivc(FStr<12>(cplot), nreach);
        // Closing writes out the reports before the test reads them and frees the units for the
        // next run. Units 111 and 112 are not opened here but by the comparison itself.
        for (int u : {9, 10, 111, 112, 3, 4}) io::close(u);
    }
};

TEST_F(DiversionComparison, TheStationValueChoosesTheBlocks) {
    // The flags say which blocks a value brings: the page title, the monthly rows, the yearly and
    // average rows of a station, the list of structures with their rights, and the csv file. Case
    // matters: "Report" writes the csv file and "report" does not.
    struct Case {
        const char* cplot;
        bool page, months, items, rights, csv;
    } cases[] = {
        {"", true, true, true, true, false},
        {"Report", true, true, true, false, true},
        {"BasinTotal", false, false, false, false, false},
        {"Annual", false, false, true, false, false},
        {"report", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The file from the "Report" run would otherwise still be there for the later values and
        // make them look as if they had written it.
        std::filesystem::remove(path("run.Ydc"));
        run(c.cplot);
        const std::string xdc = testsupport::readFile(path("run.xdc"));
        const std::string xsc = testsupport::readFile(path("run.xsc"));
        EXPECT_EQ(has(xdc, "    Diversion Summary   ACF"), c.page) << c.cplot;
        // Historic 10 beside 8 simulated: 2 over, 20 %.
        EXPECT_EQ(has(xdc, "D1                1990  JAN       10.        8.        2.       20. "),
                  c.months)
            << c.cplot;
        EXPECT_EQ(has(xdc, "D1                1990  TOT      120.       96.       24.       20. "),
                  c.items)
            << c.cplot;
        EXPECT_EQ(has(xdc, "D1                 Ave  TOT      120.       96.       24.       20. "),
                  c.items)
            << c.cplot;
        EXPECT_EQ(has(xdc, "    STRUCTURE DATA"), c.rights) << c.cplot;
        // The reach and basin sections in every form.
        EXPECT_TRUE(
            has(xdc, "NA                 Ave  TOT      120.       96.       24.       20. "))
            << c.cplot;
        // With one diversion in one reach, the station, the reach and the basin all come to 12 *
        // 10 = 120 and 12 * 8 = 96.
        EXPECT_TRUE(has(xdc, "Basin Total        Ave  TOT      120.       96.       24.       20."))
            << c.cplot;
        // The gauge: its page header always, its rows as the diversion's.
        EXPECT_TRUE(has(xsc, "    Gage Summary   ACF")) << c.cplot;
        // 40 - 50 = -10, and -10 / 40 is -25 %: the percentage is taken of the historic value, not
        // of the simulated one.
        EXPECT_EQ(has(xsc, "N2                1990  JAN       40.       50.      -10.      -25. "),
                  c.months)
            << c.cplot;
        EXPECT_EQ(has(xsc, "N2                 Ave  TOT      480.      600.     -120.      -25. "),
                  c.items)
            << c.cplot;
        EXPECT_EQ(std::filesystem::exists(path("run.Ydc")), c.csv) << c.cplot;
    }
    // The loop removes run.Ydc but not run.Ysc, so the gauge's csv file can still be read here
    // after runs that write none.
    const std::string ysc = testsupport::readFile(path("run.Ysc"));
    EXPECT_TRUE(testsupport::hasLine(
        ysc, "N2          ,      480.,      600.,     -120.,      -25., " + pad("Node two", 24)));
}

TEST_F(DiversionComparison, ADemandWithCarriedWaterAddsItAndListsTheStructureOnce) {
    // A carrier's 3 in every month (Type A): the estimate 8 + 3.
    for (int m = 1; m <= 12; ++m) {
        float d[38] = {};
        d[0] = 10.0f;
        d[2] = 8.0f;
        d[7] = 3.0f;
        d[34] = 1.0f;
        d[35] = 1.0f;
        // Goes to the record that SetUp() wrote for D1, so the simulated 8 is replaced and not
        // joined by a second record; the gauge's record stays.
        binWrite(43, binRecord(0, 1990, 1990, m, 2, 1), ioRun(&d[0], 38));
    }
    run("Annual");
    const std::string xdc = testsupport::readFile(path("run.xdc"));
    // 12 * (8 + 3) = 132 against 120, a difference of -12 or -10 %. The carried 12 * 3 = 36 is
    // then taken off again below the basin total, which leaves the 96 diverted from the river.
    EXPECT_TRUE(has(xdc, "D1                1990  TOT      120.      132.      -12.      -10. "));
    EXPECT_TRUE(has(xdc, "Carry Type A       Ave  TOT                -36.\n"));
    EXPECT_TRUE(has(xdc, "Subtotal           Ave  TOT                 96.\n"));
    EXPECT_TRUE(has(xdc, "    Total Carrier Type A  equals:          36. af/yr"));
    // The carrier's water is found in all twelve months, yet the structure may be listed once
    // only.
    EXPECT_EQ(testsupport::count(xdc, "D1           Ditch one                Carrier Type A"), 1);
}

// ---- the reservoir comparison -------------------------------------------------------------------

class ReservoirComparison : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        ind.nreso = 29;
        ind.maxsta = 5000;
        // Output in acre-feet.
        testsupport::calendarYear(1990);
        for (int m = 1; m <= 12; ++m) ind.fmo(m) = (float)sy1.mthday(m) * ind.factor;
        ind.numres = 2;
        ind.nrsact = 2;
        ind.numown = 2;
        for (int nr = 1; nr <= 2; ++nr) {
            cid.cresid(nr) = nr == 1 ? "R1" : "R2";
            name1.resnam1(nr) = nr == 1 ? "Lake one" : "Lake two";
            rs1.iressw(nr) = 1;
            // Position of the first account of each reservoir. The extra third entry closes the
            // list, so that reservoir 2 has the accounts from 2 up to but not including 3.
            rs1.nowner(nr) = nr;
        }
        rs1.nowner(3) = 3;
        ASSERT_EQ(io::open(44, path("run.b44"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        // Four records a month: for each reservoir its total and then its one account.
        for (int m = 1; m <= 12; ++m)
            for (int k = 1; k <= 4; ++k) {
                float v[29] = {};
                // Divided by the month's factor because the comparison multiplies by it again; the
                // content is then 100 af in every month, whatever its length.
                v[15] = 100.0f / ind.fmo(m);  // end-of-month content, 100 af
                // Gives 0, 1, 0, 1 for k from 1 to 4, where 0 is the total. The reservoir's
                // position further down gives 1, 1, 2, 2.
                v[26] = (float)((k + 1) % 2); // account: totals at 1 and 3
                v[27] = 2.0f;
                v[28] = (float)((k + 1) / 2);
                binWrite(44, binRecord(0, 1990, 1990, m, 4, k), ioRun(&v[0], 29));
            }
        ASSERT_EQ(io::open(9, path("run.xrc"), io::Status::Replace), IoStat::Ok);
    }
    // Runs the comparison without a station value and expects it to stop with code 1, with the
    // given texts in the log and on the screen.
    void expectStop(const std::string& logText, const std::string& screenText) {
        try {
            outresc(FStr<12>());
            ADD_FAILURE() << "no stop";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.code, 1);
        }
        EXPECT_TRUE(has(log(), logText)) << log();
        EXPECT_TRUE(has(screen, screenText)) << screen;
    }
};

TEST_F(ReservoirComparison, ContentsBesideTheTotalRecordsAndTheMissingMonths) {
    // R1 has three kinds of month in a row: an ordinary value, a true zero and a missing one. R2
    // is complete and equal to the simulation, so that its average shows nothing is carried over
    // from R1.
    openText(55, "run.eom",
             "1990 R1           120.0     0.0  -999.0   100.0   100.0   100.0   100.0   100.0"
             "   100.0   100.0   100.0   100.0\n"
             "1990 R2           100.0   100.0   100.0   100.0   100.0   100.0   100.0   100.0"
             "   100.0   100.0   100.0   100.0\n");
    outresc(FStr<12>());
    io::close(9);
    const std::string t = testsupport::readFile(path("run.xrc"));
    // 20 over, 16.67 %; a historic 0 gives -1 %; -999 is missing.
    EXPECT_TRUE(has(t, "R1              0 1990  JAN    120.    100.     20.     17. " +
                           pad("Lake one", 24) + "     1\n"));
    // A percentage of a historic 0 cannot be worked out, so the column gets -1 instead of a
    // division by zero; the difference itself is still given.
    EXPECT_TRUE(has(t, "R1              0 1990  FEB      0.    100.   -100.     -1. "));
    EXPECT_TRUE(has(t, "R1              0 1990  MAR   -999.    100.   -999.   -999. " +
                           pad("Lake one", 24) + "     0\n"));
    // One missing month makes the whole year's average missing, the simulated side included,
    // although all twelve simulated contents are there.
    EXPECT_TRUE(has(t, "R1              0 1990  AVE   -999.   -999.   -999.     -1. " +
                           pad("Lake one", 24) + "     0\n"));
    // R2, the second total record of the month, is read past R1's account.
    EXPECT_TRUE(has(t, "R2              0  Ave  AVE    100.    100.      0.      0. " +
                           pad("Lake two", 24) + "     1\n"));
    // One page for each of the two reservoirs.
    EXPECT_EQ(testsupport::count(t, "PAGE NO."), 2);
    EXPECT_TRUE(has(t, "\f\n    Reservoir Summary\n"));
}

TEST_F(ReservoirComparison, AReservoirWithoutRecordsOrARecordOfAnotherStop) {
    openText(55, "run.eom",
             "1990 R1           100.0   100.0   100.0   100.0   100.0   100.0   100.0   100.0"
             "   100.0   100.0   100.0   100.0\n");
    expectStop(" Outresc; reservoir R2 has no record in the historic file (*.eom)",
               " Outresc; problem reading temp reservoir file ");
    EXPECT_TRUE(has(log(), "  Stopped in Outresc\n"));

    // The stop leaves the comparison by an exception with its files still open. All units are
    // closed, the log among them, so the log has to be opened again before the second run.
    io::closeAll();
    ASSERT_EQ(io::open(ind.nlog, path("test.log"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(9, path("run.xrc"), io::Status::Replace), IoStat::Ok);
    // Opened as an existing file, since Replace would throw away the simulated records written in
    // SetUp().
    ASSERT_EQ(io::open(44, path("run.b44"), io::Status::Old, io::Access::Direct, 160), IoStat::Ok);
    // R9 is not among the reservoirs of the study, so here the search for the ID fails, not the
    // search for a record.
    openText(55, "run.eom", "1990 R9           100.0\n");
    expectStop("", " Outresc; problem finding reservoir R9");
}

// ---- the river data summary ---------------------------------------------------------------------

class RiverSummary : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        // N1 with two diversions, N2 with a diversion and a reservoir and a gauge station, N3
        // nothing.
        testsupport::setNetwork({{"N1", 2, 3}, {"N2", 3, 2}, {"N3", 0, 1}});
        for (int is = 1; is <= 3; ++is) name1.stanam1(is) = "Node " + std::to_string(is);
        ind.numdiv = 3;
        // The node of each diversion: D1 and D2 at N1, D3 at N2.
        const int at[3] = {1, 1, 2};
        for (int nd = 1; nd <= 3; ++nd) {
            dv1.idvsta(nd) = at[nd - 1];
            cid.cdivid(nd) = "D" + std::to_string(nd);
            name1.divnam1(nd) = "Ditch " + std::to_string(nd);
        }
        // D1 returns to N2 and N3; D2 and D3 have no returns.
        dv2.nrtn(1) = 1;
        dv2.nrtn(2) = 3;
        dv2.nrtn(3) = 3;
        dv2.nrtn(4) = 3;
        dv2.irnsta(1) = 2;
        dv2.pcttot(1) = 70.0f;
        dv2.irnsta(2) = 3;
        dv2.pcttot(2) = 30.0f;
        ind.numres = 1;
        rs2.irssta(1) = 2;
        cid.cresid(1) = "R1";
        name1.resnam1(1) = "Lake one";
        ind.numrun = 1;
        cid.crunid(1) = "N2";
        ASSERT_EQ(io::open(33, path("run.xrx"), io::Status::Replace), IoStat::Ok);
    }
};

TEST_F(RiverSummary, NodesWithTheirStructuresAndTheReturnTable) {
    // One year only: its end ends the list.
    openText(3, "run.rih", "1990 N2                1.0\n1990 N3                1.0\n");
    outriv();
    io::close(33);
    const std::string t = testsupport::readFile(path("run.xrx"));
    const std::string z = pad("0", 12);
    // Two diversions at N1: both counted, the second shown.
    EXPECT_TRUE(has(t, pad("N1", 12) + pad("Node 1", 24) + pad("N2", 12) + "       0       0 " +
                           pad("D2", 12) + " " + z + " " + z + "        2 " + pad("Ditch 2", 24) +
                           "     1\n"));
    // N2: gauge and historic (2), a diversion and the reservoir, whose name is shown.
    EXPECT_TRUE(has(t, pad("N2", 12) + pad("Node 2", 24) + pad("N3", 12) + "       1       1 " +
                           pad("D3", 12) + " " + z + " " + pad("R1", 12) + "        4 " +
                           pad("Lake one", 24) + "     2\n"));
    // N3 has a historic record but no gauge: the two columns are filled independently. Structures
    // that do not exist show as "0", a missing name or downstream node as blanks.
    EXPECT_TRUE(has(t, pad("N3", 12) + pad("Node 3", 24) + pad("", 12) + "       0       1 " + z +
                           " " + z + " " + z + "        1 " + pad("", 24) + "     3\n"));
    // D1's returns: to N2 (the reservoir kept for it) and N3 (nothing).
    EXPECT_TRUE(has(t, pad("D1", 12) + pad("Ditch 1", 24) + pad("N1", 12) + pad("Node 1", 24) +
                           "\n" + std::string(72, ' ') + "   70.00 " + pad("N2", 12) +
                           pad("Node 2", 24) + pad("R1", 12) + pad("Lake one", 24) + "\n" +
                           std::string(72, ' ') + "   30.00 " + pad("N3", 12) + pad("Node 3", 24) +
                           z + pad("", 24) + "\n" + pad("D2", 12)));
}

TEST_F(RiverSummary, AFileNotGivenHasNoHistoricDataAndAnEmptyOneStops) {
    // Unit 3 has not been opened at this point. The summary still runs to its end, with 0 in the
    // historic column, where N3 had 1 when the file was given.
    outriv();
    io::close(33);
    EXPECT_TRUE(has(log(), " Outriv; The historic file of stream flows (*.rih) is not given"));
    EXPECT_TRUE(has(testsupport::readFile(path("run.xrx")),
                    pad("N3", 12) + pad("Node 3", 24) + pad("", 12) + "       0       0 "));

    ASSERT_EQ(io::open(33, path("run.xrx"), io::Status::Replace), IoStat::Ok);

    // A file that is open but holds no record is treated differently from one not given: it ends
    // the run.
    openText(3, "run.rih", "");
    try {
        outriv();
        ADD_FAILURE() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 1);
    }
    EXPECT_TRUE(has(log(), " Outriv; End of file #    3 encountered\n   File name: *.rih"));
    EXPECT_TRUE(has(screen, "  Stopped in Outriv, see the log file (*.log)"));
}

} // namespace
