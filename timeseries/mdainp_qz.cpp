// mdainp_qz: the partition series of the named reservoir's storage program (unit 88): one record
// a year, free format: year, ID and twelve percentages, taken as read into kalvedo.cqz(1..12, 1)
// and kalvedo.cqzid(1). kalvedo.iqz is 1 when the keyed response file names the file. iphase 0:
// open the file; 12: read the year.
#include "control/control.h"
#include "timeseries/timeseries.h"

namespace {

void open(const int& iin) {
    kalvedo.iqz = 0;
    if (charx.filename(slot::Kalvedo_Monthly).sub(1, 2) == "-1") return;
    kalvedo.iqz = 1;
    mdainp_heading("  Mdainp; Kalvedo_Monthly (*.qzm)");
    int idummy = 1;
    float c = 0.0f;
    mdainp_chekpor(iin, unit::partition, slot::Kalvedo_Monthly, 0, ind.ioptio, kalvedo.iqz, 88, c,
                   idummy);
}

void year() {
    if (ind.ichk == 4) io::writeList(ind.nlog, "  Mdainp; iqz", kalvedo.iqz);
    if (kalvedo.iqz != 1) return;
    const int nf = unit::partition;
    charx.filena = "*.qzm";
    if (!io::isOpen(nf)) mdainp_eof(nf);
    FStr<132> rec;
    IoStat st = io::readFmt(nf, "(a132)", rec);
    if (st == IoStat::End) mdainp_eof(nf);
    if (st == IoStat::Error) mdainp_readerr(nf);
    io::backspace(nf);
    int iyrx = 0;
    FStr<12> cx;
    st = io::readList(nf, iyrx, cx, kalvedo.cqz.seq1(1, 12, 1));
    if (st == IoStat::End) mdainp_eof(nf);
    if (st == IoStat::Error) mdainp_readerr(nf);
    kalvedo.cqzid(1) = cx.adjustl();
    if (iyrx != ind.iyr) mdainp_inconsistent("Kalvedo data (*.qzm)", "N/A", 1, 1, iyrx);
}

} // namespace

void mdainp_qz(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) year();
}
