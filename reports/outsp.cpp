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
            io::writeFmt(u, "('Reservoir ID  : ',a12)", id);
            io::writeFmt(u, "('Reservoir Name: ',a24)", name);
            io::writeFmt(u, "('Parameter     : ',a20)", par);
            io::writeFmt(u, "('Table         : ',1x,i4)", ip1);
            io::writeFmt(u, "('Units         : ',a5)", cunitm);
            io::writeLine(u, "");
        }
    } else {
        io::writeLine(21, "");
        io::writeFmt(21, "('Data TypeD  : ',a16)", FStr<16>(kLabel[dtype]));
        io::writeLine(24, "");
        io::writeLine(24, "");
        for (int u : {21, 24}) {
            io::writeFmt(u, "('Station ID  : ',a12)", id);
            io::writeFmt(u, "('Station Name: ',a24)", name);
            io::writeFmt(u, "('Parameter   : ',a20)", par);
            io::writeFmt(u, "('Table       : ',1x,i4)", ip1);
            io::writeFmt(u, "('Units       : ',a5)", cunitm);
            io::writeLine(u, "");
        }
    }
    io::writeFmt(21, "('ID           Year',12(4x,a4),'   TOTAL')", charx.xmonam.seq(1, 12));
    io::writeFmt(21, "('____________ ____',13(' _______'))");
    io::writeLine(24, "ID           Year  Mon   Value");
    io::writeLine(24, "____________ ____ ____ _______");
}

} // namespace

void outsp() {
    const int nlog = ind.nlog;
    // The report's values are converted by fmo alone: the run's factor stays as the control file
    // gave it.
    reportPeriodCheck("Outsp");
    outtop(21, 1, 26);
    outtop(24, 1, 45);
    int iid = 0;
    FStr<24> ftype, ptype;
    getin(8, iid, ind.maxsta, ind.idallx, bases.idtype, ftype, ptype, cid.idreq);

    if (ftype.sub(1, 3) == "All") {
        logLines(nlog, {"", "  Outsp; Problem Data Type All is not supported for ",
                        "         a special Parameter output (*.xsp) because a 1:1",
                        "         relationship between Data Type and Parameter Type",
                        "         are required. Supported Data Types are:", "           Diversion",
                        "           InstreamFlow", "           StreamGage", "           StreamFlow",
                        "           Reservoir", "           Well"});
        stop();
    }
    const int dtype = outsp_type(ftype, false);
    if (dtype < 0) noMatch(ftype);
    const bool listed = ind.idallx != 0;
    const int npos = listed ? iid : dtype == 2 ? ind.numres : dtype == 6 ? wel.numdivw : ind.numsta;
    if (dtype == 2 && (ind.numres == 0 || ind.nrsact == 0)) {
        io::writeList(nlog, " NO ACTIVE RESERVOIR FOR THE CURRENT JOB");
        stop();
    }
    int it = 0;
    getpar(dtype == 3 ? 0 : dtype, it, ptype);
    // The monthly station record carries the water delivered from plans as its value 34, which
    // the name list does not name: the names of slots 34 on label the values after it.
    if (dtype != 2 && dtype != 6 && it >= 34) it = it + 1;
    // A reservoir record's values after 26 are its identifying values, not quantities.
    const int maxit = dtype == 2 ? ind.nreso - 3 : dtype == 6 ? ind.nwelo : ind.ndivo;
    if (it > maxit) outsp_parStop("Outsp", ptype, it, maxit, false);
    if (npos <= 0) noMatch(ftype);

    const int nf = dtype == 2 ? 44 : dtype == 6 ? 42 : 43;
    const int nval = dtype == 2 ? ind.nreso : dtype == 6 ? ind.nwelo : ind.ndivo;
    const int nper = dtype == 2 ? ind.nrsact + ind.numown : dtype == 6 ? wel.numdivw : ind.numsta;
    const bool dec = ind.isigfig != 0;
    const char* fyear = dec ? "(a12,i5, 13f8.1)" : "(a12,i5, 13f8.0)";
    const char* fmon = dec ? "(a12, i5, i5, f8.1)" : "(a12, i5, i5, f8.0)";
    const char* fave = dec ? "(/,'AVE ',1X,a12, 13F8.1)" : "(/,'AVE ',1X,a12, 13F8.0)";
    const float ny = (float)(ind.iyend - ind.iystr + 1);
    FArray<float, 1>& dat = dtype == 2 ? datx.dat2 : datx.dat1;
    FVec<float, 13> line, ave;
    int ip1 = 0;
    bool firstRead = true;
    for (int i = 1; i <= npos; ++i) {
        int ist = 0, idx = 0;
        FStr<24> name;
        if (!outsp_pick(dtype, i, ist, idx, name)) continue;
        const int k = dtype == 2 ? binResPosition(idx) : dtype == 6 ? idx : ist;
        const FStr<12> id = cid.idreq(i);
        ++ip1;
        headings(dtype, id, name, ptype, ip1);
        for (int m = 1; m <= 13; ++m) ave(m) = 0.0f;
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            line(13) = 0.0f;
            for (int im = 1; im <= 12; ++im) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, nper, k);
                if (dtype == 6 && !firstRead) io::writeList(nlog, "  Outsp; irecs = ", irec, 1);
                firstRead = false;
                if (binRead(nf, irec, dat, nval) != IoStat::Ok) readStop(nf);
                if (dtype == 6) io::writeFmt(nlog, "(i5, 40f8.0)", irec, dat.seq(1, nval));
                line(im) = dat(it) * ind.fmo(im);
                line(13) = line(13) + line(im);
            }
            for (int m = 1; m <= 13; ++m) ave(m) = ave(m) + line(m);
            io::writeFmt(21, fyear, id, iy, line.seq(1, 13));
            for (int im = 1; im <= 12; ++im)
                io::writeFmt(24, fmon, id, sy1.iyrmo(im), sy1.imomo(im), line(im));
        }
        for (int m = 1; m <= 13; ++m) ave(m) = ave(m) / ny;
        io::writeFmt(21, fave, id, ave.seq(1, 13));
    }
    if (ip1 == 0) noMatch(ftype);
    io::writeFmt(nlog, "(/,'  Outsp; FYI',i5, ' structures printed for data type = ', a24)", ip1,
                 ftype);
}
