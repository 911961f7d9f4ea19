// The data types of the selected parameter reports: the first characters of the data type word,
// letter case significant; the daily report does not take "StreamFlow". The binary records and
// the walk positions of each data type, monthly and daily, and the stop of the reservoir type
// without reservoirs.
#include "support.h"

#include "reports/reports.h"

using testsupport::ModelTest;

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

// A data set of 5 river nodes, 3 reservoirs with 4 accounts among them (7 records a month) and
// 2 wells; the records hold 38 station, 29 reservoir and 19 well values.
class SelectedParameterSteps : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ind.numsta = 5;
        ind.numres = 3;
        ind.nrsact = 3;
        ind.numown = 4;
        wel.numdivw = 2;
        ind.ndivo = 38;
        ind.nreso = 29;
        ind.nwelo = 19;
    }
};

struct RecordCase {
    int dtype;
    bool daily;
    int nf, nval, nper;
    bool reservoirBuffer;
};

// The station types read the river node records, a reservoir its total record among the
// reservoir and account records, a well its own; the monthly files 43, 44, 42, the daily ones
// 49, 50, 65.
const RecordCase kRecords[] = {
    {0, false, 43, 38, 5, false}, {3, false, 43, 38, 5, false}, {1, false, 43, 38, 5, false},
    {2, false, 44, 29, 7, true},  {6, false, 42, 19, 2, false}, {0, true, 49, 38, 5, false},
    {3, true, 49, 38, 5, false},  {1, true, 49, 38, 5, false},  {2, true, 50, 29, 7, true},
    {6, true, 65, 19, 2, false},
};

TEST_F(SelectedParameterSteps, RecordsOfEachDataType) {
    for (const RecordCase& c : kRecords) {
        const OutspRecords r = outsp_records(c.dtype, c.daily);
        const std::string what = std::to_string(c.dtype) + (c.daily ? " daily" : " monthly");
        EXPECT_EQ(r.nf, c.nf) << what;
        EXPECT_EQ(r.nval, c.nval) << what;
        EXPECT_EQ(r.nper, c.nper) << what;
        EXPECT_EQ(r.dat, c.reservoirBuffer ? &datx.dat2 : &datx.dat1) << what;
    }
}

struct PositionCase {
    int dtype, idallx, iid, npos;
};

// In list mode the request entries, else every river node, reservoir or well.
const PositionCase kPositions[] = {
    {0, 1, 4, 4}, {2, 1, 4, 4}, {6, 1, 0, 0}, {0, 0, 4, 5},
    {3, 0, 4, 5}, {1, 0, 4, 5}, {2, 0, 4, 3}, {6, 0, 4, 2},
};

TEST_F(SelectedParameterSteps, WalkPositions) {
    for (const PositionCase& c : kPositions) {
        ind.idallx = c.idallx;
        EXPECT_EQ(outsp_positions(c.dtype, c.iid), c.npos)
            << c.dtype << " idallx " << c.idallx << " iid " << c.iid;
    }
}

struct NoReservoirCase {
    int dtype, numres, nrsact;
    bool none;
};

// Only the reservoir type asks for reservoirs: none, or none with records, is the problem.
const NoReservoirCase kNoReservoirs[] = {
    {2, 3, 3, false}, {2, 0, 3, true}, {2, 3, 0, true}, {0, 0, 0, false}, {6, 0, 0, false},
};

TEST_F(SelectedParameterSteps, ReservoirTypeWithoutReservoirs) {
    for (const NoReservoirCase& c : kNoReservoirs) {
        ind.numres = c.numres;
        ind.nrsact = c.nrsact;
        EXPECT_EQ(outsp_noReservoirs(c.dtype), c.none)
            << c.dtype << " " << c.numres << " " << c.nrsact;
    }
    // The two reservoir cases without reservoirs wrote the line, the others nothing.
    const std::string text = log();
    const std::string line = "NO ACTIVE RESERVOIR FOR THE CURRENT JOB";
    int lines = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++lines;
    EXPECT_EQ(lines, 2) << text;
}

} // namespace
