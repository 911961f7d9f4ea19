// Reservoir targets of the monthly time-series input: minimum and maximum records or maxima only,
// the two years held, the unit factor applied once, the contents before the year, a one-year
// run, and the stops.
#include "mdainp_fixture.h"

using namespace mdainptest;

namespace {
constexpr int kTar = 24;
} // namespace

class MdainpTar : public MdainpTest {
  protected:
    void SetUp() override {
        MdainpTest::SetUp();
        reservoirs({{"R1", 100.0f}, {"R2", 200.0f}});
    }
    void open(const std::string& text) {
        name(kTar, "x.tam", text);
        int iin = 20, iphase = 0;
        mdainp_tar(iin, iphase, itarx, iter);
    }
    void year(int y) {
        ind.iyr = y;
        int iin = 20, iphase = 12;
        mdainp_tar(iin, iphase, itarx, iter);
    }
};

// The groups in slot order R2, R1 (not station order); minimum then maximum: R1 1 and 1001 af in
// 1990, 11 and 1011 in 1991; R2 2 and 1002, 12 and 1012. Starting contents 100 and 200 af.
TEST_F(MdainpTar, MinimumAndMaximumTwoYearsAhead) {
    auto group = [](int y, const char* id, float base) {
        return rec(y, id, all(base)) + rec(y, id, all(1000.0f + base));
    };
    open(hdr("ACFT") + group(1990, "R2", 2.0f) + group(1990, "R1", 1.0f) +
         group(1991, "R2", 12.0f) + group(1991, "R1", 11.0f));
    EXPECT_EQ(itarx, 0);

    year(1990);
    EXPECT_EQ(iter, 2);
    EXPECT_EQ(ind.nummin, 2);
    EXPECT_EQ(rs3.irsmin(1), 2);
    EXPECT_EQ(rs3.irsmin(2), 1);
    EXPECT_EQ(rs3.itarget(1), 2);
    EXPECT_EQ(rs3.nextnr(2), 1);
    EXPECT_FLOAT_EQ(rs3.conmin(1, 1), 2.0f);
    EXPECT_FLOAT_EQ(rs3.targetx(12, 1), 1002.0f);
    EXPECT_FLOAT_EQ(rs3.targetx(5, 2), 1001.0f);
    EXPECT_FLOAT_EQ(rs3.conminn(3, 1), 12.0f);
    EXPECT_FLOAT_EQ(rs3.targetn(3, 2), 1011.0f);
    EXPECT_FLOAT_EQ(sjripc.sjtarget(7, 1), 1002.0f);
    // By reservoir: the starting contents.
    EXPECT_FLOAT_EQ(vir1.resvol1(1), 100.0f);
    EXPECT_FLOAT_EQ(vir1.resvol1(2), 200.0f);

    // The last year reads nothing: the following year becomes the current one.
    year(1991);
    EXPECT_FLOAT_EQ(rs3.targetx(1, 1), 1012.0f);
    EXPECT_FLOAT_EQ(rs3.conmin(1, 2), 11.0f);
    EXPECT_FLOAT_EQ(sjripc.sjtarget(1, 2), 1011.0f);
    // The content before 1991 is the maximum target of September 1990, by reservoir.
    EXPECT_FLOAT_EQ(vir1.resvol1(2), 1002.0f);
    EXPECT_FLOAT_EQ(vir1.resvol1(1), 1001.0f);
    EXPECT_FALSE(has(log(), "Problem"));
}

TEST_F(MdainpTar, MaximaOnlyAndTheUnitFactorAppliedOnce) {
    // Two reservoirs in the first two records: maxima only. Units af/m: factor 1.9835.
    ind.iyend = 1992;
    open(hdr("AF/M") + rec(1990, "R1", all(1.0f)) + rec(1990, "R2", all(2.0f)) +
         rec(1991, "R1", all(3.0f)) + rec(1991, "R2", all(4.0f)) + rec(1992, "R1", all(5.0f)) +
         rec(1992, "R2", all(6.0f)));
    EXPECT_EQ(itarx, 1);
    EXPECT_NEAR(ind.cfacto, 1.9835f, 1e-6f);
    year(1990);
    EXPECT_EQ(rs3.conmin(4, 1), 0.0f);
    EXPECT_EQ(rs3.conminn(4, 2), 0.0f);
    EXPECT_NEAR(rs3.targetx(4, 1), 1.9835f, 1e-5f);
    year(1991);
    // 1991 was read during 1990 and is converted once.
    EXPECT_NEAR(rs3.targetx(4, 1), 3.0f * 1.9835f, 1e-5f);
    EXPECT_NEAR(rs3.targetn(4, 2), 6.0f * 1.9835f, 1e-5f);
    EXPECT_NEAR(vir1.resvol1(1), 1.9835f, 1e-5f);
}

TEST_F(MdainpTar, AOneYearRunHoldsTheYearTwice) {
    ind.iyend = 1990;
    open(hdr("ACFT") + rec(1990, "R1", all(1.0f)) + rec(1990, "R2", all(2.0f)));
    year(1990);
    EXPECT_EQ(iter, 1);
    EXPECT_FLOAT_EQ(rs3.targetn(6, 2), 2.0f);
    EXPECT_FLOAT_EQ(rs3.conminn(6, 2), 0.0f);
}

TEST_F(MdainpTar, MinimumAndMaximumOfDifferentReservoirsAreWarned) {
    open(hdr("ACFT") + rec(1990, "R1", all(1.0f)) + rec(1990, "R1", all(9.0f)) +
         rec(1990, "R2", all(1.0f)) + rec(1990, "R1", all(9.0f)) + rec(1991, "R1", all(1.0f)) +
         rec(1991, "R1", all(9.0f)) + rec(1991, "R2", all(1.0f)) + rec(1991, "R2", all(9.0f)));
    year(1990);
    const std::string w =
        "\n  Mdainp; Reservoir R2           in Reservoir Target (*.tam) file needs "
        "two values per year; reservoir min pool and max pool\n";
    EXPECT_TRUE(has(log(), w));
    EXPECT_TRUE(has(screen, w));
    // The minimum record's reservoir is used.
    EXPECT_EQ(rs3.irsmin(2), 2);
}

TEST_F(MdainpTar, Stops) {
    struct Case {
        const char* what;
        std::string text;
        std::string lines;
    };
    const std::string ok1990 = rec(1990, "R1", all(1.0f)) + rec(1990, "R2", all(2.0f));
    const Case cases[] = {
        {"no file", "", "\n  Mdainp; Problem. Not enough data in reservoir target file (*.tam)\n"},
        {"too few records", hdr("ACFT") + ok1990 + rec(1991, "R1", all(1.0f)),
         "\n  Mdainp; Problem. Not enough data in reservoir target file (*.tam)\n"},
        {"a first-year record of another year",
         hdr("ACFT") + rec(1990, "R1", all(1.0f)) + rec(1991, "R2", all(2.0f)),
         "\n   Mdainp; Problem. Res target data is out of sequence_2 R2          " +
             rjust("1991", 12) + rjust("1990", 12) + "\n"},
        {"the following year missing", hdr("ACFT") + ok1990 + rec(1992, "R1", all(1.0f)),
         "\n   Mdainp; Problem. Res target data is out of sequence_2 R1          " +
             rjust("1992", 12) + rjust("1990", 12) + "\n"},
        {"unknown reservoir", hdr("ACFT") + rec(1990, "R1", all(1.0f)) + rec(1990, "R9", all(2.0f)),
         "\n" + kRule +
             "\n\n  Mdainp; Problem Reservoir ID R9          in the Target file (*.tam) "
             "not found\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.text.empty()) {
            int iin = 20, iphase = 0;
            EXPECT_THROW(mdainp_tar(iin, iphase, itarx, iter), RunStop) << c.what;
        } else {
            open(c.text);
            EXPECT_THROW(year(1990), RunStop) << c.what;
        }
        EXPECT_TRUE(has(log(), c.lines)) << c.what << "\n" << log();
        EXPECT_TRUE(stoppedInMdainp(screen, log())) << c.what;
        TearDown();
    }
}

TEST_F(MdainpTar, LaterYearsAreCheckedToo) {
    ind.iyend = 1992;
    open(hdr("ACFT") + rec(1990, "R1", all(1.0f)) + rec(1990, "R2", all(2.0f)) +
         rec(1991, "R1", all(1.0f)) + rec(1991, "R2", all(2.0f)) + rec(1991, "R1", all(1.0f)) +
         rec(1991, "R2", all(2.0f)));
    year(1990);
    EXPECT_THROW(year(1991), RunStop);
    EXPECT_TRUE(
        has(log(), "\n\n   Mdainp; Problem. Res target data is out of sequence_1 R1          " +
                       rjust("1991", 12) + rjust("1991", 12) + "\n"));
}

TEST_F(MdainpTar, InactiveReservoirsAndTheBaseflowModes) {
    // Inactive: the file is opened without the search and without the two-record check.
    ind.nrsact = 0;
    open(hdr("ACFT") + rec(1985, "R1", all(1.0f)) + rec(1985, "R2", all(2.0f)));
    EXPECT_EQ(itarx, 0);
    EXPECT_TRUE(io::isOpen(kTar));
    // Baseflow mode: nothing of the yearly part.
    SetUp();
    ind.ioptio = 9;
    open(hdr("ACFT") + rec(1990, "R1", all(1.0f)) + rec(1990, "R2", all(2.0f)));
    year(1990);
    EXPECT_EQ(iter, 0);
    EXPECT_EQ(rs3.targetx(1, 1), 0.0f);
}
