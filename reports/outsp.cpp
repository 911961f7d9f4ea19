// outsp: the selected parameter report, one value of the monthly binary records for the
// structures of one data type that the output control file (unit 22) names: the matrix file
// *.xsp (unit 21), per structure a line per year of the twelve months and their sum and an
// average line, and the column file *.xs2 (unit 24), per structure a line per month. Values are
// those of *.b43 (station types: the structure's river node), *.b44 (a reservoir's total record)
// or *.b42 (wells), times fmo(m); whole numbers when isigfig is 0, else one decimal.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {

[[noreturn]] void stop() {
    reportReadStop({" Stopped in Outsp"}, {" Stopped in Outsp; see the log file (*.log)"});
}

[[noreturn]] void noMatch(const FStr<24>& ftype) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a24)", "  Outsp; Problem No matches found for Data Type = ", ftype);
    io::writeLine(nlog, "         and the IDs turned on in the output request");
    io::writeLine(nlog, "         (*.out or *.xou) file");
    stop();
}

[[noreturn]] void readStop(const int& nf) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  Outsp; Problem with binary data file = ", nf);
    io::writeLine(nlog, "         where 42 = Wells");
    io::writeLine(nlog, "               43 = Direct diversion");
    io::writeLine(nlog, "               44 = Reservoir");
    stop();
}

// The headings of table ip1 of structure id (name) in both files.
void headings(const int& dtype, const FStr<12>& id, const FStr<24>& name, const FStr<24>& ptype,
              const int& ip1) {
    static const char* const kLabel[7] = {"Diversion", "StreamGage", "",    "InstreamFlow",
                                          "",          "",           "Well"};
    const FStr<20> par(ptype.sub(1, 20));
    const FStr<5>& cunitm = names.cunitm;
    if (dtype == 2) {
        for (int u : {21, 24}) {
            io::writeLine(u, "");
            io::writeLine(u, "");
            outsp_label(u, true, id, name, par, ip1, cunitm);
        }
    } else {
        io::writeLine(21, "");
        io::writeFmt(21, "('Data TypeD  : ',a16)", FStr<16>(kLabel[dtype]));
        io::writeLine(24, "");
        io::writeLine(24, "");
        for (int u : {21, 24}) outsp_label(u, false, id, name, par, ip1, cunitm);
    }
    io::writeFmt(21, "('ID           Year',12(4x,a4),'   TOTAL')", charx.xmonam.seq(1, 12));
    io::writeFmt(21, "('____________ ____',13(' _______'))");
    io::writeLine(24, "ID           Year  Mon   Value");
    io::writeLine(24, "____________ ____ ____ _______");
}

// The data type All, which names no one parameter list.
[[noreturn]] void allStop() {
    logLines(ind.nlog, {"", "  Outsp; Problem Data Type All is not supported for ",
                        "         a special Parameter output (*.xsp) because a 1:1",
                        "         relationship between Data Type and Parameter Type",
                        "         are required. Supported Data Types are:", "           Diversion",
                        "           InstreamFlow", "           StreamGage", "           StreamFlow",
                        "           Reservoir", "           Well"});
    stop();
}

// The value of the records that parameter ptype names, and the stop on one beyond the values
// reported. The monthly station record carries the water delivered from plans as its value 34,
// which the name list does not name: the names of slots 34 on label the values after it. A
// reservoir record's values after 26 are its identifying values, not quantities.
int column(const int& dtype, const FStr<24>& ptype) {
    int it = 0;
    getpar(dtype == 3 ? 0 : dtype, it, ptype);
    if (dtype != 2 && dtype != 6 && it >= 34) it = it + 1;
    const int maxit = dtype == 2 ? ind.nreso - 3 : dtype == 6 ? ind.nwelo : ind.ndivo;
    if (it > maxit) outsp_parStop("Outsp", ptype, it, maxit, false);
    return it;
}

// What the tables share: the data type, the value it of the records, the records, the number
// formats (whole numbers when isigfig is 0, else one decimal), the number of years, the work
// lines, and whether no record was read yet.
struct Tables {
    int dtype = 0, it = 0;
    OutspRecords rec;
    const char* fyear = nullptr;
    const char* fmon = nullptr;
    const char* fave = nullptr;
    float ny = 0.0f;
    FVec<float, 13> line, ave;
    bool firstRead = true;
};

Tables tablesOf(const int& dtype, const int& it) {
    Tables t;
    t.dtype = dtype;
    t.it = it;
    t.rec = outsp_records(dtype, false);
    const bool dec = ind.isigfig != 0;
    t.fyear = dec ? "(a12,i5, 13f8.1)" : "(a12,i5, 13f8.0)";
    t.fmon = dec ? "(a12, i5, i5, f8.1)" : "(a12, i5, i5, f8.0)";
    t.fave = dec ? "(/,'AVE ',1X,a12, 13F8.1)" : "(/,'AVE ',1X,a12, 13F8.0)";
    t.ny = (float)(ind.iyend - ind.iystr + 1);
    return t;
}

// The twelve months of year iy of the structure whose records are at k, and their sum, in the
// work line (a well's records also go to the log).
void yearValues(Tables& t, const int& iy, const int& k) {
    const int nlog = ind.nlog;
    const int nf = t.rec.nf, nval = t.rec.nval;
    FArray<float, 1>& dat = *t.rec.dat;
    FVec<float, 13>& line = t.line;
    line(13) = 0.0f;
    for (int im = 1; im <= 12; ++im) {
        const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, t.rec.nper, k);
        if (t.dtype == 6 && !t.firstRead) io::writeList(nlog, "  Outsp; irecs = ", irec, 1);
        t.firstRead = false;
        if (binRead(nf, irec, dat, nval) != IoStat::Ok) readStop(nf);
        if (t.dtype == 6) io::writeFmt(nlog, "(i5, 40f8.0)", irec, dat.seq(1, nval));
        line(im) = dat(t.it) * ind.fmo(im);
        line(13) = line(13) + line(im);
    }
}

// The table of structure id, its records at k: a matrix line per year and the average line, a
// column line per month.
void table(Tables& t, const FStr<12>& id, const int& k) {
    FVec<float, 13>& line = t.line;
    FVec<float, 13>& ave = t.ave;
    for (int m = 1; m <= 13; ++m) ave(m) = 0.0f;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        yearValues(t, iy, k);
        for (int m = 1; m <= 13; ++m) ave(m) = ave(m) + line(m);
        io::writeFmt(21, t.fyear, id, iy, line.seq(1, 13));
        for (int im = 1; im <= 12; ++im)
            io::writeFmt(24, t.fmon, id, sy1.iyrmo(im), sy1.imomo(im), line(im));
    }
    for (int m = 1; m <= 13; ++m) ave(m) = ave(m) / t.ny;
    io::writeFmt(21, t.fave, id, ave.seq(1, 13));
}

} // namespace

void outsp() {
    // The report's values are converted by fmo alone: the run's factor stays as the control file
    // gave it.
    reportPeriodCheck("Outsp");
    outtop(21, 1, 26);
    outtop(24, 1, 45);
    int iid = 0;
    FStr<24> ftype, ptype;
    getin(8, iid, ind.maxsta, ind.idallx, bases.idtype, ftype, ptype, cid.idreq);

    if (ftype.sub(1, 3) == "All") allStop();
    const int dtype = outsp_type(ftype, false);
    if (dtype < 0) noMatch(ftype);
    const int npos = outsp_positions(dtype, iid);
    if (outsp_noReservoirs(dtype)) stop();
    const int it = column(dtype, ptype);
    if (npos <= 0) noMatch(ftype);

    Tables t = tablesOf(dtype, it);
    const int ip1 = outsp_tables(
        dtype, npos, [&](const FStr<12>& id, const FStr<24>& name, const int& k, const int& n) {
            headings(dtype, id, name, ptype, n);
            table(t, id, k);
        });
    if (ip1 == 0) noMatch(ftype);
    io::writeFmt(ind.nlog, "(/,'  Outsp; FYI',i5, ' structures printed for data type = ', a24)",
                 ip1, ftype);
}
