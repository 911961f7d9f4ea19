// The block reads of the reports (BinPages): every read gives what the record-by-record read
// gives, in item order and out of it, at the end of a file cut short (the same failure and its
// account), for a record outside the report's steps, and after the file was written again.
#include "report_support.h"

#include "results/results.h"

namespace {

constexpr int kTop = 3, kPer = 5, kVals = 38;

class BinPagesTest : public reportsupport::ReportTest {
  protected:
    // A headed station file of two years (24 months), whose months lack their last `cut` records.
    void write(const int& cut = 0) {
        ASSERT_EQ(io::open(43, path("run.b43"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        for (int m = 0; m < 24; ++m)
            for (int k = 1; k <= kPer; ++k) {
                if (m == 23 && k > kPer - cut) continue;
                float v[kVals];
                for (int j = 0; j < kVals; ++j) v[j] = (float)(m * 1000 + k * 10 + j);
                binWrite(43, kTop + m * kPer + k, ioRun(&v[0], kVals));
            }
    }
    // The read of record rec by the pages and by binRead: the same status, the same values, and
    // on a failure the same account of it.
    static void same(BinPages& pages, const int& rec) {
        FArray<float, 1> a, b;
        a.dimension("a", 40);
        b.dimension("b", 40);
        const IoStat sb = binRead(43, rec, b, kVals);
        const std::string eb = io::lastError();
        const IoStat sa = pages.read(rec, a, kVals);
        ASSERT_EQ(sa, sb) << "record " << rec;
        if (sa != IoStat::Ok) {
            EXPECT_EQ(io::lastError(), eb) << "record " << rec;
            return;
        }
        for (int j = 1; j <= kVals; ++j)
            ASSERT_EQ(a(j), b(j)) << "record " << rec << " value " << j;
    }
};

TEST_F(BinPagesTest, ItemByItemThroughTheMonths) {
    write();
    BinPages pages(43, kTop, kPer, binFirstStep(1990, 1990, false), binLastStep(1990, 1991, false));
    for (int k = 1; k <= kPer; ++k)
        for (int m = 0; m < 24; ++m) same(pages, kTop + m * kPer + k);
    // Out of order, and records before the report's steps (the header) or beyond the file.
    for (int rec : {kTop + 17, 2, kTop + 3, kTop + 24 * kPer, kTop + 24 * kPer + 1, 1000, 0})
        same(pages, rec);
}

TEST_F(BinPagesTest, AFileCutShortFailsAsTheRecordReadFails) {
    write(2);
    BinPages pages(43, kTop, kPer, binFirstStep(1990, 1990, false), binLastStep(1990, 1991, false));
    for (int k = 1; k <= kPer; ++k)
        for (int m = 0; m < 24; ++m) same(pages, kTop + m * kPer + k);
}

TEST_F(BinPagesTest, AReportOfLaterYearsAndARecordWrittenAgain) {
    write();
    BinPages pages(43, kTop, kPer, binFirstStep(1990, 1991, false), binLastStep(1990, 1991, false));
    same(pages, kTop + 12 * kPer + 1);
    same(pages, kTop + 1); // before the report's first month
    float v[kVals] = {};
    v[0] = -7.5f;
    binWrite(43, kTop + 13 * kPer + 1, ioRun(&v[0], kVals));
    same(pages, kTop + 13 * kPer + 1);
}

TEST_F(BinPagesTest, DailySlots) {
    ASSERT_EQ(io::open(49, path("run.b49"), io::Status::Replace, io::Access::Direct, 160),
              IoStat::Ok);
    for (int m = 0; m < 12; ++m)
        for (int d = 1; d <= 31; ++d)
            for (int k = 1; k <= kPer; ++k) {
                const float v = (float)(m * 10000 + d * 100 + k);
                binWrite(49, binDayRecord(kTop, 1990, 1990, m + 1, d, kPer, k), v);
            }
    BinPages pages(49, kTop, kPer, binFirstStep(1990, 1990, true), binLastStep(1990, 1990, true));
    FArray<float, 1> a;
    a.dimension("a", 40);
    for (int k = 1; k <= kPer; ++k)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d) {
                ASSERT_EQ(pages.read(binDayRecord(kTop, 1990, 1990, m, d, kPer, k), a, 1),
                          IoStat::Ok);
                ASSERT_EQ(a(1), (float)((m - 1) * 10000 + d * 100 + k));
            }
}

} // namespace
