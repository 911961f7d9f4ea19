// Budget, comparison and plan reports: written in the report mode from the binary results of an
// earlier simulation (the river node file *.b43, the reservoir file *.b44, the well file *.b42)
// and, for the comparisons, the historic time series of the data set.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Water budget of the basin (*.xwb, unit 27) for the years iys to iye, and with wells on the
// ground-water budget (*.xgw, unit 28), from *.b43 and the reservoir total records of *.b44: per
// year a row per month and a total row, then the average rows over the span and the notes.
// cplot "Report      " also writes the comma-separated *.Ywb (unit 113) and *.Ycu (unit 115);
// "Annual      " leaves out the month rows. Values in the output unit (fmo, ftot).
void outbal2(const int& iys, const int& iye, const FStr<12>& cplot);
// Reach water budget (*.xrw, unit 22): the surface budget of outbal2 for each of the nreach
// reaches of rchcom and for the whole system ("Total"), with the flow that enters a reach from
// the reaches upstream. cplot as for outbal2.
void outrchr(const int& nreach, const FStr<12>& cplot);
// Consumptive use (*.xcu, unit 33), shortage (*.xsh, 34) and water supply (*.xsu, 35) per
// diversion and stand-alone well and year, with year totals and averages, and the averages by
// reach (*.xwd, 37), from *.b43 and *.b42; the tables are sized by the counts; nreach the
// number of reaches.
void outcu(const int& nreach);
// Reservoir evaporation summary (*.xev, unit 36) from the total records of *.b44: per reservoir
// that is on and year the twelve monthly net evaporations and their sum.
void outrev();

// ---- what the two water budgets share -----------------------------------------------------------
// Columns of the surface budget, 1 to 21 (the month's terms are kept in t[1..21]).
namespace budget {
constexpr int kIn = 1, kRet = 2, kGwin = 3, kFrsm = 4, kPlan = 5, kSwin = 6, kDiv = 7, kWell = 8,
              kDep = 9, kEvap = 10, kSep = 11, kOut = 12, kSto = 13, kTosm = 14, kDelsm = 15,
              kSwout = 16, kDel = 17, kCu = 18, kLoss = 19, kPump = 20, kSal = 21;
constexpr int kCols = 21;
// Diversions at a reservoir node and carried water of at most this much (cfs or the output unit)
// are left out of the Divert adjustments.
constexpr float kSmall = 0.01f;
} // namespace budget

// The reach of a budget heading: its number, ID and name; iz 0 marks the basin budget.
struct BudgetBlock {
    int iz = 0;
    FStr<12> id;
    FStr<24> name;
};
// The surface heading (an empty line, the title, an empty line, three word lines and the column
// numbers) and its underline, on unit nf: the basin budget's, or with b.iz above 0 the reach
// budget's (the reach column 22, the log's summary heading with b.iz 0 passed as reach).
void budgetHeading(const int& nf, const BudgetBlock* b, const bool& reachLayout = false);
void budgetUnderline(const int& nf, const int& ncols);
// The ground-water heading and its underline on unit 28.
void budgetGwHeading();
void budgetGwUnderline();
// The row formats of a budget, by isig (0, 1, 2; nullptr otherwise): the year rows
// "(i5, 1x, a4, 30f12.d)", the average rows with the lead lead ("Ave  " or "  AVE"), and the
// adjustment rows with the note mark mark (" (6,7)" or " (6)").
const char* budgetRowFormat(const int& isig);
const char* budgetAveFormat(const std::string_view& lead, const int& isig);
const char* budgetAdjFormat(const std::string_view& mark, const int& isig);
// The month's node record dat (values 1 to 34 already in the output unit) added to the month's
// terms t[1..21] of a budget: reservoir node resNode (its river diversion goes to adjtst and
// adjtot when above kSmall, not to Divert), outlet the flow that leaves the budget.
void budgetNode(const FArray<float, 1>& dat, const bool& resNode, const bool& outlet, float* t,
                float& adjtst, float& adjtot);
// The month's totals of t: Total Inflow, Total Outflow and Delta.
void budgetTotals(float* t);
// The year's row from the annual sums s[1..21]: each sum times ftot, Total Inflow and Total
// Outflow formed again from the sums of their parts, Delta the sum of the months' Deltas.
void budgetAnnual(const float* s, float* row);
// Whether river node is holds a reservoir (its structure code in 7501 to 10000).
bool budgetResNode(const int& is);
// The comma-separated summaries of a budget from its work table sy4.dum (columns 1 to 21) over
// ry years: the *.Ywb blocks on unit 113 (with riz, the reach column, when reach is true) and
// the three *.Ycu rows on unit 115.
void budgetYwb(const float& ry, const bool& reach, const float& riz);
void budgetYcu(const float& ry);
// Opens *.Ywb and *.Ycu and writes their headers.
void budgetCsvOpen();
// The record layout test of the budgets: who is " Outbal2" or " outRchR", what "OutBal2" or
// "outRchR"; a count other than 38 or 29 stops with the budget stop.
void budgetLayoutCheck(const std::string_view& who, const std::string_view& what);
// The budgets' stop: an empty line on the screen, the log line "  Stopped in <name>", Stop 1.
[[noreturn]] void budgetStop(const std::string_view& name);
// The stop on a record that cannot be read: "   <who>; Requested data exceeds binary file size"
// on the screen and in the log, then the budget stop naming name.
[[noreturn]] void budgetReadStop(const std::string_view& who, const std::string_view& name);

// ---- the comparisons of historic and simulated values ------------------------------------------
// Diversion comparison (*.xdc, unit 9) and stream comparison (*.xsc, unit 10) of the historic
// diversions (*.ddh, unit 4) and gauge flows (*.rih, unit 3) with *.b43: monthly, yearly and
// average rows per diversion and gauge, then by reach (nreach reaches of rchcom) and for the
// basin, the carrier summary, the note and the adjusted structures. cplot "Report      " also
// writes *.Ysc (unit 111) and *.Ydc (112); "BasinTotal  " and "Annual      " shorten the tables;
// blank adds each diversion's rights block.
void outdivc(const FStr<12>& cplot, const int& nreach);
// One entry of the adjusted-structures list: the ID in columns 1 to 12, the name in 14 to 37,
// the comment in 39 to 54.
void setrec50(const FStr<12>& cdividx, const FStr<24>& divnamx, FStr<54>& recadjx,
              const FStr<16>& rectypx);
// Reservoir comparison (*.xrc, unit 9) of the historic end-of-month contents (*.eom, unit 55)
// with the total records of *.b44; cplot blank gives pages, any other value comma-separated
// rows, "Report      " also *.Yrc (unit 114).
void outresc(const FStr<12>& cplot);
// Well comparison (*.xwc, unit 9) of the historic pumping (*.weh, unit 3) with *.b42, by well,
// reach and basin; cplot as for outdivc, "Report      " also *.Ywc (unit 116).
void outwelc(const FStr<12>& cplot, const int& nreach);
// River data summary (*.xrx, unit 33): the network with the base flow and historic stream data
// and the structures of every node (the first year of *.rih on unit 3), and the return flow
// table of every diversion.
void outriv();

// The marks of the year sums of the comparison tables that are missing (a year without
// historic data in a month): by study year number, the item table, the total table and the
// reach cube (reach, year). A mark, not the value -999, says a sum is missing, so a sum that
// comes to -999 by its values stays a sum.
struct AverageMarks {
    FArray<int, 1> item, total;
    FArray<int, 2> reach;
};
// Dimensions the marks for maxyrs years and maxrch reaches.
void averageMarks(AverageMarks& miss, const int& maxrch, const int& maxyrs);
// The accumulator of the comparisons: iopt -1 clears the total table avet, the reach cube ave3d
// (maxrch x maxyrs x 5) and their marks; 0 the item table ave and its marks; any other value
// adds the month im of study year iy (values f x c1..c5: historic, simulated, difference, two
// spare) to the month sums (ave(im, k)) and the year sums (ave(k, iy + 5)), with iopt2 1 also to
// avet and to the cube row of reach iz (none when 0 or less). At month 12 a year with fewer than
// 12 months of historic data (nyr1, set to 0 there) is marked missing in values 1 to 4; a month
// whose historic value is missing adds nothing. A column or reach beyond the tables stops.
void average(const int& maxsta, const int& iopt, const int& iopt2, const int& im, const int& iy,
             int& nyr1, const float& f, const float& c1, const float& c2, const float& c3,
             const float& c4, const float& c5, FArray<float, 2>& ave, FArray<float, 2>& avet,
             const int& iz, const int& maxrch, const int& maxyrs, FArray<float, 3>& ave3d,
             AverageMarks& miss);
// A value that stands for a missing one: within 0.01 of -999.
inline bool compareMissing(const float& x) { return x + 999.0f < 0.01f && x + 999.0f > -0.01f; }
// 100 x d / h when h exceeds 0.001, else dflt.
inline float comparePercent(const float& d, const float& h, const float& dflt = 0.0f) {
    return h > 0.001f ? 100.0f * d / h : dflt;
}

// A historic monthly time-series file read into memory from where the driver positioned it
// (the first record of the report's first year) to its end: the records by year, the first
// year's IDs in their order (each ID's position). given is false when the file is not given or
// is a blank placeholder (the driver left its unit closed): it is then never read.
struct HistoricRecord {
    FStr<12> id;
    float v[12];
};
struct HistoricFile {
    bool given = false;
    int firstYear = 0, lastYear = 0;
    std::vector<FStr<12>> ids;
    std::vector<std::vector<HistoricRecord>> years;           // by year - firstYear
    std::vector<std::vector<std::pair<FStr<12>, int>>> order; // sorted IDs of a differing year
};
// Reads the file on unit nf in the layout "(i4, 1x, a12, 12f8.0)". who (" Outdivc;") and
// recordLead shape the read-problem lines, fileField is the name they print, stop the routine
// named in the stop lines. A later year whose stations differ from the first year's (in number
// or order) is logged once as "<who> Warning" with label naming the file: its values are found
// by year and ID.
void historicRead(const int& nf, std::string_view who, std::string_view recordLead,
                  const FStr<256>& fileField, std::string_view label, std::string_view stop,
                  HistoricFile& h);
// The twelve values of station id at position p (0 when it has none) in year iy: nullptr when
// the year holds no record of it; beyond is true when the year is outside the file.
const float* historicValues(const HistoricFile& h, const int& iy, const int& p, const FStr<12>& id,
                            bool& beyond);
// A historic flow of month m as read in a file of unit factor c (above 0.001 af a month,
// otherwise cfs) in the output unit; a missing value stays -999.
float historicFlow(const float& v, const float& c, const int& m);
// A historic content of month m (acre-feet, times c when c is at least 0.001) in the output
// unit of the simulated contents; a missing value stays -999.
float historicContent(const float& v, const float& c, const int& m);
// The line that says the historic file (what) is not given, to the log and the screen.
void historicNotGiven(std::string_view who, std::string_view what);

// The yearly rows, the complete years and the average rows of one item of the diversion, stream
// or well comparison, on unit nf, from the item table sy4.dum, the item's year marks and its
// month counts nmo (13: complete years, counted here): the heading (when rows, unless the
// "BasinTotal" form leaves the item's rows out) before the yearly and the average rows, in the
// layouts rowFmt and aveFmt, with the item's ID, name and reach iz. basin adds the complete years
// to row 13 of the basin table sy4.dum2. ave receives row 13's four average values (the csv
// line's); false when the study period has no year.
bool compareItemRows(const int& nf, const std::vector<std::string>& heading, const char* rowFmt,
                     const char* aveFmt, const FStr<12>& id, const FStr<24>& name, const int& iz,
                     const bool& rows, const bool& basin, FVec<int, 13>& nmo,
                     const AverageMarks& miss, FVec<float, 4>& ave);
// The three lines of a comparison's column heading (with the blank line before them):
// diversions, gauges, wells.
const std::vector<std::string>& compareHeading(const int& kind);
constexpr int kHeadDiversion = 0, kHeadGauge = 1, kHeadWell = 2;
