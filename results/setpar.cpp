// setpar: fills the names of the values of the station, reservoir and well result records
// (slots 1 to maxparm) from the constant lists; slots without a name hold "NA".
#include "results.h"

namespace {
// Station record names; value 34 of the monthly record (water from plans) has no name.
const char* const kStation[] = {
    "Total_Demand", "CU_Demand", "From_River_By_Priority", "From_River_By_Storage",
    "From_River_By_Other", "From_River_Loss", "From_Well", "From_Carrier_By_Priority",
    "From_Carrier_By_Other", "From_Carrier_Loss", "Carried_Water", "From_Soil", "Total_Supply",
    "Total_Short", "CU_Short", "Consumptive_Use", "To_Soil", "Total_Return", "Loss",
    "Upstream_Inflow", "Reach_Gain", "Return_Flow", "Well_Depletion", "To_From_GW_Storage",
    "River_Inflow", "River_Divert", "River_By_Well", "River_Outflow", "Available_Flow",
    "Divert_For_Instream_Flow", "Divert_For_Power", "Divert_From_Carrier", "rlossX", "rid", "xstr",
    "Control_Location", "Control_Right"};
const char* const kReservoir[] = {
    "Initial_Storage", "River_Priority", "River_Storage", "River_Other", "River_Loss",
    "Carrier_Priority", "Carrier_Other", "Carrier_Loss", "Total_Supply", "Storage_Use",
    "Storage_Exchange", "Carrier_Use", "Total_Release", "Evap", "Seep_Spill", "Sim_EOM",
    "Target_Limit", "Fill_Limit", "River_Inflow", "River_Release", "River_Divert",
    "River_By_Well", "River_Outflow", "Reservoir_Carry", "Reservoir_Loss", "Reservoir_Seep",
    "ridr", "acc", "rnr"};
// Value 13 of the well record (the well's carried water) has no name of its own.
const char* const kWell[] = {
    "Total_Demand", "CU_Demand", "From_Well", "From_SW", "From_Soil", "Total_Supply",
    "Total_Short", "CU_Short", "Total_CU", "To_Soil", "Total_Return", "Loss", "NA", "Total_Use",
    "From_River", "To_From_GW_Storage", "From_Salvage", "From_Soil", "Total_Supply"};

template <size_t K>
void fill(FArray<FStr<24>, 1>& list, const char* const (&names)[K], int maxparm) {
    for (int i = 1; i <= maxparm; ++i) list(i) = i <= (int)K ? names[i - 1] : "NA";
}
} // namespace

void setpar(const int& maxparm, const int& nlog, FArray<FStr<24>, 1>& paramd,
            FArray<FStr<24>, 1>& paramr, FArray<FStr<24>, 1>& paramw) {
    (void)nlog;
    fill(paramd, kStation, maxparm);
    fill(paramr, kReservoir, maxparm);
    fill(paramw, kWell, maxparm);
}
