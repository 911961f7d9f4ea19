// Station and water right input: diversion, well, reservoir and plan stations with their
// return and depletion tables.
#pragma once

#include "control/control.h"
#include "platform/platform.h"
#include "state/common.h"

// The return readers read every river node against the network (ind.numsta nodes, sy2.ndnnod,
// sy2.idncod, cid.cstaid and cid.cstadn); getrtn and getrtnx clear cid.cgoto, getrtnw reads the
// well's node ID from it.

// A return table as a reader fills it: per entry the percent pcttot, the delay table irtndl and
// the receiving node irnsta, numrtn entries (at most maxrtn) and nrtn, indexed by structure.
struct ReturnTable {
    const int& maxrtn;
    FArray<float, 1>& pcttot;
    FArray<int, 1>& irtndl;
    FArray<int, 1>& irnsta;
    int& numrtn;
    FArray<int, 1>& nrtn;
};
// The structures a return file names: numdiv of them (maxdiv the limit), their IDs and names.
struct ReturnOwners {
    const int& maxdiv;
    const int& numdiv;
    const FArray<FStr<12>, 1>& cdivid;
    const FArray<FStr<24>, 1>& divnam;
};
// The shared list of return nodes: nstrtn nodes istrtn, at most maxrtna; irnord(node) = the
// node's position in it.
struct ReturnNodeList {
    const int& maxrtna;
    int& nstrtn;
    FArray<int, 1>& istrtn;
    FArray<int, 1>& irnord;
};

// Diversion station input: the fixed-column station file (format version 0 or 1), the
// free-format station, efficiency and return files of version 2, and the return file reader.

// Reads the diversion station file (format version 0 or 1) that the data-set driver opened on
// unit 4 (its name in charx.filena) into blocks dv1, dv2, divownc, the efficiencies of dv3
// and the diversion members of cid, name1, daycom, daycomc, repx, callcom, wel and ind; appends
// the receiving nodes of the return entries to the list of return nodes; closes unit 4.
// iin and inx are not used; numstax sizes the node-flag list (at least numsta).
void getdiv(const int& iin, const int& inx, const int& numstax);

// The same for version 2 and above: the station file on unit 4 plus the efficiency file
// (response slot 55, unit 55) and the return file (slot 56, unit 59, read through getrtn), each
// of which may be "-1". Fills the same members as getdiv. Closes the three units.
void getdiv2(const int& iin, const int& inx, const int& numstax);

// Reads the free-format return file open on unit in2 (after its leading comments): per record a
// structure ID among the owners' cdivid (kind ityp: 0 diversion, 1 reservoir), a receiving river
// node ID, a percent and a delay table number. Entries come back grouped by structure, each
// structure's in file order, from position 1 of the table's pcttot, irtndl and irnsta; nrtn(i + 1)
// holds the entry count of structure i (nrtn(1 .. maxdiv) are cleared first) and numrtn the
// number of entries, at most maxrtn. cirtndlw(1 .. ind.maxsta) are set to blank, so cirtndlw must
// hold at least maxsta elements. nw is scratch; ji and je are set to 0.
void getrtn(const int& nlog, const int& in2, const int& ityp, const ReturnTable& table,
            const ReturnOwners& owners, int& nw, int& ji, int& je, FArray<FStr<12>, 1>& cirtndlw);

// Well station input: the well station file in its fixed-column form and in version 2, and the
// return and depletion tables of each well.

// Reads the well station file open on unit 55 (format version 0 or 1) into blocks wel, welc and
// welr, links each well to the diversion it supplements, appends the nodes of the well returns
// and depletions to the list of return nodes and closes unit 55. iin and inx are not used;
// numstax is the driver's station limit.
void getwel(const int& iin, const int& inx, const int& numstax);

// Version 2 and above: opens the well efficiency, return and depletion files named in the
// response file (units 58, 59, 60) and reads no well data; the data set then has no wells.
void getwel2(const int& iin, const int& inx, const int& numstax);

// The entries of one well's return or depletion table that getrtnw fills: the percent pcttot,
// the delay table irtndl (a number) or cirtndl (an ID), and the receiving node irnsta.
struct WellReturnEntries {
    FArray<float, 1>& pcttot;
    FArray<int, 1>& irtndl;
    FArray<int, 1>& irnsta;
    FArray<FStr<12>, 1>& cirtndl;
};
// Reads entries ji .. je of the return table (ityp 0) or the depletion table (ityp 1) of well nw
// (cdividw and divnamw1 the wells' IDs and names) from unit 55: receiving node, percent and delay
// table (a number, or with interv -999 a 12-character ID). iin2 and filena are the unit and the
// file the messages name; iprintx counts the rows of the upstream-entry table in the check file.
void getrtnw(const int& nlog, const int& nchk, int& iprintx, const int& nw, const int& ji,
             const int& je, const int& iin2, const int& ityp, const int& interv,
             const WellReturnEntries& entries, const FArray<FStr<12>, 1>& cdividw,
             const FArray<FStr<24>, 1>& divnamw1, const FStr<256>& filena);

// Reservoir station input: the reservoir station file (*.res) in both format versions, and the
// free-format return files of reservoirs (*.rrf) and plans (*.prf).

// Reads the reservoir station file (format version below 2) into blocks rs1, rs2, account and
// the reservoir members of cid, name1, rs3, daycom, daycomc, callcom, sy2b and ind; then the
// reservoir return file of the response table through getrtnx. The station file's name comes
// from the keyed response table or, with the sequential response form, from the next line of
// the response file on unit iin; the reader opens it on unit 3 itself. inx and numstax are not
// used.
void getres(const int& iin, const int& inx, const int& numstax);

// The same for format version 2 and above; only the wording of a few log lines differs.
void getres2(const int& iin, const int& inx, const int& numstax);

// The reader behind getres (v2 0) and getres2 (v2 1); iin the response file's unit.
void getres_read(const int& iin, const int& v2);

// Reads the free-format return file filena open on unit in2 (after its leading comments) into the
// return table of structures of kind istrtyp (2 reservoir, 7 plan), grouped by structure behind
// the first-entry index nrtn. Every receiving node is appended to the list of return nodes.
// iprintx counts the upstream-return rows written to the check file. nw is scratch; ji, je are
// set to 0.
void getrtnx(const int& nlog, const int& nchk, int& iprintx, const int& istrtyp, const int& in2,
             const FStr<256>& filena, const ReturnTable& table, const ReturnOwners& owners,
             const ReturnNodeList& nodes, int& nw, int& ji, int& je);

// Plan input: the plan file (*.pln) and the plan return file (*.prf).

// Reads the plan file that the data-set driver opened on unit 55 (response slot Plan_Data) into
// block plancom and the plan names of name1, writes the plan-type summary to the log and closes
// unit 55; then opens the plan return file (Plan_Return) on unit 55 through getfile, reads it
// into the plan return table through getrtnx (appending its nodes to the return-node list),
// links the returns of plans of return type 1 to the T&C plans at their nodes and checks that
// every plan of return type -1 has return entries. numstax is not used.
void getpln(const int& numstax);

// Water right input.

// Reads the water right files of the data set: instream flow rights (*.ifr, unit 2), reservoir
// storage rights (*.rer, unit 2), direct diversion rights (*.ddr, unit 3) and, when wells are on,
// well rights (*.wer, unit 3), each named in the response file on unit iin (20 from every
// caller) or "-1" when not provided. Ties every right to its structure, stores its
// administration number, decree (cfs; storage af) and switch in blocks right, names, rs3, dv3,
// ifr, cid, wel, welc, welr and account, then reads the operating rules (oprinp) and sets the
// totals nwrtot and ntorig (block ind). Writes the zero-decree, one-fill and no-right lists to
// the check file. maxres1 and maxdvr1 receive maxres and maxdvr and bound nothing. Any fatal
// problem ends the run.
void riginp(const int& iin, const int& maxres1, const int& maxdvr1);

// Priority list of the water rights and operating rules.

// Puts every water right and operating rule into the priority list sy2.nwrord(1..2, 1..ntorig)
// (kind 1 instream, 2 reservoir, 3 diversion, 5 operating rule, 6 well; index within the kind),
// the most senior (smallest administration number) first; numbers within 1.0e-6 of each other
// keep kind order and then file order. maxnwrx is the length of the work tables (maxnwr from
// every caller). Counts that disagree with ntorig, or more entries than maxnwrx, stop the run.
void rigsor(const int& maxnwrx);

// Tolerant stable sort of the administration numbers rwr(1..n): l(1..n) comes back as the
// permutation that lists them in priority order (l(1) the position of the most senior); an entry
// goes ahead of an earlier one only when its number is smaller by more than the single-precision
// 1.0e-6. rwr is not reordered; maxnwr is the length of rwr and l.
void somnmy(const FArray<double, 1>& rwr, FArray<int, 1>& l, const int& n, const int& maxnwr);

// Plan links: the plan well and plan recharge files and the plan-to-rule cross reference.

// Reads the plan well file (*.plw, response key Plan_Wells) on unit 55: each record ties a well
// right (by right ID and well structure ID) to a well augmentation plan (type 2 or 10). Fills
// plancom.iplanw(1..numdvrw) (0 untied; the last record of a right wins) and sets iplanwon = 1.
// Rights not found, rights tied more than once and rights left untied are listed in the check
// file with warnings in the log; the summary goes to the log and the check file. maxdvrx is the
// number of tie counts kept (maxdvrw). Stops the run on a plan ID not in the plan table, a plan
// of another type (after the listings), no tied record at all, more than maxdvrw records or a
// reading problem.
void getplnw(const int& maxdvrx);

// Reads the plan recharge file (*.plr, response key Plan_Recharge) on unit 55: each record names
// a recharge plan (type 8), a reservoir and an account (1 or more); rs1.iresp(reservoir) gets
// the plan (the last record of a reservoir wins). Stops the run on an unknown reservoir or plan,
// an account below 1, a plan of another type, more than maxown records or a reading problem.
void getplnr();

// Builds the plan-to-rule lists of plancom: for each plan the operating rules that use it, one
// slot per entry over the six tables iplnopre, iplnoprs, iplnopru, iplnoprp, iplnoprr and
// iplnopro (plans of types 1, 2 and 10 keep -1 in slot 1 of iplnoprs for their in-priority
// supply). maxplnu becomes the highest slot in use of any plan. A plan needing more than maxopr
// slots stops the run.
void setplano();

// Return-flow loss percentages.

// Sets, for every switched-on diversion, well (returns and depletions), reservoir and plan, the
// percent of its water that never comes back to the river: 100 less the sum over its return
// entries of (entry percent x total of the entry's delay table / 100). Results in dv2.pctlos,
// wel.pctlosw, wel.pctlosw2, plancom.pctlosrp and plancom.pctlospp (percent). icx is the calling
// mode (0 monthly input, 1 daily input) and is only printed. A structure returning more than
// 100.001 percent is reported in the log; above 100.1 percent the run stops once every structure
// has been handled.
void closs(int& icx);

// ---- diversion and well readers: shared steps
// The two diversion readers share these steps as the two reservoir readers share getres_read:
// v2 0 is getdiv, 1 getdiv2, and each step names its reader in its messages.

// Starting values: no efficiencies, users with demand data, users, return entries or owners.
void getdiv_start();
// The reader's stop: getdiv's ends the log with a rule and "  GetDiv; Stopped in GetDiv",
// getdiv2's is the common stop in GetDiv2.
[[noreturn]] void getdiv_stop(const int& v2);
// A limit passed: the rule and `line` to the log and the screen, then the stop.
[[noreturn]] void getdiv_toomany(const int& v2, std::string_view line);
// An owner or return entry count below 0 read for diversion `id` stops the run.
[[noreturn]] void getdiv_negative(const int& v2, const FStr<12>& id, const char* what,
                                  const int& n);
// The owner entries of one more structure, n of them, must fit in maxownd.
void getdiv_ownerlimit(const int& v2, const int& n);
// The next user (numuse + 1, at most maxuse); returns its index.
int getdiv_user(const int& v2);
// Demand data code of user nu: the baseflow modes' changes (codes 2 and 4 become 5, 3 becomes 1,
// the demand type 1), then the count of users with demand data and the flags of the demand
// series (anyDemand: a code other than 5; anyMonthly: a code 1 or 3).
void getdiv_demand(const int& v2, const int& nu, const FStr<12>& id, bool& anyDemand,
                   bool& anyMonthly);
// Station nd has been processed: after station maxdiv - 1 the run stops.
void getdiv_last(const int& v2, const int& nd);
// The end of the stations: numdiv is nd - 1 (never below 0), logged.
void getdiv_count(const int& v2, const int& nd);
// The entry counts of users and owners become first-entry indexes.
void getdiv_index();
// Every node receiving a return entry irnsta(1..numrtn) joins the list of return nodes.
void getdiv_rtnnodes(const int& v2, const int& numstax);

// Helpers of the diversion and well readers; the return-file reader getrtnx takes the first
// value, the walk and the return-node list too.

// The river node ID `node` of station `id` names no node: the lines to the log and the screen,
// "  <who>; Problem for <kind> id = " and the ID, "          in the <fileWords> " and the node.
void logNodeNotFound(const int& nlog, std::string_view who, std::string_view kind,
                     std::string_view fileWords, const FStr<12>& id, const FStr<12>& node);
// A transmountain structure consumes all its water: true, after its message to the log (`head`,
// then `lead` and the ID), when a monthly efficiency eff(1..12, col) exceeds 100 percent by more
// than 0.001.
bool transmountainOver100(const int& nlog, std::string_view lead, LineHead head,
                          const FArray<float, 2>& eff, const int& col, const FStr<12>& id);
// Baseflow modes: the warning that an annual demand code became 5 (after `head`).
void baseflowAnnual(const int& nlog, std::string_view who, LineHead head);
// Baseflow modes: a demand type other than 1 becomes 1, with its warning (after `head`).
void baseflowDemandType(const int& nlog, std::string_view who, LineHead head);
// The first value of the next record of free-format file `unit` that is not a '#' line, as
// a 12-character text; Ok, End or Error as that read ends. The caller backspaces to read the
// record whole. `first` is cleared before each read, so that a record whose first value is null
// reads as blank; with `keep` it holds what the read before left (after a comment line a null
// first value then makes the record a comment too).
IoStat firstValue(const int& unit, FStr<12>& first, bool keep = false);
// One flag per river node, 1 .. max(numstax, numsta), cleared for the nodes of the network.
FArray<char, 1>& returnNodeFlags(const int& numstax);
// Appends every node n of 1 .. numsta whose flag(n) is set to the return-node list istrtn
// (nstrtn long), in node order, irnord(n) getting its position; false, with nothing appended
// for n, when the list would pass maxrtna.
bool appendReturnNodes(const FArray<char, 1>& flag, const int& numsta, const int& maxrtna,
                       int& nstrtn, FArray<int, 1>& istrtn, FArray<int, 1>& irnord);
// The same for the network's list (sy2.istrtn, ind.nstrtn, sy2.irnord): when the list would
// pass maxrtna, `head` and " <who>; Problem. Too many return stations, max = " to the log, and
// false for the caller's stop.
bool appendReturnNodes(const FArray<char, 1>& flag, const int& nlog, std::string_view who,
                       LineHead head);
// How many nodes of the walk from river node `start` over `count` nodes downstream along idncod
// (start included, ending at an outlet) have the ID `id`, counted up to `most`: with the
// default, whether the walk meets a node of that ID.
int walkMeets(const int& start, const int& count, const FStr<12>& id,
              const FArray<FStr<12>, 1>& cstaid, const FArray<int, 1>& idncod, const int& most = 1);

// ---- reservoir, plan and right readers: shared steps ------------------------------------------

// The head of the check-file list of returns that enter the river at or above their structure:
// `head`, the reader's two lines, a blank line, the column titles and their underline.
void logUpstreamHead(const int& nchk, LineHead head, std::string_view line1,
                     std::string_view line2);
// One row of that list: number n, structure ID and name, the kind of entry ("Return Flow " or
// "Depletion   "), the ID the return meets on its way down, the receiving node's ID.
void logUpstreamRow(const int& nchk, const int& n, const FStr<12>& id, const FStr<24>& name,
                    const FStr<12>& kind, const FStr<12>& metId, const FStr<12>& nodeId);

// The reading problem of a plan link file (*.plw, *.plr) on unit 55, signed `who` (" GetPlnW;"):
// after a rule, the read-problem lines; for a file that is open, the failing line, or when it
// cannot be read again the end-of-file lines. A file that could not be opened is not open, so
// nothing is echoed for it. The caller then stops.
void logLinkProblem(std::string_view who, const FStr<256>& filena);
