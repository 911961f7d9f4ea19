// The structure summary: a page per record position (a diversion, then a well-only structure),
// the form-feed page start, the structure data block, the year heading by starting column, the
// month and annual lines (last-month columns, the two actual efficiencies), the grand line of
// unweighted sums, the cfs averages, and the stops on a structure index out of range and on a
// record past the end of the file.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

class Xss : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        testsupport::setNetwork({{"N1", 2, 1}, {"N2", 0, 0}});
        // D1 at N1 (capacity 125 cfs, a right of 40 cfs); W1 a well of its own at N2.
        ind.numdiv = 1;
        dv1.idvsta(1) = 1;
        dv1.divcap(1) = 125.0f;
        cid.cdivid(1) = "D1";
        name1.divnam1(1) = "Ditch one";
        ind.numdvr = 1;
        dv3.idivco(1, 1) = 1;
        dv3.dcrdiv(1) = 40.0f;
        wel.iwell = 1;
        wel.numdivw = 1;
        wel.idvstaw(1) = 2;
        wel.idivcow2(1) = 0;
        welc.cdividw(1) = "W1";
        name1.divnamw1(1) = "Well one";
        wel.numdxw = 2;
        ASSERT_EQ(io::open(67, path("run.b67"), io::Status::Replace, io::Access::Direct, 132),
                  IoStat::Ok);
        for (int m = 1; m <= 12; ++m) {
            // D1: area 10 (12 in December), demand 4, diverted 8 at a conveyance efficiency of
            // 80, 3 to CU and 1.5 to the soil, 0.25 CU from the soil, ActEff 50 as stored.
            float d[33] = {};
            d[0] = m == 12 ? 12.0f : 10.0f;
            d[4] = d[0];
            d[5] = 4.0f;
            d[9] = 8.0f;
            d[10] = m == 12 ? 70.0f : 80.0f;
            d[12] = 3.0f;
            d[13] = 1.5f;
            d[16] = 50.0f;
            d[26] = 0.25f;
            d[30] = 1.0f;
            d[31] = 1.0f;
            binWrite(67, binRecord(0, 1990, 1990, m, 2, 1), ioRun(&d[0], 33));
            // W1: pumping 2 with a capacity of 5, 1 to CU and 0.8 to the soil.
            float w[33] = {};
            w[17] = 2.0f;
            w[18] = 5.0f;
            w[19] = 1.0f;
            w[20] = 0.8f;
            w[30] = 3.0f;
            w[32] = 1.0f;
            binWrite(67, binRecord(0, 1990, 1990, m, 2, 2), ioRun(&w[0], 33));
        }
    }
    std::vector<std::string> run() {
        const std::string f = path("run.xss");
        EXPECT_EQ(io::open(40, f, io::Status::Replace), IoStat::Ok);
        outxss();
        io::close(40);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
    void expectStop(const std::string& logText) {
        ASSERT_EQ(io::open(40, path("run.xss"), io::Status::Replace), IoStat::Ok);
        try {
            outxss();
            ADD_FAILURE() << "the report did not stop";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.code, 1);
        }
        EXPECT_TRUE(testsupport::has(log(), logText)) << log();
        EXPECT_TRUE(testsupport::has(screen, "     Stopped in Outxss\n     See the *.log file\n"));
    }
};

// A month, annual or grand line: ID, year, month, 30 values (by position, the rest `zero`).
std::string dataLine(const std::string& id, const std::string& yr, const std::string& mo,
                     const std::vector<std::pair<int, std::string>>& vals,
                     const std::string& zero = "0.") {
    std::string s = pad(id, 12) + " " + rjust(yr, 5) + "  " + mo;
    for (int j = 1; j <= 30; ++j) {
        std::string v = zero;
        for (const auto& p : vals)
            if (p.first == j) v = p.second;
        s += rjust(v, 8);
    }
    return s;
}

std::vector<std::string> pageHead(int page, const std::string& id, const std::string& name) {
    return {
        "\f",
        "   Structure Summary   ACF",
        "  " + pad("Title one", 80),
        "  " + pad("Title two", 80) + std::string(33, ' ') + "PAGE NO. " +
            rjust(std::to_string(page), 3),
        "",
        "    STRUCTURE ID (0 _ total)  : " + pad(id, 12),
        "    STRUCTURE ACCT (0 _ total): 0",
        "    STRUCTURE NAME            : " + pad(name, 24),
        "",
    };
}

std::vector<std::string> slice(const std::vector<std::string>& v, size_t at, size_t n) {
    if (at + n > v.size()) return {};
    return std::vector<std::string>(v.begin() + (long)at, v.begin() + (long)(at + n));
}

std::string annualUnder() {
    std::string s = "____________ ____ ____";
    for (int n = 0; n < 30; ++n) s += " _______";
    return s;
}

} // namespace

TEST_F(Xss, DiversionAndWellPagesAndTheGrandLine) {
    const std::vector<std::string> got = run();
    // D1: 9 header lines, the data block (8), 6 heading lines, 12 months, underline, annual,
    // two blanks; W1 the same without a block; then the underline and the grand line.
    ASSERT_EQ(got.size(), 38u + 30u + 2u);
    EXPECT_EQ(slice(got, 0, 9), pageHead(1, "D1", "Ditch one"));
    EXPECT_EQ(got[12], "      Diversion Capacity      :     1      125.     7438.     7686.");
    EXPECT_EQ(got[16], "  ");

    const size_t h = 17;
    EXPECT_EQ(got[h].size(), 248u);
    EXPECT_EQ(got[h].substr(42, 4), "Area");
    EXPECT_EQ(got[h].substr(81, 14), "Max Efficiency");
    EXPECT_EQ(got[h].substr(228), "Consumptive Use     ");
    EXPECT_EQ(got[h + 1].size(), 263u);
    EXPECT_EQ(got[h + 1].substr(24, 39), std::string(39, '_'));
    EXPECT_EQ(got[h + 1].substr(97, 62), std::string(62, '_'));
    EXPECT_EQ(got[h + 1].substr(219, 29), "Soil " + std::string(23, '_') + " ");
    EXPECT_EQ(got[h + 1].substr(250), "Total     IWR");
    EXPECT_EQ(got[h + 2].size(), 263u);
    EXPECT_EQ(got[h + 2].substr(0, 31), "ID            Year  Mon  SW Fld");
    EXPECT_EQ(got[h + 2].substr(112, 17), "ConLoss   To CU T");
    EXPECT_EQ(got[h + 2].substr(249), "Return   Short");
    std::string na(23, ' '), nums(23, ' ');
    for (int n = 1; n <= 30; ++n) {
        na += "      NA";
        nums += "    (" + rjust(std::to_string(n), 2) + ")";
    }
    EXPECT_EQ(got[h + 3], na);
    EXPECT_EQ(got[h + 4], nums);
    std::string under = "____________  ____ ____";
    for (int n = 0; n < 30; ++n) under += " _______";
    EXPECT_EQ(got[h + 5], under);

    // Months as stored; the annual line: areas, ConEff of December, sums of the flows, and
    // ActEff (36 + 18 - 3) / 96 x 100 = 53.125.
    const size_t d = h + 6;
    EXPECT_EQ(got[d], dataLine("D1", "1990", "JAN",
                               {{1, "10."},
                                {5, "10."},
                                {6, "4."},
                                {10, "8."},
                                {11, "80."},
                                {13, "3."},
                                {14, "2."},
                                {17, "50."},
                                {27, "0."}}));
    EXPECT_EQ(got[d + 12], annualUnder());
    EXPECT_EQ(got[d + 13], dataLine("D1", "1990", "TOT",
                                    {{1, "12."},
                                     {5, "12."},
                                     {6, "48."},
                                     {10, "96."},
                                     {11, "70."},
                                     {13, "36."},
                                     {14, "18."},
                                     {17, "53."},
                                     {27, "3."}}));
    EXPECT_EQ(got[d + 14], "  ");

    // The well page: no block, ActEff (12 + 9.6) / 24 x 100 = 90, nothing diverted: column 17 0.
    const size_t w = 38;
    EXPECT_EQ(slice(got, w, 9), pageHead(2, "W1", "Well one"));
    EXPECT_EQ(got[w + 9].size(), 248u);
    EXPECT_EQ(got[w + 15],
              dataLine("W1", "1990", "JAN", {{18, "2."}, {19, "5."}, {20, "1."}, {21, "1."}}));
    EXPECT_EQ(got[w + 28],
              dataLine("W1", "1990", "TOT",
                       {{18, "24."}, {19, "5."}, {20, "12."}, {21, "10."}, {24, "90."}}));

    // Grand line: the last page's ID, sums over both pages, the last record's areas (W1: 0).
    EXPECT_EQ(got[68], annualUnder());
    EXPECT_EQ(got[69], dataLine("W1", "1990", "TOT",
                                {{6, "48."},
                                 {10, "96."},
                                 {13, "36."},
                                 {14, "18."},
                                 {17, "53."},
                                 {18, "24."},
                                 {19, "5."},
                                 {20, "12."},
                                 {21, "10."},
                                 {24, "90."},
                                 {27, "3."}}));
}

TEST_F(Xss, CfsAnnualAveragesAndUnweightedGrandSums) {
    // fmo 2, ftot 1/12, one decimal: D1's annual divert is 16.0 (the converted monthly value),
    // the grand line 12 x 16 = 192.0; ActEff (6 + 3 - 0.5) / 16 x 100 = 53.125 both ways.
    for (int m = 1; m <= 12; ++m) ind.fmo(m) = 2.0f;
    ind.ftot = 1.0f / 12.0f;
    ind.isigfig = 2;
    const std::vector<std::string> got = run();
    ASSERT_EQ(got.size(), 70u);
    EXPECT_EQ(got[23 + 13], dataLine("D1", "1990", "TOT",
                                     {{1, "24.0"},
                                      {5, "24.0"},
                                      {6, "8.0"},
                                      {10, "16.0"},
                                      {11, "140.0"},
                                      {13, "6.0"},
                                      {14, "3.0"},
                                      {17, "53.1"},
                                      {27, "0.5"}},
                                     "0.0"));
    EXPECT_EQ(got[69], dataLine("W1", "1990", "TOT",
                                {{6, "96.0"},
                                 {10, "192.0"},
                                 {13, "72.0"},
                                 {14, "36.0"},
                                 {17, "53.1"},
                                 {18, "48.0"},
                                 {19, "10.0"},
                                 {20, "24.0"},
                                 {21, "19.2"},
                                 {24, "90.0"},
                                 {27, "6.0"}},
                                "0.0"));
}

TEST_F(Xss, StructureIndexOutOfRangeStops) {
    float w[33] = {};
    w[30] = 3.0f;
    w[32] = 4.0f;
    binWrite(67, binRecord(0, 1990, 1990, 2, 2, 2), ioRun(&w[0], 33));
    expectStop("    Outxss; Problem record position 2 holds kind 3, diversion 0 and well 4, out "
               "of range\n     Stopped in Outxss\n");
    EXPECT_FALSE(testsupport::has(log(), "size exceeded"));
}

TEST_F(Xss, RecordPastTheFileStops) {
    ind.iyend = 1991;
    expectStop("    Outxss; Problem binary file size exceeded\n     Stopped in Outxss\n");
}

TEST_F(Xss, RequestListGivesPagesInListOrderAndSkipsWellsTiedToADiversion) {
    // W2 supplements D1: it is skipped with a warning; NOPE names nothing. Both still count a
    // page number. W1 is the first sole-source well, so its record is position numdiv + 1.
    wel.numdivw = 2;
    welc.cdividw(2) = "W2";
    wel.idvstaw(2) = 1;
    wel.idivcow2(2) = 1;
    auto idLine = [](const std::string& id, const std::string& word) {
        return pad(id, 12) + " " + pad("name", 24) + " " + word + "     1\n";
    };
    testsupport::writeFile(dir / "run.out", "Diversion\nTotal_Supply\n" + idLine("W2", "WEL") +
                                                idLine("W1", "WEL") + idLine("NOPE", "DIV") +
                                                idLine("D1", "DIV") + "-999\n");
    ASSERT_EQ(io::open(22, path("run.out"), io::Status::Old), IoStat::Ok);
    bases.ioutx = 1;
    const std::vector<std::string> got = run();
    ASSERT_EQ(got.size(), 30u + 38u + 2u);
    EXPECT_EQ(slice(got, 0, 9), pageHead(2, "W1", "Well one"));
    EXPECT_EQ(got[15],
              dataLine("W1", "1990", "JAN", {{18, "2."}, {19, "5."}, {20, "1."}, {21, "1."}}));
    EXPECT_EQ(slice(got, 30, 9), pageHead(4, "D1", "Ditch one"));
    // The grand line carries the last page's ID and its last month's areas and efficiency.
    EXPECT_EQ(got[69], dataLine("D1", "1990", "TOT",
                                {{1, "12."},
                                 {5, "12."},
                                 {6, "48."},
                                 {10, "96."},
                                 {11, "70."},
                                 {13, "36."},
                                 {14, "18."},
                                 {17, "53."},
                                 {18, "24."},
                                 {20, "12."},
                                 {21, "10."},
                                 {24, "90."},
                                 {27, "3."}}));
    EXPECT_TRUE(
        testsupport::has(log(), "  Outxss; Warning requested output for well ID " + pad("W2", 12) +
                                    " but it is a D&W structure.\n"
                                    "  To fix use D&W ID but for now this ID has been skipped\n"))
        << log();
}

TEST_F(Xss, ARequestListWithoutDiversionsOrWellsShowsItsProgressAt0Percent) {
    // No diversion or well to report: the progress line's share has nothing to divide by (the
    // check build traps a division by 0).
    ind.numdiv = 0;
    wel.numdivw = 0;
    wel.numdxw = 0;
    testsupport::writeFile(dir / "run.out", "Diversion\nTotal_Supply\n" + pad("NOPE", 12) + " " +
                                                pad("name", 24) + " DIV     1\n-999\n");
    ASSERT_EQ(io::open(22, path("run.out"), io::Status::Old), IoStat::Ok);
    bases.ioutx = 1;
    run();
    EXPECT_TRUE(testsupport::has(screen, "   Printing Structure Summary (*.xss)    0 of     0; or "
                                         "      0. % Complete"))
        << screen;
}

