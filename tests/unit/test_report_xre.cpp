// The reservoir summary: a total page and a page per account for each reservoir that is on, the
// structure data block on the total page only, the year heading by starting column, the month and
// total lines (first month's initial storage, last month's content, limits -1), the cfs totals as
// averages, and the stops on a wrong value count, a record of another page and a record past the
// end of the file.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

using testsupport::lines;
using testsupport::pad;
using testsupport::rjust;

namespace {

class Xre : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        ind.nreso = 29;
        oneYearStudy("  ACF");
        testsupport::setNetwork({{"N1", 2, 1}, {"N2", 0, 0}});
        name1.stanam1(1) = "Node one";
        name1.stanam1(2) = "Node two";
        // R1 at N1 with accounts A and B, R2 (off) at N2 with account C, R3 at N2 with account D.
        reservoir(1, 1, "R1", 1000.0f, {{"Own A", 600.0f}, {"Own B", 400.0f}}, true);
        reservoir(2, 2, "R2", 50.0f, {{"Own C", 50.0f}}, false);
        reservoir(3, 2, "R3", 300.0f, {{"Own D", 300.0f}}, true);
        ind.nrsact = 2;
        // One storage right of 500 af at R1: its block on R1's total page.
        ind.numrsr = 1;
        rs3.iresco(1, 1) = 1;
        rs3.dcrres(1) = 500.0f;
        ASSERT_EQ(io::open(44, path("run.b44"), io::Status::Replace, io::Access::Direct, 160),
                  IoStat::Ok);
        // A month holds nrsact + numown = 6 records: R1 total, A, B, then R3 total, D.
        const int page[5][3] = {{1, 0, 2}, {1, 1, 2}, {1, 2, 2}, {3, 0, 1}, {3, 1, 1}};
        for (int m = 1; m <= 12; ++m)
            for (int p = 0; p < 5; ++p) {
                float v[29] = {};
                const int nr = page[p][0], acc = page[p][1];
                v[0] = 100.0f + (float)m;                     // initial storage
                v[1] = 10.0f + (float)acc + 10.0f * (nr - 1); // river priority
                v[15] = 200.0f + (float)m;                    // end-of-month content
                v[16] = 5.0f;
                v[17] = 7.0f;
                v[22] = 3.0f;
                v[26] = (float)acc;
                v[27] = (float)(page[p][2] + 1);
                v[28] = (float)nr;
                binWrite(44, binRecord(0, 1990, 1990, m, 6, p + 1), ioRun(&v[0], 29));
            }
    }
    struct Acc {
        const char* name;
        float cap;
    };
    void reservoir(int nr, int node, const char* id, float cap, std::vector<Acc> acc, bool on) {
        ind.numres = nr;
        rs2.irssta(nr) = node;
        cid.cresid(nr) = id;
        name1.resnam1(nr) = std::string("Lake ") + id;
        rs1.iressw(nr) = on ? 1 : 0;
        rs1.volmax(nr) = cap;
        rs1.nowner(nr) = ind.numown + 1;
        for (const Acc& a : acc) {
            ++ind.numown;
            cid.ownnam(ind.numown) = a.name;
            rs1.ownmax(ind.numown) = a.cap;
        }
        rs1.nowner(nr + 1) = ind.numown + 1;
    }
    std::vector<std::string> run() {
        const std::string f = path("run.xre");
        EXPECT_EQ(io::open(34, f, io::Status::Replace), IoStat::Ok);
        outres();
        io::close(34);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
    void expectStop(const std::string& logText) {
        ASSERT_EQ(io::open(34, path("run.xre"), io::Status::Replace), IoStat::Ok);
        try {
            outres();
            ADD_FAILURE() << "the report did not stop";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.code, 1);
        }
        EXPECT_TRUE(testsupport::has(log(), logText)) << log();
    }
};

// A month or total line: ID, account, year, month, 23 values (given by position, the rest 0.).
std::string dataLine(const std::string& id, int acc, const std::string& yr, const std::string& mo,
                     const std::vector<std::pair<int, std::string>>& vals,
                     const std::string& zero = "0.") {
    std::string s = pad(id, 12) + rjust(std::to_string(acc), 5) + rjust(yr, 5) + "  " + mo;
    for (int j = 1; j <= 23; ++j) {
        std::string v = zero;
        for (const auto& p : vals)
            if (p.first == j) v = p.second;
        s += rjust(v, 8);
    }
    return s;
}

std::vector<std::string> pageHead(int page, const std::string& id, int acc,
                                  const std::string& amount, const std::string& owner,
                                  const std::string& node) {
    return {
        "",
        "   Reservoir Summary   ACF",
        "   " + pad("Title one", 80),
        "   " + pad("Title two", 80) + std::string(53, ' ') + "PAGE NO. " +
            rjust(std::to_string(page), 3),
        "",
        "    RESERVOIR ID              : " + pad(id, 12),
        "    RESERVOIR NAME            : " + pad("Lake " + id, 24),
        "    RESERVOIR ACCOUNT & AMOUNT: " + rjust(std::to_string(acc), 2) + " " +
            rjust(amount, 8) + "; where account 0 is the total",
        "    RESERVOIR OWNER           : " + pad(owner, 12),
        "    RIVER LOCATION            : " + pad(node, 24),
        "",
    };
}

std::vector<std::string> slice(const std::vector<std::string>& v, size_t at, size_t n) {
    if (at + n > v.size()) return {};
    return std::vector<std::string>(v.begin() + (long)at, v.begin() + (long)(at + n));
}

} // namespace

TEST_F(Xre, TotalAndAccountPagesOfTheReservoirsThatAreOn) {
    const std::vector<std::string> got = run();
    // Per page 11 header lines, 7 heading lines, 12 months, underline, total and two blanks
    // (33); R1's total page also the data block (6). Pages: R1 total, A, B, R3 total, D.
    ASSERT_EQ(got.size(), 39u + 33u * 4u);
    EXPECT_EQ(slice(got, 0, 11), pageHead(1, "R1", 0, "1000.", "Total", "Node one"));
    const std::vector<std::string> block = {
        "",
        "    STRUCTURE DATA            :     #        af",
        "                                _____ _________",
        "      Capacity                :     1     1000.",
        "      Reservoir Rights        :     1      500.",
        "  ",
    };
    EXPECT_EQ(slice(got, 11, 6), block);

    // The year heading.
    const size_t h = 17;
    EXPECT_EQ(got[h].size(), 198u);
    EXPECT_EQ(got[h].substr(104, 20), "From Storage to     ");
    EXPECT_EQ(got[h].substr(183), "Station Balance");
    EXPECT_EQ(got[h + 1].size(), 211u);
    EXPECT_EQ(got[h + 1].substr(45, 14), "From River by ");
    EXPECT_EQ(got[h + 1].substr(100, 23), std::string(23, '_'));
    EXPECT_EQ(got[h + 1].substr(156, 7), "Targt_0");
    EXPECT_EQ(got[h + 1].substr(172), std::string(39, '_'));
    EXPECT_EQ(got[h + 2].size(), 211u);
    EXPECT_EQ(got[h + 2].substr(28, 8), "Initial ");
    EXPECT_EQ(got[h + 2].substr(36, 31), std::string(31, '_'));
    EXPECT_EQ(got[h + 2].substr(141, 7), "Seep & ");
    EXPECT_EQ(got[h + 2].substr(206), "River");
    EXPECT_EQ(got[h + 3].size(), 211u);
    EXPECT_EQ(got[h + 3].substr(0, 9), "Reservoir");
    EXPECT_EQ(got[h + 3].substr(196, 15), "by Well Outflow");
    EXPECT_EQ(got[h + 4].substr(0, 28), "ID            Acc Year   Mo ");
    EXPECT_EQ(got[h + 4].substr(203), "      NA");
    std::string nums(27, ' ');
    for (int n = 1; n <= 23; ++n) nums += "    (" + rjust(std::to_string(n), 2) + ")";
    EXPECT_EQ(got[h + 5], nums);
    std::string under = "___________  ____ ____ ____";
    for (int n = 0; n < 23; ++n) under += " _______";
    EXPECT_EQ(got[h + 6], under);

    // The months as stored (af, fmo 1); the total: January's 101, 12 x 10, December's 212,
    // limits -1, 12 x 3.
    const size_t d = h + 7;
    EXPECT_EQ(
        got[d],
        dataLine("R1", 0, "1990", "JAN",
                 {{1, "101."}, {2, "10."}, {16, "201."}, {17, "5."}, {18, "7."}, {23, "3."}}));
    EXPECT_EQ(
        got[d + 11],
        dataLine("R1", 0, "1990", "DEC",
                 {{1, "112."}, {2, "10."}, {16, "212."}, {17, "5."}, {18, "7."}, {23, "3."}}));
    EXPECT_EQ(got[d + 12], under);
    EXPECT_EQ(
        got[d + 13],
        dataLine("R1", 0, "1990", "TOT",
                 {{1, "101."}, {2, "120."}, {16, "212."}, {17, "-1."}, {18, "-1."}, {23, "36."}}));
    EXPECT_EQ(got[d + 14], "  ");

    // Account pages: no block; the account and its owner; the account column from the record.
    const size_t a = 39;
    EXPECT_EQ(slice(got, a, 11), pageHead(2, "R1", 1, "600.", "Own A", "Node one"));
    EXPECT_EQ(got[a + 11].size(), 198u);
    EXPECT_EQ(
        got[a + 18],
        dataLine("R1", 1, "1990", "JAN",
                 {{1, "101."}, {2, "11."}, {16, "201."}, {17, "5."}, {18, "7."}, {23, "3."}}));
    EXPECT_EQ(slice(got, a + 33, 11), pageHead(3, "R1", 2, "400.", "Own B", "Node one"));
    // R2 is off: R3's pages follow, its account the fourth of the account list.
    EXPECT_EQ(slice(got, a + 66, 11), pageHead(4, "R3", 0, "300.", "Total", "Node two"));
    EXPECT_EQ(
        got[a + 66 + 18 + 13],
        dataLine("R3", 0, "1990", "TOT",
                 {{1, "101."}, {2, "360."}, {16, "212."}, {17, "-1."}, {18, "-1."}, {23, "36."}}));
    EXPECT_EQ(slice(got, a + 99, 11), pageHead(5, "R3", 1, "300.", "Own D", "Node two"));
    EXPECT_EQ(
        got[a + 99 + 18],
        dataLine("R3", 1, "1990", "JAN",
                 {{1, "101."}, {2, "31."}, {16, "201."}, {17, "5."}, {18, "7."}, {23, "3."}}));
}

TEST_F(Xre, CfsTotalsAreTwelveMonthAverages) {
    // fmo 2 for every month, ftot 1/12: the flow totals are the converted monthly 20, the
    // storage columns the converted January and December values (202, 424).
    for (int m = 1; m <= 12; ++m) ind.fmo(m) = 2.0f;
    ind.ftot = 1.0f / 12.0f;
    ind.isigfig = 1;
    const std::vector<std::string> got = run();
    ASSERT_GT(got.size(), 39u);
    EXPECT_EQ(
        got[24],
        dataLine(
            "R1", 0, "1990", "JAN",
            {{1, "202.0"}, {2, "20.0"}, {16, "402.0"}, {17, "10.0"}, {18, "14.0"}, {23, "6.0"}},
            "0.0"));
    EXPECT_EQ(
        got[37],
        dataLine(
            "R1", 0, "1990", "TOT",
            {{1, "202.0"}, {2, "20.0"}, {16, "424.0"}, {17, "-1.0"}, {18, "-1.0"}, {23, "6.0"}},
            "0.0"));
}

TEST_F(Xre, NoReservoirs) {
    ind.numres = 0;
    ind.nrsact = 0;
    const std::vector<std::string> got = run();
    EXPECT_EQ(got, std::vector<std::string>{" NO ACTIVE RESERVOIR FOR THE CURRENT JOB"});
}

TEST_F(Xre, RecordOfAnotherPageStops) {
    // R1's account A record of April says account 5 of 3.
    float v[29] = {};
    v[26] = 5.0f;
    v[27] = 3.0f;
    binWrite(44, binRecord(0, 1990, 1990, 4, 6, 2), ioRun(&v[0], 29));
    expectStop("    OutRes; Problem record 20 of the reservoir binary file holds account 5 of "
               "3; expected account 1 of 3\n     Stopped in OutRes\n");
    EXPECT_FALSE(testsupport::has(log(), "Requested data"));
}

TEST_F(Xre, RecordPastTheFileStops) {
    ind.iyend = 1991;
    expectStop("    OutRes; Requested data exceeds binary file size\n     Stopped in OutRes\n");
    EXPECT_TRUE(testsupport::has(screen, "     Stopped in OutRes\n     See the *.log file\n"));
}

TEST_F(Xre, OtherValueCountStops) {
    ind.nreso = 28;
    expectStop("    OutRes; Problem the reservoir binary record holds 28 values, not 29\n"
               "   Stopped in OutRes\n");
}
