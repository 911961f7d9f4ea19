// The well structure summary: the page of one well compared line by line with the layout (the
// form-feed page start, the page header, the year heading by starting column, the month lines,
// the underline one column group short, the total line), the annual average for cfs, isigfig
// outside 0 to 2 dropping the data lines, and the stop on a record past the end of the file.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

class Xwe : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        testsupport::setNetwork({{"N1", 2, 2}, {"N2", 0, 1}});
        wel.iwell = 1;
        wel.numdivw = 1;
        wel.idvstaw(1) = 2;
        welc.cdividw(1) = "W1";
        name1.divnamw1(1) = "Well one";
        ind.nwelo = 19;
        ind.isigfig = 1;
        ASSERT_EQ(io::open(42, path("run.b42"), io::Status::Replace, io::Access::Direct, 76),
                  IoStat::Ok);
        // Value j of month m: j, and the demand (value 1) m / 2.
        for (int m = 1; m <= 12; ++m) {
            float v[19];
            for (int j = 1; j <= 19; ++j) v[j - 1] = (float)j;
            v[0] = (float)m / 2.0f;
            binWrite(42, binRecord(0, 1990, 1990, m, 1, 1), ioRun(&v[0], 19));
        }
    }
    std::vector<std::string> run() {
        const std::string f = path("run.xwe");
        EXPECT_EQ(io::open(41, f, io::Status::Replace), IoStat::Ok);
        outwel();
        io::close(41);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
};

std::string dataLine(const std::string& mo, const std::string& first,
                     const std::vector<std::string>& rest) {
    std::string s = pad("W1", 12) + pad("N2", 12) + " 1990  " + mo + rjust(first, 8);
    for (const auto& v : rest) s += rjust(v, 8);
    return s;
}
std::vector<std::string> values(int times, int decimals) {
    std::vector<std::string> v;
    for (int j = 2; j <= 19; ++j) {
        std::string t = std::to_string(j * times) + ".";
        if (decimals > 0) t += std::string((size_t)decimals, '0');
        v.push_back(t);
    }
    return v;
}

} // namespace

TEST_F(Xwe, OneWellPageLineByLine) {
    const std::vector<std::string> got = run();
    std::vector<std::string> want = {
        "\f",
        "   Well Water Only Summary   ACF",
        "   " + pad("Title one", 80),
        "   " + pad("Title two", 80) + std::string(33, ' ') + "PAGE NO.   1",
        "",
        "    STRUCTURE ID (0 _ total)  : W1          ",
        "    STRUCTURE ACCT (0 _ total): 0",
        "    STRUCTURE NAME            : Well one                ",
        "",
        // The year heading: an empty line, line 2 of 178 and lines 3 to 8 of 186 columns.
        "",
        "                                       Demand              Water  Supply           "
        "     Short                      Water Use                             Water Source" +
            std::string(13, ' '),
        std::string(35, ' ') + std::string(15, '_') + " " + std::string(31, '_') + " " +
            std::string(15, '_') + " " + std::string(47, '_') + " " + std::string(39, '_'),
        "                                     Total      CU    From    From    From   Total   Tot"
        "al      CU   Total      To   Total                   Total    From    From    From    Fr"
        "om   Total",
        "Structure   River                   Demand  Demand    Well      SW    Soil  Supply   Sho"
        "rt   Short      CU    Soil  Return    Loss Carried     Use   River  GwStor Salvage    So"
        "il  Source",
        "ID          ID           Year   Mo     N/A     N/A     (+)     (+)     (+)     N/A"
        "     N/A     N/A     (+)     (+)     (+)     (+)     (+)     N/A     (+)     (+)     (+)"
        "     (+)     N/A",
    };
    std::string nums(34, ' '), under = "___________ ___________  ____ ____", under18 = under;
    for (int n = 1; n <= 19; ++n) {
        nums += "    (" + rjust(std::to_string(n), 2) + ")";
        under += " _______";
        if (n <= 18) under18 += " _______";
    }
    want.push_back(nums);
    want.push_back(under);
    static const char* mon[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= 12; ++m) {
        char d[16];
        std::snprintf(d, sizeof d, "%.1f", m / 2.0);
        want.push_back(dataLine(mon[m - 1], d, values(1, 1)));
    }
    want.push_back(under18);
    // Sums with ftot 1 (acre-feet): demand 0.5 + 1 + ... + 6 = 39, value j 12 j.
    want.push_back(dataLine("TOT", "39.0", values(12, 1)));
    want.push_back("  ");

    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
    EXPECT_EQ(got[10].size(), 178u);
    EXPECT_EQ(got[11].size(), 186u);
}

// cfs: the annual value is the twelve-month average (ftot 1/12): demand 39 / 12 = 3.25, value j
// j; no decimals with isigfig 0.
TEST_F(Xwe, CfsTotalsAreAveragesAndIsigfigSetsTheDecimals) {
    ind.ftot = 1.0f / 12.0f;
    ind.isigfig = 0;
    const std::vector<std::string> got = run();
    ASSERT_EQ(got.size(), 9u + 8u + 12u + 3u);
    EXPECT_EQ(got[17], dataLine("JAN", "0.", values(1, 0))); // 0.5 rounds to even
    EXPECT_EQ(got[30], dataLine("TOT", "3.", values(1, 0)));
}

TEST_F(Xwe, IsigfigOutsideZeroToTwoDropsTheDataLines) {
    ind.isigfig = 3;
    const std::vector<std::string> got = run();
    ASSERT_EQ(got.size(), 9u + 8u + 2u);
    EXPECT_EQ(got[17].substr(0, 12), "___________ ");
    EXPECT_EQ(got[18], "  ");
    EXPECT_TRUE(testsupport::has(log(), "isigfig = 3")) << log();
}

TEST_F(Xwe, RecordPastTheFileStops) {
    ind.iyend = 1991;
    ASSERT_EQ(io::open(41, path("run.xwe"), io::Status::Replace), IoStat::Ok);
    testsupport::expectStop1([] { outwel(); });
    // List-directed lines: one blank in front of each text.
    EXPECT_TRUE(testsupport::has(log(), "    Outwel; Requested data exceeds binary file size\n"
                                        "     Stopped in Outwel\n"))
        << log();
    EXPECT_TRUE(testsupport::has(screen, "     Stopped in Outwel\n     See the *.log file\n"));
}

TEST_F(Xwe, RequestListTakesOnlyWellEntriesThatNameAWell) {
    auto idLine = [](const std::string& id, const std::string& word) {
        return pad(id, 12) + " " + pad("name", 24) + " " + word + "     1\n";
    };
    struct Case {
        std::string ids;
        int pages;
    } cases[] = {
        {idLine("W1", "WEL") + "-999\n", 1},
        {idLine("W1", "DIV") + idLine("N2", "WEL") + "-999\n", 0}, // not WEL; not a well
        {idLine("W1", "WEL") + idLine("W1", "WEL") + "-999\n", 2}, // listed twice
        {idLine("W1", "DIV") + "All\n", 1},                        // every well
    };
    for (const auto& c : cases) {
        testsupport::writeFile(dir / "run.out", "Diversion\nTotal_Supply\n" + c.ids);
        ASSERT_EQ(io::open(22, path("run.out"), io::Status::Old), IoStat::Ok);
        bases.ioutx = 1;
        int pages = 0;
        for (const auto& l : run())
            if (l == "\f") ++pages;
        EXPECT_EQ(pages, c.pages) << c.ids;
        io::close(22);
    }
}
