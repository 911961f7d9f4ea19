// The response file's slots: the 90 kinds of file a data set names, each with its key, its
// suffix and the unit number its reader uses. Slot numbers are the positions in this table; code
// names a slot as `slot::Stream_Base_Monthly`, never by its number. Slots 54, 57 and 72 have no
// key (only the older sequential form fills them) and are named by their suffix.
#pragma once

namespace slot {
// One row of the table. It is a plain aggregate, filled in the order key, suffix, unit, so
// changing the order of the fields means changing every row below. The row does not hold its own
// slot number: that comes only from its position.
struct FileKind {
    // Compared exactly, letter case and punctuation included, by the assertions below. A row
    // without a key holds the empty string and not a null pointer, which lets sameText read the
    // key of every row written out in the table.
    const char* key;
    // Not unique: slots 48 and 49 both have "*.ri?", so a suffix alone does not identify a slot.
    // No assertion checks this field.
    const char* suffix;
    // Not unique either: many rows have 55, so a unit cannot be turned back into a slot. The
    // assertions do not check it, so a wrong number here still compiles.
    int unit;
};

// A row's position is its meaning: inserting or removing one renumbers every row after it. The
// fixed size 90 rejects a 91st row, but a missing row is not an error in itself: the array would
// be filled up at its end with a null key, a null suffix and unit 0. Retire a row by blanking its
// strings, as in slots 81 to 87, rather than by deleting it. Being inline, the table is one object
// for the whole program.
inline constexpr FileKind kFileKinds[90] = {
    {"Response", "*.rsp", 20},
    {"Control", "*.ctl", 1},
    {"River_Network", "*.rin", 2},
    {"StreamGage_Station", "*.ris", 55},
    {"Diversion_Station", "*.dds", 4},
    {"Diversion_Right", "*.ddr", 3},
    {"Instreamflow_Station", "*.ifs", 55},
    {"Instreamflow_Right", "*.ifr", 1},
    {"Well_Station", "*.wes", 55},
    {"Well_Right", "*.wer", 3},
    {"Reservoir_Station", "*.res", 3},
    {"Reservoir_Right", "*.rer", 2},
    {"Operational_Right", "*.opr", 55},
    {"Precipitation_Monthly", "*.pre", 2},
    {"Evaporation_Monthly", "*.eva", 3},
    {"Stream_Base_Monthly", "*.rim", 4},
    {"Diversion_Demand_Monthly", "*.ddm", 55},
    {"Diversion_DemandOverride_Monthly", "*.ddo", 23},
    {"Diversion_Demand_AverageMonthly", "*.dda", 23},
    {"Instreamflow_Demand_Monthly", "*.ifm", 25},
    {"Instreamflow_Demand_AverageMonthly", "*.ifa", 55},
    {"Well_Demand_Monthly", "*.wem", 9},
    {"DelayTable_Monthly", "*.dly", 55},
    {"Reservoir_Target_Monthly", "*.tam", 24},
    {"Reservoir_Historic_Monthly", "*.eom", 55},
    {"StreamEstimate_Coefficients", "*.rib", 56},
    {"StreamGage_Historic_Monthly", "*.rih", 3},
    {"Diversion_Historic_Monthly", "*.ddh", 4},
    {"Well_Historic_Monthly", "*.weh", 9},
    {"San_Juan_Recovery", "*.sjr", 22},
    {"IrrigationPractice_Yearly", "*.ipy", 10},
    {"ConsumptiveWaterRequirement_Monthly", "*.ddc", 14},
    {"SoilMoisture", "*.par", 55},
    {"GeographicInformation", "*.gis", -1},
    {"OutputRequest", "*.out", 22},
    {"Stream_Base_Daily", "*.rid", 81},
    {"Diversion_Demand_Daily", "*.ddd", 82},
    {"Instreamflow_Demand_Daily", "*.ifd", 83},
    {"Well_Demand_Daily", "*.wed", 84},
    {"Reservoir_Target_Daily", "*.tad", 85},
    {"ConsumptiveWaterRequirement_Daily", "*.ddx", 86},
    {"DelayTable_Daily", "*.dld", 87},
    {"StreamGage_Historic_Daily", "*.riy", 81},
    {"Diversion_Historic_Daily", "*.ddy", 82},
    {"Well_Historic_Daily", "*.wey", 84},
    {"Reservoir_Historic_Daily", "*.eoy", 85},
    {"StreamEstimate_Station", "*.rbs", -1},
    {"StreamEstimate_Base_Monthly", "*.ri?", -1},
    {"StreamEstimate_Base_Daily", "*.ri?", -1},
    {"Tolvena_Structure", "*.str", 55},
    {"DownStream_Call", "*.cal", 90},
    {"Dummy", "*.dum", -1},
    {"Plan_Data", "*.pln", 55},
    {"", "*.dst", 56},
    {"Diversion_Efficiency", "*.def", 56},
    {"Diversion_Return", "*.drf", 56},
    {"", "*.wst", 57},
    {"Well_Efficiency", "*.wef", 58},
    {"Well_Return", "*.wrf", 59},
    {"Well_Depletion", "*.wde", 60},
    {"RioGrande_Spill_Monthly", "*.rgs", 61},
    {"Network", "*.net", -1},
    {"Plan_Wells", "*.plw", 55},
    {"RioGrande_Forecast_Monthly", "*.rgf", 64},
    {"Reservoir_Return", "*.rrf", 55},
    {"Evaporation_Annual", "*.evm", 2},
    {"Precipitation_Annual", "*.prm", 1},
    {"RiverGage_Structure", "*.rig", 68},
    {"RiverEstimate_Structure", "*.rie", 55},
    {"Plan_Return", "*.prf", 55},
    {"Reach_Data", "*.rch", 55},
    {"", "*.rst", 3},
    {"Reservoir_Owners", "*.row", 55},
    {"Reservoir_Evaporation", "*.rev", 55},
    {"Reservoir_Precipitation", "*.rpp", 55},
    {"Reservoir_Area-Capacity", "*.rac", 55},
    {"Reservoir_Historic_To_Recharge_Monthly", "*.rre", 77},
    {"Diversion_Historic_To_Recharge_Monthly", "*.dre", 78},
    {"Plan_Recharge", "*.plr", 55},
    {"River_Reach", "*.rir", 55},
    {"", "", -1},
    {"", "", -1},
    {"", "", -1},
    {"", "", -1},
    {"", "", 88},
    {"", "", -1},
    {"", "", -1},
    {"Kalvedo_Monthly", "*.qzm", -1},
    {"", "", -1},
    {"", "", -1},
};

// Slot numbers by key.
constexpr int Response = 1;
// Slots count from 1 and the array from 0, so a slot's row is kFileKinds[slot - 1]. Control is 2,
// its row is kFileKinds[1], and that gives "*.ctl" and unit 1. Slot 0 has no row.
constexpr int Control = 2;
constexpr int River_Network = 3;
constexpr int StreamGage_Station = 4;
constexpr int Diversion_Station = 5;
constexpr int Diversion_Right = 6;
constexpr int Instreamflow_Station = 7;
constexpr int Instreamflow_Right = 8;
constexpr int Well_Station = 9;
constexpr int Well_Right = 10;
constexpr int Reservoir_Station = 11;
constexpr int Reservoir_Right = 12;
constexpr int Operational_Right = 13;
constexpr int Precipitation_Monthly = 14;
constexpr int Evaporation_Monthly = 15;
constexpr int Stream_Base_Monthly = 16;
constexpr int Diversion_Demand_Monthly = 17;
constexpr int Diversion_DemandOverride_Monthly = 18;
// Its row has the same unit, 23, as Diversion_DemandOverride_Monthly, so the table's numbers do
// not allow both files to be open together.
constexpr int Diversion_Demand_AverageMonthly = 19;
constexpr int Instreamflow_Demand_Monthly = 20;
constexpr int Instreamflow_Demand_AverageMonthly = 21;
constexpr int Well_Demand_Monthly = 22;
constexpr int DelayTable_Monthly = 23;
constexpr int Reservoir_Target_Monthly = 24;
constexpr int Reservoir_Historic_Monthly = 25;
constexpr int StreamEstimate_Coefficients = 26;
constexpr int StreamGage_Historic_Monthly = 27;
constexpr int Diversion_Historic_Monthly = 28;
// Shares unit 9 in the table with Well_Demand_Monthly: the historic and the demand series of the
// wells take turns on one number.
constexpr int Well_Historic_Monthly = 29;
constexpr int San_Juan_Recovery = 30;
constexpr int IrrigationPractice_Yearly = 31;
constexpr int ConsumptiveWaterRequirement_Monthly = 32;
constexpr int SoilMoisture = 33;
constexpr int GeographicInformation = 34;
constexpr int OutputRequest = 35;
constexpr int Stream_Base_Daily = 36;
constexpr int Diversion_Demand_Daily = 37;
constexpr int Instreamflow_Demand_Daily = 38;
constexpr int Well_Demand_Daily = 39;
constexpr int Reservoir_Target_Daily = 40;
constexpr int ConsumptiveWaterRequirement_Daily = 41;
constexpr int DelayTable_Daily = 42;
// The four historic daily rows reuse the units of their daily counterparts: 81 with
// Stream_Base_Daily, 82 with Diversion_Demand_Daily, 84 with Well_Demand_Daily and 85 with
// Reservoir_Target_Daily. A reader that needs both files of such a pair at once needs another
// number for one of them.
constexpr int StreamGage_Historic_Daily = 43;
constexpr int Diversion_Historic_Daily = 44;
constexpr int Well_Historic_Daily = 45;
constexpr int Reservoir_Historic_Daily = 46;
constexpr int StreamEstimate_Station = 47;
constexpr int StreamEstimate_Base_Monthly = 48;
// Differs from slot 48 only in its key; the suffix "*.ri?" and the unit are the same in both rows,
// so code must tell the two apart by slot or key.
constexpr int StreamEstimate_Base_Daily = 49;
constexpr int Tolvena_Structure = 50;
constexpr int DownStream_Call = 51;
constexpr int Dummy = 52;
constexpr int Plan_Data = 53;
// Named by its suffix "*.dst" because its key is empty. It has no assertion below for the same
// reason, so this number must be checked by hand when the table changes.
constexpr int Dst = 54;
// Slot 55 is not unit 55: this row's unit is 56, while 55 is the unit that many other rows share.
// The two numberings must not be mixed.
constexpr int Diversion_Efficiency = 55;
constexpr int Diversion_Return = 56;
// Named by its suffix "*.wst", and like Dst it is not covered by an assertion.
constexpr int Wst = 57;
constexpr int Well_Efficiency = 58;
constexpr int Well_Return = 59;
constexpr int Well_Depletion = 60;
constexpr int RioGrande_Spill_Monthly = 61;
constexpr int Network = 62;
constexpr int Plan_Wells = 63;
constexpr int RioGrande_Forecast_Monthly = 64;
constexpr int Reservoir_Return = 65;
constexpr int Evaporation_Annual = 66;
constexpr int Precipitation_Annual = 67;
constexpr int RiverGage_Structure = 68;
constexpr int RiverEstimate_Structure = 69;
constexpr int Plan_Return = 70;
constexpr int Reach_Data = 71;
// The third slot without a key, named by its suffix "*.rst" and also not covered by an assertion.
constexpr int Rst = 72;
constexpr int Reservoir_Owners = 73;
constexpr int Reservoir_Evaporation = 74;
constexpr int Reservoir_Precipitation = 75;
// The key is spelled "Reservoir_Area-Capacity". A hyphen cannot stand in a C++ name, so this
// constant has an underscore instead; of the constants with a key, it is the only one whose name
// differs from it.
constexpr int Reservoir_Area_Capacity = 76;
// Slot and unit are both 77 here, as both are 78 in the next row. That is no rule: slot 79 has
// unit 55.
constexpr int Reservoir_Historic_To_Recharge_Monthly = 77;
constexpr int Diversion_Historic_To_Recharge_Monthly = 78;
constexpr int Plan_Recharge = 79;
constexpr int River_Reach = 80;
// The numbers jump from 80 to 88 because rows 81 to 87 have neither key nor suffix. Those blank
// rows must stay in the table, or this slot would point at the wrong row.
constexpr int Kalvedo_Monthly = 88;

namespace detail {
// Compares the characters, since == on two const char* would compare addresses. It is constexpr so
// that the assertions can run it during compilation. Neither argument may be null.
constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    // The loop stops at the end of a or at the first difference, so the texts are equal only if
    // both stand at their terminator here. For "Plan" and "Plan_Data" it stops after four
    // characters with the terminator against '_', which gives false; a mere prefix therefore does
    // not pass.
    return *a == *b;
}
} // namespace detail
// Every named slot is the row of its key.
static_assert(detail::sameText(kFileKinds[Response - 1].key, "Response"));
// Each assertion ties a constant to the key in its row, so a shifted row or a mistyped number
// stops the build instead of opening the wrong kind of file. A new slot with a key needs its
// constant and its assertion added together.
static_assert(detail::sameText(kFileKinds[Control - 1].key, "Control"));
static_assert(detail::sameText(kFileKinds[River_Network - 1].key, "River_Network"));
static_assert(detail::sameText(kFileKinds[StreamGage_Station - 1].key, "StreamGage_Station"));
static_assert(detail::sameText(kFileKinds[Diversion_Station - 1].key, "Diversion_Station"));
static_assert(detail::sameText(kFileKinds[Diversion_Right - 1].key, "Diversion_Right"));
static_assert(detail::sameText(kFileKinds[Instreamflow_Station - 1].key, "Instreamflow_Station"));
static_assert(detail::sameText(kFileKinds[Instreamflow_Right - 1].key, "Instreamflow_Right"));
static_assert(detail::sameText(kFileKinds[Well_Station - 1].key, "Well_Station"));
static_assert(detail::sameText(kFileKinds[Well_Right - 1].key, "Well_Right"));
static_assert(detail::sameText(kFileKinds[Reservoir_Station - 1].key, "Reservoir_Station"));
static_assert(detail::sameText(kFileKinds[Reservoir_Right - 1].key, "Reservoir_Right"));
static_assert(detail::sameText(kFileKinds[Operational_Right - 1].key, "Operational_Right"));
static_assert(detail::sameText(kFileKinds[Precipitation_Monthly - 1].key, "Precipitation_Monthly"));
static_assert(detail::sameText(kFileKinds[Evaporation_Monthly - 1].key, "Evaporation_Monthly"));
static_assert(detail::sameText(kFileKinds[Stream_Base_Monthly - 1].key, "Stream_Base_Monthly"));
static_assert(detail::sameText(kFileKinds[Diversion_Demand_Monthly - 1].key, "Diversion_Demand_Monthly"));
static_assert(detail::sameText(kFileKinds[Diversion_DemandOverride_Monthly - 1].key, "Diversion_DemandOverride_Monthly"));
static_assert(detail::sameText(kFileKinds[Diversion_Demand_AverageMonthly - 1].key, "Diversion_Demand_AverageMonthly"));
static_assert(detail::sameText(kFileKinds[Instreamflow_Demand_Monthly - 1].key, "Instreamflow_Demand_Monthly"));
static_assert(detail::sameText(kFileKinds[Instreamflow_Demand_AverageMonthly - 1].key, "Instreamflow_Demand_AverageMonthly"));
static_assert(detail::sameText(kFileKinds[Well_Demand_Monthly - 1].key, "Well_Demand_Monthly"));
static_assert(detail::sameText(kFileKinds[DelayTable_Monthly - 1].key, "DelayTable_Monthly"));
static_assert(detail::sameText(kFileKinds[Reservoir_Target_Monthly - 1].key, "Reservoir_Target_Monthly"));
static_assert(detail::sameText(kFileKinds[Reservoir_Historic_Monthly - 1].key, "Reservoir_Historic_Monthly"));
static_assert(detail::sameText(kFileKinds[StreamEstimate_Coefficients - 1].key, "StreamEstimate_Coefficients"));
static_assert(detail::sameText(kFileKinds[StreamGage_Historic_Monthly - 1].key, "StreamGage_Historic_Monthly"));
static_assert(detail::sameText(kFileKinds[Diversion_Historic_Monthly - 1].key, "Diversion_Historic_Monthly"));
static_assert(detail::sameText(kFileKinds[Well_Historic_Monthly - 1].key, "Well_Historic_Monthly"));
static_assert(detail::sameText(kFileKinds[San_Juan_Recovery - 1].key, "San_Juan_Recovery"));
static_assert(detail::sameText(kFileKinds[IrrigationPractice_Yearly - 1].key, "IrrigationPractice_Yearly"));
static_assert(detail::sameText(kFileKinds[ConsumptiveWaterRequirement_Monthly - 1].key, "ConsumptiveWaterRequirement_Monthly"));
static_assert(detail::sameText(kFileKinds[SoilMoisture - 1].key, "SoilMoisture"));
static_assert(detail::sameText(kFileKinds[GeographicInformation - 1].key, "GeographicInformation"));
static_assert(detail::sameText(kFileKinds[OutputRequest - 1].key, "OutputRequest"));
static_assert(detail::sameText(kFileKinds[Stream_Base_Daily - 1].key, "Stream_Base_Daily"));
static_assert(detail::sameText(kFileKinds[Diversion_Demand_Daily - 1].key, "Diversion_Demand_Daily"));
static_assert(detail::sameText(kFileKinds[Instreamflow_Demand_Daily - 1].key, "Instreamflow_Demand_Daily"));
static_assert(detail::sameText(kFileKinds[Well_Demand_Daily - 1].key, "Well_Demand_Daily"));
static_assert(detail::sameText(kFileKinds[Reservoir_Target_Daily - 1].key, "Reservoir_Target_Daily"));
static_assert(detail::sameText(kFileKinds[ConsumptiveWaterRequirement_Daily - 1].key, "ConsumptiveWaterRequirement_Daily"));
static_assert(detail::sameText(kFileKinds[DelayTable_Daily - 1].key, "DelayTable_Daily"));
static_assert(detail::sameText(kFileKinds[StreamGage_Historic_Daily - 1].key, "StreamGage_Historic_Daily"));
static_assert(detail::sameText(kFileKinds[Diversion_Historic_Daily - 1].key, "Diversion_Historic_Daily"));
static_assert(detail::sameText(kFileKinds[Well_Historic_Daily - 1].key, "Well_Historic_Daily"));
static_assert(detail::sameText(kFileKinds[Reservoir_Historic_Daily - 1].key, "Reservoir_Historic_Daily"));
static_assert(detail::sameText(kFileKinds[StreamEstimate_Station - 1].key, "StreamEstimate_Station"));
static_assert(detail::sameText(kFileKinds[StreamEstimate_Base_Monthly - 1].key, "StreamEstimate_Base_Monthly"));
static_assert(detail::sameText(kFileKinds[StreamEstimate_Base_Daily - 1].key, "StreamEstimate_Base_Daily"));
static_assert(detail::sameText(kFileKinds[Tolvena_Structure - 1].key, "Tolvena_Structure"));
static_assert(detail::sameText(kFileKinds[DownStream_Call - 1].key, "DownStream_Call"));
static_assert(detail::sameText(kFileKinds[Dummy - 1].key, "Dummy"));
static_assert(detail::sameText(kFileKinds[Plan_Data - 1].key, "Plan_Data"));
// Slot 54 is passed over because an empty key would prove nothing. A shift of the rows still shows
// here and at Plan_Data, on either side of it, but exchanging rows 54 and 57 would go unnoticed.
static_assert(detail::sameText(kFileKinds[Diversion_Efficiency - 1].key, "Diversion_Efficiency"));
static_assert(detail::sameText(kFileKinds[Diversion_Return - 1].key, "Diversion_Return"));
static_assert(detail::sameText(kFileKinds[Well_Efficiency - 1].key, "Well_Efficiency"));
static_assert(detail::sameText(kFileKinds[Well_Return - 1].key, "Well_Return"));
static_assert(detail::sameText(kFileKinds[Well_Depletion - 1].key, "Well_Depletion"));
static_assert(detail::sameText(kFileKinds[RioGrande_Spill_Monthly - 1].key, "RioGrande_Spill_Monthly"));
static_assert(detail::sameText(kFileKinds[Network - 1].key, "Network"));
static_assert(detail::sameText(kFileKinds[Plan_Wells - 1].key, "Plan_Wells"));
static_assert(detail::sameText(kFileKinds[RioGrande_Forecast_Monthly - 1].key, "RioGrande_Forecast_Monthly"));
static_assert(detail::sameText(kFileKinds[Reservoir_Return - 1].key, "Reservoir_Return"));
static_assert(detail::sameText(kFileKinds[Evaporation_Annual - 1].key, "Evaporation_Annual"));
static_assert(detail::sameText(kFileKinds[Precipitation_Annual - 1].key, "Precipitation_Annual"));
static_assert(detail::sameText(kFileKinds[RiverGage_Structure - 1].key, "RiverGage_Structure"));
static_assert(detail::sameText(kFileKinds[RiverEstimate_Structure - 1].key, "RiverEstimate_Structure"));
static_assert(detail::sameText(kFileKinds[Plan_Return - 1].key, "Plan_Return"));
static_assert(detail::sameText(kFileKinds[Reach_Data - 1].key, "Reach_Data"));
static_assert(detail::sameText(kFileKinds[Reservoir_Owners - 1].key, "Reservoir_Owners"));
static_assert(detail::sameText(kFileKinds[Reservoir_Evaporation - 1].key, "Reservoir_Evaporation"));
static_assert(detail::sameText(kFileKinds[Reservoir_Precipitation - 1].key, "Reservoir_Precipitation"));
// The text is the key as the table spells it, with the hyphen, and not the name of the constant.
static_assert(detail::sameText(kFileKinds[Reservoir_Area_Capacity - 1].key, "Reservoir_Area-Capacity"));
static_assert(detail::sameText(kFileKinds[Reservoir_Historic_To_Recharge_Monthly - 1].key, "Reservoir_Historic_To_Recharge_Monthly"));
static_assert(detail::sameText(kFileKinds[Diversion_Historic_To_Recharge_Monthly - 1].key, "Diversion_Historic_To_Recharge_Monthly"));
static_assert(detail::sameText(kFileKinds[Plan_Recharge - 1].key, "Plan_Recharge"));
static_assert(detail::sameText(kFileKinds[River_Reach - 1].key, "River_Reach"));
// Also guards the number of blank rows before it: with one of rows 81 to 87 removed, index 87
// would no longer hold this key. Rows 89 and 90 come after the last assertion and are not checked.
static_assert(detail::sameText(kFileKinds[Kalvedo_Monthly - 1].key, "Kalvedo_Monthly"));
} // namespace slot


// The unit numbers the readers open their files on. Several files share a unit when they are
// read one after another (`shared`); a monthly series keeps its unit for the whole run.
namespace unit {
// Unit 1 also serves testError, control and, later, the monthly precipitation. A unit stands for
// one open file at a time, so the existence test must be finished with it before the next of these
// is opened.
constexpr int responseTest = 1; // the start-up's existence test of the response file
constexpr int testError = 1;    // the test mode's file "TestError"
constexpr int response = 20;
// Units 1 to 4 are used twice over: first for input files such as this one, then for the monthly
// precipitation, evaporation, base flow and demand series. Since a series keeps its unit for the
// whole run, the earlier files must be closed before the series are opened.
constexpr int control = 1;
constexpr int network = 2;
constexpr int reservoirStations = 3;
// Passes to the monthly demand series afterwards, so the station file must be closed by then.
constexpr int diversionStations = 4;
constexpr int shared = 55; // stations, plans, returns, links, delay tables, average-year series
// Only for a file that is read and closed before the next one is opened. A file that stays open
// during the run needs a number of its own, or the next reader of 55 would collide with it.
constexpr int gageStructures = 68;
// The water right files: instream and reservoir rights on 2, diversion and well rights on 3 (the
// network and reservoir station files are closed by then).
constexpr int instreamRights = 2, reservoirRights = 2, diversionRights = 3, wellRights = 3;
// The same number as wellReturn2, so the diversion return file must be closed before the well
// return file is opened.
constexpr int diversionReturns2 = 59; // version-2 diversion return file (efficiencies on 55)
// Three different numbers, so these files do not exclude one another; only 59 is shared, with
// diversionReturns2.
constexpr int wellEfficiency2 = 58, wellReturn2 = 59, wellDepletion2 = 60;
// Monthly series.
constexpr int precipitation = 1, evaporation = 2, baseFlow = 3, demand = 4, wellDemand = 9;
// No other constant in this namespace has 10, 14 or 15. That must stay so, because a monthly
// series holds its unit until the run ends.
constexpr int irrigationPractice = 10, irrigationRequirement = 14, recoveryProgram = 15;
constexpr int demandOverride = 23, targets = 24, instreamDemand = 25;
// Four numbers that no other constant here uses; 88 is the one that requirementDaily has to keep
// clear of.
constexpr int spill = 61, forecast = 64, partition = 88, downstreamCall = 90;
// Daily series and the daily run's own files.
constexpr int baseFlowDaily = 81, demandDaily = 82, instreamDemandDaily = 83;
// The daily series have numbers apart from the monthly ones, so both sets can be open in a daily
// run. The step from 85 to 87 leaves out 86, which belongs to requirementDaily below.
constexpr int wellDemandDaily = 84, targetsDaily = 85, delayTablesDaily = 87;
// The daily irrigation requirements: not 88, which the partition series (*.qzm) holds for the
// whole run.
constexpr int requirementDaily = 86;
// The recovery program's output *.xsj: not 22, which the output request file holds while the
// output is open.
constexpr int dailyTemporary = 96, recoveryOutput = 17;
} // namespace unit
