// Record numbers of the binary result files at both ends of the study period, monthly and daily,
// a report of a sub-period, numbers outside a file, the reservoir positions of *.b44, and records
// beyond 2 and 4 GiB into a file.
#include "binary_results_support.h"

#include <filesystem>

using binsupport::BinaryResultsTest;

namespace {

TEST(BinaryRecordNumbers, MonthlyAndDailyAtBothEndsOfThePeriod) {
    // A study period of 1990-1991, 8 nodes after a header of 142 records.
    const int numtop = 142, n = 8;
    struct Case {
        const char* what;
        int numtop, iyfirst, iyr, mon, idy, nper, k, rec; // idy 0: monthly
    } cases[] = {
        {"first month, first node", numtop, 1990, 1990, 1, 0, n, 1, 143},
        {"first month, last node", numtop, 1990, 1990, 1, 0, n, n, 150},
        {"second month, first node", numtop, 1990, 1990, 2, 0, n, 1, 151},
        {"last month, last node", numtop, 1990, 1991, 12, 0, n, n, numtop + 23 * n + n},
        {"a report of 2001-2002 of a run of 2000-2005", numtop, 2000, 2001, 1, 0, n, 1,
         numtop + 12 * n + 1},
        {"rule file of 10 rules, second month, first rule", 0, 1990, 1990, 2, 0, 10, 1, 11},
        {"rule file of 10 rules, second month, last rule", 0, 1990, 1990, 2, 0, 10, 10, 20},
        {"day 1 of the first month", numtop, 1990, 1990, 1, 1, n, 1, numtop + 1},
        {"day 2 of the first month", numtop, 1990, 1990, 1, 2, n, 1, numtop + n + 1},
        {"day 1 of the second month", numtop, 1990, 1990, 2, 1, n, 1, numtop + 31 * n + 1},
        {"day 31 of the last month, last node", numtop, 1990, 1991, 12, 31, n, n,
         numtop + (23 * 31 + 30) * n + n},
        {"a month before the first year", numtop, 1990, 1989, 12, 0, n, 1, 0},
        {"item 0", numtop, 1990, 1990, 1, 0, n, 0, 0},
        {"item beyond the month's items", numtop, 1990, 1990, 1, 0, n, n + 1, 0},
        {"day 32", numtop, 1990, 1990, 1, 32, n, 1, 0},
        {"beyond the record numbers of the file layer", 0, 1, 200000, 1, 31, 5000, 5000, 0},
    };
    for (const Case& c : cases) {
        const int r = c.idy == 0
                          ? binRecord(c.numtop, c.iyfirst, c.iyr, c.mon, c.nper, c.k)
                          : binDayRecord(c.numtop, c.iyfirst, c.iyr, c.mon, c.idy, c.nper, c.k);
        EXPECT_EQ(r, c.rec) << c.what;
    }
}

} // namespace

class BinaryReader : public BinaryResultsTest {};

TEST_F(BinaryReader, ReservoirPositionsWalkTheReservoirsThatAreOn) {
    network({{"A", 2, 2}, {"B", 0, 1}});
    reservoir(1, 1, "R1", 3);
    reservoir(2, 2, "R2", 2, false);
    reservoir(3, 2, "R3", 1);
    reservoir(4, 1, "R4", 2);
    // R1 takes positions 1-4, R3 5-6, R4 7-9; the month keeps nrsact + numown = 3 + 8.
    EXPECT_EQ(binResPosition(1), 1);
    EXPECT_EQ(binResPosition(2), 0);
    EXPECT_EQ(binResPosition(3), 5);
    EXPECT_EQ(binResPosition(4), 7);
    EXPECT_EQ(ind.nrsact + ind.numown, 11);
}

TEST_F(BinaryReader, ReadsFailOutsideTheFile) {
    open({43, 160});
    const float v[3] = {1.5f, -2.0f, 3.25f};
    binWrite(43, 3, ioRun(v, 3));
    FArray<float, 1> d;
    d.dimension("d", 38);
    EXPECT_EQ(binRead(43, 3, d, 38), IoStat::Ok);
    EXPECT_EQ(d(2), -2.0f);
    EXPECT_EQ(d(38), 0.0f);
    EXPECT_EQ(binRead(43, 2, d, 38), IoStat::Ok); // never written: zeros
    EXPECT_EQ(d(1), 0.0f);
    EXPECT_EQ(binRead(43, 4, d, 38), IoStat::End);
    EXPECT_EQ(binRead(43, 0, d, 38), IoStat::Error);
    EXPECT_EQ(binRead(43, -7, d, 38), IoStat::Error);
    FArray<float, 1> big;
    big.dimension("big", 41);
    EXPECT_EQ(binRead(43, 1, big, 41), IoStat::Error); // more than a record holds
    // A write the file layer refuses stops the run naming the file.
    binsupport::expectStop1([&] { binWrite(43, 0, ioRun(v, 3)); });
    EXPECT_TRUE(testsupport::has(screen, " Problem writing record 0 of the binary result file on "
                                         "unit 43: record 0 written to " +
                                             file(43)))
        << screen;
}

TEST_F(BinaryReader, RecordsBeyondTwoAndFourGigabytes) {
    // A daily file at the limits runs to tens of GB: offsets are 64-bit.
    open({49, 160});
    const int far1 = 14000001, far2 = 30000001; // offsets 2.24e9 and 4.8e9 bytes
    const float a[2] = {7.5f, -1.0f}, b[2] = {0.25f, 9.0f};
    binWrite(49, far1, ioRun(a, 2));
    binWrite(49, far2, ioRun(b, 2));
    binWrite(49, 1, ioRun(b, 1));
    EXPECT_EQ(values(49, far1, 2), (std::vector<float>{0.0f, 7.5f, -1.0f}));
    EXPECT_EQ(values(49, far2, 2), (std::vector<float>{0.0f, 0.25f, 9.0f}));
    EXPECT_EQ(values(49, far1 + 1, 1), (std::vector<float>{0.0f, 0.0f}));
    io::close(49);
    EXPECT_EQ(std::filesystem::file_size(file(49)), (uintmax_t)far2 * 160u);
    open({49, 160}, io::Status::Old);
    EXPECT_EQ(values(49, far2, 2), (std::vector<float>{0.0f, 0.25f, 9.0f}));
    EXPECT_FALSE(exists(49, far2 + 1));
}
