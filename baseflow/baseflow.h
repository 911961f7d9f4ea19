// The baseflow estimation mode: natural flows at the gauges from the historic gauge flows, the
// historic use above them (diversions, imports, returns, well depletions, reservoir storage
// change and evaporation), estimates at ungauged nodes and the gains of the gauges, with their
// text tables and the structure summary. Flows cfs, volumes af.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// The baseflow mode, ioptio 1 (standard) or 9 (base flows at ungauged locations only, the gauge
// records taken as they are): opens its outputs, reads the data set and the baseflow inputs, and
// runs the year loop. Returns after a normal end; every failure stops the run.
void virgen();
// The unit of *.xgn, the gauges' unadjusted negative base flows. It is not 81, the unit of the
// daily historic gauge flows that the daily input opens in a daily run.
constexpr int kUnitXgn = 181;

// The baseflow inputs. ityp 0 (start-up, once): opens and positions the historic end-of-month
// contents, the recharge series, the historic gauge flows, diversions and pumping, reads the
// estimation coefficients (*.rib) and builds the gauge list (from *.rig, else from the start
// year of *.rih) with each gauge's next gauge downstream. ityp 1 (each year iyr): the year's
// end-of-month contents and recharge records, and each diversion's water used. iin is the
// response file's unit. Any other ityp does nothing.
void virin(const int& ityp, const int& iin);
// The steps of virin's start-up: the recharge series (*.rre, *.dre), the coefficient file, the
// gauge list with the next gauge downstream and the resolution of the coefficients' IDs.
void virin_rech(const int& iin, const int& kind);
void virin_rib(const int& iin);
void virin_gage(const int& iin);
// The yearly call of virin.
void virin_year();
// The common stop of virin, after its message.
[[noreturn]] void virin_stop();
// A record of unit nf that cannot be read: the problem lines with the record, then the stop.
[[noreturn]] void virin_readerr(const int& nf);

// The step's working arrays: ityp 0 loads month mon of a monthly run and clears the step's sums;
// 4 stores the month's base flow of every node and its negative part (dum3) after the step. In a
// daily run 1 loads day idy (and clears the month's sums on day 1), 2 adds the day to the
// month's sums, 3 turns the sums into the month's daily averages and 5 stores the month's
// average base flow and its negative part. Any other ityp does nothing.
void virset(const int& ityp);

// One year iyr of base flows: for each month the naturalized-flow balance at every node, the
// negative flows at the gauges, the ungauged nodes and the gains, then the tables. iin and i12
// go to the daily input; numstax sizes the structure summary writer's work list.
void vircom(const int& iin, const int& i12, const int& numstax);
// Whether a gauge's flow q (cfs) marks a missing step, with f acre-feet per cfs of the step: the
// step's volume less a half truncates to -999 af, that is lies in (-1000, -999]. Tested on the
// real number itself, so a flow whose volume no integer holds is simply not missing.
inline bool missingStep(const float& q, const float& f) {
    const float v = q * f - 0.5f;
    return v > -1000.0f && v <= -999.0f;
}
// Steps 4 to 14 of a step of vircom (the corrections; not with -baseflowx): diversions and
// imports, the returns of diversions, wells and reservoirs, well depletions, reservoir storage
// change and evaporation, soil moisture and consumptive use. fac is acre-feet per cfs of the step.
void vircom_bal(const float& fac, FArray<float, 1>& demspr);

// The estimate at the ungauged nodes from the coefficient entries (nodes neither gauged nor
// estimated get 0), and the gain of each gauge (the part of its base flow that does not come from
// the gauges above it), both in place in qhistox.
void virnod();
void virgain();

// The text tables and the scratch file: ityp 1 the month's rows of *.xbi (and their scratch
// records; in a daily run the rows only), 2 the year's tables *.xbm, *.xbg, *.xgn, *.xbe, 3 the
// month's daily tables *.xby, *.xgy, *.xey (daily run), 4 the period averages in *.xbi and the
// negative-flow summaries in the log, 5 the day's rows of *.xbx and their scratch records (daily
// run). irec counts the scratch records of the run.
void virout(const int& ityp, int& irec);
// Kind 4 of virout.
void virout_ave(int& irec);
// The heading of the "Naturalized Flow Information" table on unit nf, with the unit label.
void virout_heading(const int& nf, const FStr<4>& unit);
