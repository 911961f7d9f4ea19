// Budget, comparison and plan reports: written in the report mode from the binary results of an
// earlier simulation (the river node file *.b43, the reservoir file *.b44, the well file *.b42)
// and, for the comparisons, the historic time series of the data set.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

#include <string>
#include <string_view>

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
// reach (*.xwd, 37), from *.b43 and *.b42. maxwx and maxgrpx are the caller's table sizes (the
// tables here are sized by the counts); nreach the number of reaches.
void outcu(const int& maxwx, const int& maxgrpx, const int& nreach);
// Reservoir evaporation summary (*.xev, unit 36) from the total records of *.b44: per reservoir
// that is on and year the twelve monthly net evaporations and their sum.
void outrev();

// ---- shared pieces of the two water budgets ----------------------------------------------------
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
