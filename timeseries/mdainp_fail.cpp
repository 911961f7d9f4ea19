// The stops of the monthly time-series input: the common stop lines, the read-error, end-of-file
// and inconsistency messages every series uses, and the stops two series share.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

// Ends the run when monthly input cannot be used: each stop routine writes its diagnosis to the
// log, then goes through the common stop, whose text sends the user there. Readers rely on that
// stop not returning, since they go on to use the record without another check. The file name
// printed is whatever the caller last put in charx.filena, so it must be set before reading.
void mdainp_stop() { stopWith("  Stopped in Mdainp, see log file (*.log)", " Stopped in Mdainp"); }

void mdainp_readerr(const int& iin2, std::string_view reason) {
    // An empty reason falls back on the last I/O error text.
    const int nlog = ind.nlog;
    // Taken before the record is read again for the echo.
    const std::string why(reason.empty() ? std::string_view(io::lastError()) : reason);
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i4)", "  Mdainp; Problem reading file # ", iin2);
    io::writeFmt(nlog, "(a,a256)", "          File name: ", charx.filena);
    if (!why.empty()) io::writeLine(nlog, "   " + why);
    // A unit that is not open has no record to echo.
    if (io::isOpen(iin2)) logProblemRecord(nlog, iin2);
    mdainp_stop();
}

// The partition reader also comes here when its unit is not open, not just at a true end of file.
void mdainp_eof(const int& iin2) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, " Mdainp; Problem.");
    io::writeFmt(nlog, "(a,i4,a)", "         End of file # ", iin2, " encountered");
    io::writeFmt(nlog, "(a,a256)", "         File name: ", charx.filena);
    mdainp_stop();
}

// Readers call this when a record's year differs from ind.iyr. They pass their loop index as
// nread, so it is the position of the mismatched record, not a total: with 5 stations and 4
// records for the year, the fifth read shows next year's and nread is 5.
void mdainp_inconsistent(std::string_view series, std::string_view stations, const int& nsta,
                         const int& nread, const int& iyrread) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a32)", "  Mdainp; Problem Reading File = ", series);
    io::writeLine(nlog, "          The file is inconsistent with the number of");
    io::writeFmt(nlog, "(a,a16)", "          stations in the Station file = ", stations);
    io::writeFmt(nlog, "(a,i5)", "          Number in the station file = ", nsta);
    io::writeFmt(nlog, "(a,i5)", "          Number read from the Time Series = ", nread);
    io::writeFmt(nlog, "(a,i5,a,i5)", "          Year read = ", iyrread,
                 " Year expected = ", ind.iyr);
    mdainp_stop();
}

// Unlike the stops around it, this returns to its caller.
void mdainp_logscreen(std::string_view line) {
    io::writeLine(ind.nlog, line);
    io::writeLine(io::kScreen, line);
}

void mdainp_divzero(const FStr<12>& id, const FStr<24>& name, const int& iyrx, const int& im,
                    const float& demand, const float& eff) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Mdainp; Problem division by zero");
    io::writeLine(nlog, "          Demand data provided as IWR is > 0 and efficiency is < 0 for: ");
    io::writeFmt(nlog, "(a,a12,a,a24,a,2i5,a,f8.0,a,f8.0)", "          ID: ", id, " Name: ", name,
                 " Date: ", iyrx, im, " Demand: ", demand, " Efficiency: ", eff);
    mdainp_stop();
}

// Reached from the monthly instream demand and the forecast readers when records run out before
// the expected station count.
void mdainp_isfshort() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Mdainp; Problem.");
    io::writeFmt(nlog, "(a,i5,a)", "          In year ", ind.iyr,
                 " Not enough data in the monthly ");
    io::writeLine(nlog, "          Instream Demand File (*.ifm)");
    io::writeLine(nlog, "          Check variable iifcom in structure file (*.ifs)");
    logNotFound(nlog, mdainpFile::slotIsf);
    mdainp_stop();
}
