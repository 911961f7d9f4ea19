// Run control: program start-up, command line, logs, response file, file-name and input helpers,
// time stamps, control file and river network.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "control/slots.h"
#include "platform/platform.h"
#include "state/common.h"

// ---- program start-up, command line, debug switches ---------------------------------------------
void ravmon();
void banner(const int& nunit);
void license();
void parse(const int& nlog, int& ioptio, int& ioptio2, FStr<256>& filenc, FStr<12>& getid,
           int& iystrcli, int& iyendcli);
void loginit();
// What the command line held that parse could not use, each as parse showed it on the screen (an
// unrecognized option, a --log= switch in the wrong form, a value missing or not a year), and the
// argument that gave the primary option. A run that then runs no mode ends with status 1 and
// names them.
struct CommandLineNotes {
    std::vector<std::string> problems;
    std::string primary;
};
CommandLineNotes& commandLineNotes();
// Once a simulate (ioptio 2, 8), baseflow (1, 9) or check (4) run puts its first output in place:
// removes that mode's outputs left by an earlier run of the base name, but never a file the
// response table names as an input.
void clearEarlierOutputs(const int& ioptio);
// The inputs the response file just read names (its keys and files; in the older sequential form
// its lines), taken for the checks below. Called when a mode has read the response file.
void noteResponseInputs();
// An output about to replace the file `name` (the dataset log, the check file, the scratch file,
// or any output of a mode): when that file is one the response file names as an input, the run
// stops before it writes anything, naming the key, the file and the output.
void checkNotAnInput(std::string_view name);
// Whether the file `name` is one the response file names as an input.
bool isNamedInput(std::string_view name);
// Ends a simulation on an interrupt request caught while it runs: a line naming the signal and
// the month ind.mon (or, afterLastMonth, saying the time loop was over), then Stop 1.
void interruptCheck(const bool& afterLastMonth = false);
void logsetlevel(const FStr<20>& loginfo, int& ierror);

// ---- problem lines: the one family every routine writes its messages and stops with -------
// The words stay each routine's own: it passes its lead ("  Datinp;", " GetRig.f;"), its texts and,
// where its lines are laid out differently from the common ones, the difference as an argument.
// Add an argument here when a routine words a line differently; never keep a copy of a helper.

// The two heading lines of a rule's trace: each field's title right-aligned in its width (or, with
// left, padded on the right to it) after gap blanks, and under it a blank and width - 1
// underscores. write ends both with the reason column (" cwhy" over `why` underscores, the
// width of the routine's reason texts) and puts them on unit nlog.
struct TraceTitles {
    std::string titles, under;
    void field(const char* name, size_t w, size_t gap = 0, bool left = false);
    void write(const int& nlog, const size_t& why = 48);
};

// A line of 72 underscores, the rule of every message block.
extern const char* const kRule72;
// The lead of the file-name line of the read-problem and end-of-file lines.
inline constexpr std::string_view kFileNameLead = "   File name: ";

// What stands before a message block or a stop line: nothing, a blank line, the rule, or a blank
// line and the rule.
enum class LineHead { none, blank, rule, blankAndRule };
// The head of a message block as `head` says.
void logHead(const int& unit, LineHead head);
// A blank line and the rule: the head of a message block.
void logRule(const int& unit);
// The head of a message block followed by its lines.
void logRule(const int& unit, std::initializer_list<std::string_view> lines);
// Lines written as they stand, one record each.
void logLines(const int& unit, std::initializer_list<std::string_view> lines);
// Free-format lines: each written with the one blank a free-format write puts before a text.
void logFreeLines(const int& unit, std::initializer_list<std::string_view> lines);
// One line to the log and the same line to the screen.
void logAndScreen(const int& nlog, std::string_view line);

// Where the file-name lead and the file's name stand: on a line of their own after the heading
// (the common layout), at the end of the heading line, or the lead at the end of the heading line
// and the name alone on the next.
enum class NameAt { ownLine, headLine, nextLine };
// How a routine's read-problem and end-of-file lines differ from the common ones.
struct ProblemText {
    std::string_view reading = " Problem reading file # ";          // between who and the unit
    std::string_view nameLead = kFileNameLead;                      // before the file's name
    std::string_view recordLead = "   Problem record (next line):"; // before the echoed record
    int width = 256;     // characters of the failing record echoed (at most 256)
    bool asRead = false; // the name and the record keep their trailing blanks
    NameAt nameAt = NameAt::ownLine;
};
// "<who> Problem reading file # " (text.reading) with the unit (4 columns), then the lead and
// `name` (without its trailing blanks unless text.asRead) where text.nameAt puts them.
void logProblemReading(const int& nlog, std::string_view who, const int& unit,
                       std::string_view name, const ProblemText& text = {});
// The record lead (no line when it is empty), then the failing record of `unit` itself, read
// again after a backspace (its first text.width characters). False when the record cannot be
// read again: nothing follows the lead then, and the caller writes its end-of-file lines. For
// readers whose heading lines are their own; the second form is the common layout with `width`
// characters echoed.
bool logProblemRecord(const int& nlog, const int& unit, const ProblemText& text);
bool logProblemRecord(const int& nlog, const int& unit, const int& width = 256);
// The read-problem lines of a reader (the two above); false when the record cannot be read.
bool logReadProblem(const int& nlog, std::string_view who, const int& unit, const FStr<256>& filena,
                    const int& width = 256);
bool logReadProblem(const int& nlog, std::string_view who, const int& unit, std::string_view name,
                    const ProblemText& text);
// The end-of-file lines of a reader: `head` (e.g. " GetDiv; Problem. End of file # ") with the
// unit and " encountered", then `nameLead` and the file's name (without its trailing blanks
// unless asRead) on the next line.
void logEndOfFile(const int& nlog, std::string_view head, const int& unit,
                  std::string_view fileName, std::string_view nameLead = kFileNameLead,
                  bool asRead = false);
// The same with the name's lead, its trailing blanks and its place from `text`.
void logEndOfFile(const int& nlog, std::string_view head, const int& unit,
                  std::string_view fileName, const ProblemText& text);
// Why the input file `name` could not be opened: "does not exist", "is a directory" or
// "cannot be read: " and the system's reason.
std::string openCause(std::string_view name);
// The line "<who> File <name> <cause>" to the log, written after a reader's own lines on a
// failed open.
void logOpenCause(const int& nlog, std::string_view who, std::string_view name);

// After a stop for want of data: where slot `slotNo` names a file that was not found, the line
// "          The file named by key <key> (<name>) was not found" to the log and the screen.
void logNotFound(const int& nlog, const int& slotNo);

// The common fatal stop: screen "  Stopped in <name>" + seeLog, log "  Stopped in <name>",
// Stop 1. A routine that says "see log file" passes its own seeLog; one that is given its log
// unit passes it as nlog; listed writes the two lines list-directed (one blank more in front).
inline constexpr std::string_view kSeeTheLog = ", see the log file (*.log)";
inline constexpr std::string_view kSeeLogFile = ", see log file (*.log)";
[[noreturn]] void stopIn(std::string_view name, std::string_view seeLog = kSeeTheLog,
                         const int& nlog = ind.nlog, const bool& listed = false);
// The stop with a routine's own screen and log lines, each after its head; Stop 1.
[[noreturn]] void stopWith(std::string_view screenLine, std::string_view logLine,
                           LineHead screenHead = LineHead::none, LineHead nlogHead = LineHead::none,
                           const int& nlog = ind.nlog);
// The stop whose screen and log lines each follow a blank line and the rule (the plan readers,
// the plan-to-rule lists, the rule lookup).
[[noreturn]] void stopAfterRules(std::string_view screenLine, std::string_view logLine);
// The log line that points to a list a routine writes in the check file: `who` (e.g.
// "  GetRes;"), then " Warning See *.chk for details regarding: " and `subject` blank-padded or
// cut to `width`.
void logCheckPointer(const int& unit, std::string_view who, std::string_view subject,
                     const int& width);
// The response file's name: the base name as given when it has an extension, else with ".rsp".
void responseFileName(FStr<256>& name);

// ---- input-file and file-name helpers --------------------------------------------------------
void namext(const int& maxfn, const FStr<256>& filenc, const FStr<3>& filext, FStr<256>& fileno);
void getpath(const int& maxfn, const FStr<256>& filrsp, FStr<256>& fpath1);
void putpath(const int& maxfn, FStr<256>& filrsp, const FStr<256>& fpath1);
void getfile(const int& nlog, const int& nchk, const int& iin, const int& infile,
             const int& maxfile, const int& maxfn, const int& inx, int& isufx, int& numx,
             const FStr<40>& filetypx, const FStr<5>& filesufx, const FStr<256>& filenamx,
             const FStr<256>& fpathx, FStr<256>& filena);
void getver(const int& nlog, const int& iin2, int& nfmt, const FStr<256>& filena);
void comment(const int& nf, const int& nlog, int& iocode, const int& nchk, const int& nchkout);
void skipn(const int& nf);
void skip(const int& nf, const int& n);
void adjcase(const int& nlog, std::string_view recin, FSub recout, const int& nin,
             const int& ntype);
template <int N, int M>
void adjcase(const int& nlog, const FStr<N>& recin, FStr<M>& recout, const int& nin,
             const int& ntype) {
    adjcase(nlog, recin.view(), recout.sub(1, M), nin, ntype);
}

// ---- response file ----------------------------------------------------------------------------
void getfn(const int& iin, const int& nlog, int& infile, const int& maxfile,
           FArray<FStr<256>, 1>& filename, FArray<int, 1>& ifilenum, FArray<FStr<40>, 1>& filetype,
           FArray<FStr<5>, 1>& filesuf);
void getname(const int& i, const int& nlog, const int& nfsize, int& ifound,
             const FStr<256>& filena, FStr<40>& filet1, FStr<256>& filen1);

// ---- control file -------------------------------------------------------------------------------
void getctl(const int& nf, const int& iok, const int& ityp, int& i, float& r, FStr<12>& c);
void getctlc(const int& nlog, const int& nf, const int& iok, const int& itype,
             const FStr<24>& ctypex, int& ix, float& rx, FStr<12>& cx, FStr<80>& cy);

// ---- year types and the calendar --------------------------------------------------------------
void year2(const int& nlog, FArray<int, 1>& mthday, FVec<FStr<4>, 12>& xmon,
           FArray<FStr<4>, 1>& xmonam, const FStr<5>& cyr1, int& imstr);
void year(const int& iyr, FArray<int, 1>& iyrmo, FArray<int, 1>& imomo, const FStr<5>& cyr1);

// ---- data-set input driver: the control-file step -------------------------------------------
// gwmaxrc: the maximum stream loss read from the file (the network step gives it to every river
// node when the well control is 2).
void datinp_ctl(const int& iin, float& gwmaxrc);

// ---- data-set input driver ---------------------------------------------------------------------
void datinp(const int& iin, const int& inx, const int& numstax);

// ---- data-set input driver: failure handling ---------------------------------------------------
// The common failure stop: "  Stopped in Datinp", Stop 1.
[[noreturn]] void datinp_stop();
// An early end of the file on unit nf (named by charx.filena), then the failure stop.
[[noreturn]] void datinp_eof(const int& nf);
// A read error in the file on unit nf: the failing line echoed to the log, then the failure stop.
[[noreturn]] void datinp_readerr(const int& nf);

// ---- data-set input driver: river network, stations -------------------------------------------
void datinp_rin(const float& gwmaxrc);
// Counts the network's outlets (idncod 0) and lists them in the check file when there are more
// than one.
void datinp_outlets();

// ---- station lookups -------------------------------------------------------------------------
// The river node of ID `id` (0 when the network has none), through the node index the network
// reader builds; the first or the last node of that ID, as the caller's file requires.
int findNode(const FStr<12>& id, Match m);
// Position nx of the ID cx among cstaidx(1..nsta), 0 when absent; with istop 0 a missing ID
// stops the run. itype names the kind in the message, ccallby the caller.
void stafind(const int& nlog, const int& istop, const int& itype, const int& nsta, int& nx,
             const FStr<12>& cx, const FArray<FStr<12>, 1>& cstaidx, const FStr<12>& ccallby);
// stafind's report of an ID cx of kind itype that its list does not hold, then the stop: for a
// caller that looked the ID up through an index of the list itself.
[[noreturn]] void stafindMissing(const int& nlog, const int& itype, const FStr<12>& cx,
                                 const FStr<12>& ccallby);
// The structure of kind idiv (0 diversion, 1 gauge, 3 instream station, 6 well, 7 plan) at river
// node n: its index ifound and ID idreqx (0 and blank when none); is1 = n.
void getsta(const int& idiv, const int& n, int& is1, int& ifound, FStr<12>& idreqx);

void datinp_ris();
// Instream flow step of the data-set driver: reads the station file open on unit 55, places the
// stations and their reaches on the network, numbers the reach slots, counts the demand types,
// closes unit 55.
void datinp_ifs();
// Daily pattern type of a station from its left-adjusted daily ID `cidy` and its own ID `cidown`;
// the daily IDs "3" and "4" are replaced by the station's own ID.
void datinp_dailytype(const FStr<12>& cidown, FStr<12>& cidy, int& itype);
// A gauge or instream station line as its step stores it: the name, the left-adjusted ID `idl`,
// the daily ID left-adjusted and its daily pattern type.
void storeStation(const FStr<12>& idl, const FStr<24>& name, const FStr<12>& idy, FStr<12>& id,
                  FStr<24>& stationName, FStr<12>& dailyId, int& dailyType);
// Gauge structures of the file open on unit 68 into block gage.
void getrig();

// ---- time-series file opening ---------------------------------------------------------------------
void chekpor(const int& ifinr, const int& ifinx, const int& nlog, const int& nann,
             const int& ioptiox, const int& nx, const int& iystr, const int& imstr,
             const int& idayx, const int& ityp, float& c, const FStr<5>& cyr1, const int& maxfn,
             const int& infile, int& idummy, int& nfmt, const FStr<256>& fpath1,
             FStr<256>& filena);

// ---- date and time stamps --------------------------------------------------------------------
void dattim(FVec<int, 3>& idat, FVec<int, 4>& itim);
void dattim_string(const FVec<int, 3>& idate, const FVec<int, 4>& itime, FStr<23>& formatted_string);
long long dattim_ms(const FVec<int, 3>& idate, const FVec<int, 4>& itime);
bool isleapyear(int year);
