// The daily summaries *.xdy, *.xry and *.xwy from daily binary files written record by record:
// the page headings, the layout of a 31- and a 28-day month (day groups of five), the day lines,
// the month lines by output unit (means in cfs, sums otherwise; the start and end storage of a
// reservoir month; the first day's demand and last day's shortage with monthly-total demands),
// the control location of a day, the pages of reservoir accounts, and the stops on records past
// the end of the file.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

#include <functional>

using namespace testsupport::text;
using testsupport::lines;

namespace {

// A value in f8.1 or f8.0 as hand-written text.
struct Val {
    int col;
    std::string text;
};

// The fields of a day or month line after its key part: n values 8 wide (the ones given by
// column, the rest `zero`).
std::string values(int n, const std::vector<Val>& vals, const std::string& zero) {
    std::string s;
    for (int j = 1; j <= n; ++j) {
        std::string v = zero;
        for (const Val& p : vals)
            if (p.col == j) v = p.text;
        s += rjust(v, 8);
    }
    return s;
}

// The column-number line and the underline of a heading: `key` blanks, then n columns.
std::string numberLine(int key, int n) {
    std::string s(key, ' ');
    for (int j = 1; j <= n; ++j) s += "    (" + rjust(std::to_string(j), 2) + ")";
    return s;
}

// The lines of a file after its 12-line common header.
std::vector<std::string> body(const std::string& file) {
    std::vector<std::string> all = lines(testsupport::readFile(file));
    if (all.size() < 12) return {};
    return std::vector<std::string>(all.begin() + 12, all.end());
}

// The index of the first line at or after `from` that begins with `prefix` (size() if none).
size_t find(const std::vector<std::string>& got, const std::string& prefix, size_t from = 0) {
    for (size_t i = from; i < got.size(); ++i)
        if (got[i].compare(0, prefix.size(), prefix) == 0) return i;
    return got.size();
}

// The day/blank pattern of the lines of a month between the heading and the underline: the day
// number of each day line (4 columns after the key part of `key` columns), 0 for a blank line.
std::vector<int> dayPattern(const std::vector<std::string>& got, size_t from, size_t to,
                            size_t key = 34) {
    std::vector<int> v;
    for (size_t i = from; i < to; ++i)
        v.push_back(got[i].empty() ? 0 : std::stoi(got[i].substr(key, 4)));
    return v;
}
// What a month of n days looks like: a blank line before days 6, 11, 16, 21, 26 and 31.
std::vector<int> expectedPattern(int n) {
    std::vector<int> v;
    for (int d = 1; d <= n; ++d) {
        if (d == 6 || d == 11 || d == 16 || d == 21 || d == 26 || d == 31) v.push_back(0);
        v.push_back(d);
    }
    return v;
}

// The title lines of a page heading after its form feed and unit line.
std::vector<std::string> titles(int page, int gap) {
    return {"   " + pad("Title one", 80), "   " + pad("Title two", 80) +
                                              std::string((size_t)gap, ' ') + "PAGE NO. " +
                                              rjust(std::to_string(page), 3)};
}

class DailyReport : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        names.cunitd = "  CFS";
        static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) {
            sy1.mthday(m) = days[m - 1];
            ind.fdy(m) = 1.0f;
        }
        ind.iresop = 1;
        testsupport::setNetwork({{"N1", 2, 2}, {"N2", 0, 1}});
        name1.stanam1(1) = "Node one";
        name1.stanam1(2) = "Node two";
    }
    // Daily output factor f for every month.
    void units(int iresop, float f) {
        ind.iresop = iresop;
        for (int m = 1; m <= 12; ++m) ind.fdy(m) = f;
    }
    // Writes every day slot of year 1990 of channel nf (nper records a slot, 31 slots a month):
    // record k of day d of month m holds value(k, m, d, j) at position j = 1..n.
    void writeDays(int nf, int recl, int nper, int n,
                   const std::function<float(int, int, int, int)>& value) {
        ASSERT_EQ(io::open(nf, path("run.b" + std::to_string(nf)), io::Status::Replace,
                           io::Access::Direct, recl),
                  IoStat::Ok);
        std::vector<float> v((size_t)n);
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                for (int k = 1; k <= nper; ++k) {
                    for (int j = 1; j <= n; ++j) v[(size_t)j - 1] = value(k, m, d, j);
                    binWrite(nf, binDayRecord(0, 1990, 1990, m, d, nper, k), ioRun(&v[0], n));
                }
    }
    // Runs a report writing to unit nout; its lines after the common header.
    std::vector<std::string> run(void (*report)(), int nout, const std::string& name) {
        const std::string f = path(name);
        EXPECT_EQ(io::open(nout, f, io::Status::Replace), IoStat::Ok);
        report();
        io::close(nout);
        return body(f);
    }
    // Runs a report that must stop with status 1; its lines written so far.
    std::vector<std::string> runToStop(void (*report)(), int nout, const std::string& name) {
        const std::string f = path(name);
        EXPECT_EQ(io::open(nout, f, io::Status::Replace), IoStat::Ok);
        testsupport::expectStop1(report);
        io::close(nout);
        return body(f);
    }
};

// ---- daily diversion summary ------------------------------------------------------------------

// Node is on day d of month m: value 3 (From River by Priority) is d, value 29 (Avail Flow) 2 x
// d, value 1 (demand) 62 + d - 1, value 14 (shortage) d; no control location (value 36 0) and a
// control right of 7.25. In January node 1 has the control cases of days 1 to 5.
float stationValue(int is, int m, int d, int j) {
    if (j == 1) return 62.0f + (float)(d - 1);
    if (j == 3) return (float)d;
    if (j == 29) return 2.0f * (float)d;
    if (j == 14) return (float)d;
    if (j == 37) return 7.25f;
    if (j == 36 && is == 1 && m == 1) {
        static const float loc[6] = {0, 0, 2, -1, -1, 1};
        return loc[d <= 5 ? d : 0];
    }
    return 0.0f;
}

class Xdy : public DailyReport {
  protected:
    void SetUp() override {
        DailyReport::SetUp();
        ind.ndivo = 38;
        writeDays(49, 160, 2, 37, [](int k, int m, int d, int j) {
            float v = stationValue(k, m, d, j);
            // Day 3 of January is short by no more than 0.001: its limit is not shown.
            if (k == 1 && m == 1 && d == 3 && j == 14) v = 0.001f;
            return v;
        });
    }
    std::vector<std::string> run() { return DailyReport::run(daydivo, 35, "run.xdy"); }
};

// A day or month line of *.xdy: " NA", node, year, month, day, 29 values, location, right.
std::string xdyLine(const std::string& node, const std::string& yr, const std::string& mo, int day,
                    const std::vector<Val>& vals, const std::string& loc,
                    const std::string& right) {
    return pad(" NA", 12) + pad(node, 12) + rjust(yr, 5) + "  " + mo +
           rjust(std::to_string(day), 4) + values(29, vals, "0.0") + " " + pad(loc, 12) +
           rjust(right, 8);
}
std::string xdyUnderline() {
    std::string s = "___________ ___________  ____ ____ ___";
    for (int j = 0; j < 29; ++j) s += " _______";
    return s + " ____________ _______";
}

TEST_F(Xdy, PagesMonthsAndDayLinesInCfs) {
    const std::vector<std::string> got = run();
    ASSERT_FALSE(got.empty());
    // The screen: the routine's line, and the progress line twice for the first node and twice
    // for the last of the walk.
    const std::string prog1 =
        "+   Printing Diversion & Stream Summary    1 of     2; or      50. % Complete";
    const std::string prog2 =
        "+   Printing Diversion & Stream Summary    2 of     2; or     100. % Complete";
    EXPECT_EQ(screen, testsupport::joined({" Subroutine Daydivo", "", prog1, prog1, prog2, prog2}));
    // Page 1: node 1.
    std::vector<std::string> head = {"\f", "    Gage  Summary   CFS"};
    for (const std::string& t : titles(1, 33)) head.push_back(t);
    head.push_back("");
    head.push_back("    RIVER LOCATION - FROM     : " + pad("N1", 12) + " " + pad("Node one", 24));
    head.push_back("    RIVER LOCATION - TO       : " + pad("N1", 12) + " " + pad("Node one", 24));
    head.push_back("");
    ASSERT_GE(got.size(), head.size() + 8);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 8), head);

    // The month heading: a blank line, five title lines, the column numbers and the underline.
    const size_t h = 8;
    EXPECT_EQ(got[h], "");
    EXPECT_EQ(got[h + 1].size(), 261u);
    EXPECT_EQ(got[h + 1].substr(147, 8), "Shortage");
    EXPECT_EQ(got[h + 2].size(), 262u);
    EXPECT_EQ(got[h + 3].size(), 291u);
    EXPECT_EQ(got[h + 4].substr(0, 19), "Structure   River  ");
    EXPECT_EQ(got[h + 4].substr(271), "Location       Right");
    EXPECT_EQ(got[h + 5].substr(0, 38), "ID          ID           Year   Mo Day");
    EXPECT_EQ(got[h + 6], numberLine(38, 29) + " (30)            (31)");
    std::string under = "___________ ____________ ____ ____ ___";
    for (int j = 0; j < 29; ++j) under += " _______";
    EXPECT_EQ(got[h + 7], under + " ____________ _______");

    // January: 31 days in groups of five, the underline, the month line, a blank line.
    const size_t jan = h + 8;
    const size_t janEnd = find(got, xdyUnderline(), jan);
    EXPECT_EQ(dayPattern(got, jan, janEnd), expectedPattern(31));
    // Control location: day 1 none; day 2 node 2; day 3 a limit but not short; day 4 a limit
    // and short; day 5 the node itself; day 6 none again.
    struct Day {
        int day;
        std::string loc, right;
    };
    const std::vector<Day> days = {{1, "NA", "7.250"},           {2, "N2", "7.250"},
                                   {3, "NA", "7.250"},           {4, "Cap/Wr_Limit", "-1.000"},
                                   {5, "Hgate_Limit", "-1.000"}, {6, "NA", "7.250"}};
    for (const Day& c : days) {
        const std::string key =
            pad(" NA", 12) + pad("N1", 12) + " 1990  JAN" + rjust(std::to_string(c.day), 4);
        const size_t at = find(got, key, jan);
        ASSERT_LT(at, janEnd) << c.day;
        const std::string shortage = c.day == 3 ? "0.0" : std::to_string(c.day) + ".0";
        EXPECT_EQ(got[at], xdyLine("N1", "1990", "JAN", c.day,
                                   {{1, std::to_string(61 + c.day) + ".0"},
                                    {3, std::to_string(c.day) + ".0"},
                                    {14, shortage},
                                    {29, std::to_string(2 * c.day) + ".0"}},
                                   c.loc, c.right))
            << c.day;
    }
    // Month line: the sums over 31 days divided by 31 (demand 62..92: 77; days 1..31: 16; the
    // shortage with day 3's 0.001 in place of 3: 493.001 / 31 = 15.903).
    EXPECT_EQ(got[janEnd + 1],
              xdyLine("N1", "1990", "TOT", -1,
                      {{1, "77.0"}, {3, "16.0"}, {14, "15.9"}, {29, "32.0"}}, "NA", "-1.000"));
    EXPECT_EQ(got[janEnd + 2], "");

    // February: 28 days, the last group ends with day 28; the month line: days 1..28 average 14.5.
    const size_t feb = janEnd + 3 + 8;
    const size_t febEnd = find(got, xdyUnderline(), feb);
    EXPECT_EQ(dayPattern(got, feb, febEnd), expectedPattern(28));
    EXPECT_EQ(got[febEnd - 1],
              xdyLine("N1", "1990", "FEB", 28,
                      {{1, "89.0"}, {3, "28.0"}, {14, "28.0"}, {29, "56.0"}}, "NA", "7.250"));
    EXPECT_EQ(got[febEnd + 1],
              xdyLine("N1", "1990", "TOT", -1,
                      {{1, "75.5"}, {3, "14.5"}, {14, "14.5"}, {29, "29.0"}}, "NA", "-1.000"));

    // Page 2: node 2 (its own day lines, its location none whatever the day).
    const size_t p2 = find(got, "\f", 1);
    ASSERT_LT(p2, got.size());
    EXPECT_EQ(got[p2 + 3], titles(2, 33)[1]);
    EXPECT_EQ(got[p2 + 5],
              "    RIVER LOCATION - FROM     : " + pad("N2", 12) + " " + pad("Node two", 24));
    EXPECT_EQ(got[find(got, pad(" NA", 12) + pad("N2", 12) + " 1990  JAN   5", p2)],
              xdyLine("N2", "1990", "JAN", 5, {{1, "66.0"}, {3, "5.0"}, {14, "5.0"}, {29, "10.0"}},
                      "NA", "7.250"));
    EXPECT_EQ(find(got, "\f", p2 + 1), got.size());
    // The file ends with December's month line of node 2 and its blank line.
    EXPECT_EQ(got[got.size() - 2].substr(0, 38), pad(" NA", 12) + pad("N2", 12) + " 1990  TOT  -1");
    EXPECT_EQ(got.back(), "");
}

// Month lines of node 2 by output unit and demand switch: the converted days' sum divided by the
// days of the month for cfs (iresop 1 or 4), the plain sum otherwise; with monthly-total demands
// the first day's demand and the last day's shortage.
TEST_F(Xdy, MonthLinesByUnitAndDemandSwitch) {
    struct Case {
        int iresop;
        float f;
        int idaydem;
        std::string day5;          // January day 5: demand, From River by Priority
        std::vector<Val> jan, feb; // month lines
    };
    const std::vector<Case> cases = {
        {4,
         1.0f,
         0,
         "    66.0     0.0     5.0",
         {{1, "77.0"}, {3, "16.0"}, {14, "16.0"}, {29, "32.0"}},
         {{1, "75.5"}, {3, "14.5"}, {14, "14.5"}, {29, "29.0"}}},
        {2,
         2.0f,
         0,
         "   132.0     0.0    10.0",
         {{1, "4774.0"}, {3, "992.0"}, {14, "992.0"}, {29, "1984.0"}},
         {{1, "4228.0"}, {3, "812.0"}, {14, "812.0"}, {29, "1624.0"}}},
        {3,
         1.0f,
         0,
         "    66.0     0.0     5.0",
         {{1, "2387.0"}, {3, "496.0"}, {14, "496.0"}, {29, "992.0"}},
         {{1, "2114.0"}, {3, "406.0"}, {14, "406.0"}, {29, "812.0"}}},
        // Day 1's demand 62 and the last day's shortage (31, 28) over the days of the month.
        {1,
         1.0f,
         1,
         "    66.0     0.0     5.0",
         {{1, "2.0"}, {3, "16.0"}, {14, "1.0"}, {29, "32.0"}},
         {{1, "2.2"}, {3, "14.5"}, {14, "1.0"}, {29, "29.0"}}},
        // ... and in af: day 1's 124, the last day's 62 and 56; the demand converted too.
        {2,
         2.0f,
         1,
         "   132.0     0.0    10.0",
         {{1, "124.0"}, {3, "992.0"}, {14, "62.0"}, {29, "1984.0"}},
         {{1, "124.0"}, {3, "812.0"}, {14, "56.0"}, {29, "1624.0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("iresop " + std::to_string(c.iresop) + " idaydem " +
                     std::to_string(c.idaydem));
        units(c.iresop, c.f);
        daycom.idaydem = c.idaydem;
        const std::vector<std::string> got = run();
        const size_t p2 = find(got, "\f", 1);
        ASSERT_LT(p2, got.size());
        const size_t d5 = find(got, pad(" NA", 12) + pad("N2", 12) + " 1990  JAN   5", p2);
        ASSERT_LT(d5, got.size());
        EXPECT_EQ(got[d5].substr(38, 24), c.day5);
        const size_t janEnd = find(got, xdyUnderline(), p2);
        ASSERT_LT(janEnd + 1, got.size());
        EXPECT_EQ(got[janEnd + 1], xdyLine("N2", "1990", "TOT", -1, c.jan, "NA", "-1.000"));
        const size_t febEnd = find(got, xdyUnderline(), janEnd + 1);
        ASSERT_LT(febEnd + 1, got.size());
        EXPECT_EQ(got[febEnd + 1], xdyLine("N2", "1990", "TOT", -1, c.feb, "NA", "-1.000"));
    }
}

TEST_F(Xdy, RecordsPastTheFileStop) {
    struct Case {
        const char* what;
        int iyend;
        bool empty; // the file holds no record at all
    };
    for (const Case c : {Case{"a second year", 1991, false}, Case{"an empty file", 1990, true}}) {
        SCOPED_TRACE(c.what);
        ind.iyend = c.iyend;
        if (c.empty) {
            ASSERT_EQ(io::open(49, path("empty.b49"), io::Status::Replace, io::Access::Direct, 160),
                      IoStat::Ok);
        }
        screen.clear();
        const size_t before = log().size();
        const std::vector<std::string> got = runToStop(daydivo, 35, "run.xdy");
        EXPECT_EQ(log().substr(before), "  Daydivo; iresop, cunitd           1   CFS\n"
                                        "    Daydivo; Requested data exceeds binary size\n"
                                        "     Stopped in Daydivo\n");
        EXPECT_TRUE(has(screen, "     Stopped in Daydivo\n     See the *.log file\n Stop 1\n"))
            << screen;
        if (c.empty) {
            // The probe of the first node stops the report before its page.
            EXPECT_TRUE(got.empty());
        } else {
            // Node 1's 1990 is written, and the report stops at its first day of 1991.
            EXPECT_EQ(find(got, "\f", 1), got.size());
            EXPECT_LT(find(got, pad(" NA", 12) + pad("N1", 12) + " 1990  TOT  -1"), got.size());
            EXPECT_EQ(find(got, pad(" NA", 12) + pad("N1", 12) + " 1991"), got.size());
        }
    }
}

// A control location that names no river node (value 36 of 9 on a network of two) stops the
// report rather than print another array's text.
TEST_F(Xdy, ControlLocationOutsideTheNetworkStops) {
    std::vector<float> v(37, 0.0f);
    v[35] = 9.0f;
    binWrite(49, binDayRecord(0, 1990, 1990, 1, 7, 2, 1), ioRun(&v[0], 37));
    const size_t before = log().size();
    const std::vector<std::string> got = runToStop(daydivo, 35, "run.xdy");
    EXPECT_EQ(log().substr(before),
              "  Daydivo; iresop, cunitd           1   CFS\n"
              "    Daydivo; Problem control location 9 in the record of river node 1 is not a "
              "river node\n     Stopped in Daydivo\n");
    EXPECT_EQ(got.back().substr(0, 38), pad(" NA", 12) + pad("N1", 12) + " 1990  JAN   6");
}

// ---- daily reservoir summary ------------------------------------------------------------------

class Xry : public DailyReport {
  protected:
    void SetUp() override {
        DailyReport::SetUp();
        ind.nreso = 29;
        // R1 at N1 with accounts A and B, R2 (off) at N2 with account C, R3 at N2 with account D.
        reservoir(1, 1, "R1", 1000.0f, {{"Own A", 600.0f}, {"Own B", 400.0f}}, true);
        reservoir(2, 2, "R2", 50.0f, {{"Own C", 50.0f}}, false);
        reservoir(3, 2, "R3", 300.0f, {{"Own D", 300.0f}}, true);
        ind.nrsact = 2;
        ind.numrsr = 1;
        rs3.iresco(1, 1) = 1;
        rs3.dcrres(1) = 500.0f;
        // A day slot of nrsact + numown = 6 positions: R1 total, A, B, R3 total, D.
        writeDays(50, 160, 6, 29, [](int k, int, int d, int j) {
            static const int page[6][3] = {{1, 0, 2}, {1, 1, 2}, {1, 2, 2},
                                           {3, 0, 1}, {3, 1, 1}, {0, 0, 0}};
            const int nr = page[k - 1][0], acc = page[k - 1][1];
            if (nr == 0) return 0.0f;
            switch (j) {
            case 1:
                return 100.0f + (float)d; // initial storage
            case 2:
                return 10.0f + (float)acc + 10.0f * (float)(nr - 1); // river priority
            case 16:
                return 200.0f + (float)d; // end-of-day content
            case 17:
                return 5.0f;
            case 18:
                return 7.0f;
            case 23:
                return (float)d;
            case 27:
                return (float)acc;
            case 28:
                return (float)(page[k - 1][2] + 1);
            case 29:
                return (float)nr;
            default:
                return 0.0f;
            }
        });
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
    std::vector<std::string> run() { return DailyReport::run(dayreso, 36, "run.xry"); }
};

std::vector<std::string> xryHead(int page, const std::string& id, int acc,
                                 const std::string& amount, const std::string& owner,
                                 const std::string& node) {
    std::vector<std::string> h = {"\f", "    Reservoir Summary   CFS"};
    for (const std::string& t : titles(page, 53)) h.push_back(t);
    h.push_back("");
    h.push_back("    RESERVOIR ID              : " + pad(id, 12));
    h.push_back("    RESERVOIR NAME            : " + pad("Lake " + id, 24));
    h.push_back("    RESERVOIR ACCOUNT & AMOUNT: " + rjust(std::to_string(acc), 2) + " " +
                rjust(amount, 8) + "; where account 0 is the total");
    h.push_back("    RESERVOIR OWNER           : " + pad(owner, 12));
    h.push_back("    RIVER LOCATION            : " + pad(node, 24));
    h.push_back("");
    return h;
}
std::string xryLine(const std::string& id, int acc, const std::string& yr, const std::string& mo,
                    int day, const std::vector<Val>& vals, const std::string& zero) {
    return pad(id, 12) + rjust(std::to_string(acc), 5) + rjust(yr, 5) + "  " + mo +
           rjust(std::to_string(day), 4) + values(23, vals, zero);
}
std::string xryUnderline() {
    std::string s = "___________  ____ ____ ____ ___";
    for (int j = 0; j < 23; ++j) s += " _______";
    return s;
}
std::vector<std::string> slice(const std::vector<std::string>& v, size_t at, size_t n) {
    if (at + n > v.size()) return {};
    return std::vector<std::string>(v.begin() + (long)at, v.begin() + (long)(at + n));
}

TEST_F(Xry, TotalAndAccountPagesOfTheReservoirsThatAreOn) {
    ind.isigfig = 1;
    const std::vector<std::string> got = run();
    // Pages: R1 total, A, B, R3 total, D (R2 is off; R3's account is the fourth of the list).
    std::vector<size_t> pages;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] == "\f") pages.push_back(i);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(slice(got, pages[0], 11), xryHead(1, "R1", 0, "1000.", "Total", "Node one"));
    EXPECT_EQ(slice(got, pages[1], 11), xryHead(2, "R1", 1, "600.", "Own A", "Node one"));
    EXPECT_EQ(slice(got, pages[2], 11), xryHead(3, "R1", 2, "400.", "Own B", "Node one"));
    EXPECT_EQ(slice(got, pages[3], 11), xryHead(4, "R3", 0, "300.", "Total", "Node two"));
    EXPECT_EQ(slice(got, pages[4], 11), xryHead(5, "R3", 1, "300.", "Own D", "Node two"));
    // The structure data block on the total pages only; then the month heading.
    const std::string block = "    STRUCTURE DATA            :";
    EXPECT_EQ(got[pages[0] + 12].substr(0, block.size()), block);
    EXPECT_EQ(got[pages[1] + 11], "");
    EXPECT_EQ(got[pages[1] + 12], "");
    EXPECT_EQ(got[pages[1] + 13].size(), 197u);
    EXPECT_EQ(got[pages[1] + 13].substr(108, 15), "From Storage to");
    EXPECT_EQ(got[pages[1] + 14].size(), 215u);
    EXPECT_EQ(got[pages[1] + 17].substr(0, 31), "ID            Acc Year   Mo Day");
    EXPECT_EQ(got[pages[1] + 18], numberLine(31, 23));
    EXPECT_EQ(got[pages[1] + 19], xryUnderline());

    // R1's total page, January: 31 days in groups of five; the month line with day 1's initial
    // storage, the last day's content, the limits -1 and the flows averaged over 31 days.
    const size_t d1 = find(got, xryLine("R1", 0, "1990", "JAN", 1, {}, "").substr(0, 31), pages[0]);
    const size_t janEnd = find(got, xryUnderline(), d1);
    EXPECT_EQ(dayPattern(got, d1, janEnd, 27), expectedPattern(31));
    EXPECT_EQ(
        got[d1],
        xryLine("R1", 0, "1990", "JAN", 1,
                {{1, "101.0"}, {2, "10.0"}, {16, "201.0"}, {17, "5.0"}, {18, "7.0"}, {23, "1.0"}},
                "0.0"));
    EXPECT_EQ(
        got[janEnd + 1],
        xryLine(
            "R1", 0, "1990", "TOT", -1,
            {{1, "101.0"}, {2, "10.0"}, {16, "231.0"}, {17, "-1.0"}, {18, "-1.0"}, {23, "16.0"}},
            "0.0"));
    // No blank line after the month line: February's heading starts with its two blank lines.
    EXPECT_EQ(got[janEnd + 2], "");
    EXPECT_EQ(got[janEnd + 3], "");
    EXPECT_EQ(got[janEnd + 4].size(), 197u);
    const size_t feb = janEnd + 11;
    const size_t febEnd = find(got, xryUnderline(), feb);
    EXPECT_EQ(dayPattern(got, feb, febEnd, 27), expectedPattern(28));
    EXPECT_EQ(
        got[febEnd + 1],
        xryLine(
            "R1", 0, "1990", "TOT", -1,
            {{1, "101.0"}, {2, "10.0"}, {16, "228.0"}, {17, "-1.0"}, {18, "-1.0"}, {23, "14.5"}},
            "0.0"));

    // The account pages read their own records: account B of R1 and account D of R3.
    EXPECT_EQ(
        got[find(got, pad("R1", 12) + "    2 1990  MAR   4", pages[2])],
        xryLine("R1", 2, "1990", "MAR", 4,
                {{1, "104.0"}, {2, "12.0"}, {16, "204.0"}, {17, "5.0"}, {18, "7.0"}, {23, "4.0"}},
                "0.0"));
    EXPECT_EQ(
        got[find(got, pad("R3", 12) + "    1 1990  DEC  31", pages[4])],
        xryLine("R3", 1, "1990", "DEC", 31,
                {{1, "131.0"}, {2, "31.0"}, {16, "231.0"}, {17, "5.0"}, {18, "7.0"}, {23, "31.0"}},
                "0.0"));
    // The file ends with R3 account D's December month line.
    EXPECT_EQ(got.back().substr(0, 31), pad("R3", 12) + "    1 1990  TOT  -1");
}

// Month lines of R1's total by output unit: af sums the converted days (the storage columns stay
// the first and last day's values, converted), cfs averages them; isigfig 0 prints no decimals.
TEST_F(Xry, MonthLinesByUnit) {
    struct Case {
        int iresop;
        float f;
        int isigfig;
        std::string zero;
        std::vector<Val> day5, jan, feb;
    };
    const std::vector<Case> cases = {
        {2,
         2.0f,
         0,
         "0.",
         {{1, "210."}, {2, "20."}, {16, "410."}, {17, "10."}, {18, "14."}, {23, "10."}},
         {{1, "202."}, {2, "620."}, {16, "462."}, {17, "-1."}, {18, "-1."}, {23, "992."}},
         {{1, "202."}, {2, "560."}, {16, "456."}, {17, "-1."}, {18, "-1."}, {23, "812."}}},
        {4,
         1.0f,
         2,
         "0.0",
         {{1, "105.0"}, {2, "10.0"}, {16, "205.0"}, {17, "5.0"}, {18, "7.0"}, {23, "5.0"}},
         {{1, "101.0"}, {2, "10.0"}, {16, "231.0"}, {17, "-1.0"}, {18, "-1.0"}, {23, "16.0"}},
         {{1, "101.0"}, {2, "10.0"}, {16, "228.0"}, {17, "-1.0"}, {18, "-1.0"}, {23, "14.5"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("iresop " + std::to_string(c.iresop));
        units(c.iresop, c.f);
        ind.isigfig = c.isigfig;
        const std::vector<std::string> got = run();
        const size_t d5 = find(got, pad("R1", 12) + "    0 1990  JAN   5");
        ASSERT_LT(d5, got.size());
        EXPECT_EQ(got[d5], xryLine("R1", 0, "1990", "JAN", 5, c.day5, c.zero));
        const size_t janEnd = find(got, xryUnderline(), d5);
        ASSERT_LT(janEnd + 1, got.size());
        EXPECT_EQ(got[janEnd + 1], xryLine("R1", 0, "1990", "TOT", -1, c.jan, c.zero));
        const size_t feb = find(got, pad("R1", 12) + "    0 1990  FEB   1", janEnd);
        const size_t febEnd = find(got, xryUnderline(), feb);
        ASSERT_LT(febEnd + 1, got.size());
        EXPECT_EQ(got[febEnd + 1], xryLine("R1", 0, "1990", "TOT", -1, c.feb, c.zero));
    }
}

TEST_F(Xry, NoReservoirs) {
    ind.numres = 0;
    ind.nrsact = 0;
    EXPECT_EQ(run(), std::vector<std::string>{"  NO ACTIVE RESERVOIR FOR THE CURRENT JOB"});
}

TEST_F(Xry, RecordPastTheFileOrOfAnotherPageStops) {
    struct Case {
        const char* what;
        int iyend;
        bool foreign;
        std::string log;
    };
    const std::vector<Case> cases = {
        {"a second year", 1991, false,
         "    Dayreso; Requested data exceeds binary file size\n     Stopped in Dayreso\n"},
        // Account A's record of day 2 of April says account 5 of 3: record 3 x 31 x 6 + 6 + 2.
        {"a record of another page", 1990, true,
         "    Dayreso; Problem record 566 of the daily reservoir binary file holds account 5 of 3; "
         "expected account 1 of 3\n     Stopped in Dayreso\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ind.iyend = c.iyend;
        if (c.foreign) {
            float v[29] = {};
            v[26] = 5.0f;
            v[27] = 3.0f;
            binWrite(50, binDayRecord(0, 1990, 1990, 4, 2, 6, 2), ioRun(&v[0], 29));
        }
        screen.clear();
        const size_t before = log().size();
        runToStop(dayreso, 36, "run.xry");
        EXPECT_EQ(log().substr(before), c.log);
        EXPECT_TRUE(has(screen, "     Stopped in Dayreso\n     See the *.log file\n"));
    }
}

// ---- daily well summary -----------------------------------------------------------------------

class Xwy : public DailyReport {
  protected:
    void SetUp() override {
        DailyReport::SetUp();
        ind.nwelo = 19;
        // W1 at N1 with one right of 3.5 cfs, W2 at N2.
        wel.numdivw = 2;
        wel.iwell = 1;
        for (int iw = 1; iw <= 2; ++iw) {
            wel.idvstaw(iw) = iw;
            welc.cdividw(iw) = "W" + std::to_string(iw);
            name1.divnamw1(iw) = "Well " + std::to_string(iw);
            wel.divcapw(iw) = 8.0f;
        }
        wel.numdvrw = 1;
        wel.idivcow(1, 1) = 1;
        wel.dcrdivw(1) = 3.5f;
    }
    // Well iw on day d: value 1 is 2 x d, value 3 is 2 and value 19 is 10 x iw.
    void writeWells() {
        writeDays(65, 92, 2, 19, [](int k, int, int d, int j) {
            if (j == 1) return 2.0f * (float)d;
            if (j == 3) return 2.0f;
            if (j == 19) return 10.0f * (float)k;
            return 0.0f;
        });
    }
    std::vector<std::string> run() { return DailyReport::run(daywelo, 37, "run.xwy"); }
};

std::string xwyLine(const std::string& id, const std::string& node, const std::string& yr,
                    const std::string& mo, int day, const std::vector<Val>& vals) {
    return pad(id, 12) + pad(node, 12) + rjust(yr, 5) + "  " + mo + rjust(std::to_string(day), 4) +
           values(19, vals, "0.");
}
std::string xwyUnderline() {
    std::string s = "___________ ___________  ____ ____ ___";
    for (int j = 0; j < 19; ++j) s += " _______";
    return s;
}

TEST_F(Xwy, PagesMonthsAndDayLines) {
    writeWells();
    ind.isigfig = 1; // no effect: the lines carry no decimals
    const std::vector<std::string> got = run();
    // Up to 24 wells, every well gets its progress line once.
    EXPECT_EQ(
        screen,
        testsupport::joined(
            {" Subroutine Daywelo", "",
             "+   Printing Diversion & Stream Summary    1 of     2; or      50. % Complete",
             "+   Printing Diversion & Stream Summary    2 of     2; or     100. % Complete"}));
    std::vector<size_t> pages;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] == "\f") pages.push_back(i);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<std::string> head = {"\f", "    Well Water Only Summary - Daily  CFS"};
    for (const std::string& t : titles(1, 33)) head.push_back(t);
    head.push_back("");
    head.push_back("    STRUCTURE ID (0 _ total)  : " + pad("W1", 12));
    head.push_back("    STRUCTURE ACCT (0 _ total): " + pad("0", 12));
    head.push_back("    STRUCTURE NAME            : " + pad("Well 1", 24));
    head.push_back("");
    EXPECT_EQ(slice(got, 0, 9), head);
    // W1's rights give its data block; W2 has none, so its month heading follows at once.
    EXPECT_EQ(got[10].substr(0, 31), "    STRUCTURE DATA            :");
    EXPECT_EQ(got[pages[1] + 9], "");
    EXPECT_EQ(got[pages[1] + 10].size(), 182u);
    EXPECT_EQ(got[pages[1] + 10].substr(43, 6), "Demand");
    EXPECT_EQ(got[pages[1] + 14].substr(0, 38), "ID          ID           Year   Mo Day");
    EXPECT_EQ(got[pages[1] + 15], numberLine(38, 19));
    EXPECT_EQ(got[pages[1] + 16].substr(0, 46), "___________ ___________  ____ ____ ___ _______");
    EXPECT_EQ(got[pages[1] + 16].size(), 182u);

    // W2, January and February: the day groups, a day line, the month lines (means in cfs).
    const size_t jan = pages[1] + 17;
    const size_t janEnd = find(got, xwyUnderline(), jan);
    EXPECT_EQ(dayPattern(got, jan, janEnd), expectedPattern(31));
    EXPECT_EQ(got[find(got, pad("W2", 12) + pad("N2", 12) + " 1990  JAN   7", jan)],
              xwyLine("W2", "N2", "1990", "JAN", 7, {{1, "14."}, {3, "2."}, {19, "20."}}));
    EXPECT_EQ(got[janEnd + 1],
              xwyLine("W2", "N2", "1990", "TOT", -1, {{1, "32."}, {3, "2."}, {19, "20."}}));
    EXPECT_EQ(got[janEnd + 2], "");
    const size_t feb = janEnd + 3 + 8;
    const size_t febEnd = find(got, xwyUnderline(), feb);
    EXPECT_EQ(dayPattern(got, feb, febEnd), expectedPattern(28));
    EXPECT_EQ(got[febEnd + 1],
              xwyLine("W2", "N2", "1990", "TOT", -1, {{1, "29."}, {3, "2."}, {19, "20."}}));
    // December's month line, its blank line and the year's blank line end the page.
    EXPECT_EQ(got[got.size() - 3].substr(0, 38), pad("W2", 12) + pad("N2", 12) + " 1990  TOT  -1");
    EXPECT_EQ(got[got.size() - 2], "");
    EXPECT_EQ(got.back(), "");
    EXPECT_EQ(got[pages[1] - 1], "");
    EXPECT_EQ(got[pages[1] - 2], "");
}

// In af the month line is the plain sum of the converted days; in a water year the month line
// carries the calendar year of the month, as the day lines do.
TEST_F(Xwy, MonthLinesByUnitAndYearType) {
    units(2, 2.0f);
    writeWells();
    std::vector<std::string> got = run();
    size_t janEnd = find(got, xwyUnderline());
    ASSERT_LT(janEnd + 1, got.size());
    EXPECT_EQ(got[janEnd + 1],
              xwyLine("W1", "N1", "1990", "TOT", -1, {{1, "1984."}, {3, "124."}, {19, "620."}}));

    // Water year 1990: October to December of 1989 first (31, 30, 31 days).
    units(1, 1.0f);
    names.cyr1 = "  WYR";
    static const int days[12] = {31, 30, 31, 31, 28, 31, 30, 31, 30, 31, 31, 30};
    static const char* mon[12] = {"OCT", "NOV", "DEC", "JAN", "FEB", "MAR",
                                  "APR", "MAY", "JUN", "JUL", "AUG", "SEP"};
    for (int m = 1; m <= 12; ++m) {
        sy1.mthday(m) = days[m - 1];
        charx.xmonam(m) = std::string(mon[m - 1]) + " ";
    }
    got = run();
    const size_t oct = find(got, pad("W1", 12) + pad("N1", 12) + " 1989  OCT   1");
    ASSERT_LT(oct, got.size());
    const size_t octEnd = find(got, xwyUnderline(), oct);
    EXPECT_EQ(got[octEnd + 1],
              xwyLine("W1", "N1", "1989", "TOT", -1, {{1, "32."}, {3, "2."}, {19, "10."}}));
    const size_t novEnd = find(got, xwyUnderline(), octEnd + 1);
    EXPECT_EQ(dayPattern(got, octEnd + 11, novEnd), expectedPattern(30));
    EXPECT_EQ(got[novEnd + 1],
              xwyLine("W1", "N1", "1989", "TOT", -1, {{1, "31."}, {3, "2."}, {19, "10."}}));
    const size_t jan = find(got, pad("W1", 12) + pad("N1", 12) + " 1990  JAN   1");
    ASSERT_LT(jan, got.size());
    const size_t janEnd2 = find(got, xwyUnderline(), jan);
    EXPECT_EQ(got[janEnd2 + 1].substr(0, 38), pad("W1", 12) + pad("N1", 12) + " 1990  TOT  -1");
}

TEST_F(Xwy, NoWellsGiveTheHeaderOnly) {
    wel.numdivw = 0;
    ASSERT_EQ(io::open(65, path("run.b65"), io::Status::Replace, io::Access::Direct, 92),
              IoStat::Ok);
    EXPECT_TRUE(run().empty());
}

TEST_F(Xwy, RecordPastTheFileStops) {
    writeWells();
    ind.iyend = 1991;
    screen.clear();
    const std::vector<std::string> got = runToStop(daywelo, 37, "run.xwy");
    EXPECT_TRUE(has(log(), "    Daywelo; Requested data exceeds binary file size\n"
                           "     Stopped in Daywelo\n"));
    EXPECT_TRUE(has(screen, "Stop 1"));
    EXPECT_FALSE(has(screen, "Stopped in Daywelo"));
    // W1's 1990 is written; the stop comes at its first day of 1991.
    EXPECT_LT(find(got, pad("W1", 12) + pad("N1", 12) + " 1990  TOT  -1"), got.size());
    EXPECT_EQ(find(got, pad("W1", 12) + pad("N1", 12) + " 1991"), got.size());
    EXPECT_EQ(find(got, "\f", 1), got.size());
}

} // namespace
