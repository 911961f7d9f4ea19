// Structure reports and the common output header.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// ---- heading helpers of the wide report pages -------------------------------------------------
// A text placed at its starting column (1-based) of a heading line.
struct Placed {
    int col;
    std::string text;
};
// A heading line of len blanks with each text placed at its column.
inline std::string placedLine(int len, std::initializer_list<Placed> items) {
    std::string s((size_t)len, ' ');
    for (const Placed& p : items) s.replace((size_t)p.col - 1, p.text.size(), p.text);
    return s;
}
// n underscores.
inline std::string underscores(int n) { return std::string((size_t)n, '_'); }

// Writes the common '#' header block of a text output on unit nout: the output's suffix and
// description from the table of output descriptions at slot nx (1 to 70), the two title lines of
// the control file, the program's version, the run's date and time and the time step. itype
// selects the header kind: 1 the standard header (12 lines); 2 the standard header with a period
// table (16 lines); 0 a yearly table header of 12 months and a total (16 lines); -1 and -2 a
// daily table header of 31 days and a total (15 lines), with the daily unit label (-1) or the
// temporary daily file's (-2). Kinds 0, -1, -2 and 2 end with a period line that a time-series
// reader can take as a file header. Any other kind writes nothing.
void outtop(const int& nout, const int& itype, const int& nx);

// Structure data block of a report page on unit nf: the capacity and the number and total of the
// rights of the structures at a place, as a rate (cfs) and as the volume that rate gives in a 30-
// and a 31-day month (af), or for reservoirs the content and rights in af. itype 1: diversions and
// instream flows at river node is (with the rights of the well tied to the last diversion found);
// 2: reservoirs at river node is; 6: well structure nid. Rights count whatever their switch. A
// place without rights writes nothing; a block written is followed by a line of two blanks.
void outwr2(const int& itype, const int& is, const int& nid, const int& nf);
// The rights of every place of the structure data block, found once for a report that writes the
// block on many pages: per river node the first direct right of a diversion there, the first
// instream right of a station there and the first storage right of a reservoir there, per well
// structure its first well right, and per right the next of the same list, each list in right
// order (0 ends it). outwr2 with the index writes what it writes without it, visiting only the
// place's rights; on the plain path (writePlain()) it tests every right as without it.
struct RightsAt {
    FArray<int, 1> fdvr, ffrr, frsr, fwrw; // (numsta, numsta, numsta, numdivw)
    FArray<int, 1> ndvr, nfrr, nrsr, nwrw; // (numdvr, numfrr, numrsr, numdvrw)
};
void outwr2Index(RightsAt& at);
void outwr2(const RightsAt& at, const int& itype, const int& is, const int& nid, const int& nf);

// The report stop on a result record that cannot be read: the routine's log lines, then its
// screen lines, then Stop 1.
[[noreturn]] void reportReadStop(std::initializer_list<std::string_view> logLines,
                                 std::initializer_list<std::string_view> screenLines);
// The request list of a report of kind inx (the output request file's kinds: 0 diversions, 3
// operating rules, 4 instream reaches, 6 wells, 7 structure summary, 2 reservoirs): true when the
// file open on unit 22 (bases.ioutx 1) lists iid IDs in cid.idreq with their type codes in
// bases.idtype; false when the report covers every structure of its kind.
bool reportRequest(const int& inx, int& iid);
// Stops a report (routine name) whose period ends before it starts: several averages divide by
// the number of years.
void reportPeriodCheck(std::string_view name);

// Operating rule summary (*.xop, unit 46) from *.b45 (unit 45): per rule a page of yearly lines
// of the twelve monthly amounts and the year's total in the report unit, and an average line.
void outopr();
// Instream reach summary (*.xir, unit 48) from *.b43 (unit 43) and *.b47 (unit 47): per instream
// flow the total supply at its node year by year, then a page per reach node of the amount held.
void outifr();
// Diversion summary (*.xdd, unit 33) from *.b43 (unit 43): per river node a page of monthly lines
// and yearly totals of the 29 accounting values with the controlling location and right.
void outdivw();
// Reservoir summary (*.xre, unit 34) from *.b44 (unit 44): per reservoir that is on a total page
// and a page per account of monthly lines and yearly totals of 23 storage and release terms.
void outres();
// Structure summary (*.xss, unit 40) from *.b67 (unit 67): per diversion and well-only structure
// a page of monthly lines and annual lines of its water use, and a grand line over all pages.
void outxss();
// Daily diversion and stream summary (*.xdy, unit 35) from *.b49 (unit 49): per river node a page
// of day lines of the 29 accounting values with the controlling location and right, and a month
// line after each month.
void daydivo();
// Daily reservoir summary (*.xry, unit 36) from *.b50 (unit 50): per reservoir that is on a total
// page and a page per account of day lines of 23 storage and release terms and month lines.
void dayreso();
// Daily well structure summary (*.xwy, unit 37) from *.b65 (unit 65): per well structure a page
// of day lines of the 19 well values and month lines.
void daywelo();
// Well structure summary (*.xwe, unit 41) from *.b42 (unit 42): per well structure a page of
// monthly lines and yearly totals of its demand, supply, shortage, use and sources of water.
void outwel();
// Winter water program summary (*.xww, unit 29) from *.b45 (unit 45) and *.b39 (unit 39): per
// plan of type 14 or 15 the rules' monthly amounts into (+) and out of (-) the plan, one column a
// matching rule, with the plan's storage carried over the run, the warning flag of the rules'
// detail records and year totals.
void outww();
// Storage program report of the named reservoir (*.xqz, unit 30) from *.b39 (unit 39): two
// built-in reports of the detail values of fixed operating rule IDs, month lines, year totals and
// averages.
void outqz();

// Compact report (*.xrg, unit 52) from the compact binary file *.b66 (unit 66): for the Rio
// Grande and the Conejos compact rules (types 17 and 18) the legend, then per year the month lines
// and the annual line of the index supply and delivery computations; then the state summary of
// the years with a Rio Grande index, their averages and the footnotes. Sets numrg to 2. A record
// the file does not hold stops the run.
void outrg();
// The output kind (1 the compact report, 2 the reservoir graph data) that opens the file named
// *.xrg, which both write; when the other kind wrote it earlier in this run, routine who logs that
// this one replaces it.
void xrgWriter(const int& kind, std::string_view who);

// Graph data of structure cplot, appended to unit 9 as a block of header lines and one
// comma-separated line per month of the study period: outpltd *.xdg from *.b43 (a diversion, an
// instream flow or a river node), outpltr *.xrg from *.b44 (a reservoir's total and each account,
// a block each), outpltw *.xwg from *.b42 (a well structure). A structure not found, or a record
// that cannot be read, stops the run. igui and istop are not used.
void outpltd(const int& igui, const int& istop, const FStr<12>& cplot);
void outpltr(const int& igui, const int& istop, const FStr<12>& cplot);
void outpltw(const int& igui, const int& istop, const FStr<12>& cplot);

// Detailed node accounting for the years iys to iye from *.b43 and *.b44 (units 43 and 44): outsyt
// *.xnm (unit 16), per year a block for every river node but the last, two a page; outsyta its
// averaged form *.xna (unit 16), a page per node of the means over the years. A node holding a
// reservoir that is on shows the reservoir's total record. Values times fmo(m); the total column
// times ftot. A record that cannot be read stops the run.
void outsyt(const int& iys, const int& iye);
void outsyta(const int& iys, const int& iye);
// One block of the node accounting on unit 16: heading (with its rule line when rule) of node is
// under name, then the node rows (29) or with res the reservoir rows (23, grouped as in the
// averaged report when averaged) of data(1..13, k) / divisor.
void outsyt_block(const int& is, const FStr<24>& name, const bool& res, const bool& averaged,
                  const bool& rule, const FArray<float, 2>& data, const float& divisor);

// Selected parameter reports of the structures of one data type and the parameter that the
// output control file (unit 22) names: outsp the monthly one, matrix *.xsp (unit 21) and column
// *.xs2 (unit 24) from *.b43, *.b44 or *.b42; outspd the daily one, *.xds and *.xd2 (units 21 and
// 24) from *.b49, *.b50 or *.b65. The run's factor is left as it is.
void outsp();
void outspd();
// ---- steps of the selected parameter reports --------------------------------------------------
// The data type code of ftype (0 diversion, 3 instream flow, 1 gauge, 2 reservoir, 6 well; -1
// none); daily leaves out the monthly report's "StreamFlow".
int outsp_type(const FStr<24>& ftype, const bool& daily);
// Whether walk position i gives a table of data type dtype: its river node ist, index idx and
// name (in All mode cid.idreq(i) receives the ID).
bool outsp_pick(const int& dtype, const int& i, int& ist, int& idx, FStr<24>& name);
// The stop of report who on a parameter ptype that is value it, beyond the values 1 to maxit.
[[noreturn]] void outsp_parStop(std::string_view who, const FStr<24>& ptype, const int& it,
                                const int& maxit, const bool& daily);
// True, with the line in the log, for the reservoir data type (dtype 2) of a data set with no
// reservoirs or no reservoir records.
bool outsp_noReservoirs(const int& dtype);
// The walk positions of data type dtype: the iid request entries in list mode, else the river
// nodes, reservoirs or wells.
int outsp_positions(const int& dtype, const int& iid);
// The binary records of data type dtype: the file (the monthly *.b43, *.b44, *.b42 or the daily
// *.b49, *.b50, *.b65), the values a record, the records of one month (one day), the buffer.
struct OutspRecords {
    int nf = 0, nval = 0, nper = 0;
    FArray<float, 1>* dat = nullptr;
};
OutspRecords outsp_records(const int& dtype, const bool& daily);
// The walk of positions 1 to npos: table is called for each position that gives a table, with
// its number ip1 (from 1), the ID, the name and the position k of its records in a month's (a
// day's) records. Returns the number of tables.
int outsp_tables(const int& dtype, const int& npos,
                 const std::function<void(const FStr<12>& id, const FStr<24>& name, const int& k,
                                          const int& ip1)>& table);
// The lines that name table ip1 on unit u (ID, name, the parameter par, the table number and the
// unit label units) and a blank line, in the reservoir or the station layout.
void outsp_label(const int& u, const bool& reservoir, const FStr<12>& id, const FStr<24>& name,
                 const FStr<20>& par, const int& ip1, const FStr<5>& units);

// Listing of the monthly binary results for the years iys to iye: every river node record of
// *.b43 to *.xbn (unit 25) and every reservoir total and account record of *.b44 to *.xbr (unit
// 26), the quantities times fmo(m). A record that cannot be read stops the run.
void outsys(const int& iys, const int& iye);

// Well augmentation plan summary (*.xwp, unit 22) from *.b42 (unit 42): per well structure (or
// WEL entry of the output request list) its monthly pumping divided among the plans of its rights
// in right order up to each decree, then three basin pages with and without a plan. The rights
// and the plan well file must have been read.
void outwelp();

// Plan summary (*.xpl, unit 21) from the plan file *.b68 (unit 68): per plan a block of its
// header, the operating rules that supply, store under, use or charge it, and per year of the
// report period a column heading, twelve month lines and the year's line in the layout of its
// plan type (values times fmo(m)); then, per plan type, the sums over its plans year by year
// and the average year. isigfig 0, 1 or 2 gives the decimals; any other value leaves out the
// month, year and average lines.
void outpln();

// ---- steps of the plan summary ----------------------------------------------------------------
// The page layout of plan type itype (1 to 8, described in outpln_layout.cpp); 0 for a type
// outside 1 to 15.
int outpln_layout(const int& itype);
// The column heading of a layout, with its column numbers, on unit 21.
void outpln_head(const int& layout);
// The underline above the year line of a layout, on unit 21.
void outpln_under(const int& layout);
// The line formats, by form and decimals isig (0, 1, 2; nullptr otherwise): lines of 28 values,
// two flags and a value; month lines of up to 40 values; lines of 22 + 20 values; the average
// lines of the first and the third form ("  AVE" in place of the year).
constexpr int kPlnLineFlags = 0, kPlnLine40 = 1, kPlnLine22 = 2, kPlnAveFlags = 3, kPlnAve22 = 4;
const char* outpln_fmt(const int& form, const int& isig);
// The operating rules of plan np (the plan-to-rule lists, positions 1 to maxplnu), one line a
// rule entry, on unit 21.
void outpln_rules(const int& np);
// The closing summary by plan type from plantot(type, slot, k) (year slots 1 to nyrs, slot
// nyrs + 1 receives the sum over the years) for the types marked in iptotal.
void outpln_total(FArray<float, 3>& plantot, const FArray<int, 1>& iptotal, const int& nyrs);
