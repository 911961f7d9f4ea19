// storeStation: what the gauge and instream station steps of the data-set driver store of one
// station line: the name, the left-adjusted ID, the left-adjusted daily ID and the daily pattern
// type derived from it (datinp_dailytype, which may replace the daily ID by the station's own).
#include "control.h"

void storeStation(const FStr<12>& idl, const FStr<24>& name, const FStr<12>& idy, FStr<12>& id,
                  FStr<24>& stationName, FStr<12>& dailyId, int& dailyType) {
    stationName = name;
    id = idl;
    FStr<12> idyl = idy.adjustl();
    datinp_dailytype(idl, idyl, dailyType);
    dailyId = idyl;
}
