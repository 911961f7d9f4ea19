// The downstream call and basin program series of the monthly time-series input: the monthly
// calls of a daily-resolution call file, the spill and forecast series of the compact rules, the
// recovery program's yearly value with its output file, and the partition series.
#include "mdainp_fixture.h"

using namespace mdainptest;

namespace {
constexpr int kCal = 51, kSpill = 61, kForecast = 64, kQzm = 88, kSjr = 30, kIfm = 20;
const LocalTime kWhen = {2031, 3, 5, 7, 4, 9, 0};

std::string block(const std::vector<std::string>& lines) {
    std::string b;
    for (const auto& l : lines) b += l + "\n";
    return b;
}

// Call records of the water year y (OCT of y - 1 to SEP of y), free format: a day-1 record of
// administration number base + k for month k (those of `skip` left out) and one on day 15.
std::string callYear(int y, double base, int skip = 0) {
    std::string s;
    for (int k = 1; k <= 12; ++k) {
        const int mon = (k + 8) % 12 + 1, cyr = mon >= 10 ? y - 1 : y;
        char b[64];
        if (k != skip) {
            std::snprintf(b, sizeof b, "%d %d 1 %.5f\n", cyr, mon, base + k);
            s += b;
        }
        std::snprintf(b, sizeof b, "%d %d 15 99999.00000\n", cyr, mon);
        s += b;
    }
    return s;
}
} // namespace

class MdainpPrograms : public MdainpTest {};

// ---- downstream call -----------------------------------------------------------------------

TEST_F(MdainpPrograms, DownstreamCallTakesTheDayOneRecords) {
    struct Case {
        const char* what;
        int skip; // a month of 1990 without its day-1 record
        double dec90, oct91;
    };
    // Eleven day-1 records in 1990: its last month takes 1991's first record, and 1991 is then
    // one record out of step.
    const Case cases[] = {{"twelve a year", 0, 1012.0, 2001.0}, {"eleven", 12, 2001.0, 2002.0}};
    for (const auto& c : cases) {
        SetUp();
        dcallc.idcall = 1;
        name(kCal, "x.cal",
             hdr("CFS") + callYear(1990, 1000.0, c.skip) + callYear(1991, 2000.0) +
                 callYear(1992, 3000.0));
        setup();
        EXPECT_TRUE(has(log(), "  Mdainp; Downstream Call File (*.cal) Monthly\n")) << c.what;
        yearly(1990);
        EXPECT_DOUBLE_EQ(dcallc.dcallm(1), 1001.0) << c.what;
        EXPECT_DOUBLE_EQ(dcallc.dcallm(11), 1011.0) << c.what;
        EXPECT_DOUBLE_EQ(dcallc.dcallm(12), c.dec90) << c.what;
        yearly(1991);
        EXPECT_DOUBLE_EQ(dcallc.dcallm(1), c.oct91) << c.what;
        TearDown();
    }
    // Without a call in use nothing is read; a file that ends early stops the run.
    SetUp();
    name(kCal, "x.cal", hdr("CFS") + callYear(1990, 1000.0));
    setup();
    yearly(1990);
    EXPECT_EQ(dcallc.dcallm(1), 0.0);
    dcallc.idcall = 1;
    yearly(1991); // takes the records that 1990 left
    EXPECT_DOUBLE_EQ(dcallc.dcallm(1), 1001.0);
    EXPECT_THROW(yearly(1992), RunStop);
    EXPECT_TRUE(
        has(log(), block({"", " Mdainp; Problem.", "         End of file #   90 encountered",
                          "         File name: " + pad("*.cal", 256)})));
    EXPECT_TRUE(stoppedInMdainp(screen, log()));
}

// ---- spill and forecast --------------------------------------------------------------------

TEST_F(MdainpPrograms, SpillIsTheLastMonthAboveZero) {
    instream({{"S1", 1}, {"S2", 1}});
    name(kIfm, "x.ifm",
         hdr("CFS") + rec(1990, "S1", all(1.0f)) + rec(1990, "S2", all(1.0f)) +
             rec(1991, "S1", all(1.0f)) + rec(1991, "S2", all(1.0f)));
    name(kSpill, "x.rgs",
         hdr("CFS") + "1990 S2 0 0 0 0 0 0 0 0 0 0 0 0\n1990 S1 0 0 5 0 7 0 0 0 0 0 0 0\n" +
             "1991 S1 0 0 0 0 0 0 0 0 0 0 0 0.0005\n1992 S2 0 0 0 0 0 0 0 0 0 0 0 0\n");
    setup();
    yearly(1990);
    EXPECT_FLOAT_EQ(opr2.rgspill(1), 7.0f);
    EXPECT_EQ(opr2.rgspill(2), 0.0f);
    opr2.rgspill(1) = 3.0f;
    // 0.0005 is not above 0.001; then a record of another year.
    EXPECT_THROW(yearly(1991), RunStop);
    EXPECT_EQ(opr2.rgspill(1), 0.0f);
    EXPECT_TRUE(has(
        log(),
        block({"", "  Mdainp; Problem Reading File = " + rjust("RioGrande Spill data (*.rgs)", 32),
               "          The file is inconsistent with the number of",
               "          stations in the Station file = " + rjust("N/A", 16),
               "          Number in the station file = " + i5(2),
               "          Number read from the Time Series = " + i5(2),
               "          Year read = " + i5(1992) + " Year expected = " + i5(1991)})));
}

TEST_F(MdainpPrograms, ForecastsSpreadTheirVolumeOverTheLaterMonths) {
    struct Case {
        const char* units;
        std::vector<float> v; // the record
        float q13[3];         // flowr of months 1 to 3
        float f4;             // the forecast of month 4 (JAN)
        std::vector<float> f; // the forecast of months 5 to 8
    };
    std::vector<float> cfs = {100.0f, 100.0f, 100.0f, -50.0f, 30.0f, 30.0f,
                              30.0f,  30.0f,  30.0f,  30.0f,  30.0f, 30.0f};
    std::vector<float> af = cfs;
    af[0] = af[2] = 1983.5f; // 1000 cfs-days in OCT and DEC
    af[1] = 1983.5f;         // NOV
    af[3] = -1983.5f;        // JAN: -1000 / 31 cfs
    const Case cases[] = {
        // A file in cfs carries the forecast itself.
        {"CFS", cfs, {100.0f, 100.0f, 100.0f}, -50.0f, {-50.0f, -50.0f, -50.0f, -50.0f}},
        // In af the JAN forecast of -1983.5 af is spread over each later month's days.
        {"ACFT",
         af,
         {1000.0f / 31.0f, 1000.0f / 30.0f, 1000.0f / 31.0f},
         -1000.0f / 31.0f,
         {-1000.0f / 28.0f, -1000.0f / 31.0f, -1000.0f / 30.0f, -1000.0f / 31.0f}},
    };
    for (const auto& c : cases) {
        SetUp();
        instream({{"F0", 2}, {"F1", 3}});
        ind.nrgfor = 1;
        opr2.rgspill(2) = 4.0f;
        name(kForecast, "x.rgf",
             hdr(c.units) + rec(1990, "F1", c.v, std::string(10, ' ') + "    9.00"));
        setup();
        yearly(1990);
        const float tol = 1e-4f;
        for (int m = 1; m <= 3; ++m) {
            EXPECT_NEAR(ifr.flowr(m, 2), c.q13[m - 1], tol) << c.units << m;
            EXPECT_EQ(opr2.forecast(m, 2), 0.0f) << c.units << m;
        }
        EXPECT_EQ(ifr.flowr(4, 2), 0.0f) << c.units;
        EXPECT_NEAR(opr2.forecast(4, 2), c.f4, tol) << c.units;
        for (int m = 5; m <= 8; ++m) {
            EXPECT_EQ(ifr.flowr(m, 2), 0.0f) << c.units << m;
            EXPECT_NEAR(opr2.forecast(m, 2), c.f[(size_t)m - 5], tol) << c.units << m;
            EXPECT_NEAR(ifr.flowrx(m, 2),
                        c.units[0] == 'C' ? 30.0f : 30.0f / 1.9835f / (float)kDays[m - 1], tol)
                << c.units << m;
        }
        // The value behind the twelve months is not the spill value.
        EXPECT_FLOAT_EQ(opr2.rgspill(2), 4.0f) << c.units;
        TearDown();
    }
}

TEST_F(MdainpPrograms, ForecastStops) {
    struct Case {
        const char* what;
        std::string rgf;
        int year; // the call that stops
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"an ID that is not an instream station",
         hdr("CFS") + rec(1990, "ZZ", all(1.0f)),
         1990,
         {"", "  Mdainp; Problem Structure ZZ           of Monthly Rio Grande Forecast (*.rgf) in "
              "year 1990 not found in file (*.ifs)"}},
        {"too few records",
         hdr("CFS") + rec(1990, "F1", all(1.0f)),
         1991,
         {"", "  Mdainp; Problem.", "          In year  1991 Not enough data in the monthly ",
          "          Instream Demand File (*.ifm)",
          "          Check variable iifcom in structure file (*.ifs)"}},
        {"a record of another year",
         hdr("CFS") + rec(1990, "F1", all(1.0f)) + rec(1992, "F1", all(1.0f)),
         1991,
         {"", "  Mdainp; Problem Reading File = " + rjust("Rio Grande Forecast (*.rgf)", 32)}},
    };
    for (const auto& c : cases) {
        SetUp();
        instream({{"F1", 3}});
        ind.nrgfor = 1;
        name(kForecast, "x.rgf", c.rgf);
        setup();
        if (c.year == 1991) yearly(1990);
        EXPECT_THROW(yearly(c.year), RunStop) << c.what;
        EXPECT_TRUE(has(log(), block(c.lines))) << c.what << "\n" << log();
        EXPECT_TRUE(stoppedInMdainp(screen, log())) << c.what;
        TearDown();
    }
}

// ---- recovery program and partition ---------------------------------------------------------

TEST_F(MdainpPrograms, RecoveryProgramValueAndItsOutput) {
    fixLocalTime(&kWhen);
    sjripc.isjrip = 1;
    charx.filenc = path("run");
    sy1c.headin1(1) = "Title one";
    charx.ver = "17.0.3";
    name(kSjr, "x.sjr", hdr("NA") + "1990  0.75\n1991  1.25\n1993 2.0\n");
    setup();
    fixLocalTime(nullptr);
    // The output's header, on a unit of its own.
    EXPECT_TRUE(io::isOpen(unit::recoveryOutput));
    EXPECT_NE(unit::recoveryOutput, slot::kFileKinds[slot::OutputRequest - 1].unit);
    io::flush(unit::recoveryOutput);
    const auto xsj = testsupport::lines(testsupport::readFile(dir / "run.xsj"));
    ASSERT_EQ(xsj.size(), 12u);
    EXPECT_EQ(xsj[2], "# " + pad("*.xsj", 10) + " " + pad(" San Juan RIP", 50));
    EXPECT_EQ(xsj[4], "# " + pad("Title one", 80));
    EXPECT_EQ(xsj[8], "# Run date:           5/ 3/31  7: 4: 9");

    yearly(1990);
    EXPECT_FLOAT_EQ(sjripc.sjpertb, 0.75f);
    // The record is copied to the log.
    EXPECT_TRUE(has(log(), "\n1990  0.75\n"));
    yearly(1991);
    EXPECT_FLOAT_EQ(sjripc.sjpertb, 1.25f);
    EXPECT_THROW(yearly(1992), RunStop);
    EXPECT_TRUE(
        has(log(), "  Mdainp; Problem Reading File = " + rjust("DOZER data(*.sjr)", 32) + "\n"));
    EXPECT_TRUE(has(log(), "          Year read =  1993 Year expected =  1992\n"));

    // Switch -1: the file is checked, no output and no yearly value.
    SetUp();
    sjripc.isjrip = -1;
    charx.filenc = path("run");
    name(kSjr, "x.sjr", hdr("NA") + "1990  0.75\n");
    setup();
    EXPECT_TRUE(io::isOpen(unit::recoveryProgram));
    EXPECT_FALSE(io::isOpen(unit::recoveryOutput));
    yearly(1990);
    EXPECT_EQ(sjripc.sjpertb, 0.0f);
    // Switch 1 with a file that ends.
    SetUp();
    sjripc.isjrip = 1;
    charx.filenc = path("run");
    name(kSjr, "x.sjr", hdr("NA") + "1990  0.75\n");
    setup();
    yearly(1990);
    EXPECT_THROW(yearly(1991), RunStop);
    EXPECT_TRUE(
        has(log(), "\n  Mdainp; Problem. NOT ENOUGH DATA IN San Juan Recovery File (*.sjr)\n"));
}

TEST_F(MdainpPrograms, PartitionSeries) {
    name(kQzm, "x.qzm",
         hdr("NA") + "1990 KALV 10 20 30 40 50 60 70 80 90 100 110 120\n" +
             "1991  'K 2' 1 2 3 4 5 6 7 8 9 10 11 12\n");
    setup();
    EXPECT_EQ(kalvedo.iqz, 1);
    yearly(1990);
    for (int m = 1; m <= 12; ++m) EXPECT_FLOAT_EQ(kalvedo.cqz(m, 1), 10.0f * (float)m);
    EXPECT_EQ(kalvedo.cqzid(1), "KALV");
    yearly(1991);
    EXPECT_FLOAT_EQ(kalvedo.cqz(12, 1), 12.0f);
    EXPECT_EQ(kalvedo.cqzid(1), "K 2");
    EXPECT_THROW(yearly(1992), RunStop);
    EXPECT_TRUE(
        has(log(), block({"", " Mdainp; Problem.", "         End of file #   88 encountered",
                          "         File name: " + pad("*.qzm", 256)})));
    // Not named: nothing read.
    SetUp();
    setup();
    EXPECT_EQ(kalvedo.iqz, 0);
    yearly(1990);
}
