// Fixed texts, model arrays and the start-up state of the blocks.
#include <gtest/gtest.h>
#include <cstdio>

#include "platform/platform.h"
#include "state/common.h"

TEST(FixedText, AssignmentPadsAndCuts) {
    FStr<4> a = "AB";
    EXPECT_EQ(a.view(), "AB  ");
    a = "ABCDEFG";
    EXPECT_EQ(a.view(), "ABCD");
    FStr<12> id = FStr<24>("LONGER_THAN_TWELVE");
    EXPECT_EQ(id.view(), "LONGER_THAN_");
}

TEST(FixedText, ComparisonPadsTheShorterSide) {
    EXPECT_TRUE(FStr<12>("N1") == FStr<24>("N1"));
    EXPECT_TRUE(FStr<12>("N1") == "N1");
    EXPECT_FALSE(FStr<12>("N1") == "N1x");
    EXPECT_FALSE(FStr<12>(" N1") == "N1"); // leading blanks count
    EXPECT_TRUE(FStr<3>("") == "");
}

TEST(FixedText, PositionsAndTrimming) {
    FStr<10> s = "  abc";
    EXPECT_EQ(s.len_trim(), 5);
    EXPECT_EQ(s.trim(), "  abc");
    EXPECT_EQ(s.adjustl().view(), "abc       ");
    EXPECT_EQ(s.adjustr().view(), "       abc");
    EXPECT_EQ(s.sub(3, 4), "ab");
    EXPECT_EQ(s.sub(3, 2), "");
    s.sub(1, 2) = "XYZ";
    EXPECT_EQ(s.view(), "XYabc     ");
    EXPECT_EQ(s(3), 'a');
    EXPECT_EQ(findex("a.b.c", "."), 2);
    EXPECT_EQ(findexBack("a.b.c", "."), 4);
}

TEST(ModelArray, BoundsAndLayout) {
    FArray<float, 2> a;
    a.dimension("a", Dim(0, 2), 3);
    EXPECT_EQ(a.size(), 9u);
    for (int j = 1; j <= 3; ++j)
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(a(i, j), 0.0f);
    a(2, 1) = 5.0f;
    a(0, 2) = 7.0f;
    // First index fastest.
    EXPECT_EQ(a.data()[2], 5.0f);
    EXPECT_EQ(a.data()[3], 7.0f);
    IoRun<float> r = a.seq2(0, 1, 3);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.stride, 3);
    FArray<FStr<12>, 1> ids;
    ids.dimension("ids", 4);
    EXPECT_TRUE(ids(4).blank());
}

TEST(ModelArrayDeathTest, OutOfBoundsEndsTheRunWithAReport) {
    FArray<int, 2> a;
    a.dimension("river", 5, Dim(0, 3));
    volatile int j = 4;
    EXPECT_EXIT(a(1, j) = 1, ::testing::ExitedWithCode(1),
                "Index '4' of dimension 2 of array 'river' above upper bound of 3");
    volatile int i = 0;
    EXPECT_EXIT(a(i, 1) = 1, ::testing::ExitedWithCode(1),
                "Index '0' of dimension 1 of array 'river' below lower bound of 1");
    FStr<12> s;
    EXPECT_EXIT((void)s.sub(5, 13), ::testing::ExitedWithCode(1), "Substring \\(5:13\\)");
}

TEST(StartupState, LimitsAndUnits) {
    resetState();
    EXPECT_EQ(ind.maxfn, 256);
    EXPECT_EQ(ind.maxfile, 90);
    EXPECT_EQ(ind.maxsta, 5000);
    EXPECT_EQ(ind.maxrtna, 5005);
    EXPECT_EQ(ind.maxnwr, 14991);
    EXPECT_EQ(ind.maxdly, 525);
    EXPECT_EQ(ind.maxdlm, 240);
    EXPECT_EQ(daycom.maxdld, 7320);
    EXPECT_EQ(wel.maxdivw, 402);
    EXPECT_EQ(plancom.maxplan, 1440);
    EXPECT_EQ(ind.nlog, 99);
    EXPECT_EQ(ind.io99, 99);
    EXPECT_EQ(ind.nchk, 98);
    EXPECT_EQ(ind.ntmp, 97);
    EXPECT_EQ(ind.numsta, 0);
    EXPECT_EQ(ind.ndly.ubound(), 525);
    ind.numsta = 7;
    charx.filenc = "x";
    resetState();
    EXPECT_EQ(ind.numsta, 0);
    EXPECT_TRUE(charx.filenc.blank());
}

namespace {
// Resident memory of this process in bytes.
long residentBytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4096L;
}
} // namespace

TEST(ModelArray, LargeTablesCostMemoryOnlyWhereWritten) {
    long before = residentBytes();
    FArray<float, 2> returd;
    returd.dimension("returd", 7320, 5000); // about 146 MB of slots
    returd(7320, 5000) = 1.0f;
    returd(1, 1) = 2.0f;
    long after = residentBytes();
    EXPECT_LT(after - before, 16L * 1024 * 1024);
    EXPECT_EQ(returd(3660, 2500), 0.0f);
}

TEST(ModelArray, ClearingALargeTableKeepsItLazy) {
    FArray<float, 2> returd;
    returd.dimension("returd", 7320, 5000);
    for (int j = 1; j <= 5000; j += 50) returd(7320, j) = 1.0f;
    long before = residentBytes();
    returd.clear();
    long after = residentBytes();
    EXPECT_EQ(returd(7320, 1), 0.0f);
    EXPECT_LT(after - before, 16L * 1024 * 1024);
    FArray<int, 1> small;
    small.dimension("small", 10);
    small(3) = 4;
    small.clear();
    EXPECT_EQ(small(3), 0);
}

TEST(ModelArray, ClearingAndDimensioningAgainGiveTheMemoryBack) {
    // A table written all over, then cleared or dimensioned again (as every new data set read
    // does), must hand its pages back each time, not keep them and write zeros over them.
    FArray<float, 2> pobl;
    const long table = 1000L * 5000 * 4; // 20 MB
    auto writeAll = [&] {
        for (int j = 1; j <= 5000; ++j)
            for (int i = 1; i <= 1000; i += 256) pobl(i, j) = 1.0f;
    };
    pobl.dimension("pobl", 1000, 5000);
    for (int round = 0; round < 3; ++round) {
        writeAll();
        long full = residentBytes();
        pobl.clear();
        EXPECT_GT(full - residentBytes(), table / 2) << "clear, round " << round;
        EXPECT_EQ(pobl(1, 5000), 0.0f);
        writeAll();
        full = residentBytes();
        pobl.dimension("pobl", 1000, 5000);
        EXPECT_GT(full - residentBytes(), table / 2) << "dimension, round " << round;
        EXPECT_EQ(pobl(1, 5000), 0.0f);
    }
}
