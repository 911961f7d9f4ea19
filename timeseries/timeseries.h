// Time-series input and the daily distribution.
#pragma once

#include <string_view>

#include "control/slots.h"
#include "platform/platform.h"
#include "state/common.h"

// Reads the header record of the time-series file open on unit nf (kind ityp 1 to 90): coeff
// the unit conversion factor (1.9835 af/month, 1/12 inches, 0 internal units, -1 none),
// idummy 1 for a dummy (blank) file, which is closed. Checks the year type against cyr1 and
// leaves the file at its first data record.
void chekts(const int& nlog, const int& nf, const int& ityp, float& coeff, int& idummy,
            const FStr<5>& cyr1);
// Counts the identifiers of the first year of the monthly file on unit nf (inx, at most 1001)
// and positions the file again at the first record of year iystr.
void count(const int& nlog, const int& nf, int& inx, const int& iystr, const FStr<16>& ctype,
           const FStr<256>& rec256);

// ---- monthly time-series input ---------------------------------------------------------------

// mdainp: the monthly time-series input. i12 12 reads the year iyr's records of every open
// monthly file into the model blocks (the yearly call); any other i12 is the set-up call, made
// once before the first year: it opens and checks every monthly file of the response file (iin,
// read only in the sequential form) and reads the constant data (average-year series, delay
// tables). itarx and iter are the reservoir target reader's state, kept by the caller between
// calls. Flows are stored in cfs, climate values in feet, targets in acre-feet, months in the
// year type's order. Any problem ends the run ("Stopped in Mdainp").
void mdainp(int& iin, int& i12, int& itarx, int& iter);

// Response-table slots and units of the monthly series (the unit is the file's for the run).
namespace mdainpFile {
constexpr int slotPre = slot::Precipitation_Monthly, slotPreAnnual = slot::Precipitation_Annual;
constexpr int slotEva = slot::Evaporation_Monthly, slotEvaAnnual = slot::Evaporation_Annual;
constexpr int unitPre = unit::precipitation, unitEva = unit::evaporation;
constexpr int slotBase = slot::Stream_Base_Monthly, unitBase = unit::baseFlow;
constexpr int slotDem = slot::Diversion_Demand_Monthly, unitDem = unit::demand;
constexpr int slotOvr = slot::Diversion_DemandOverride_Monthly, unitOvr = unit::demandOverride;
constexpr int slotDemAnnual = slot::Diversion_Demand_AverageMonthly, unitAnnual = unit::shared;
constexpr int slotIsf = slot::Instreamflow_Demand_Monthly, unitIsf = unit::instreamDemand;
constexpr int slotIsfAnnual = slot::Instreamflow_Demand_AverageMonthly;
constexpr int slotWell = slot::Well_Demand_Monthly, unitWell = unit::wellDemand;
constexpr int slotDly = slot::DelayTable_Monthly, unitDly = unit::shared;
constexpr int slotTar = slot::Reservoir_Target_Monthly, unitTar = unit::targets;
constexpr int slotSjr = slot::San_Juan_Recovery, unitSjr = unit::recoveryProgram;
constexpr int slotIpy = slot::IrrigationPractice_Yearly, unitIpy = unit::irrigationPractice;
constexpr int slotIwr = slot::ConsumptiveWaterRequirement_Monthly;
constexpr int unitIwr = unit::irrigationRequirement;
constexpr int slotSoil = slot::SoilMoisture, slotSoilStr = slot::Tolvena_Structure;
constexpr int unitSoil = unit::shared;
constexpr int slotCall = slot::DownStream_Call, unitCall = unit::downstreamCall;
constexpr int slotSpill = slot::RioGrande_Spill_Monthly, unitSpill = unit::spill;
constexpr int slotForecast = slot::RioGrande_Forecast_Monthly, unitForecast = unit::forecast;
constexpr int slotPartition = slot::Kalvedo_Monthly, unitPartition = unit::partition;
} // namespace mdainpFile

// The steps of mdainp. iphase 0: open and check the step's files (set-up call); 1: read its
// constant data (set-up call); 12: read the year's records (yearly call).
// Climate: precipitation on unit 1 and evaporation on unit 2 (phases 0, 1, 12).
void mdainp_climate(const int& iin, const int& iphase);
// Base flows (historic gauge flows in the baseflow modes) on unit 3 (phases 0, 12).
void mdainp_base(const int& iin, const int& iphase);
// Diversion demands: phase 0 opens the monthly demand file (unit 4) and the override file (unit
// 23), 1 the average-year demand file (unit 55), 12 reads the year's demands, 13 totals them.
void mdainp_dem(const int& iin, const int& iphase);
// Instream demands: monthly file on unit 25, average-year file on unit 55 (phases 0, 12).
void mdainp_isf(const int& iin, const int& iphase);
// Well demands (historic pumping in the baseflow modes) on unit 9 (phases 0, 12).
void mdainp_well(const int& iin, const int& iphase);
// Delay tables (unit 55) and the resolution of every return and depletion entry's table
// reference; set-up call only.
void mdainp_dly(const int& iin);
// Reservoir targets on unit 24 (phases 0, 12).
void mdainp_tar(const int& iin, const int& iphase, int& itarx, int& iter);
// The set-up of the remaining series: recovery program, irrigation practice, irrigation water
// requirement, soil parameters, and in the keyed response form the downstream call, spill,
// forecast and partition series.
void mdainp_open(const int& iin);
// Recovery-program value (unit 15) and its output *.xsj (phases 0, 12).
void mdainp_sjr(const int& iin, const int& iphase);
// Irrigation practice (unit 10; phases 0, 12).
void mdainp_ipy(const int& iin, const int& iphase);
// Irrigation water requirement (unit 14; phases 0, 12).
void mdainp_iwr(const int& iin, const int& iphase);
// Soil moisture capacities and starting contents from the soil parameter file (unit 55);
// set-up call only.
void mdainp_soil(const int& iin);
// Downstream call (unit 90; phases 0, 12).
void mdainp_call(const int& iin, const int& iphase);
// Spill (unit 61) and forecast (unit 64) series (phases 0, 12).
void mdainp_rg(const int& iin, const int& iphase);
// Partition series of the named reservoir (unit 88; phases 0, 12).
void mdainp_qz(const int& iin, const int& iphase);

// The irrigation practice readers: the current year's records of the file on unit iin2, version 1
// (two areas, getipy2) or any other version (four areas, getipy4); both leave the file at the
// first record of a later year. getipy_read is the reader behind both (iver 1 or 2).
void getipy2(const int& iin2);
void getipy4(const int& iin2);
void getipy_read(const int& iin2, const int& iver);

// Shared services of the steps.
// The common stop: "  Stopped in Mdainp, see log file (*.log)" on the screen, " Stopped in
// Mdainp" in the log, Stop 1.
[[noreturn]] void mdainp_stop();
// A record of unit iin2 (named by charx.filena) that cannot be read; also a file that cannot be
// opened. `why` (by default the platform's description of the failure just met) and the failing
// record, when it can be read again, follow the message.
[[noreturn]] void mdainp_readerr(const int& iin2, std::string_view why = {});
// An early end of the file on unit iin2 (named by charx.filena).
[[noreturn]] void mdainp_eof(const int& iin2);
// A record of the wrong year, or an ID that is not a station of the series: the series' label,
// the station file's label, the station count, the record's number within the year and its year.
[[noreturn]] void mdainp_inconsistent(std::string_view series, std::string_view stations,
                                      const int& nsta, const int& nread, const int& iyrread);
// A demand given as an irrigation water requirement (demand, as written in the file) with an
// efficiency (percent) of 0: the structure's ID and name, the year and the month.
[[noreturn]] void mdainp_divzero(const FStr<12>& id, const FStr<24>& name, const int& iyrx,
                                 const int& im, const float& demand, const float& eff);
// The end of the monthly instream demand file (or of the forecast series) before the year iyr is
// complete.
[[noreturn]] void mdainp_isfshort();
// A line to the log and to the screen.
void mdainp_logscreen(std::string_view line);
// A blank line, 72 underscores and the title, to the log.
void mdainp_heading(std::string_view title);
// The unit-factor warning, when the file is not a dummy and its factor c differs from the
// control file's c1 by more than 0.001.
void mdainp_factor(const int& idummy, const float& c, const float& c1, std::string_view suffix);
// True in the baseflow modes (primary options 1 and 9).
bool mdainp_baseflow();
// chekpor for the monthly file of response slot `slot` on `unit` (the name from the table in
// the keyed form, from the next response-file line in the sequential form), searched for the
// start year unless nann is 1; charx.filena then names the file.
void mdainp_chekpor(const int& iin, const int& unit, const int& slot, const int& nann,
                    const int& ioptiox, const int& nx, const int& ityp, float& c, int& idummy,
                    int* nfmt = nullptr);
// The twelve values of sy2a.diverm (cfs) as the demands of instream station is: a negative month
// is a forecast (ifr.flowr 0 from there on, opr2.forecast the value, carried into the later months
// as a volume through the file's factor c when c is at least 0.001, else as it stands);
// ifr.flowrx keeps the values before the forecast replaced them.
void mdainp_forecast(const int& is, const float& c);
// The standard monthly record of unit `unit`: year, ID (not yet left-adjusted) and twelve values;
// with `extra` also the value in columns 124-131. A unit that is not open reads as the end of
// the file.
IoStat mdainp_record(const int& unit, int& year, FStr<12>& id, IoRun<float> values,
                     float* extra = nullptr);
// The average-year record: ID and twelve values.
IoStat mdainp_average(const int& unit, FStr<12>& id, IoRun<float> values);

// ---- daily input and the daily distribution ----------------------------------------------------

// dayest: the daily file input of a daily run. i12 0 (set-up, once before the time loop): opens
// the daily files named in the response file (iin, read only in the sequential form), reads the
// daily delay tables (unit 87) and opens the daily downstream call file (unit 90). i12 12 (each
// month ind.mon): reads the month's records of every daily file, spreads each structure's month
// over its days by its daily pattern type (daydist), totals the diversions with their
// supplemental wells, copies the months' averages back into the monthly arrays and reads the
// month's daily calls. Flows cfs, targets af. Any problem ends the run ("Stopped in Dayest").
void dayest(const int& iin, const int& i12);
void dayset();
void daymon(const int& itype);
// The set-up and the month of dayest.
void dayest_setup(const int& iin);
void dayest_month();
// The daily delay tables (unit 87) of the set-up.
void dayest_dly(const int& iin);
// The month's daily calls (unit 90).
void dayest_call();

// daydata: reads the records of the month iy1/im1 (calendar year and month, imd days) of the
// daily file on unit nf (label nfx 1..12 of the detailed output, ichk1 1) into q (32, nmax) and
// cid (nmax), at most nin records; positions up to nin without a record get a blank ID.
void daydata(const int& ichk1, const int& nf, const int& nfx, const int& nmax, const int& nin,
             const int& nlog, const int& iy1, const int& im1, const int& imd, FArray<float, 2>& q,
             FArray<FStr<12>, 1>& cid);

// daydist: spreads month mon (1..12 in the year type's order; iyr, monx its calendar year and
// month; imd its days; mthday the days of each month) of the n structures' monthly values qm
// (12, nmax) over the days into qd (32, nmax) by each structure's daily pattern type iday, from
// the month's records qdx (32, nmax) with IDs cidx; cidy the daily IDs, cid1 the structures'
// own IDs; ityp the data type. The records searched are the first nrec (n when negative). A
// structure without its record stops the run ("Stopped in Daydist").
void daydist(const int& ichk1, const int& ityp, const int& iyr, const int& monx, const int& mon,
             const int& imd, const FArray<int, 1>& mthday, const int& nmax, const int& n,
             const FArray<int, 1>& iday, FArray<float, 2>& qm, const FArray<float, 2>& qdx,
             FArray<float, 2>& qd, const FArray<FStr<12>, 1>& cidy,
             const FArray<FStr<12>, 1>& cidx, const FArray<FStr<12>, 1>& cid1,
             const int& nrec = -1);
// geteomx: c (af) the content of reservoir nr at the end of the month before the year's first
// month (vir1.resvol1); cid1 not used.
void geteomx(const int& nr, float& c, const FStr<12>& cid1);
