// Compact and basin program rules: the operating rules of interstate compacts and basin programs
// that act on the state of the whole run, such as a project switched on and off by the water in
// a list of reservoir accounts. Flows cfs, volumes af.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// Flow-reservoir control (operating rule type 51): the project flag iflow of the driver, read by
// the rules of types 26 and 45, becomes 1 when every listed reservoir account (iopdes(2n - 1) the
// reservoir, iopdes(2n) its account, n = 1 .. oprlimit) holds 0.001 af or more, else 0. Only
// the first call of a time step with the monthly switch on sets it, and only a rule whose
// destination kind is a reservoir; divo = iflow / fac. The detailed trace (monthly runs, ichk 151
// and ccall the rule's ID) writes its header at the first traced call of a step and the summary
// line at the later ones; ncallx counts them.
void flowres(const int& iw, const int& l2, int& iflow, int& ncallx);

// Recovery program release (operating rule type 20): once a year the rule decides a release
// pattern (mode and annual volume spread over April to June) from reservoir iopsou(1)'s water
// above its target and the program value sjpertb, then releases each month's part of it to the
// river from account iopsou(2) (0: all accounts by their contents), limited by the contents and
// the outlet's room, and writes its decisions to *.xsj. isjon: the deciding and releasing calls
// of the year (0 at each year's start); divact: the release (cfs).
void dozer(const int& iw, const int& l2, int& isjon, float& divact);
// The release pattern sjrelm (af, months 1 to 12 in the order of the year type cyr1, element 13
// the total) of recovery program mode isjmode.
void sjripmo(const int& isjmode, FVec<float, 13>& sjrelm, const FStr<5>& cyr1);

// Compact delivery (operating rule type 40): the supply of compact plan iopsou(1) released at its
// node to the instream flow iopdes(1) (called by the walk, l2d = l2; nd becomes the station), or
// by exchange to the diversion nd of the short direct flow right l2d (called after that right).
// divactx the amount delivered (cfs), ishort 1 when a diversion stays short; ncallx counts the
// check-file listing and the traced calls. Traced with ichk 140.
void splatte(const int& iw, const int& l2, const int& l2d, int& ishort, int& nd, float& divactx,
             int& ncallx);

// Flow partition of the named reservoir's storage program (operating rule type 54): splits the
// flow at the partition gauge iopsou(1) into a base-flow percent pctb and an enhanced percent pcte
// for the step, in a monthly run from the partition file (kalvedo.cqz), in a daily run by the
// rule's date windows (iopdes 1..12: the period of operation, the base-flow and the enhanced
// averaging periods, each begin month, day, end month, day). The driver keeps pctb, pcte, the
// base-flow and enhanced averages aveb and avee (running sums inside their windows) and their day
// counts rday1 and rday2 from call to call. Leaves pctb, pcte, aveb, avee and the tributary share
// iopsou(4) percent of avail(iopsou(3)) in ropdes(l2, 1..5); divo = pctb / fac. Once a time
// step; moves no water. Traced with ichk 154.
void qzflow(const int& iw, const int& l2, int& ncallx, float& pctb, float& pcte, float& aveb,
            float& avee, float& rday1, float& rday2);
// Storage of the named reservoir's program (operating rule type 53): stores the percents that
// the flow partition rule iopsou(5) left of the partition gauge's flow (destination 1 the base
// flow, 2 the enhanced flow) in accounts iopdes(2), iopdes(4) of reservoir iopdes(1), and the
// second pass also iopsou(4) percent of the tributary gauge's flow in the first account; writes
// the step's detail to divoww(1..9, l2) and divowwx(l2) (*.b39). Once a time step; no amount goes
// to the driver. Traced with ichk 153.
void qzstore(const int& iw, const int& l2, int& ncallx);
// Interstate compacts (operating rule types 17 and 18, compact irg 1 and 2): the yearly
// obligation at the state line from the index supply of the compact's gauges (months past, the
// season forecast and fixed winter volumes) less deliveries, credits and (from the payback year)
// the carry-over, spread over the months through October as the demand of the instream station
// iopdes(1) and reserved at its node alone. Walk calls have icarry = irgout = 0; the end of a
// step irgout 1 (the month's record of *.b66, unit 66); the end of the year icarry 1 as well (the
// year's carry-over and the annual record). nrg counts the compact's calls in the step (the
// driver zeroes it at each step's start). Traced with ichk 118 (the rule named ccall).
void rgrg(const int& iw, const int& l2, const int& irg, int& nrg, const int& icarry,
          const int& irgout);
