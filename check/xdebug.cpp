// xdebug: the data check mode (ioptio 4). Reads the whole data set the way a simulation does
// (network, stations, rights and operating rules, the priority list, the decree totals, the
// monthly series) but moves no water. Year by year it hands the series to the stream and demand
// check tables (which write the summary tables in the last year), then writes the water right
// list with the output request template, and, when the data set names a river reach file, the
// preliminary reach data. Ends with the list of the outputs written. nreach: the reach count,
// set from the river reach file when one is given.
#include "check.h"

#include "control/control.h"
#include "control/slots.h"
#include "driver/driver.h"
#include "input/input.h"
#include "results/results.h"
#include "timeseries/timeseries.h"

namespace {

// Opens unit nf as the base name plus suffix ext; a failed open stops the run naming the file.
void openOrStop(const int& nf, const char* ext, io::Status status) {
    namext(ind.maxfn, charx.filenc, FStr<3>(ext), charx.filena);
    if (io::open(nf, charx.filena.view(), status) == IoStat::Ok) return;
    io::writeFmt(ind.nlog, "('  Xdebug; Problem opening file: ',/, a256)", charx.filena);
    if (status == io::Status::Old) logOpenCause(ind.nlog, "  Xdebug;", charx.filena.view());
    stopIn("Xdebug", kSeeTheLog);
}

// Step 13: the river reach file, when the data set names one, and the reach data from it.
void reaches(int& nreach) {
    charx.rec256 = charx.filename(slot::River_Reach);
    charx.filena = charx.rec256;
    if (charx.filena.sub(1, 2) == "-1") return;
    // The old sequential response form fills no named slot, so the reach file is met only with
    // a keyed response file; getfile would otherwise take the response file's next line.
    if (ind.infile != 1)
        runtimeError("xdebug: a river reach file named in a sequential response file");
    io::close(unit::shared);
    io::writeFmt(ind.nlog, "(/,72('_'),/ ' Xdebug; River Reach File (*.rir) '/,8x, a256)",
                 charx.filena);
    int isufx = 0, numx = 0;
    getfile(ind.nlog, ind.nchk, unit::response, ind.infile, ind.maxfile, ind.maxfn, unit::shared,
            isufx, numx, charx.filetype(slot::River_Reach), charx.filesuf(slot::River_Reach),
            charx.filename(slot::River_Reach), charx.fpath1, charx.filena);
    getrch(ind.nlog, 1, ind.maxsta, rchcom.maxrch, nreach, rchcom.irch, rchcom.nrchto,
           rchcom.nrchend, rchcom.rchid, rchcom.rchidr, rchcom.rchnamer, cid.cstaid);
    outrch(nreach);
}

} // namespace

void xdebug(int& nreach) {
    const int nlog = ind.nlog;
    int iin = unit::response;
    int itarx = 0, iter = 0;

    // Step 1: the option line of the log.
    io::writeFmt(nlog, "(/, ' Check Option',//)");

    // Step 2: the order matters only for which files exist when a later open fails.
    openOrStop(7, "xcb", io::Status::Unknown);
    openOrStop(8, "xcd", io::Status::Unknown);
    openOrStop(11, "xwr", io::Status::Unknown);
    openOrStop(13, "xci", io::Status::Unknown);
    openOrStop(12, "xcw", io::Status::Unknown);
    openOrStop(19, "xtb", io::Status::Unknown);
    openOrStop(21, "xou", io::Status::Unknown);
    openOrStop(22, "xrh", io::Status::Unknown);
    openOrStop(28, "xri", io::Status::Unknown);

    // Steps 3 and 4: the response file, past its comment lines.
    openOrStop(iin, "rsp", io::Status::Old);
    skipn(iin);

    // Step 5: the data set, read as a simulation reads it.
    datinp(iin, 0, ind.maxsta);
    riginp(iin, ind.maxres, ind.maxdvr);
    rigsor(ind.maxnwr);
    int icx = 0;
    demcons(icx);
    int i12 = 0;
    mdainp(iin, i12, itarx, iter);

    // Step 6: an old sequential response file: its next two lines passed.
    if (ind.infile == 0) skip(iin, 2);

    // Step 7: the historic streamflow title.
    io::writeLine(nlog, "");
    io::writeLine(nlog, " Xdebug; Historic Streamflow File (*.rih) ");
    io::writeLine(io::kScreen, "");
    io::writeLine(io::kScreen, "  Xdebug; Historic Streamflow File (*.rih) ");

    // Steps 8 and 9. A file that is not given or cannot be opened is a dummy: unit 18 stays
    // closed and the check tables find no record in it.
    if (ind.infile == 1) charx.rec256 = charx.filename(slot::StreamGage_Historic_Monthly);
    float c = 0.0f;
    int idummy = 0, nfmt = 0;
    chekpor(iin, 18, nlog, 0, ind.ioptio, 999, ind.iystr, daycom.imstr, 0, 8, c, names.cyr1,
            ind.maxfn, ind.infile, idummy, nfmt, charx.fpath1, charx.rec256);

    // Step 10: the set-up call of the check tables.
    i12 = 12;
    ind.iyr = ind.iystr - 1;
    int ip = 0;
    ouflow(ip);

    // Step 11: the years.
    io::writeLine(io::kScreen, "");
    for (ind.iyr = ind.iystr; ind.iyr <= ind.iyend; ++ind.iyr) {
        io::writeFmt(io::kScreen, "('+', ' Data check for Year = ', i5)", ind.iyr);
        io::flush(io::kScreen);
        mdainp(iin, i12, itarx, iter);
        int one = 1;
        demcons(one);
        ++ip;
        ouflow(ip);
    }

    // Step 12: the water right list and the output request template.
    outdeb(1, nreach);

    // Step 13: the river reach file and the preliminary reach data.
    reaches(nreach);

    // Step 14: the data set's input units and the outputs.
    for (const int u : {1, 2, 3, 4, 55, 7, 8, 9, 10, 11, 12, 18, 19, 20, 21, 22, 28, 77})
        io::close(u);

    // Steps 15 and 16: the list of outputs and the reminder to edit two of them.
    io::writeLine(io::kScreen, "");
    static const char* const outputs[] = {
        " Base flow data output in        *.xcb", " Direct Demand by River ID in    *.xcd",
        " Instream Demand by River ID in  *.xci", " Well Demand by River ID in      *.xcw",
        " Water Right List in             *.xwr", " Summary Tables in               *.xtb",
        " Preliminary Output Control      *.xou", " Preliminary Reach Data          *.xrh",
    };
    for (const char* l : outputs) io::writeLine(io::kScreen, l);
    for (const int u : {io::kScreen, nlog}) {
        for (const char* l : {"", " Xdebug; Successful Termination", " ",
                              " !! Remember to edit the following with default data",
                              "     Preliminary Output Control      *.xou",
                              "     Preliminary Reach Assignment    *.xrh",
                              " !!  Especially the reach connectivity in *.xrh"})
            io::writeLine(u, l);
        io::flush(u);
    }
}
