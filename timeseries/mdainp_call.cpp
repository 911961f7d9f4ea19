// mdainp_call: the downstream call series (unit 90) of a monthly run: the administration number
// of the call in force each month (rights junior to it do not divert). The file is looked for in
// the keyed response form only; it may hold a record for every day (year, month, day,
// administration number, free format): the month's call is its day-1 record, and the k-th day-1
// record of a year is month k of the year type (the records' year and month are not checked).
// The year's twelve calls go to dcallc.dcallm; they are read when the data set uses a call
// (dcallc.idcall not 0). A daily run reads the daily calls elsewhere. iphase 0: open the file;
// 12: read the year.
#include "control/control.h"
#include "timeseries/timeseries.h"

namespace {

void open(const int& iin) {
    if (daycom.iday != 0 || charx.filename(slot::DownStream_Call).sub(1, 2) == "-1") return;
    mdainp_heading("  Mdainp; Downstream Call File (*.cal) Monthly");
    daycom.imstr = sy1.imomo(1);
    charx.rec256 = charx.filename(slot::DownStream_Call);
    int idummy = 1, nfmt = 0;
    float c = 0.0f;
    chekpor(iin, unit::downstreamCall, ind.nlog, 0, 0, 1, sy1.iyrmo(1), sy1.imomo(1), 2, 51, c,
            names.cyr1, ind.maxfn, ind.infile, idummy, nfmt, charx.fpath1, charx.rec256);
    charx.filena = charx.rec256;
}

void year() {
    if (daycom.iday != 0 || dcallc.idcall == 0) return;
    const int nf = unit::downstreamCall;
    if (ind.ichk == 4) io::writeList(ind.nlog, "  Mdainp; icall", ind.icall);
    charx.filena = "*.cal";
    if (!io::isOpen(nf)) mdainp_eof(nf);
    int k = 1;
    while (k <= 12) {
        int iyrx = 0, imox = 0, idyx = 0;
        IoStat st = io::readList(nf, iyrx, imox, idyx, dcallc.dcall1);
        if (st == IoStat::End) mdainp_eof(nf);
        if (st == IoStat::Error) mdainp_readerr(nf);
        if (idyx != 1) continue;
        dcallc.dcallm(k) = dcallc.dcall1;
        ++k;
    }
}

} // namespace

void mdainp_call(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) year();
}
