// mdainp_tar: the reservoir targets (unit 24), acre-feet. For every reservoir and year the file
// gives a minimum and then a maximum target record, or the maximum only (itarx 1, decided in the
// set-up call from whether the first two records name the same reservoir); every year lists the
// reservoirs in the same order, one group per target slot nr (1..numres). The reader holds two
// years: this year's targets (rs3.conmin, rs3.targetx) and the following year's (conminn,
// targetn), read one year ahead. irsmin, itarget and nextnr give the reservoir of each slot;
// sjripc.sjtarget copies the maximum targets; vir1.resvol1 gets each reservoir's content before
// the year's first month (its starting content in the first year, later the last month's
// maximum target of the year just ended). iter is 1 while the first year's records are read,
// 2 afterwards. Nothing is read in the baseflow modes.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

using namespace mdainpFile;

[[noreturn]] void notEnough() {
    io::writeLine(ind.nlog, "");
    io::writeLine(ind.nlog, "  Mdainp; Problem. Not enough data in reservoir target file (*.tam)");
    logNotFound(ind.nlog, slotTar);
    mdainp_stop();
}

void open(const int& iin, int& itarx) {
    mdainp_heading("  Mdainp; Reservoir Target Content File (*.tam (*.tar)) ");
    const int nopos = (ind.nrsact == 0 || ind.numres == 0) ? 1 : 0;
    int idummy = 1;
    mdainp_chekpor(iin, unitTar, slotTar, nopos, ind.ioptio, ind.numres, 7, ind.cfacto, idummy);
    if (ind.cfacto > 0.001f) mdainp_factor(idummy, ind.cfacto, ind.cfacto1, "*.tam");
    mdainpState.reservoirs.build(cid.cresid, ind.numres);

    itarx = 0;
    if (mdainp_baseflow() || nopos == 1) return;
    // Two records of one reservoir: minimum and maximum; of two reservoirs: maxima only.
    charx.filena = "*.tam";
    FStr<12> id[2];
    int iyrx = 0;
    for (FStr<12>& c : id) {
        IoStat st =
            io::isOpen(unitTar) ? io::readFmt(unitTar, "(i4,1x,a12)", iyrx, c) : IoStat::End;
        if (st == IoStat::End) notEnough();
        if (st == IoStat::Error) mdainp_readerr(unitTar);
        c = c.adjustl();
    }
    io::backspace(unitTar);
    io::backspace(unitTar);
    if (!(id[0] == id[1])) itarx = 1;
}

// One record of slot nr into columns nr of `values`, converted once; its year and ID.
void readRecord(const char* tag, int nr, FArray<float, 2>& values, int& iyrx, FStr<12>& cx) {
    IoStat st = mdainp_record(unitTar, iyrx, cx, values.seq1(1, 12, nr));
    if (st == IoStat::End) notEnough();
    if (st == IoStat::Error) mdainp_readerr(unitTar);
    cx = cx.adjustl();
    if (ind.cfacto >= 0.001f)
        for (int m = 1; m <= 12; ++m) values(m, nr) *= ind.cfacto;
    if (logging.log_iouttar == 1)
        io::writeList(ind.nlog, tag, nr, ind.numres, iyrx, cx, values.seq1(1, 12, nr));
}

[[noreturn]] void outOfSequence(const char* which, bool blankFirst, const FStr<12>& cx, int iyrx) {
    if (blankFirst) io::writeLine(ind.nlog, "");
    io::writeList(ind.nlog, "  Mdainp; Problem. ", which, cx, iyrx, ind.iyr);
    mdainp_stop();
}

// One pass over the target slots.
void pass(const int& itarx, const int& iter) {
    const int nlog = ind.nlog;
    const bool first = ind.iyr == ind.iystr;
    FStr<12> id1, id2;
    int iyr1 = 0, iyr2 = 0;
    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (first) {
            if (itarx == 1) {
                for (int m = 1; m <= 12; ++m) {
                    rs3.conmin(m, nr) = 0.0f;
                    rs3.conminn(m, nr) = 0.0f;
                }
            } else {
                readRecord("  Mdainp_1 ", nr, iter == 1 ? rs3.conmin : rs3.conminn, iyr1, id1);
            }
            readRecord("  Mdainp_2 ", nr, iter == 1 ? rs3.targetx : rs3.targetn, iyr2, id2);
            // The first pass reads this year, the second the following year.
            const int expected = iter == 2 ? ind.iyr + 1 : ind.iyr;
            if (iyr2 != expected)
                outOfSequence("Res target data is out of sequence_2 ", false, id2, iyr2);
            for (int m = 1; m <= 12; ++m) sjripc.sjtarget(m, nr) = rs3.targetx(m, nr);
        } else {
            const int ir = rs3.irsmin(nr);
            if (ir > 0) vir1.resvol1(ir) = rs3.targetx(12, nr);
            for (int m = 1; m <= 12; ++m) {
                rs3.targetx(m, nr) = rs3.targetn(m, nr);
                rs3.conmin(m, nr) = rs3.conminn(m, nr);
                sjripc.sjtarget(m, nr) = rs3.targetx(m, nr);
            }
            if (ind.iyr == ind.iyend) {
                rs3.irsmin(nr) = rs3.nextnr(nr);
                rs3.itarget(nr) = rs3.nextnr(nr);
                continue;
            }
            if (itarx == 1) {
                for (int m = 1; m <= 12; ++m) rs3.conminn(m, nr) = 0.0f;
            } else {
                readRecord("  Mdainp_1 ", nr, rs3.conminn, iyr1, id1);
            }
            readRecord("  Mdainp_2 ", nr, rs3.targetn, iyr2, id2);
            if (iyr2 != ind.iyr + 1)
                outOfSequence("Res target data is out of sequence_1 ", true, id2, iyr2);
        }

        if (itarx == 1) {
            id1 = id2;
        } else if (!(id1 == id2)) {
            mdainp_logscreen("");
            mdainp_logscreen(std::string("  Mdainp; Reservoir ")
                                 .append(id1.view())
                                 .append(" in Reservoir Target (*.tam) file needs two")
                                 .append(" values per year; reservoir min pool and max pool"));
        }
        if (id1.blank()) break;
        const int ir = mdainpState.reservoirs.find(id1, Match::First);
        if (ir == 0) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, kRule72);
            io::writeLine(nlog, "");
            io::writeLine(nlog, std::string("  Mdainp; Problem Reservoir ID ")
                                    .append(id1.view())
                                    .append("in the Target file (*.tam) not found"));
            mdainp_stop();
        }
        rs3.nextnr(nr) = ir;
        rs3.irsmin(nr) = ir;
        rs3.itarget(nr) = ir;
        // Kept by reservoir, as the daily distribution reads it.
        if (first) vir1.resvol1(ir) = rs2.cursto(ir);
    }
    ind.nummin = ind.numres;
}

void year(const int& itarx, int& iter) {
    if (mdainp_baseflow()) return;
    charx.filena = "*.tam";
    if (ind.iyr == ind.iystr) iter = 1;
    pass(itarx, iter);
    if (iter != 1) return;
    if (ind.iystr != ind.iyend) {
        iter = 2;
        pass(itarx, iter);
    } else {
        // A one-year run: the following year is this year.
        for (int nr = 1; nr <= ind.numres; ++nr) {
            for (int m = 1; m <= 12; ++m) {
                rs3.targetn(m, nr) = rs3.targetx(m, nr);
                rs3.conminn(m, nr) = rs3.conmin(m, nr);
            }
        }
    }
}

} // namespace

void mdainp_tar(const int& iin, const int& iphase, int& itarx, int& iter) {
    if (iphase == 0) open(iin, itarx);
    if (iphase == 12) year(itarx, iter);
}
