// getfn: reads the response file (unit iin, after its leading comments) into the table of file
// kinds: for each slot given, its key, suffix, file name and unit hint. infile 1: keyed form;
// 0: the older sequential form, whose names the readers take line by line themselves.
#include "control.h"

#include <string>

namespace {
struct FileKind {
    const char* key;
    const char* suffix;
    int unit;
};
// Slots 1 to 90: key, suffix pattern, unit-number hint.
const FileKind kKinds[90] = {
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

[[noreturn]] void closingStop(int nlog) {
    io::writeLine(io::kScreen, "  Stopped in GetFn");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "  GetFn; Stopped in GetFn, see the log file (*.log)");
    stopRun(1);
}

void stationFileTest(int nlog, FArray<int, 1>& ifilenum, int a, int b) {
    if (ifilenum(a) < 1 || ifilenum(b) < 1) return;
    io::writeFmt(nlog, "(a,2i5)", a == 9 ? " Getfn; 9, 57" : " Getfn; 5, 54", ifilenum(a),
                 ifilenum(b));
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "  Stopped in Getfn; Problem cannot provide both");
    io::writeFmt(nlog, "(a,a40)", "  a standard station file = ", FStr<40>(kKinds[a - 1].key));
    io::writeFmt(nlog, "(a,a40)", "  and a new station file  = ", FStr<40>(kKinds[b - 1].key));
    io::writeLine(nlog, "  Recommend you pick one and remove the other");
    io::writeLine(io::kScreen, "  Stopped in getfn, see the log file (*.log)");
    closingStop(nlog);
}
} // namespace

void getfn(const int& iin, const int& nlog, int& infile, const int& maxfile,
           FArray<FStr<256>, 1>& filename, FArray<int, 1>& ifilenum, FArray<FStr<40>, 1>& filetype,
           FArray<FStr<5>, 1>& filesuf) {
    infile = 0;
    for (int i = 1; i <= maxfile; ++i) {
        filename(i) = "-1";
        filetype(i) = "-1";
        filesuf(i) = "-1";
        ifilenum(i) = 0;
    }
    io::writeFmt(nlog, "(a,i5)", " Getfn; maxfile = ", maxfile);

    // Line numbers of the file for the warning below: the leading comments the caller passed
    // over are passed over again from the top and counted.
    int lineNo = 0;
    FStr<256> line;
    io::rewind(iin);
    while (io::readFmt(iin, "(a256)", line) == IoStat::Ok) {
        if (line(1) != '#') {
            io::backspace(iin);
            break;
        }
        ++lineNo;
    }

    const int nfsize = 256;
    int nkeyed = 0;
    FStr<40> key;
    FStr<256> name;
    while (nkeyed < maxfile) {
        IoStat st = io::readFmt(iin, "(a256)", line);
        ++lineNo;
        if (st == IoStat::End) break;
        if (st == IoStat::Error) {
            io::writeLine(nlog, "  Stopped in getfn; Problem reading response (*.rsp) file");
            io::writeLine(io::kScreen, "  Stopped in getfn, see the log file (*.log)");
            closingStop(nlog);
        }
        if (line.blank() || line(1) == '#') continue;
        int ifound = 0;
        getname(nkeyed, nlog, nfsize, ifound, line, key, name);
        if (ifound == 0) {
            if (nkeyed == 0) {
                io::writeLine(nlog, "");
                io::writeLine(nlog, kRule72);
                io::writeLine(nlog, "  Getfn; Sequential input from *.ctl #1");
            } else {
                // The files named further down are not read: say where the reading ended.
                io::writeLine(nlog, "");
                io::writeFmt(nlog, "(a,i5,a)", "  Getfn; Warning line ", lineNo,
                             " of the response file has no '=' or no file name after it;");
                io::writeLine(nlog, "         the reading of the response file ends there");
            }
            break;
        }
        if (nkeyed == 0) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, kRule72);
            io::writeLine(nlog, "  Getfn; Random input from *.ctl");
        }
        // The name "-1" leaves the slot as if the line were absent.
        bool given = !(name.sub(1, 2) == "-1");
        bool matched = false;
        for (int i = 1; i <= maxfile && i <= 90; ++i) {
            if (key == kKinds[i - 1].key) {
                matched = true;
                if (!given) continue;
                filename(i) = name;
                filetype(i) = kKinds[i - 1].key;
                filesuf(i) = kKinds[i - 1].suffix;
                ifilenum(i) = kKinds[i - 1].unit;
            }
        }
        if (!matched) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, kRule72);
            io::writeLine(nlog, "  Stopped in Getfn;");
            io::writeFmt(nlog, "(a,a40)", "  Problem cannot find file = ", key);
            io::writeLine(nlog, "  Recommend you revise the response file (*.rsp)");
            closingStop(nlog);
        }
        infile = 1;
        ++nkeyed;
    }
    stationFileTest(nlog, ifilenum, 9, 57);
    stationFileTest(nlog, ifilenum, 5, 54);
}
