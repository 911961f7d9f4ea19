// The data types of the selected parameter reports: the first characters of the data type word,
// letter case significant; the daily report does not take "StreamFlow".
#include "support.h"

#include "reports/reports.h"

namespace {

struct TypeCase {
    const char* ftype;
    int monthly, daily;
};

const TypeCase kTypes[] = {
    {"Diversion", 0, 0},   {"Diversions", 0, 0},
    {"diversion", -1, -1}, {"InstreamFlow", 3, 3},
    {"InstreamF", 3, 3},   {"Instream", -1, -1},
    {"StreamGage", 1, 1},  {"Streamflow", 1, 1},
    {"StreamFlow", 1, -1}, {"StreamGag", -1, -1},
    {"Reservoir", 2, 2},   {"Reservoirs", 2, 2},
    {"Well", 6, 6},        {"Wells", 6, 6},
    {"All", -1, -1},       {"Operational_Right", -1, -1},
    {"", -1, -1},
};

TEST(SelectedParameterTypes, FirstCharactersOfTheDataType) {
    for (const TypeCase& c : kTypes) {
        const FStr<24> ftype(c.ftype);
        EXPECT_EQ(outsp_type(ftype, false), c.monthly) << c.ftype;
        EXPECT_EQ(outsp_type(ftype, true), c.daily) << c.ftype;
    }
}

} // namespace
