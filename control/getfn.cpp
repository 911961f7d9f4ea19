// getfn: reads the response file (unit iin, after its leading comments) into the table of file
// kinds: for each slot given, its key, suffix, file name and unit hint. infile 1: keyed form;
// 0: the older sequential form, whose names the readers take line by line themselves.
#include "control.h"

#include <iterator>
#include <string>

namespace {
using slot::kFileKinds;
constexpr int kKinds = (int)std::size(kFileKinds);

// The closing lines of every stop of getfn.
[[noreturn]] void closingStop(int nlog) {
    stopWith("  Stopped in GetFn", "  GetFn; Stopped in GetFn, see the log file (*.log)",
             LineHead::none, LineHead::rule, nlog);
}

// A standard station file (slot a) and a new one (slot b) cannot both be given; `pair` names
// the two slots in the log.
void stationFileTest(int nlog, FArray<int, 1>& ifilenum, int a, int b, const char* pair) {
    if (ifilenum(a) < 1 || ifilenum(b) < 1) return;
    io::writeFmt(nlog, "(a,2i5)", pair, ifilenum(a), ifilenum(b));
    logRule(nlog, {"  Stopped in Getfn; Problem cannot provide both"});
    io::writeFmt(nlog, "(a,a40)", "  a standard station file = ", FStr<40>(kFileKinds[a - 1].key));
    io::writeFmt(nlog, "(a,a40)", "  and a new station file  = ", FStr<40>(kFileKinds[b - 1].key));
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
                logRule(nlog, {"  Getfn; Sequential input from *.ctl #1"});
            } else {
                // The files named further down are not read: say where the reading ended.
                io::writeLine(nlog, "");
                io::writeFmt(nlog, "(a,i5,a)", "  Getfn; Warning line ", lineNo,
                             " of the response file has no '=' or no file name after it;");
                io::writeLine(nlog, "         the reading of the response file ends there");
            }
            break;
        }
        if (nkeyed == 0) logRule(nlog, {"  Getfn; Random input from *.ctl"});
        // The name "-1" leaves the slot as if the line were absent.
        bool given = !(name.sub(1, 2) == "-1");
        bool matched = false;
        for (int i = 1; i <= maxfile && i <= kKinds; ++i) {
            const slot::FileKind& kind = kFileKinds[i - 1];
            if (key == kind.key) {
                matched = true;
                if (!given) continue;
                filename(i) = name;
                filetype(i) = kind.key;
                filesuf(i) = kind.suffix;
                ifilenum(i) = kind.unit;
            }
        }
        if (!matched) {
            logRule(nlog, {"  Stopped in Getfn;"});
            io::writeFmt(nlog, "(a,a40)", "  Problem cannot find file = ", key);
            io::writeLine(nlog, "  Recommend you revise the response file (*.rsp)");
            closingStop(nlog);
        }
        infile = 1;
        ++nkeyed;
    }
    stationFileTest(nlog, ifilenum, slot::Well_Station, slot::Wst, " Getfn; 9, 57");
    stationFileTest(nlog, ifilenum, slot::Diversion_Station, slot::Dst, " Getfn; 5, 54");
}
