// Binary results and the report driver.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

#include <string>
#include <vector>

void setpar(const int& maxparm, const int& nlog, FArray<FStr<24>, 1>& paramd,
            FArray<FStr<24>, 1>& paramr, FArray<FStr<24>, 1>& paramw);
// The slot of parameter name ptypex in the name list of data type itype (0 or 1 station, 2
// reservoir, 6 well; 99 lists the three lists in the log); a name not found stops the run.
void getpar(const int& itype, int& ip, const FStr<24>& ptypex);
void report(int& igui, int& istop, int& ioptio2, FStr<12>& getid, int& nreach);

// ---- steps of the report mode -------------------------------------------------------------------
// What an option of the report mode is given and names: the driver's igui and istop, the option,
// the -station value cplot, and fileno, the primary output ("NA" until an option names it).
struct ReportRun {
    int igui, istop, iopt;
    FStr<12> cplot;
    FStr<256> fileno, fileno2;
    int nreach = 0;          // reaches of the reach tables (1 without reach files)
    bool reachFiles = false; // the reach files were given and read
};
// The report menu on the screen.
void reportMenu();
// Runs report option run.iopt (1 to 24): writes its outputs.
void reportOption(ReportRun& run);
// The report mode's stops: the log's lines already written, then the common stop lines; after
// "  Report; Problem opening file: " and the name; after the lines saying the binary file on
// unit nf does not belong to the data set (what says how).
[[noreturn]] void reportStop();
[[noreturn]] void reportOpenStop(const FStr<256>& name);
// A binary result file that does not exist: the data set was not simulated. The open problem to
// the log, then to the log and the screen that a simulation must run first; the stop.
[[noreturn]] void reportNoResults(const FStr<256>& name);
[[noreturn]] void reportMismatch(const int& nf, const std::string& what);
// Stops the report when the binary result file on unit nf (records of recl bytes after numtop
// header records, monthRecs a month) holds more months than were simulated, or fewer than the
// report needs (the run that wrote it ended early); noun names one of a month's records.
void reportCoverage(const int& nf, const int& recl, const int& numtop, const long long& monthRecs,
                    const std::string& noun);

// ---- the output request file and identifier lookup ---------------------------------------------
// The structure named idreqx under type code idiv (-3 diversions, -2 instream flows, -1 any kind
// but plans, 0 diversions, instream flows or any river node, 1 gauges, 2 reservoirs, 3 operating
// rules, 4 river nodes, 6 wells, 7 wells with ir2 their place among the sole-source wells,
// 8 plans): is1 its river node (-1 for a rule), ir1 its index in its own table; all 0 when none.
void getid(const int& idiv, int& is1, int& ir1, int& ir2, const FStr<12>& idreqx);
// Reads the output request file on unit 22 from its start: data type ftype, parameter ptype, the
// kept IDs idreq(1..iid) with their type codes idtype, idallx 0 for an "All" list, else 1. inx is
// the caller's kind (0, 2, 3, 4, 6, 7, 8, 9); maxsta the capacity of idreq and idtype.
void getin(const int& inx, int& iid, const int& maxsta, int& idallx, FArray<int, 1>& idtype,
           FStr<24>& ftype, FStr<24>& ptype, FArray<FStr<12>, 1>& idreq);
// Reads the reach file open on unit 55 into the reach tables (the members of rchcom) and closes
// it: iget 1 the river reach file (reaches, their downstream reach and end node), iget 2 the reach
// data file (the reach of each river node). nreach receives the number of reaches.
void getrch(const int& nlog, const int& iget, const int& maxsta, const int& maxrch, int& nreach,
            FArray<int, 1>& irch, FArray<int, 1>& nrchto, FArray<int, 1>& nrchend,
            FArray<FStr<12>, 1>& rchid, FArray<FStr<12>, 1>& rchidr, FArray<FStr<24>, 1>& rchnamer,
            const FArray<FStr<12>, 1>& cstaid);

// ---- binary result files: header, writers -----------------------------------------------------
// Header records of the result file open on channel nf (42, 43, 44, 49, 50, 65 or 67): in 0
// writes them, in 1 reads them back and replaces the counts, IDs, names, calendar, value names and
// version with the file's. Sets numtop. nout and nout2 are not used.
void bintop(const int& nf, const int& in, const int& nout, const int& nout2);
// Monthly result writer: the month's records of *.b43, *.b44, *.b45, *.b39, *.b47, *.b42, then the
// structure summary and plan writers. numstax sizes the work lists.
void outmon(const int& numstax);
// Daily result writer: the day's records of *.b49, *.b50 and *.b65, with the filler records of
// the day slots after the month's last day.
void dayoutr(const int& maxstax);
// Structure summary records (*.b67) of the month; numstax sizes the work list.
void outxssmo(const int& numstax);
// Plan records (*.b68) of the month.
void outplnmo();
// Call location lookup of a structure at a node whose recorded call location is imcd1: ccallr1
// becomes the decree of the right estimated to be calling there (-1 none), ccallid the ID of the
// structure there ("NA" none). nx and ctype1 (the structure's index and kind word) are not used.
// The writers pass their work lists, whose index gives each structure's rights; without it
// every right is tested, with the same result.
void outcalls(const int& imcd1, const int& nx, float& ccallr1, const FStr<12>& ctype1,
              FStr<12>& ccallid, const Outwork* w = nullptr);

// ---- steps of the monthly and daily writers ---------------------------------------------------
// The index of the work lists: the structures at each node and the rights of each structure.
void stationIndex(Outwork& w);
// Work values of the step's station records (station record step A) with the step's bookings
// into qdiv and demcon: the month's, or with daily the day's. The month stops on a diversion
// whose user index is not its own.
void stationWork(const bool& daily, Outwork& w);
// Whether a one-dimensional array holds the nodes 1..n, for reading them in place.
template <class A> bool holdsNodes(const A& a, const int& n) {
    return a.lbound() == 1 && a.extent() >= n;
}
// The station record of node is (38 values in v, monthly layout): daily selects the values of a
// daily record. Resets and fills ccallr(is); the monthly record also sets totsup(is). ccallid is
// the ID the last call location lookup found. inPlace: stationNodesInPlace(w) of the step (the
// node arrays read hold every node).
void stationRecord(const int& is, const bool& daily, Outwork& w, FVec<float, 40>& v,
                   FStr<12>& ccallid, const bool& inPlace = false);
bool stationNodesInPlace(const Outwork& w);
// Reservoir total and account records of every reservoir that is on, from record irec on (which
// is advanced by one per record), to channel nf, after column 5 of qres (the releases to the
// river) of each; converts qres and accr to cfs in place. daily selects the daily values and
// divisor fz; the daily records also set carry and spill.
void reservoirRecords(const bool& daily, const int& nf, int& irec, const float& fz, Outwork& w);
// The net evaporation (af) the step charged to reservoir nr: the sum of its accounts'
// accr(24, .), in acre-feet (before the records' conversion).
float resEvapCharged(const int& nr);
// Well record of well nw (19 values in v) with the demand dem and consumptive demand cudem of the
// step (of the well, or of the diversion it supplies).
void wellRecord(const int& nw, const float& dem, const float& cudem, const Outwork& w,
                FVec<float, 40>& v);
// The well records of every well for the step: the month's to channel 42, with daily the day's
// to channel 65.
void wellRecords(const bool& daily, const Outwork& w);

// ---- reading and numbering the result files ---------------------------------------------------
// The one reader of the binary result files, shared by the writers (record numbers), the report
// mode and the tests. A record number below 1 means the numbers given lie outside the file (a
// month before the first year, or counts that do not fit): readers treat it as a failure.
//
// Record of item k (1..nper) of month mon (1-12) of year iyr in a file whose first year is
// iyfirst, nper items a month, after numtop header records (0 for a file without a header).
int binRecord(const int& numtop, const int& iyfirst, const int& iyr, const int& mon,
              const int& nper, const int& k);
// The same for day idy (1-31) of a daily file, which keeps 31 day slots in every month.
int binDayRecord(const int& numtop, const int& iyfirst, const int& iyr, const int& mon,
                 const int& idy, const int& nper, const int& k);
// Position of reservoir nr's total record in a month of *.b44 / *.b50 (its accounts follow it),
// found by walking the reservoirs that are on; 0 when nr is off.
int binResPosition(const int& nr);
// Reads n reals of record rec of channel nf into dat(1..n); a record number below 1, a record
// beyond the end of the file or a read error fail.
IoStat binRead(const int& nf, const int& rec, FArray<float, 1>& dat, const int& n);
// The reads of one result file by a report that walks its items one after another, each through
// the steps (months, or day slots) of the report: the records of a run of consecutive items are
// read for every step of the report at once, one read a step (one read in all when the run holds
// every item), so that each record is read once, in large reads. read() gives what binRead gives;
// a record outside the steps of the report, one that the block reads did not bring (beyond the
// end of the file), every read on the plain path (writePlain()), and all reads after the runs
// were seldom used (items taken out of order) go to binRead, which reports what is wrong as it
// always does. A run is read again when any file may have changed since it was read.
struct BinPages {
    // File on channel nf, numtop header records, nper items a step, the steps first..last of the
    // report (0-based: the month index, or month index x 31 + day - 1 of a daily file).
    BinPages(const int& nf, const int& numtop, const int& nper, const long long& first,
             const long long& last);
    IoStat read(const int& rec, FArray<float, 1>& dat, const int& n);

  private:
    bool load(const int& k);
    int nf_, numtop_, nper_, recl_ = 0;
    long long first_, last_;
    bool off_ = false;
    int k0_ = 0, count_ = 0;      // the run of items held: k0_ .. k0_ + count_ - 1
    std::vector<char> buf_;       // step by step, the run's records
    std::vector<char> whole_;     // per step: the run was read whole
    unsigned long long epoch_ = 0;
    long long served_ = 0;        // reads the run held answered
};
// The steps of the report years iys..iye in a file whose first year is iyfirst: months, or with
// daily the 31 day slots of each month.
long long binFirstStep(const int& iyfirst, const int& iys, const bool& daily);
long long binLastStep(const int& iyfirst, const int& iye, const bool& daily);
// Count of the values of a plan record of plan type itype (28, 24, 23 or 22); 0 for a type
// outside 1 to 15, which has no record.
int binPlanValues(const int& itype);
// Reads the plan record rec of *.b68 (channel nf) of a plan of type itype: the IDs, year and
// month name, the values into dat(1..binPlanValues(itype)), then either the two flags and the
// failure amount, or (types 3, 5, 9, 14, 15) the start and end storage and the failure amount
// (the flags then blank, the storage 0 otherwise).
IoStat binReadPlan(const int& nf, const int& rec, const int& itype, FStr<12>& cpid, FStr<12>& cnode,
                   int& iyear, FStr<4>& cmon, FArray<float, 1>& dat, FStr<3>& cfail1,
                   FStr<3>& cfail2, float& pfail, float& psto1, float& psto2);
// Writes record rec of channel nf; a write the file layer refuses stops the run naming the file.
void binWriteItems(const int& nf, const int& rec, const IoItem* items, int n);
template <class... A> void binWrite(const int& nf, const int& rec, const A&... a) {
    const IoItem it[] = {toIoItem(a)...};
    binWriteItems(nf, rec, it, (int)sizeof...(A));
}
