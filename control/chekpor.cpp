// chekpor: opens one time-series file of the data set and positions it at the study's start.
// The name comes from the response table (infile 1, already in filena) or from the next line of
// a sequential response file on unit ifinr (infile 0). It is completed with the response
// file's directory and logged. ioptiox 1 or nx 0: the file is named only, not opened. Otherwise
// the file is opened on unit ifinx, its format version read (nfmt) and its header checked
// (c, the unit conversion factor). Files that cover the whole study (nann not 1) are then
// searched for their first record of the start: idayx 0 a monthly file (year iystr), 1 a daily
// file (year iystr, month imstr), 2 a daily downstream call file (likewise); any other idayx
// is not searched. idummy 1: the caller has no file to read (not provided, not openable,
// blank, or no record from the start on); 0: the file is open and positioned.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

[[noreturn]] void chekporStop(int nlog) { stopIn("Chekpor", kSeeLogFile, nlog); }

// The file's name is written as it stands, all 256 characters.
constexpr ProblemText kAsRead{.asRead = true};

std::string withName(std::string_view head, const FStr<256>& filena) {
    std::string s(head);
    s.append(filena.view());
    return s;
}

void endOfFile(int nlog, int nf, const FStr<256>& filena) {
    logEndOfFile(nlog, " Chekpor.f; End of file # ", nf, filena.view(), kFileNameLead, true);
}

// A record of unit nf that cannot be read (or the end of a downstream call file): the
// message, then the record read again and echoed.
[[noreturn]] void readProblem(int nlog, int nf, const FStr<256>& filena) {
    if (!logReadProblem(nlog, " Chekpor.f;", nf, filena.view(), kAsRead))
        endOfFile(nlog, nf, filena);
    chekporStop(nlog);
}

// The caller carries on without this file.
void dummyFile(int nlog, int nf, const FStr<256>& filena, int& idummy) {
    io::writeLine(nlog, "  Chekpor; FYI, A dummy (blank) file determined for ");
    io::writeLine(nlog, withName("           file: ", filena));
    io::close(nf);
    idummy = 1;
}

// The slots of the response table that name this file as written (a keyed response file).
template <class F> void forSlotsNaming(const FStr<256>& asWritten, F f) {
    if (asWritten.blank()) return;
    for (int i = 1; i <= ind.maxfile; ++i)
        if (charx.filename(i) == asWritten) f(i);
}

// A file the response file names that cannot be opened: the run carries on without it (a dummy
// file), but the screen and the log say which key named it, as what, and where it was looked for.
void namedFileMissing(int nlog, int infile, const FStr<256>& asWritten, const FStr<256>& filena) {
    std::string keys;
    if (infile == 1)
        forSlotsNaming(asWritten, [&](int i) {
            filenum.inotfound(i) = 1;
            const slot::FileKind& kind = slot::kFileKinds[i - 1];
            keys.append(keys.empty() ? "" : ", ").append(*kind.key ? kind.key : kind.suffix);
        });
    const std::string head = keys.empty()
                                 ? "  Chekpor; Warning the response file names "
                                 : "  Chekpor; Warning the file named by key " + keys + " = ";
    logAndScreen(nlog, head + std::string(asWritten.trim()) + " was not found:");
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(io::osName(filena.trim()), ec);
    logAndScreen(nlog, "           " + (ec ? std::string(filena.trim()) : where.string()) + " " +
                           openCause(filena.view()) + "; the run goes on without it");
}

[[noreturn]] void startsLate(int nlog, int idayx, int iystr, int imstr, int iyr, int imo,
                             const FStr<256>& filena) {
    if (idayx == 0) {
        io::writeLine(nlog, "  Chekpor; Problem with standard monthly file:");
        io::writeLine(nlog, withName("          ", filena));
        io::writeFmt(nlog, "(a,i5)", "           The simulation start year ", iystr);
        io::writeFmt(nlog, "(a,i5)", "           is outside the period of record provided  ",
                     iyr);
    } else {
        io::writeLine(nlog, idayx == 1 ? "  Chekpor; Problem with standard daily file: "
                                       : "  Chekpor; Problem with downstream call daily file: ");
        io::writeLine(nlog, withName("          ", filena));
        io::writeFmt(nlog, "(a,2i5)", "           The simulation start year & month        ",
                     iystr, imstr);
        io::writeFmt(nlog, "(a,2i5)", "           is outside the period of record provided ",
                     iyr, imo);
    }
    chekporStop(nlog);
}

} // namespace

void chekpor(const int& ifinr, const int& ifinx, const int& nlog, const int& nann,
             const int& ioptiox, const int& nx, const int& iystr, const int& imstr,
             const int& idayx, const int& ityp, float& c, const FStr<5>& cyr1, const int& maxfn,
             const int& infile, int& idummy, int& nfmt, const FStr<256>& fpath1,
             FStr<256>& filena) {
    idummy = 1;

    if (infile == 0) {
        filena = "*.rsp";
        IoStat st = io::readFmt(ifinr, "(a256)", filena);
        if (st == IoStat::Error) {
            logProblemReading(nlog, " Chekpor.f;", ifinr, filena.view(),
                              {.reading = " Problem reading response file # ", .asRead = true});
            chekporStop(nlog);
        }
        if (st == IoStat::End) {
            endOfFile(nlog, ifinr, filena);
            chekporStop(nlog);
        }
    }

    const FStr<256> asWritten = filena;
    putpath(maxfn, filena, fpath1);
    io::writeLine(nlog, withName("     ", filena));

    if (ioptiox == 1 || nx == 0) return;

    // "-1" stands for a file not provided: nothing to open.
    if (filena.sub(1, 2) == "-1") {
        dummyFile(nlog, ifinx, filena, idummy);
        return;
    }
    if (io::open(ifinx, filena.view(), io::Status::Old) != IoStat::Ok) {
        namedFileMissing(nlog, infile, asWritten, filena);
        dummyFile(nlog, ifinx, filena, idummy);
        return;
    }
    if (infile == 1) forSlotsNaming(asWritten, [](int i) { filenum.inotfound(i) = 0; });

    getver(nlog, ifinx, nfmt, filena);
    chekts(nlog, ifinx, ityp, c, idummy, cyr1);
    if (nann == 1 || idummy == 1) return;
    if (idayx < 0 || idayx > 2) return;

    // Only the leading fields of each record are read; the rest of the record is passed over. A
    // file that holds nothing after its header stands at its end, so the first read gives End.
    int iyr = 0, imo = 0, idy = 0;
    float value = 0.0f;
    for (;;) {
        IoStat st;
        if (idayx == 0) {
            st = io::readList(ifinx, iyr);
        } else if (idayx == 1) {
            st = io::readList(ifinx, iyr, imo);
        } else {
            st = io::readList(ifinx, iyr, imo, idy, value);
        }
        if (st == IoStat::Error) readProblem(nlog, ifinx, filena);
        if (st == IoStat::End) {
            // A downstream call file must reach the start month.
            if (idayx == 2) readProblem(nlog, ifinx, filena);
            dummyFile(nlog, ifinx, filena, idummy);
            return;
        }
        if (iyr == 0) {
            dummyFile(nlog, ifinx, filena, idummy);
            return;
        }
        bool before, equal;
        if (idayx == 0) {
            before = iyr < iystr;
            equal = iyr == iystr;
        } else {
            before = iyr < iystr || (iyr == iystr && imo < imstr);
            equal = iyr == iystr && imo == imstr;
        }
        if (equal) {
            io::backspace(ifinx);
            return;
        }
        if (!before) startsLate(nlog, idayx, iystr, imstr, iyr, imo, filena);
    }
}
