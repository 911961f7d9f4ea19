// getfile: opens one file of the response table on unit `inx` and reads its format version.
// The name comes from the keyed table (infile 1) or from the next line of the sequential
// response file on unit `iin`. numx: 1 opened, 0 not provided ("-1").
#include "control.h"

#include <string>

namespace {
[[noreturn]] void getfileStop(int nlog) {
    stopWith("  GetFile;  Stopped in GetFile, see the log file (*.log)",
             " Stopped in GetFile, see log file (*.log)", LineHead::blankAndRule, LineHead::none,
             nlog);
}
// The unit in the message is the response file's, also when the data file failed to open;
// `opening` adds the line that says why the data file could not be opened.
[[noreturn]] void readProblem(int nlog, int iin, const FStr<256>& filena, bool opening) {
    logRule(nlog);
    logProblemReading(nlog, "  GetFile;", iin, filena.view(),
                      {.nameLead = "          File name: "});
    if (opening) logOpenCause(nlog, "  GetFile;", filena.view());
    getfileStop(nlog);
}
} // namespace

void getfile(const int& nlog, const int& nchk, const int& iin, const int& infile,
             const int& maxfile, const int& maxfn, const int& inx, int& isufx, int& numx,
             const FStr<40>& filetypx, const FStr<5>& filesufx, const FStr<256>& filenamx,
             const FStr<256>& fpathx, FStr<256>& filena) {
    (void)nchk;
    (void)maxfile;
    isufx = 1;
    filena = "-1";
    io::writeLine(nlog, "");
    std::string head = "  GetFile; Opening ";
    head.append(filetypx.view()).append(filesufx.view()).append("   ");
    io::writeLine(nlog, head);

    if (infile == 1) {
        filena = filenamx;
    } else {
        FStr<72> name72;
        IoStat st = io::readFmt(iin, "(a72)", name72);
        if (st == IoStat::Error) readProblem(nlog, iin, filena, false);
        if (st == IoStat::End) {
            logRule(nlog);
            logEndOfFile(nlog, "  GetFile; Problem. End of file # ", iin, filena.view());
            getfileStop(nlog);
        }
        filena = name72;
    }
    filena = filena.adjustl();
    io::writeLine(nlog, std::string("    ").append(filena.trim()));

    if (filena.sub(1, 2) == "-1") {
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  GetFile; FYI no data provided");
        numx = 0;
        return;
    }
    numx = 1;
    putpath(maxfn, filena, fpathx);
    if (io::open(inx, filena.view(), io::Status::Old) != IoStat::Ok)
        readProblem(nlog, iin, filena, true);
    getver(nlog, inx, isufx, filena);
}
