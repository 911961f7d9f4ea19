// The plan summary: plan records written by hand for a year, the report read back line by line
// against the layouts (plan header, rule listing, column heading, month lines, underline, year
// line, the closing summary by plan type); the headings of every layout; the year-line and
// summary exceptions of the release limit, out-of-priority and augmentation plans; isigfig
// outside 0 to 2; a report period narrower than the file's; a record past the end of the file;
// a plan type without a layout; the rule listing's line forms.
#include "report_support.h"

#include "reports/reports.h"
#include "results/results.h"

#include <cstdio>

using namespace testsupport::text;
using testsupport::lines;

namespace {

// A number in 8 columns with one decimal.
std::string f1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%8.1f", v);
    return b;
}
std::string nums(std::initializer_list<double> v) {
    std::string s;
    for (double x : v) s += f1(x);
    return s;
}
std::string zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += f1(0.0);
    return s;
}
// The start of a value line: plan ID, a blank, node ID, the year (I5), two blanks, the month.
std::string lead(const std::string& id, const std::string& node, const std::string& year,
                 const std::string& mo) {
    return pad(id, 12) + " " + pad(node, 12) + rjust(year, 5) + "  " + mo;
}

const char* const kMon[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

class Xpl : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy("  ACF");
        testsupport::setNetwork({{"N1", 2, 2}, {"N2", 0, 1}});
        ind.isigfig = 1;
        for (int t = 1; t <= 15; ++t) plancom.plntypx(t) = "Type " + std::to_string(t);
        plancom.plntypx(1) = "T&C_Requirement";
        plancom.plntypx(3) = "Reuse_Reservoir";
        ASSERT_EQ(io::open(68, path("run.b68"), io::Status::Replace, io::Access::Direct, 180),
                  IoStat::Ok);
    }
    void plan(int np, const char* id, int type, int node) {
        plancom.nplan = std::max(plancom.nplan, np);
        plancom.pid(np) = id;
        plancom.iplntyp(np) = type;
        if (type >= 1) plancom.plntypc(np) = plancom.plntypx(type);
        plancom.ipsta(np) = node;
        plancom.psource(np) = "SRC" + std::to_string(np);
        name1.pname1(np) = "Plan " + std::string(id);
    }
    // The record of plan np in month m of year iy as the simulation writes it: the flag form, or
    // the storage form for the storage plans.
    void record(int np, int iy, int m, const std::vector<float>& v, const char* f1x = " On",
                float pfail = 0.0f, float sto1 = 0.0f, float sto2 = 0.0f) {
        const int n = binPlanValues(plancom.iplntyp(np));
        std::vector<float> x(v);
        x.resize((size_t)n, 0.0f);
        const FStr<12> node = cid.cstaid(plancom.ipsta(np));
        const FStr<4> mo = std::string(kMon[m - 1]) + " ";
        const int t = plancom.iplntyp(np);
        const int rec = binRecord(0, ind.iystr0, iy, m, plancom.nplan, np);
        if (t == 3 || t == 5 || t == 9 || t == 14 || t == 15)
            binWrite(68, rec, plancom.pid(np), node, iy, mo, ioRun(x.data(), n), sto1, sto2, pfail);
        else
            binWrite(68, rec, plancom.pid(np), node, iy, mo, ioRun(x.data(), n), FStr<3>(f1x),
                     FStr<3>("Off"), pfail);
    }
    // The report after the 12 lines of the common header.
    std::vector<std::string> run() {
        const std::string f = path("run.xpl");
        EXPECT_EQ(io::open(21, f, io::Status::Replace), IoStat::Ok);
        outpln();
        io::close(21);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
    // The first line at or after from that starts with text; -1 when none.
    static int find(const std::vector<std::string>& v, const std::string& text, int from = 0) {
        for (size_t i = (size_t)from; i < v.size(); ++i)
            if (v[i].rfind(text, 0) == 0) return (int)i;
        return -1;
    }
};

// A column label right-aligned in 8 columns, for the heading lines built from the layout's
// rule that every value column is 8 wide.
std::string col(const std::string& s) { return rjust(s, 8); }

// The terms-and-conditions heading as the layout describes it, line by line.
std::vector<std::string> tcHeading() {
    std::vector<std::string> h(7);
    h[1] = std::string(52, ' ') + pad("Plan Sources", 40) + std::string(39 + 56 + 40, ' ') +
           pad("ReDivert", 32) + "Performance";
    h[2] = "                                       From    Plan " + std::string(174, '_') + " " +
           std::string(31, '_') + " " + std::string(23, '_');
    h[3] = "Plan         River                  Exc_Byp  Demand";
    for (int k = 1; k <= 20; ++k) h[3] += col("Src " + std::to_string(k));
    h[3] += col("Short") + col("Total") + col("Store 1") + col("Store 2") + col("Store 3") +
            col("Total") + col("Switch") + col("Status") + col("Total");
    h[4] = "ID           ID           Year   Mo     N/A     N/A";
    for (int k = 3; k <= 23; ++k) h[4] += col("(+)");
    h[4] += col("N/A") + col("(+)") + col("(+)") + col("(+)") + col("N/A") + col("N/A") +
            col("N/A") + col("N/A");
    h[5] = std::string(36, ' ');
    for (int k = 1; k <= 31; ++k) h[5] += "    (" + rjust(std::to_string(k), 2) + ")";
    h[6] = "____________ ____________ ____ ____";
    for (int k = 1; k <= 31; ++k) h[6] += " _______";
    return h;
}
std::string underline(int ncol) {
    std::string s = "____________ ____________ ____ ____";
    for (int k = 1; k <= ncol; ++k) s += " _______";
    return s;
}
// A rule listing line: label, counter, ID, administration number (F11.5 as text), name, type,
// the source or destination word and ID, status.
std::string ruleLine(const std::string& label, int n, const std::string& id,
                     const std::string& admin, const std::string& name, int type,
                     const std::string& kind, const std::string& where, const std::string& st) {
    return label + rjust(std::to_string(n), 2) + "   ID = " + pad(id, 12) +
           " Admin # = " + rjust(admin, 11) + "   Name = " + name +
           "   Opr Type = " + rjust(std::to_string(type), 3) + "   " + kind + " = " + where +
           "   Status = " + st;
}

} // namespace

// A terms-and-conditions plan and a reuse reservoir plan over a year, output factor 2: the
// first block line by line, the second block's lines and the two summary sections.
TEST_F(Xpl, TwoPlansOverAYear) {
    for (int m = 1; m <= 12; ++m) ind.fmo(m) = 2.0f;
    plan(1, "TC1", 1, 1);
    plan(2, "RR1", 3, 2);
    plancom.ipfail(1) = 1;
    plancom.rdvnkwp(1) = 12345.5f;
    plancom.maxplnu = 2;
    plancom.iplnoprs(1, 1) = -1;
    plancom.iplnoprs(1, 2) = 1;
    plancom.iplnopre(2, 1) = 2;
    plancom.iplnopru(2, 2) = 3;
    const struct {
        const char* id;
        double admin;
        const char* name;
        int type, sw;
        const char* src;
        const char* des;
    } rules[3] = {{"OPR1", 1.5, "Exchange one", 24, 1, "DIV1", "TC1"},
                  {"OPR2", 2.0, "Evap rule", 27, 1, "RR1", "RES1"},
                  {"OPR3", 20000.25, "Reuse use", 27, 0, "RR1", "DIV2"}};
    for (int k = 1; k <= 3; ++k) {
        cid.corid(k) = rules[k - 1].id;
        right.ropnk(k) = rules[k - 1].admin;
        names.nameo(k) = rules[k - 1].name;
        opr2.ityopr(k) = rules[k - 1].type;
        opr2.ioprsw(k) = rules[k - 1].sw;
        oprc.ciopsox(1, k) = rules[k - 1].src;
        oprc.ciopdex(1, k) = rules[k - 1].des;
    }
    // The T&C plan: drive 1, demand 10, supplies 4 and 3, short 3, total 10 every month, a
    // performance value in March only. The reuse plan: supply 5, use 2, total 2, storage m at
    // the start of month m and m + 1 at its end.
    for (int m = 1; m <= 12; ++m) {
        std::vector<float> tc(28, 0.0f);
        tc[0] = 1, tc[1] = 10, tc[2] = 4, tc[3] = 3, tc[22] = 3, tc[23] = 10;
        record(1, 1990, m, tc, " On", m == 3 ? 184.4655f : 0.0f);
        std::vector<float> rr(22, 0.0f);
        rr[0] = 5, rr[1] = 2, rr[21] = 2;
        record(2, 1990, m, rr, "", 0.0f, (float)m, (float)(m + 1));
    }
    const std::vector<std::string> got = run();

    std::vector<std::string> want = {
        "",
        "",
        "Plan Summary     ACF",
        "Plan Number    =     1",
        "Plan Type      =     1 " + pad("T&C_Requirement", 25),
        "Plan ID        = " + pad("TC1", 12),
        "Plan Name      = " + pad("Plan TC1", 24),
        "Plan Source    = " + pad("SRC1", 12),
        "River Location = " + pad("N1", 12),
        "",
        ruleLine("Src  ", 1, "In_Priority", "12345.50000", "In_Priority_Current_Time", -1, "Source",
                 pad("In_Priority", 12), " On"),
        ruleLine("Src  ", 2, "OPR1", "1.50000", pad("Exchange one", 24), 24, "Source",
                 pad("DIV1", 12), " On"),
    };
    for (const std::string& h : tcHeading()) want.push_back(h);
    // Converted: 2 x the values; the status " On" in April, after March's performance value.
    for (int m = 1; m <= 12; ++m) {
        const std::string perf = m == 3 ? "   184.5" : f1(0.0);
        want.push_back(lead("TC1", "N1", "1990", kMon[m - 1]) + nums({2, 20, 8, 6}) + zeros(18) +
                       nums({6, 20}) + zeros(4) + "      On" + (m == 4 ? "      On" : "     Off") +
                       perf);
    }
    want.push_back(underline(31));
    want.push_back(lead("TC1", "N1", "1990", "TOT") + nums({24, 240, 96, 72}) + zeros(18) +
                   nums({72, 240}) + zeros(4) + "      On" + "      On" + f1(0.0));

    ASSERT_GE(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;

    // The reuse reservoir block: its listing (the evaporation share, the use switched off), a
    // month line framed by the storages, and the year line repeating December's storages.
    const int b2 = find(got, "Plan Number    =     2");
    ASSERT_GT(b2, 0);
    EXPECT_EQ(got[(size_t)b2 + 7],
              ruleLine("Use  ", 1, "NA", "-1.00000", std::string(12, ' ') + "Net_Evap    ", 27,
                       "Destination", pad("NA", 12), " On"));
    EXPECT_EQ(got[(size_t)b2 + 8], ruleLine("Use  ", 2, "OPR3", "20000.25000", pad("Reuse use", 24),
                                            27, "Destination", pad("DIV2", 12), "Off"));
    const int jan = find(got, pad("RR1", 12) + " ", b2);
    ASSERT_GT(jan, 0);
    EXPECT_EQ(got[(size_t)jan],
              lead("RR1", "N2", "1990", "JAN") + nums({2, 10, 4}) + zeros(19) + nums({4, 4}));
    EXPECT_EQ(got[(size_t)jan + 12], underline(24));
    EXPECT_EQ(got[(size_t)jan + 13],
              lead("RR1", "N2", "1990", "TOT") + nums({24, 120, 48}) + zeros(19) + nums({48, 26}));

    // The summary: a section per plan type, positions 1 to 22 under the use heading, the
    // average of one year equal to the year.
    const int s1 = find(got, "Total Plan Summary");
    ASSERT_GT(s1, 0);
    EXPECT_EQ(got[(size_t)s1 - 3], "");
    EXPECT_EQ(got[(size_t)s1 - 2], std::string(72, '_'));
    EXPECT_EQ(got[(size_t)s1 - 1], "");
    EXPECT_EQ(got[(size_t)s1], "Total Plan Summary  ACF");
    EXPECT_EQ(got[(size_t)s1 + 1], "Plan Type      =     1 " + pad("T&C_Requirement", 25));
    EXPECT_EQ(got[(size_t)s1 + 4].substr(0, 43), std::string(36, ' ') + " Supply");
    EXPECT_EQ(got[(size_t)s1 + 9],
              "Total        NA           1990  TOT" + nums({24, 240, 96, 72}) + zeros(18));
    EXPECT_EQ(got[(size_t)s1 + 10], underline(22));
    EXPECT_EQ(got[(size_t)s1 + 11],
              "Total        NA            AVE  TOT" + nums({24, 240, 96, 72}) + zeros(18));
    const int s3 = find(got, "Total Plan Summary", s1 + 1);
    ASSERT_GT(s3, 0);
    EXPECT_EQ(got[(size_t)s3 + 1], "Plan Type      =     3 " + pad("Reuse_Reservoir", 25));
    EXPECT_EQ(got[(size_t)s3 + 9],
              "Total        NA           1990  TOT" + nums({120, 48}) + zeros(19) + nums({48}));
    EXPECT_EQ(got[(size_t)s3 + 11],
              "Total        NA            AVE  TOT" + nums({120, 48}) + zeros(19) + nums({48}));
    EXPECT_EQ(got.size(), (size_t)s3 + 12);
    EXPECT_TRUE(has(screen, "  Subroutine OutPln  \n")) << screen;
}

// The column heading of each layout: the title and where it starts, the upper text of column 1
// (of column 2 for recharge) ending at the column's right edge, the heading line's start, the
// sign of column 3 and the number of columns.
TEST_F(Xpl, ColumnHeadingsByPlanType) {
    const struct {
        int type;
        const char* title;
        size_t at;
        const char* upper; // the upper text of column 1 (of column 2 for recharge)
        size_t upperEnd;   // the position it ends at
        const char* line3;
        const char* sign3;
        int ncol;
    } cases[] = {
        {1, "Plan Sources", 52, "   From", 43,
         "Plan         River                  Exc_Byp  Demand", "(+)", 31},
        {2, "Plan Sources", 52, "   From", 43,
         "Plan         River                     Well  Demand", "(+)", 24},
        {10, "Plan Sources", 52, "   From", 43,
         "Plan         River                     Well  Demand", "(+)", 24},
        {3, "Plan Uses", 52, "Initial", 43, "Plan         River                  Storage   Total",
         "(+)", 24},
        {5, "Plan Uses", 52, "Initial", 43, "Plan         River                  Storage   Total",
         "(+)", 24},
        {9, "Plan Sources", 52, "Initial", 43,
         "Plan         River                   Demand   Total", "(+)", 24},
        {14, "Plan Uses (1-20)", 52, "Initial", 43, "Plan         River                  Storage",
         "(-)", 24},
        {15, "Plan Uses (1-20)", 52, "Initial", 43, "Plan         River                  Storage",
         "(-)", 24},
        {4, "Plan Uses", 44, " Supply", 43, "Plan         River                    Total   Use 1",
         "(+)", 22},
        {7, "Plan Uses", 44, " Supply", 43, "Plan         River                    Total   Use 1",
         "(+)", 22},
        {12, "Plan Uses", 44, "Release", 43, "Plan         River                    Limit   Use 1",
         "(+)", 22},
        {8, "Plan Uses", 52, "Supply", 51, "Plan         River                 Recharge   Total",
         "(+)", 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("plan type " + std::to_string(c.type));
        const std::string f = path("head.xpl");
        ASSERT_EQ(io::open(21, f, io::Status::Replace), IoStat::Ok);
        outpln_head(outpln_layout(c.type));
        io::close(21);
        const std::vector<std::string> h = lines(testsupport::readFile(f));
        ASSERT_EQ(h.size(), 7u);
        EXPECT_EQ(h[0], "");
        EXPECT_EQ(h[1].find(c.title), c.at);
        const std::string up = c.upper;
        EXPECT_EQ(h[2].substr(c.upperEnd - up.size(), up.size()), up);
        EXPECT_EQ(h[3].rfind(c.line3, 0), 0u);
        EXPECT_EQ(h[4].substr(51, 8), col(c.sign3));
        // Column numbers: k in "(k)" closing at 35 + 8k (the T&C layout one position right).
        const size_t shift = c.type == 1 ? 1 : 0;
        const std::string last = "(" + rjust(std::to_string(c.ncol), 2) + ")";
        EXPECT_EQ(h[5].size(), 35 + 8 * (size_t)c.ncol + shift);
        EXPECT_EQ(h[5].substr(h[5].size() - 4), last);
        EXPECT_EQ(h[5].substr(35 + shift, 8), "    ( 1)");
        EXPECT_EQ(h[6], underline(c.ncol));
    }
    // The winter water plans head their uses "Use 1" to "Use 10" twice.
    ASSERT_EQ(io::open(21, path("w.xpl"), io::Status::Replace), IoStat::Ok);
    outpln_head(outpln_layout(15));
    io::close(21);
    const std::vector<std::string> w = lines(testsupport::readFile(path("w.xpl")));
    EXPECT_EQ(w[3].substr(123, 16), col("Use 10") + col("Use 1"));
    EXPECT_EQ(outpln_layout(0), 0);
    EXPECT_EQ(outpln_layout(16), 0);
}

// The year-line exceptions and the summary constants: the release limit's largest limit and -1
// in its section, the out-of-priority section's -1 around its positions (the average only in
// front), the augmentation plan's 24 sums in the 28-value layout, and no section for the special
// well augmentation plans.
TEST_F(Xpl, YearLineAndSummaryExceptions) {
    plan(1, "REL", 12, 1);
    plan(2, "OOP", 9, 2);
    plan(3, "AUG", 2, 1);
    plan(4, "SWA", 10, 2);
    for (int m = 1; m <= 12; ++m) {
        std::vector<float> rel(22, 0.0f);
        rel[0] = m == 1 ? 500.0f : 300.0f, rel[1] = 1, rel[21] = 1;
        record(1, 1990, m, rel);
        std::vector<float> oop(22, 0.0f);
        oop[0] = 7, oop[1] = 3, oop[21] = 3;
        record(2, 1990, m, oop, "", 0.0f, 100.0f, 200.0f);
        std::vector<float> aug(24);
        for (int k = 1; k <= 24; ++k) aug[(size_t)k - 1] = (float)k;
        record(3, 1990, m, aug);
        record(4, 1990, m, std::vector<float>(24, 1.0f));
    }
    const std::vector<std::string> got = run();

    const int relJan = find(got, pad("REL", 12) + " ");
    ASSERT_GT(relJan, 0);
    EXPECT_EQ(got[(size_t)relJan],
              lead("REL", "N1", "1990", "JAN") + nums({500, 1}) + zeros(19) + nums({1}));
    EXPECT_EQ(got[(size_t)relJan + 1],
              lead("REL", "N1", "1990", "FEB") + nums({300, 1}) + zeros(19) + nums({1}));
    EXPECT_EQ(got[(size_t)relJan + 13],
              lead("REL", "N1", "1990", "TOT") + nums({500, 12}) + zeros(19) + nums({12}));

    const int augTot = find(got, lead("AUG", "N1", "1990", "TOT"));
    ASSERT_GT(augTot, 0);
    std::string aug = lead("AUG", "N1", "1990", "TOT");
    for (int k = 1; k <= 24; ++k) aug += f1(12.0 * k);
    EXPECT_EQ(got[(size_t)augTot], aug);
    EXPECT_EQ(got[(size_t)augTot - 1], underline(24));

    const auto section = [&](int type) {
        return find(got, "Plan Type      = " + rjust(std::to_string(type), 5) + " ",
                    find(got, "Total Plan Summary"));
    };
    const int s2 = section(2), s9 = section(9), s12 = section(12);
    ASSERT_GT(s2, 0);
    ASSERT_GT(s9, s2);
    ASSERT_GT(s12, s9);
    EXPECT_EQ(section(10), -1);
    std::string augSum;
    for (int k = 1; k <= 24; ++k) augSum += f1(12.0 * k);
    EXPECT_EQ(got[(size_t)s2 + 8], "Aug Wells    NA           1990  TOT" + augSum);
    EXPECT_EQ(got[(size_t)s2 + 10], "Aug Wells    NA            AVE  TOT" + augSum);
    EXPECT_EQ(got[(size_t)s9 + 8], "OOP Plan     NA           1990  TOT" + nums({-1, 84, 36}) +
                                       zeros(19) + nums({36, -1}));
    EXPECT_EQ(got[(size_t)s9 + 9], underline(24));
    EXPECT_EQ(got[(size_t)s9 + 10],
              "OOP Plan     NA            AVE  TOT" + nums({-1, 84, 36}) + zeros(19) + nums({36}));
    EXPECT_EQ(got[(size_t)s12 + 8],
              "Rel Limit    NA           1990  TOT" + nums({-1, 12}) + zeros(19) + nums({12}));
    EXPECT_EQ(got[(size_t)s12 + 10],
              "Rel Limit    NA            AVE  TOT" + nums({-1, 12}) + zeros(19) + nums({12}));
    // The release limit section stands under the use heading headed " Supply".
    EXPECT_EQ(got[(size_t)s12 + 3].substr(36, 7), " Supply");
}

// isigfig 0 and 2 set the decimals of every value field; 3 leaves out the month, year and
// summary lines but keeps the headers, headings and underlines.
TEST_F(Xpl, IsigfigChoosesDecimalsOrLeavesTheLinesOut) {
    plan(1, "TC1", 1, 1);
    for (int m = 1; m <= 12; ++m) {
        std::vector<float> tc(28, 0.0f);
        tc[1] = 2.5f;
        record(1, 1990, m, tc, "Off", 0.125f);
    }
    const struct {
        int isig;
        std::string jan; // the demand and the performance value of January
    } cases[] = {{0, "      2.      0."}, {2, "    2.50    0.12"}};
    for (const auto& c : cases) {
        ind.isigfig = c.isig;
        const std::vector<std::string> got = run();
        const int jan = find(got, lead("TC1", "N1", "1990", "JAN"));
        ASSERT_GT(jan, 0) << c.isig;
        EXPECT_EQ(got[(size_t)jan].substr(43, 8) + got[(size_t)jan].substr(275), c.jan);
    }
    ind.isigfig = 3;
    const std::vector<std::string> got = run();
    EXPECT_EQ(find(got, "TC1 "), -1);
    EXPECT_EQ(find(got, "Total        NA"), -1);
    // Plan header 10 lines, a heading of 7, the underline; the summary heading of 6 lines, the
    // use heading of 7 and the underline.
    ASSERT_EQ(got.size(), 10u + 7u + 1u + 6u + 7u + 1u);
    EXPECT_EQ(got[17], underline(31));
    EXPECT_EQ(got[31], underline(22));
}

// A report period inside a longer simulation reads the records of its own years; a record past
// the end of the file stops the run; a plan of a type without a layout is logged and skipped.
TEST_F(Xpl, RecordsOfTheReportYearsAndFailures) {
    ind.iystr0 = 1989;
    plan(1, "UP1", 4, 1);
    plan(2, "BAD", 0, 2);
    for (int iy = 1989; iy <= 1990; ++iy)
        for (int m = 1; m <= 12; ++m) record(1, iy, m, {(float)(iy - 1988), 0.0f});
    std::vector<std::string> got = run();
    const int jan = find(got, lead("UP1", "N1", "1990", "JAN"));
    ASSERT_GT(jan, 0);
    EXPECT_EQ(got[(size_t)jan], lead("UP1", "N1", "1990", "JAN") + nums({2}) + zeros(21));
    EXPECT_EQ(find(got, "Plan Number    =     2"), -1);
    EXPECT_TRUE(has(log(), "   Outpln; Problem ip1 = 0\n   Outpln; np, pid(np)" + listInt(2) +
                               " BAD         \n"))
        << log();

    ind.iyend = 1991;
    ASSERT_EQ(io::open(21, path("run.xpl"), io::Status::Replace), IoStat::Ok);
    testsupport::expectStop1([] { outpln(); });
    EXPECT_TRUE(has(log(), "   Outpln; Requested data exceeds binary file size\n"
                           "   Stopped in Outpln\n"))
        << log();
    EXPECT_TRUE(has(screen, "   Outpln; Requested data exceeds binary file size\n")) << screen;
}

// The listing's line forms: a type 43 rule's source "In_Priority", a store entry with its own
// first source, the destination slots 1, 3, 5 of each rule with several destination plans, an
// other-source entry's "Various", no line for a use entry whose companion value is negative,
// and a counter past 99.
TEST_F(Xpl, RuleListingLineForms) {
    plan(1, "ACC", 11, 1);
    const struct {
        const char* id;
        int type;
    } rules[4] = {{"R43", 43}, {"R30", 30}, {"M46A", 46}, {"M46B", 46}};
    for (int k = 1; k <= 4; ++k) {
        cid.corid(k) = rules[k - 1].id;
        opr2.ityopr(k) = rules[k - 1].type;
        opr2.ioprsw(k) = 1;
        oprc.ciopsox(1, k) = "SRC" + std::to_string(k);
        names.nameo(k) = rules[k - 1].id;
        for (int j = 1; j <= 5; ++j)
            oprc.ciopdex(j, k) = std::string(rules[k - 1].id) + "-" + std::to_string(j);
    }
    Plancom& p = plancom;
    p.iplnoprs(1, 1) = 1;
    p.iplnoprr(1, 1) = 2;
    for (int i = 2; i <= 4; ++i) p.iplnopru(1, i) = 3, p.iplnoprp(1, i) = 1;
    for (int i = 5; i <= 6; ++i) p.iplnopru(1, i) = 4, p.iplnoprp(1, i) = 1;
    p.iplnopro(1, 7) = 2;
    p.iplnopru(1, 7) = 3, p.iplnoprp(1, 7) = -1; // no destination plan: no line
    p.maxplnu = 100;
    for (int i = 8; i <= 100; ++i) p.iplnoprs(1, i) = 1;
    ASSERT_EQ(io::open(21, path("rules.xpl"), io::Status::Replace), IoStat::Ok);
    outpln_rules(1);
    io::close(21);
    const std::vector<std::string> got = lines(testsupport::readFile(path("rules.xpl")));
    ASSERT_EQ(got.size(), 101u);
    const std::string z = "0.00000";
    const auto src = [&](int n, const char* id, const std::string& where) {
        return ruleLine(n == 2 ? "Store" : "Src  ", n, id, z, pad(id, 24), n == 2 ? 30 : 43,
                        "Source", pad(where, 12), " On");
    };
    const auto use = [&](int n, const char* id, const std::string& where) {
        return ruleLine("Use  ", n, id, z, pad(id, 24), 46, "Destination", pad(where, 12), " On");
    };
    EXPECT_EQ(got[0], src(1, "R43", "In_Priority"));
    EXPECT_EQ(got[1], src(2, "R30", "SRC2"));
    EXPECT_EQ(got[2], use(3, "M46A", "M46A-1"));
    EXPECT_EQ(got[3], use(4, "M46A", "M46A-3"));
    EXPECT_EQ(got[4], use(5, "M46A", "M46A-5"));
    EXPECT_EQ(got[5], use(6, "M46B", "M46B-1"));
    EXPECT_EQ(got[6], use(7, "M46B", "M46B-3"));
    EXPECT_EQ(got[7], ruleLine("Src  ", 8, "R30", z, pad("R30", 24), 30, "Destination",
                               "     Various", " On"));
    EXPECT_EQ(got[98].substr(0, 7), "Src  99");
    EXPECT_EQ(got[99].substr(0, 7), "Src  **");
}
