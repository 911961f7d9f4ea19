// virin_rech: the start-up of one recharge series of the baseflow input, kind 77 the reservoir
// releases to recharge (*.rre, unit 77) or 78 the diversions to recharge (*.dre, unit 78). Only a
// keyed response file names them; a name "-1" or none is a file not given, and so is a file that
// cannot be opened or has a blank header (the log says so). The file is opened and positioned
// at the start year, its unit factor kept; the records of the start year are counted (numrre,
// numdre) and each record's structure noted by position (idvrre, idvdre; 0 for an ID that is no
// reservoir or diversion, which is listed once and passed over every year); then the file is
// positioned again at the first record of the start year. A file in cfs (factor 0) is taken as it
// stands; one in a length or no unit (FT, NA) stops the run. The count line is written whether or
// not the file was given.
#include "baseflow.h"

#include "control/control.h"
#include "timeseries/timeseries.h"

namespace {

struct RechKind {
    int unit, slot;
    const char* title;
    const char* word;      // the station kind of the unmatched-ID list
    const char* countLine; // the free-format count line
};

const RechKind kReservoir{77, slot::Reservoir_Historic_To_Recharge_Monthly,
                          "Reservoir to Recharge File (*.rre) - Monthly", "Reservoir   ",
                          " Virin;  Number of Reservoir to Rech = "};
const RechKind kDiversion{78, slot::Diversion_Historic_To_Recharge_Monthly,
                          "Diversion to Recharge File (*.dre) - Monthly", "Diversion   ",
                          " Virin;  Number of Diversions to Rech = "};

void unmatched(const RechKind& k, int& nlisted, const FStr<12>& id) {
    const int nlog = ind.nlog;
    if (nlisted == 0) {
        logRule(nlog);
        io::writeLine(nlog, std::string("  Virin;    Warning the following stations in the ")
                                .append(12, ' ')
                                .append(k.title));
        io::writeLine(nlog, std::string("            were not found in the ")
                                .append(k.word)
                                .append(" station file."));
        io::writeLine(nlog, "            Data is being ignored.");
        io::writeLine(nlog, "");
        io::writeLine(nlog, "    # ID");
        io::writeLine(nlog, " ____ ____________");
    }
    ++nlisted;
    io::writeFmt(nlog, "(i5,1x,a12)", nlisted, id);
}

// Back to the first record of the start year (the leading '#' lines and the header passed).
void toStartYear(const int& nf) {
    io::rewind(nf);
    skipn(nf);
    for (;;) {
        int iyrx = 0;
        IoStat st = io::readList(nf, iyrx);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) virin_readerr(nf);
        if (iyrx == ind.iystr) {
            io::backspace(nf);
            break;
        }
    }
}

// A factor of 0 comes with a header in CFS, FT or NA. Values in cfs are taken as they stand; a
// length or a unit-less series cannot give a volume of recharge, so the run stops naming the file.
void checkUnit(const RechKind& k) {
    const int nf = k.unit;
    io::rewind(nf);
    skipn(nf);
    int imon1 = 0, iyr1 = 0, imon2 = 0, iyr2 = 0;
    FStr<5> cunit, cyrx;
    IoStat st = io::readFmt(nf, "(i5,1x,i4,5x,i5,1x,i4,a5,a5)", imon1, iyr1, imon2, iyr2, cunit,
                            cyrx);
    if (st == IoStat::Error) virin_readerr(nf);
    FStr<5> cu = cunit.adjustl();
    adjcase(ind.nlog, cu, cu, 5, 2);
    if (!(cu.sub(1, 3) == "CFS")) {
        const int nlog = ind.nlog;
        logRule(nlog);
        io::writeFmt(nlog, "(a,a5)", "  Virin;  Problem the recharge file gives its values in ",
                     cu);
        io::writeLine(nlog, std::string("          ").append(k.title));
        io::writeFmt(nlog, "(a,a256)", "   File name: ", charx.filena);
        io::writeLine(nlog, "          a recharge file needs a volume unit (AF, ACFT or AF/M) or "
                            "CFS");
        virin_stop();
    }
    toStartYear(nf);
}

// The start year's records: counted and matched to their structures.
void scan(const RechKind& k, int& num, FArray<int, 1>& map) {
    const int nlog = ind.nlog, nf = k.unit;
    const bool res = k.unit == 77;
    int nlisted = 0;
    for (;;) {
        int iyrx = 0;
        FStr<12> cx;
        IoStat st = io::readList(nf, iyrx, cx);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) virin_readerr(nf);
        if (iyrx != ind.iystr) break;
        if (num >= ind.maxsta) {
            io::writeFmt(nlog, "('  Virin; Dimension exceeded = ', i5)", ind.maxsta);
            virin_stop();
        }
        ++num;
        int nx = 0;
        const FStr<12> ccallby = "Virin";
        if (res)
            stafind(nlog, 1, 3, ind.numres, nx, cx, cid.cresid, ccallby);
        else
            stafind(nlog, 1, 1, ind.numdiv, nx, cx, cid.cdivid, ccallby);
        map(num) = nx;
        if (nx == 0) unmatched(k, nlisted, cx);
    }
    toStartYear(nf);
}

} // namespace

void virin_rech(const int& iin, const int& kind) {
    const int nlog = ind.nlog;
    const RechKind& k = kind == 77 ? kReservoir : kDiversion;
    int& num = kind == 77 ? virrun.numrre : virrun.numdre;
    float& fac = kind == 77 ? virrun.facrre : virrun.facdre;
    FArray<int, 1>& map = kind == 77 ? rs1.idvrre : dv1.idvdre;

    const FStr<256> name = charx.filename(k.slot);
    if (ind.infile == 1 && !name.blank() && !(name.sub(1, 2) == "-1")) {
        io::writeFmt(nlog, "(/,72('_'),/,'  Virin; ', a48)", FStr<48>(k.title));
        int idummy = 0;
        mdainp_chekpor(iin, k.unit, k.slot, 0, 0, 999, kind, fac, idummy);
        (kind == 77 ? virrun.cfilrre : virrun.cfildre) = charx.filena;
        if (idummy != 0) {
            // Nothing of the file can be read: it counts as not given.
            io::writeLine(nlog, std::string("  Virin; FYI ").append(k.title).append(
                                    " cannot be read and is not used"));
            fac = 0.0f;
        } else {
            if (fac == 0.0f) checkUnit(k);
            scan(k, num, map);
        }
    }
    io::writeLine(nlog, "");
    io::writeList(nlog, k.countLine, num, " Factor = ", fac);
}
