// The compact report from a compact binary file written by hand: two years of both compacts
// compared line by line (legends, operational data, month and annual lines, the annual sums and
// curtailment, the state summary with a spill year and both averages, the footnotes); the
// curtailment's guard on the index total; the state summary's cap, its missing lower bound, the
// years left out and a summary of the footnotes alone; the no-limit debt values; a report period
// that starts after the first simulated year; the stop on a record the file does not hold; and the
// log line when the two outputs named *.xrg follow each other in a run.
#include "report_support.h"

#include "reports/reports.h"

#include <array>
#include <map>
#include <tuple>

using testsupport::lines;
using testsupport::rjust;

namespace {

using Rec = std::array<float, 24>;

class Xrg : public reportsupport::ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        oneYearStudy(" ACFT");
        ind.iyend = 1991;
        opr2.qdebtx(1) = 1000.0f;
        opr2.qdebtx(2) = -500.0f;
        opr2.qdebt(1) = 2005.0f;
        opr2.qdebt(2) = 2010.0f;
    }
    // Value i (1-24) of compact irg's record in slot m (13 the year) of year iy.
    float& at(int irg, int iy, int m, int i) { return recs[{irg, iy, m}][(size_t)i - 1]; }
    // The file of the years iystr0 .. last: two records a slot, 13 slots a year, every record
    // written (zeros where nothing was set), numbered 2 x ((iy - iystr0) x 13 + m - 1) + irg.
    void writeFile(int last) {
        ASSERT_EQ(io::open(66, path("run.b66"), io::Status::Replace, io::Access::Direct, 96),
                  IoStat::Ok);
        for (int iy = ind.iystr0; iy <= last; ++iy)
            for (int m = 1; m <= 13; ++m)
                for (int irg = 1; irg <= 2; ++irg) {
                    Rec& r = recs[{irg, iy, m}];
                    const int rec = 2 * ((iy - ind.iystr0) * 13 + m - 1) + irg;
                    ASSERT_EQ(io::writeRec(66, rec, ioRun(r.data(), 24)), IoStat::Ok);
                }
    }
    // The report's lines after the 12 lines of its header.
    std::vector<std::string> run() {
        const std::string f = path("run.xrg");
        EXPECT_EQ(io::open(52, f, io::Status::Replace), IoStat::Ok);
        outrg();
        io::close(52);
        std::vector<std::string> all = lines(testsupport::readFile(f));
        if (all.size() < 12) return {};
        for (size_t i = 0; i < 12; ++i) EXPECT_EQ(all[i].substr(0, 1), "#") << i;
        EXPECT_TRUE(testsupport::has(all[2], "# *.xrg       Rio Grande Compact")) << all[2];
        return std::vector<std::string>(all.begin() + 12, all.end());
    }
    std::map<std::tuple<int, int, int>, Rec> recs;
};

const char* kMon[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A number as f9.0 (w 9) or f10.0 (w 10) prints a whole one; f(x, w, 2) with two decimals.
std::string f0(long long v, size_t w = 9) { return rjust(std::to_string(v) + ".", w); }

const char* const kLegend[] = {
    "    Where monthly data is:",
    "    (1)  River Basin is Rio Grande or Conejos",
    "    (2)  Yr is the year",
    "    (3)  Mo is the month",
    "",
    "    (4)  Forecast is for season (April - Sept).",
    "    (6)  Apr-Mo1 is Apr to current month - 1 for the forecast season (April - Sept.)",
    "    (7)  AdjFor is adjusted forecast (7=4-6)",
    "    (8)  Oct is estimate until actual is known (Nov)",
    "    (9)  Nov-Dec is estimate until actual is known (Nov is known in Dec)",
    "    (10) Total is sum (10=5+6+7+8+9)",
    " ",
    "    (11) Obligation is annual obligation via Article III",
    " ",
    "    (12) Jan-Mar to delivery Jan-Mar",
    "    (13) Apr-Mo1 is delivery April to current month - 1",
    "    (14) Need is the amount required to meet the annual Obligation for the rest of t"
    "he year",
    "         If Year < Payback Year the Surplus (19) is not included (14=max(0.0, 11-12-"
    "13-15-16-17-18))",
    "         If Year >= Payback Year the Surplus (19) is included (14=max(0.0, 11-12-13-"
    "15-16-17-18-19))",
    "    (15) CBP is closed basin project contribution to this basin",
    "    (16) Nov-Dec is an estimated inflow",
    "    (17) Vortel is estimated Vortel drain to this basin",
    "    (18) Paper is paper credit to this basin",
    "    (19) Surplus is carryover from prior year",
    "    (20) Total if Year < Payback Year Surplus (19) is not included (20=12+13+14+15+1"
    "6+17+18); ",
    "         Total if Year >= Payback Year Surplus (19) is included (20=12+13+14+15+16+1"
    "7+18+19)",
    "",
    "    (21) Demand for Jan - Oct is the (Need)/ (# of Months to and including October)",
    "         Demand for Nov and Dec is the (Need)",
    "    (22) Divert is the portion of the Demand controlled by compact demand.",
    "         Note-1 Divert (21) may exceed the Demand (21) because it is the maximum fro"
    "m every iteration.",
    "         Note-2 Divert (21) may be less than the Demand (21) if water is unavailable"
    " to the compact demand",
    "    (23) Actual Delivery for Rio Grande is RG @Labatos less Conejos at Mouths (sum o"
    "f branches at La Sauses)",
    "         Note-3 Actual Delivery (23) may be less than Divert(22) for the Rio Grande "
    "since Actual ",
    "         Deilvery is RG @ Labatos - Conejos at Mouths (e.g. Conejos supplies some of"
    " diverted water)",
    "    (23) Actual Delivery for Conejos is Conejos at Mouths (sum of branches at La Sau"
    "ses)",
    "    (24) Max Curtail% is min((Need/(AdjFor+Oct)) *100, 100)",
    "    (25) Payback Year is the year the (14) Need calcs. include the Surplus (19) valu"
    "e.",
    "    (26) Spill is historic spill where the integer is the month of spill and decimal"
    " is % of spilled water owned by Marbesia",
    "",
    "    Annual data is similar except:",
    "    (19) Surplus is cumulative carryover to this year.",
    "         If there was no spill at E. Butte then Surplus = Prior Surplus + Actual Del"
    "ivery (25) - Obligation (11) + Paper Credit (19)",
    "         If there was a spill at E. Butte and Marbesia was in debt then Surplus = 0",
    "         If there was a spill at E. Butte and Marbesia was in surplus then Surplus ="
    " Prior Surplus * portion of spill that was a Marbesia Credit",
    "    (24) Max Curtail% is (Total Divert/Total Index)*100",
};
const char* const kColumnTitles =
    "River Basin    Yr   Mo  Forcast  Jan-Mar  Apr-Mo1   AdjFor      Oct  Nov-Dec    Tota"
    "l    Oblig  Jan-Mar  Apr-Mo1     Need      CBP  Nov-Dec   Vortel    Paper  Surplus  "
    "  Total   Demand   Divert Delivery Curtail%     Year    Spill";
const char* const kSummaryTitles[] = {
    "                     Rio Grande                              Conejos                "
    "                 Total                ",
    "          Index            Delivery    Annual     Index            Delivery    Annua"
    "l     Total  Delivery    Annual Cumulative",
    "      RioGrande    Oblig-   Adj. RG  Surplus-  Conejos+    Oblig- Conejos @  Surplus"
    "-    Oblig- RioGrande  Surplus-  Surplus-",
    " Year @DelNorte     ation @ Labatos Short (1)    RSA+LP     ation La Sauses Short (1"
    ")     ation @ Labatos Short (2) Short (3) Spill (4)",
};
const char* const kFootnotes[] = {
    " (1) Annual Surplus-Short is 0 in a spill year or Obligation - Delivery +  5,000 pap"
    "er. Positives are surpluses, negatives are shortages.",
    " (2) Annual Surplus-Short is 0 in a spill year or Obligation - Delivery + 10,000 pap"
    "er. Positives are surpluses, negatives are shortages.",
    " (3) Cumulative Surplus-Short is 0 in a spill year or the cumulation of Initial plus"
    " Annual Surplus-Short.",
    " (4) Spill indicates a spill at Elephant Butte.  The integer value is the month of s"
    "pill, the decimal value is the %",
    "     of any surplus owned by Marbesia that spilled",
    " (5) Average for years with compact operation",
    " (6) Average for years with compact operation w/o a spill",
};

// The column heading of each year: two empty lines, the two title lines, the titles, the column
// numbers and the underline.
std::vector<std::string> columnHeading() {
    std::string nums = "(1)           (2)  (3)", under = "____________ ____ ____";
    for (int c = 4; c <= 26; ++c) {
        nums += rjust("(" + std::to_string(c) + ")", 9);
        under += " ________";
    }
    return {"",
            "",
            std::string(46, ' ') + "Index Supply Calculations" + std::string(54, ' ') +
                "Delivery Calculations",
            std::string(32, ' ') + std::string(53, '_') + std::string(10, ' ') +
                std::string(80, '_') + std::string(18, ' ') + "   Actual      Max  Payback",
            kColumnTitles,
            nums,
            under};
}

std::string yearUnder() {
    std::string s = "____________ ____ ____";
    for (int i = 0; i < 23; ++i) s += " ________";
    return s;
}
std::string summaryUnder() {
    std::string s = " ____";
    for (int i = 0; i < 13; ++i) s += " _________";
    return s;
}

std::vector<std::string> operational(const std::string& rg, const std::string& co,
                                     const std::string& tot, const std::string& p1,
                                     const std::string& p2) {
    const std::string a = "Initial Surplus/Shortage = ", b = " Max Deficit = ",
                      c = " Year Payback Begins = ";
    return {"", "    Operational data:", "         Rio Grande: " + a + rg + b + "  60000." + c + p1,
            "         Conejos:    " + a + co + b + "  40000." + c + p2,
            "         Total:      " + a + tot + b + " 100000." + c + p1};
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The line "(a12, i5, 2x, a3, 22f9.0, f9.2)" of 22 whole values and the spill text.
std::string valueLine(const std::string& basin, int yr, const std::string& mo,
                      const std::vector<long long>& v, const std::string& spill) {
    std::string s = basin + rjust(std::to_string(yr), 5) + "  " + mo;
    for (long long x : v) s += f0(x);
    return s + rjust(spill, 9);
}

// The summary line "(i5, 12f10.0, f10.2)"; the average lines "('Ave(n)', f9.0, 11f10.0)".
std::string summaryLine(int yr, const std::vector<long long>& v, const std::string& spill) {
    std::string s = rjust(std::to_string(yr), 5);
    for (long long x : v) s += f0(x, 10);
    return s + rjust(spill, 10);
}
std::string averageLine(int n, const std::vector<long long>& v) {
    std::string s = "Ave(" + std::to_string(n) + ")" + f0(v[0], 9);
    for (size_t i = 1; i < v.size(); ++i) s += f0(v[i], 10);
    return s;
}

// The line of the report that starts with head (npos: none).
size_t find(const std::vector<std::string>& got, const std::string& head, size_t from = 0) {
    for (size_t i = from; i < got.size(); ++i)
        if (got[i].rfind(head, 0) == 0) return i;
    return std::string::npos;
}

} // namespace

// Two years of both compacts. Month m of either year: the Rio Grande's values 1 to 17 are
// 100 i + m, demand 10 m, divert 5 m, delivery 20 m, curtailment 25, payback year 2005; the
// Conejos' 10 i + m, 4 m, 2 m, 10 m, 10 and 2010; no spill but in May 1991 (5.25); value 24,
// which the report never reads, 77. Annual records: the Rio Grande's value i is 1000 i, with
// -1 in 1, 11 and 18 to 21, index total 780, obligation 800, surplus 7000, the payback year and
// the spill (5.25 in 1991); the Conejos' 100 i with index 400, obligation 300, surplus 3000.
TEST_F(Xrg, TwoYearsOfBothCompactsLineByLine) {
    for (int iy = 1990; iy <= 1991; ++iy) {
        for (int m = 1; m <= 12; ++m) {
            for (int i = 1; i <= 17; ++i) {
                at(1, iy, m, i) = (float)(100 * i + m);
                at(2, iy, m, i) = (float)(10 * i + m);
            }
            const float fm = (float)m;
            const float rg[7] = {10 * fm, 5 * fm, 20 * fm, 25, 2005, 0, 77};
            const float co[7] = {4 * fm, 2 * fm, 10 * fm, 10, 2010, 0, 77};
            for (int i = 18; i <= 24; ++i) {
                at(1, iy, m, i) = rg[i - 18];
                at(2, iy, m, i) = co[i - 18];
            }
        }
        for (int i = 1; i <= 17; ++i) {
            at(1, iy, 13, i) = (float)(1000 * i);
            at(2, iy, 13, i) = (float)(100 * i);
        }
        for (int irg = 1; irg <= 2; ++irg)
            for (int i : {1, 11, 18, 19, 20, 21}) at(irg, iy, 13, i) = -1.0f;
        at(1, iy, 13, 7) = 780;
        at(1, iy, 13, 8) = 800;
        at(1, iy, 13, 16) = 7000;
        at(1, iy, 13, 22) = 2005;
        at(2, iy, 13, 7) = 400;
        at(2, iy, 13, 8) = 300;
        at(2, iy, 13, 16) = 3000;
        at(2, iy, 13, 22) = 2010;
        at(1, iy, 13, 24) = at(2, iy, 13, 24) = 77;
    }
    at(1, 1991, 5, 23) = 5.25f;
    at(1, 1991, 13, 23) = 5.25f;
    writeFile(1991);

    // 1000 + -500 = 500 initial surplus in total.
    const std::vector<std::string> op =
        operational("   1000.", "   -500.", "    500.", "   2005.", "   2010.");
    std::vector<std::string> want;
    for (int irg = 1; irg <= 2; ++irg) {
        const std::string basin = irg == 1 ? "Rio Grande  " : "Conejos     ";
        want.push_back("\f");
        want.push_back(" Rio Grande Compact (*.xrg)  ACFT");
        want.insert(want.end(), std::begin(kLegend), std::end(kLegend));
        append(want, op);
        for (int iy = 1990; iy <= 1991; ++iy) {
            append(want, columnHeading());
            for (int m = 1; m <= 12; ++m) {
                std::vector<long long> v;
                for (int i = 1; i <= 17; ++i) v.push_back(irg == 1 ? 100 * i + m : 10 * i + m);
                if (irg == 1)
                    v.insert(v.end(), {10LL * m, 5LL * m, 20LL * m, 25, 2005});
                else
                    v.insert(v.end(), {4LL * m, 2LL * m, 10LL * m, 10, 2010});
                const bool spill = irg == 1 && iy == 1991 && m == 5;
                want.push_back(valueLine(basin, iy, kMon[m - 1], v, spill ? "5.25" : "0.00"));
            }
            want.push_back(yearUnder());
            // The sums of the months (1 + ... + 12 = 78): Rio Grande demand 780, divert 390,
            // delivery 1560, curtailment 390 / 780 x 100 = 50; Conejos 312, 156, 780 and
            // 156 / 400 x 100 = 39.
            std::vector<long long> t;
            for (int i = 1; i <= 17; ++i) t.push_back(irg == 1 ? 1000 * i : 100 * i);
            t[0] = t[10] = -1;
            if (irg == 1) {
                t[6] = 780, t[7] = 800, t[15] = 7000;
                t.insert(t.end(), {780, 390, 1560, 50, 2005});
            } else {
                t[6] = 400, t[7] = 300, t[15] = 3000;
                t.insert(t.end(), {312, 156, 780, 39, 2010});
            }
            const bool spill = irg == 1 && iy == 1991;
            want.push_back(valueLine(basin, iy, "TOT", t, spill ? "5.25" : "0.00"));
        }
    }
    // State summary. 1990: Rio Grande 1560 - 800 + 5000 = 5760, Conejos 780 - 300 + 5000 = 5480,
    // cumulative 500 + 5760 + 5480 = 11740. 1991 spills: cumulative 0, the Rio Grande's annual
    // surplus 7000, + 5480 = 12480. Totals: obligation 1100, delivery 2340, surplus-short 11240
    // and 12480.
    want.insert(want.end(), {"\f", "", "    Rio Grande Compact (*.xrg)  ACFT",
                             "    State Summary (years with data only)"});
    append(want, op);
    std::string groups(6, ' ');
    for (int i = 0; i < 3; ++i) groups += std::string(39, '_') + " ";
    want.insert(want.end(), {"", "", kSummaryTitles[0], groups, kSummaryTitles[1],
                             kSummaryTitles[2], kSummaryTitles[3], summaryUnder()});
    want.push_back(summaryLine(
        1990, {780, 800, 1560, 5760, 400, 300, 780, 5480, 1100, 2340, 11240, 11740}, "0.00"));
    want.push_back(summaryLine(
        1991, {780, 800, 1560, 7000, 400, 300, 780, 5480, 1100, 2340, 12480, 12480}, "5.25"));
    // Ave(5) over both years: (5760 + 7000) / 2 = 6380, (11240 + 12480) / 2 = 11860,
    // (11740 + 12480) / 2 = 12110; Ave(6) of 1990 alone.
    want.push_back(summaryUnder());
    want.push_back(
        averageLine(5, {780, 800, 1560, 6380, 400, 300, 780, 5480, 1100, 2340, 11860, 12110}));
    want.push_back("  ");
    want.push_back(summaryUnder());
    want.push_back(
        averageLine(6, {780, 800, 1560, 5760, 400, 300, 780, 5480, 1100, 2340, 11240, 11740}));
    want.push_back("");
    want.insert(want.end(), std::begin(kFootnotes), std::end(kFootnotes));

    const std::vector<std::string> got = run();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
    EXPECT_EQ(opr2.numrg, 2);
    const std::string announce = "\n" + std::string(72, '_') + "\n  Subroutine Outrg\n";
    EXPECT_TRUE(testsupport::has(log(), announce)) << log();
    EXPECT_TRUE(testsupport::has(screen, announce)) << screen;
}

// The annual curtailment is the year's divert (the months' 5 m: 390) over the index total x 100,
// 0 unless the index total exceeds 0.001.
TEST_F(Xrg, AnnualCurtailmentNeedsAnIndexTotal) {
    const struct {
        float index;
        const char* curtail;
    } cases[] = {
        {780.0f, "      50."},  // 390 / 780 x 100
        {1560.0f, "      25."}, // 390 / 1560 x 100
        {0.01f, " 3900000."},   // 390 / 0.01 x 100
        {0.001f, "       0."},  // not above 0.001
        {0.0f, "       0."},    {-5.0f, "       0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        recs.clear();
        for (int m = 1; m <= 12; ++m) at(1, 1990, m, 19) = 5.0f * (float)m;
        at(1, 1990, 13, 7) = c.index;
        at(1, 1990, 13, 21) = -1.0f;
        writeFile(1991);
        const std::vector<std::string> got = run();
        const size_t k = find(got, "Rio Grande   1990  TOT");
        ASSERT_NE(k, std::string::npos);
        // Value i sits in columns 22 + 9 (i - 1) + 1 to 22 + 9 i.
        EXPECT_EQ(got[k].substr(22 + 9 * 18, 9), "     390.");
        EXPECT_EQ(got[k].substr(22 + 9 * 20, 9), c.curtail);
    }
}

// The state summary's years, cumulative surplus and averages. Per year and compact: index total,
// obligation, the delivery (as January's), the annual surplus, the spill.
struct Yr {
    float index, obl, del, surplus, spill;
};
struct SummaryCase {
    const char* what;
    float qdebtx1, qdebtx2;
    Yr rg[2], co[2];               // 1990, 1991
    std::vector<std::string> want; // the lines after the summary's underline; none: no summary
};

TEST_F(Xrg, StateSummary) {
    std::vector<std::string> feet = {""};
    feet.insert(feet.end(), std::begin(kFootnotes), std::end(kFootnotes));
    const SummaryCase cases[] = {
        // 1990: 21000 - 1000 + 5000 = 25000 and 500 - 500 + 5000 = 5000; 90000 + 30000 capped
        // at 100000. 1991: 0 - 210000 + 5000 = -205000 and 5000: 100000 - 200000 = -100000.
        // Averages: (1000 + 210000) / 2 = 105500, 21000 / 2 = 10500, (25000 - 205000) / 2 =
        // -90000, totals (1500 + 210000) / 2 = 105750, 21500 / 2 = 10750, (30000 - 200000) / 2
        // = -85000, cumulative 0.
        {"capped at 100000 with no lower bound",
         90000.0f,
         0.0f,
         {{100, 1000, 21000, 0, 0}, {100, 210000, 0, 0, 0}},
         {{50, 500, 500, 0, 0}, {0, 0, 0, 0, 0}},
         {summaryLine(1990,
                      {100, 1000, 21000, 25000, 50, 500, 500, 5000, 1500, 21500, 30000, 100000},
                      "0.00"),
          summaryLine(1991, {100, 210000, 0, -205000, 0, 0, 0, 5000, 210000, 0, -200000, -100000},
                      "0.00"),
          summaryUnder(),
          averageLine(5,
                      {100, 105500, 10500, -90000, 25, 250, 250, 5000, 105750, 10750, -85000, 0}),
          "  ", summaryUnder(),
          averageLine(6,
                      {100, 105500, 10500, -90000, 25, 250, 250, 5000, 105750, 10750, -85000, 0})}},
        // 1990's index of 0.001 leaves it out, its surplus-short too: 500 + (300 - 100 + 5000)
        // + 5000 = 10700.
        {"a year whose index is 0.001 is left out",
         1000.0f,
         -500.0f,
         {{0.001f, 0, 9000, 0, 0}, {200, 100, 300, 0, 0}},
         {{50, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
         {summaryLine(1991, {200, 100, 300, 5200, 0, 0, 0, 5000, 100, 300, 10200, 10700}, "0.00"),
          summaryUnder(),
          averageLine(5, {200, 100, 300, 5200, 0, 0, 0, 5000, 100, 300, 10200, 10700}), "  ",
          summaryUnder(),
          averageLine(6, {200, 100, 300, 5200, 0, 0, 0, 5000, 100, 300, 10200, 10700})}},
        // A Rio Grande spill: its annual surplus 4000 (not 0 - 0 + 5000), the cumulative 0 +
        // 4000 + 5000; no year without a spill, so no Ave(6) and no line of two blanks.
        {"a spill year has no Ave(6)",
         1000.0f,
         -500.0f,
         {{10, 0, 0, 4000, 3.5f}, {0, 0, 0, 0, 0}},
         {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
         {summaryLine(1990, {10, 0, 0, 4000, 0, 0, 0, 5000, 0, 0, 9000, 9000}, "3.50"),
          summaryUnder(), averageLine(5, {10, 0, 0, 4000, 0, 0, 0, 5000, 0, 0, 9000, 9000})}},
        // The Conejos' spill and index count for nothing in the summary.
        {"no Rio Grande index: footnotes alone",
         1000.0f,
         -500.0f,
         {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
         {{50, 10, 10, 0, 2.0f}, {50, 10, 10, 0, 0}},
         {}},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        recs.clear();
        opr2.qdebtx(1) = c.qdebtx1;
        opr2.qdebtx(2) = c.qdebtx2;
        for (int y = 0; y < 2; ++y)
            for (int irg = 1; irg <= 2; ++irg) {
                const Yr& v = irg == 1 ? c.rg[y] : c.co[y];
                at(irg, 1990 + y, 13, 7) = v.index;
                at(irg, 1990 + y, 13, 8) = v.obl;
                at(irg, 1990 + y, 1, 20) = v.del;
                at(irg, 1990 + y, 13, 16) = v.surplus;
                at(irg, 1990 + y, 13, 23) = v.spill;
            }
        writeFile(1991);
        const std::vector<std::string> got = run();
        const size_t s = find(got, "    State Summary (years with data only)");
        if (c.want.empty()) {
            EXPECT_EQ(s, std::string::npos);
            const size_t k = find(got, "Conejos      1991  TOT");
            ASSERT_NE(k, std::string::npos);
            EXPECT_EQ(std::vector<std::string>(got.begin() + (long)k + 1, got.end()), feet);
            continue;
        }
        ASSERT_NE(s, std::string::npos);
        // The title's other lines, the operational data (5), the heading (7), the underline.
        ASSERT_EQ(got[s - 3], "\f");
        ASSERT_EQ(got[s + 13], summaryUnder());
        std::vector<std::string> want = c.want;
        want.insert(want.end(), feet.begin(), feet.end());
        EXPECT_EQ(std::vector<std::string>(got.begin() + (long)s + 14, got.end()), want);
    }
}

// An initial value given as -1 is kept as 9999999, which prints in f8.0; the two together do not
// fit (********), and the cumulative surplus that starts from them is capped at once.
TEST_F(Xrg, NoLimitDebtValuesPrintAsKept) {
    opr2.qdebtx(1) = opr2.qdebtx(2) = 9999999.0f;
    at(1, 1990, 13, 7) = 10.0f;
    writeFile(1991);
    const std::vector<std::string> got = run();
    const std::vector<std::string> op =
        operational("9999999.", "9999999.", "********", "   2005.", "   2010.");
    int blocks = 0;
    for (size_t i = 0; i + op.size() <= got.size(); ++i)
        if (std::vector<std::string>(got.begin() + (long)i, got.begin() + (long)(i + op.size())) ==
            op)
            ++blocks;
    EXPECT_EQ(blocks, 3); // after both legends and in the summary title
    // 19999998 + 5000 + 5000 capped at 100000.
    const size_t k = find(got, " 1990");
    ASSERT_NE(k, std::string::npos);
    EXPECT_EQ(got[k],
              summaryLine(1990, {10, 0, 0, 5000, 0, 0, 0, 5000, 0, 0, 10000, 100000}, "0.00"));
}

// A report period that starts after the first simulated year reads its records from their place
// in the file: 1991 is records 27 to 52.
TEST_F(Xrg, ReportYearsCountFromTheFirstSimulatedYear) {
    ind.iystr = 1991;
    for (int m = 1; m <= 12; ++m) {
        at(1, 1990, m, 1) = 111.0f;
        at(1, 1991, m, 1) = 222.0f;
    }
    at(1, 1990, 13, 7) = 5.0f;
    at(1, 1991, 13, 7) = 6.0f;
    writeFile(1991);
    const std::vector<std::string> got = run();
    EXPECT_EQ(find(got, "Rio Grande   1990"), std::string::npos);
    const size_t k = find(got, "Rio Grande   1991  JAN");
    ASSERT_NE(k, std::string::npos);
    EXPECT_EQ(got[k].substr(22, 9), "     222.");
    // The summary has 1991 alone: index 6.
    const size_t s = find(got, " 1991");
    ASSERT_NE(s, std::string::npos);
    EXPECT_EQ(got[s].substr(5, 10), "        6.");
    EXPECT_EQ(got[s + 1], summaryUnder());
}

// The file holds 1990 only: January 1991 of the Rio Grande is record 2 x 13 + 1 = 27.
TEST_F(Xrg, ARecordBeyondTheFileStops) {
    writeFile(1990);
    ASSERT_EQ(io::open(52, path("run.xrg"), io::Status::Replace), IoStat::Ok);
    testsupport::expectStop1([] { outrg(); });
    const std::string msg = "   Outrg; Requested data exceeds binary file size\n";
    EXPECT_TRUE(testsupport::has(log(), msg + "   Outrg; Record 27 of the compact binary file "
                                              "(*.b66) on unit 66 cannot be read\n  Stopped in "
                                              "Outrg\n"))
        << log();
    EXPECT_TRUE(testsupport::has(screen, msg)) << screen;
    EXPECT_TRUE(testsupport::has(screen, "  Stopped in Outrg; see the log file (*.log)\n"))
        << screen;
}

// The two outputs named *.xrg: a line in the log when one opens the file the other wrote
// earlier in the run.
TEST_F(Xrg, TheSecondOutputNamedXrgSaysItReplacesTheFirst) {
    const std::string rgThenGraph = "  Report; Warning *.xrg, the compact report written earlier "
                                    "in this run, is replaced by the reservoir graph data\n";
    const std::string graphThenRg = "  Execut; Warning *.xrg, the reservoir graph data written "
                                    "earlier in this run, is replaced by the compact report\n";
    const struct {
        std::vector<std::pair<int, const char*>> opens;
        std::string line; // empty: no line
    } cases[] = {
        {{{1, "Execut"}, {2, "Report"}}, rgThenGraph},
        {{{2, "Report"}, {1, "Execut"}}, graphThenRg},
        {{{1, "Execut"}, {1, "Report"}}, ""},
        {{{2, "Report"}, {2, "Report"}}, ""},
    };
    for (const auto& c : cases) {
        xrgrun.kind = 0;
        const size_t start = log().size();
        for (const auto& [kind, who] : c.opens) xrgWriter(kind, who);
        EXPECT_EQ(log().substr(start), c.line);
    }
}
