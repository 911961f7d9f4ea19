// chekts: checks the header record of an open time-series file.
// The header (one fixed-column record, after any leading '#' lines) gives the period covered,
// the units and the year type. Returns the unit conversion factor coeff: 1.9835 for volumes in
// af/month (the caller divides by it and by the days of the month to get cfs), 1/12 for inches
// (the caller multiplies into feet), 0 for values already in internal units (cfs, ft, af), and
// -1 when no unit was recognised. idummy 1: a dummy (blank) file, closed here. A year type
// that differs from the control file's, or an unknown unit, stops the run. On return with
// idummy 0 the file stands at its first data record (comment lines after the header skipped).
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

// Descriptions of the file kinds, printed in the messages; kinds not listed are blank.
struct KindText {
    int kind;
    const char* text;
};
const KindText kDtype[] = {
    {1, "Evaporation File (*.eva)"},
    {2, "Precipitation File (*.pre)"},
    {3, "Base Streamflow File - Monthly (*.rim)"},
    {4, "Direct Flow Demand File - Monthly (*.ddm)"},
    {5, "Direct Flow Demand File - Annual (*.dda)"},
    {6, "Instream Flow Demand File - Annual (*.ifa)"},
    {7, "Reservoir Target File - Annual (*.tar)"},
    {8, "Historic Streamflow File - Monthly (*.rih)"},
    {9, "Historic Diversion File - Monthly (*.ddh)"},
    {10, "Well Demand File - Monthly (*.wem)"},
    {11, "Historic Pumping File - Monthly (*.weh)"},
    {12, "Direct Flow Demand Override File - (*.ddo)"},
    {13, "Base Streamflow File - Daily (*.rid)"},
    {14, "Direct Flow Demand File - Daily (*.ddd)"},
    {15, "Instream Flow Demand File - Daily (*.ifd)"},
    {16, "Reservoir Target File - Daily (*.tad)"},
    {17, "Instream Flow Demand File - Monthly(*.ifm)"},
    {18, "Time Series File - Annual (*.tsp or *.ipy)"},
    {19, "Consumptive Water Req. - Monthly (*.iwr)"},
    {20, "DOZER Sedimentation - Annual (*.sjr)"},
    {21, "Soil Moisture Parameter - (*.par)"},
    {22, "Consumptive Water Req. - Daily (*.iwd)"},
    {23, "Well Demand File - Daily (*.wed)"},
    {24, "Reservoir End of Day File - Daily (*.eod)"},
    {25, "Reservoir End of Month File - Monthly (*.eom)"},
    {26, "StreamEstimate_Coefficients"},
    {27, "StreamGage_Historic_Monthly"},
    {28, "Diversion_Historic_Monthly"},
    {29, "Well_Historic_Monthly"},
    {30, "SanJuanRecovery"},
    {31, "IrrigationPractice_Yearly"},
    {32, "ConsumptiveWaterRequirement_Monthly"},
    {33, "SoilMoisture"},
    {34, "GeographicInformation"},
    {35, "OutputRequest"},
    {36, "Stream_Base_Daily"},
    {37, "Diversion_Demand_Daily"},
    {38, "Instreamflow_Demand_Daily"},
    {39, "Well_Demand_Daily"},
    {41, "ConsumptiveWaterRequirement_Daily"},
    {42, "DelayTable_Daily"},
    {43, "StreamGage_Historic_Daily"},
    {44, "Diversion_Historic_Daily"},
    {45, "Well_Historic_Daily"},
    {46, "Reservoir_Historic_Daily"},
    {47, "StreamEstimate_Station"},
    {48, "StreamEstimate_Base_Monthly"},
    {49, "StreamEstimate_Base_Daily"},
    {50, "Tolvena_Structure"},
    {51, "DownStream_Call (*.cal)"},
    {52, "RioGrande_Spill_Monthly (*.rgs)"},
    {53, "RioGrande_Forecast_Monthly (*.rgf)"},
    {77, "Reservoir_To_Recharge_Monthly (*.rre)"},
    {78, "Diversion_To_Recharge_Monthly (*.dre)"},
    {88, "Kalvedo_Monthly (*.qzm)"},
};

// The description of file kind ityp (1 to 90), 45 characters.
FStr<45> dtypeOf(int ityp) {
    if (ityp < 1 || ityp > 90) runtimeError("Chekts: file kind outside 1 to 90");
    for (const KindText& k : kDtype)
        if (k.kind == ityp) return FStr<45>(k.text);
    return FStr<45>();
}

// The units listed when a unit is not recognised.
const char* const kCunitx[8] = {" AF/M", " ACFT", "   AF", "  CFS", "   FT", "   IN", "    %",
                                "     "};

[[noreturn]] void chektsStop(int nlog) { stopIn("Chekts", kSeeLogFile, nlog); }

// The header's read problem names the file by its kind's description, blank-padded to 256
// characters, and echoes 132 characters of the record as read.
constexpr ProblemText kHeaderProblem{.nameLead = "    File name: ",
                                     .recordLead = "    Problem record (next line):",
                                     .width = 132,
                                     .asRead = true};

bool isStorageKind(int ityp) { return ityp == 7 || ityp == 16 || ityp == 24 || ityp == 25; }

// The header record: the period covered, the units and the year type.
struct Header {
    int imon1 = 0, iyr1 = 0, imon2 = 0, iyr2 = 0;
    FStr<5> cunit, cyrx;
};

// Reads the header and echoes it; a file that ends before it gives a blank header. A header that
// cannot be read stops the run, its record shown.
Header readHeader(int nlog, int nf, const FStr<45>& dtype) {
    Header h;
    const char* layout = "(i5,1x,i4,5x,i5,1x,i4,a5,a5)";
    IoStat st = io::readFmt(nf, layout, h.imon1, h.iyr1, h.imon2, h.iyr2, h.cunit, h.cyrx);
    if (st == IoStat::Error) {
        const FStr<256> filena = dtype;
        if (!logReadProblem(nlog, "  Chekts.f;", nf, filena.view(), kHeaderProblem))
            logEndOfFile(nlog, " Chekts.f; End of file # ", nf, filena.view(), kFileNameLead, true);
        chektsStop(nlog);
    }
    if (st == IoStat::End) return Header{};
    io::writeFmt(nlog, layout, h.imon1, h.iyr1, h.imon2, h.iyr2, h.cunit, h.cyrx);
    return h;
}

// Whether the year type (any position in the field, any letter case in the file; left-adjusted
// and upper-cased here) is the control file's, and its months fit it (not checked for kind 18).
bool yearTypeMatches(int nlog, Header& h, const FStr<5>& cyr1, int ityp) {
    h.cyrx = h.cyrx.adjustl();
    const FStr<5> cyr1x = cyr1.adjustl();
    io::writeList(nlog, " Chekts; cyr1X = ", cyr1x);
    adjcase(nlog, h.cyrx, h.cyrx, 5, 2);

    bool match = h.cyrx == cyr1x;
    if (ityp != 18) {
        const std::string_view y = h.cyrx.sub(1, 3);
        if (y == "CYR" && (h.imon1 != 1 || h.imon2 != 12)) match = false;
        if (y == "WYR" && (h.imon1 != 10 || h.imon2 != 9)) match = false;
        if (y == "IYR" && (h.imon1 != 11 || h.imon2 != 10)) match = false;
    }
    return match;
}

// The conversion factor of the units (any position and letter case; left-adjusted and
// upper-cased here); a later rule overrides an earlier one. -1 when no rule applies.
float unitFactor(int nlog, FStr<5>& cunit, int ityp, bool& inches) {
    cunit = cunit.adjustl();
    adjcase(nlog, cunit, cunit, 5, 2);
    const std::string_view u4 = cunit.sub(1, 4);
    const std::string_view u3 = cunit.sub(1, 3);
    const std::string_view u2 = cunit.sub(1, 2);
    float coeff = -1.0f;
    inches = false;
    if (u4 == "AF/M" || u4 == "ACFT" || u4 == "AF  ") coeff = 1.9835f;
    // Targets and end-of-period contents are storage volumes: acre-feet are used as read.
    if (isStorageKind(ityp) && (u4 == "ACFT" || u4 == "AF  ")) coeff = 0.0f;
    if (u3 == "CFS") coeff = 0.0f;
    if (u2 == "FT") coeff = 0.0f;
    if (u2 == "IN") {
        coeff = 1.0f / 12.0f;
        inches = true;
    }
    if (u2 == "NA") coeff = 0.0f;
    return coeff;
}

// What the factor means for the file's values; a unit not recognised stops the run.
void unitLines(int nlog, int nf, int ityp, const FStr<5>& cunit, float coeff, bool inches,
               const FStr<45>& dtype) {
    const std::string_view unitsHead = "  Chekts; Units provided = ";
    if (ityp == 18 || ityp == 88) {
        io::writeFmt(nlog, "(a,a5,a,i4)", unitsHead, cunit, " for file type ", ityp);
        if (ityp == 18)
            logLines(nlog, {"          This file has data with various units included",
                            "          to conicide with the same input file to Tolvena.",
                            "          Therefore Wadimora ignors the unit type provided",
                            "          and adjusts units internally to coincide with",
                            "          the file specifications."});
    } else if (coeff < -0.001f) {
        logProblemReading(nlog, " Chekts.f;", nf, dtype.view(), ProblemText{.asRead = true});
        logLines(nlog, {"   The unit provided is not recognized",
                        "   Recommend you check the unit type specified",
                        "   and the data file for correct format. (Note the",
                        "   data can be upper or lower case)", "   Unit provided:",
                        std::string("  ").append(cunit.view()), "",
                        "   Recognized unit types are (caps only):"});
        for (const char* cu : kCunitx) io::writeLine(nlog, std::string("  ").append(cu));
        chektsStop(nlog);
    } else if (!inches && (coeff >= 0.001f || coeff <= -0.001f)) {
        io::writeFmt(nlog, "(a,a5,a,i4)", unitsHead, cunit, " for file type ", ityp);
        io::writeFmt(nlog, "(a,f8.4)", "          Unit Conversion Factor = 1.0 divided by ", coeff);
        logLines(nlog, {"          divided by the number of days in a month.",
                        "          Wadimora (internally) uses CFS for flow,",
                        "          FT for length, and AF for storage."});
        const float cfs = 500.0f / coeff / 30.0f;
        io::writeFmt(nlog, "(a,a4,a,f12.4,1x,a4)", "          Therefore a data value of 500 ",
                     cunit.sub(1, 4), " is ", cfs, "CFS");
        io::writeLine(nlog, "          for internal calculations (assuming a 30 day month)");
    } else if (inches) {
        io::writeFmt(nlog, "(a,a5,a,i4)", unitsHead, cunit, " for file type ", ityp);
        io::writeFmt(nlog, "(a,f8.4)", "          Unit Conversion Factor = ", coeff);
        io::writeLine(nlog, "          Wadimora (internally) uses CFS for flow,"
                            " FT for length, and AF for storage");
        const float ft = 500.0f * coeff;
        io::writeFmt(nlog, "(a,a4,a,f12.4,1x,a4)", "          Therefore a data value of 500 ",
                     cunit.sub(1, 4), " is ", ft, "FT");
        io::writeLine(nlog, "          for internal calculations (assuming a 30 day month)");
    } else {
        io::writeFmt(nlog, "(a,a5,a,i4)", unitsHead, cunit, " for Chekts file type ", ityp);
        logLines(nlog, {"          Wadimora (internally) uses CFS for flow,",
                        "          FT for length, and AF for storage.",
                        "          Therefore a data value of 500 is 500 for internal"
                        " calculations"});
    }
}

[[noreturn]] void yearTypeStop(int nlog, const Header& h, const FStr<45>& dtype,
                               const FStr<5>& cyr1) {
    io::writeLine(nlog, "  Chekts; Year type is does not match control data in ");
    io::writeLine(nlog, std::string("          file ").append(dtype.view()));
    io::writeFmt(nlog, "(a,i5)", "  Beginning month: ", h.imon1);
    io::writeFmt(nlog, "(a,i5)", "  Beginning year:  ", h.iyr1);
    io::writeFmt(nlog, "(a,i5)", "  Ending month:    ", h.imon2);
    io::writeFmt(nlog, "(a,i5)", "  Ending year:     ", h.iyr2);
    logLines(nlog, {std::string("  Unit:              ").append(h.cunit.view()),
                    std::string("  Year type read:    ").append(h.cyrx.view()),
                    std::string("  Year expected:     ").append(cyr1.view())});
    chektsStop(nlog);
}

} // namespace

void chekts(const int& nlog, const int& nf, const int& ityp, float& coeff, int& idummy,
            const FStr<5>& cyr1) {
    const FStr<45> dtype = dtypeOf(ityp);

    idummy = 0;
    coeff = -1.0f;
    logLines(nlog, {"", "  Chekts"});

    Header h = readHeader(nlog, nf, dtype);

    // A blank header (or none) marks a dummy file; the test is on the sum of the two fields.
    if (h.imon1 + h.iyr1 == 0 && h.cyrx.blank()) {
        logLines(nlog, {"  Chekts; FYI, A dummy (blank) file determined for ",
                        std::string("          file: ").append(dtype.view())});
        idummy = 1;
        io::close(nf);
        return;
    }

    const bool mismatch = !yearTypeMatches(nlog, h, cyr1, ityp);

    bool inches = false;
    coeff = unitFactor(nlog, h.cunit, ityp, inches);
    // These files mix units; the reader converts each item itself.
    if (ityp == 18 || ityp == 88) coeff = 0.0f;
    unitLines(nlog, nf, ityp, h.cunit, coeff, inches, dtype);

    if (mismatch) yearTypeStop(nlog, h, dtype, cyr1);
    skipn(nf);
}
