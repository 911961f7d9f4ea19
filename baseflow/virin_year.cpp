// virin_year: the yearly call of the baseflow input, for the year iyr. Reads the year's
// end-of-month contents of every reservoir (*.eom, numres records in any order, af times the
// content factor cfacto; a content of -999, missing, stops the run, since the storage change
// and the evaporation need it) and keeps the content before the year's first month (resvol1:
// the station file's initial content in the first year, the previous year's last month later);
// reads the year's recharge records (*.rre, *.dre: numrre and numdre records in the order of
// the start year, each checked against the ID at its position; volumes over the file's factor
// and the days of the month give cfs, and a file in cfs, factor 0, is taken as it stands); and
// sets each diversion's water used, its historic diversion less its recharge, not below 0.
#include "baseflow.h"

#include <algorithm>
#include <cmath>

#include "control/control.h"
#include "timeseries/timeseries.h"

namespace {

constexpr int nfEom = 25, nfRre = 77, nfDre = 78;

void yearProblem(const char* file, const char* stations, const int& iyrx) {
    const int nlog = ind.nlog;
    // The labels stand right-aligned in their fields.
    io::writeFmt(nlog, "(a,a32)", "  Virin;  Problem Reading File = ", std::string_view(file));
    io::writeLine(nlog, "          The file is inconsistent with the number of");
    io::writeFmt(nlog, "(a,a16)", "          stations in the Station file = ",
                 std::string_view(stations));
    io::writeFmt(nlog, "(a,i5,a,i5)", "          Year read = ", iyrx, " Year expected = ", ind.iyr);
    virin_stop();
}

[[noreturn]] void notEnough(const char* line) {
    logAndScreen(ind.nlog, line);
    virin_stop();
}

bool given(const int& slot) {
    const FStr<256>& name = charx.filename(slot);
    return ind.infile == 1 && !name.blank() && !(name.sub(1, 2) == "-1");
}

// One record of a recharge file; End and read errors stop the run.
void rechRecord(const int& nf, int& iyrx, FStr<12>& cx, FArray<float, 1>& v, const char* eof) {
    IoStat st = mdainp_record(nf, iyrx, cx, v.seq(1, 12));
    if (st == IoStat::End) notEnough(eof);
    if (st == IoStat::Error) virin_readerr(nf);
    cx = cx.adjustl();
}

// The record at position k of a year must carry the ID it had in the start year: the ID of its
// structure, or, for a record that names no structure, again no structure's ID.
void samePlace(const int& k, const FStr<12>& cx, const int& nx, const FStr<12>& expected,
               const bool& isStation, const char* file, const int& iyrx) {
    if (nx > 0 ? cx == expected : !isStation) return;
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(a,a12,a,a32)", "  Virin;  Problem ID = ", cx, " of File = ",
                 std::string_view(file));
    if (nx > 0)
        io::writeFmt(nlog, "(a,i5,a,a12)", "          is record # ", k,
                     " of the year, which the first year gave to ", expected);
    else
        io::writeFmt(nlog, "(a,i5,a)", "          is record # ", k,
                     " of the year, which the first year gave to no station");
    io::writeFmt(nlog, "(a,i5,a,i5)", "          Year read = ", iyrx, " Year expected = ", ind.iyr);
    virin_stop();
}

float perCfs(const float& value, const float& fac, const int& m) {
    return fac > 0.001f ? value / fac / (float)sy1.mthday(m) : value;
}

void contents() {
    const int nlog = ind.nlog;
    charx.filena = virrun.cfileom;
    int iyrx = 0;
    FStr<12> cx;
    FArray<float, 1>& v = sy2a.diverm;
    for (int k = 1; k <= ind.numres; ++k) {
        IoStat st = mdainp_record(nfEom, iyrx, cx, v.seq(1, 12));
        if (st == IoStat::End) notEnough(" NOT ENOUGH DATA IN THE EOM CONTENT DATA FILE");
        if (st == IoStat::Error) virin_readerr(nfEom);
        cx = cx.adjustl();
        if (iyrx != ind.iyr) yearProblem("Reservoir EOM data (*.eom)", "(*.res)", iyrx);
        int nr = 0;
        stafind(nlog, 1, 3, ind.numres, nr, cx, cid.cresid, FStr<12>("Virin"));
        if (nr == 0) {
            io::writeFmt(nlog, "(a,a12,a,a32)", "  Virin;  Problem ID = ", cx, " of File = ",
                         std::string_view("Reservoir EOM (*.eom)"));
            io::writeFmt(nlog, "(a,a8)", "          is not found in the station file = ",
                         std::string_view("(*.res)"));
            io::writeFmt(nlog, "(a,i5,a,i5)", "          Year read = ", iyrx,
                         " Year expected = ", ind.iyr);
            virin_stop();
        }
        for (int m = 1; m <= 12; ++m) {
            if (std::fabs(v(m) + 999.0f) >= 0.01f) continue;
            io::writeFmt(nlog, "(a,a12,a,i5,1x,a4)", "  Virin;  Problem reservoir ", cx,
                         " has no end-of-month content (-999) in ", ind.iyr, charx.xmonam(m));
            io::writeLine(nlog, "          of the Reservoir EOM data (*.eom): the storage change "
                                "and the evaporation need it");
            virin_stop();
        }
        vir1.resvol1(nr) = ind.iyr == ind.iystr ? rs2.cursto(nr) : bases.resvol(12, nr);
        for (int m = 1; m <= 12; ++m) bases.resvol(m, nr) = v(m) * ind.cfacto;
    }
}

void reservoirRecharge() {
    charx.filena = virrun.cfilrre;
    int iyrx = 0;
    FStr<12> cx;
    FArray<float, 1>& v = sy2a.diverm;
    for (int k = 1; k <= virrun.numrre; ++k) {
        rechRecord(nfRre, iyrx, cx, v, " NOT ENOUGH DATA IN THE Reservoir to Recharge file (*.rre)");
        if (iyrx != ind.iyr) yearProblem("Reservoir Recharge data (*.rre)", "(*.res)", iyrx);
        const int nr = rs1.idvrre(k);
        int found = 0;
        if (nr == 0) stafind(ind.nlog, 1, 3, ind.numres, found, cx, cid.cresid, FStr<12>("Virin"));
        samePlace(k, cx, nr, nr > 0 ? cid.cresid(nr) : FStr<12>(), found > 0,
                  "Reservoir Recharge data (*.rre)", iyrx);
        if (nr <= 0) continue;
        for (int m = 1; m <= 12; ++m)
            rs1.rrechm(m, nr) = rs1.rrechm(m, nr) + perCfs(v(m), virrun.facrre, m);
    }
}

void diversionRecharge() {
    charx.filena = virrun.cfildre;
    int iyrx = 0;
    FStr<12> cx;
    FArray<float, 1>& v = sy2a.diverm;
    for (int k = 1; k <= virrun.numdre; ++k) {
        rechRecord(nfDre, iyrx, cx, v,
                   " NOT ENOUGHT DATA IN THE Diversion to Recharge file (*.dre)");
        if (iyrx != ind.iyr) yearProblem("Drain Recharge data (*.dre)", "(*.dds)", iyrx);
        const int nd = dv1.idvdre(k);
        int found = 0;
        if (nd == 0) stafind(ind.nlog, 1, 1, ind.numdiv, found, cx, cid.cdivid, FStr<12>("Virin"));
        samePlace(k, cx, nd, nd > 0 ? cid.cdivid(nd) : FStr<12>(), found > 0,
                  "Drain Recharge data (*.dre)", iyrx);
        if (nd <= 0) continue;
        for (int m = 1; m <= 12; ++m) {
            dv1.drechm(m, nd) = dv1.drechm(m, nd) + perCfs(v(m), virrun.facdre, m);
            dv1.dusem(m, nd) = std::max(dv4.diver(m, nd) - dv1.drechm(m, nd), 0.0f);
        }
    }
}

} // namespace

void virin_year() {
    // Step 1: the year's recharge and use arrays cleared.
    for (int nr = 1; nr <= ind.numres; ++nr)
        for (int m = 1; m <= 13; ++m) rs1.rrechm(m, nr) = 0.0f;
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        for (int m = 1; m <= 13; ++m) {
            dv1.drechm(m, nd) = 0.0f;
            dv1.dusem(m, nd) = 0.0f;
        }

    // Steps 2 and 3: the end-of-month contents and the reservoir recharge.
    if (ind.numres > 0 && ind.nrsact > 0) {
        contents();
        if (given(slot::Reservoir_Historic_To_Recharge_Monthly)) reservoirRecharge();
    }

    // Steps 4 and 5: each diversion's use, less its recharge.
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        for (int m = 1; m <= 12; ++m) dv1.dusem(m, nd) = dv4.diver(m, nd);
    if (ind.numdiv > 0 && virrun.numdre > 0 && given(slot::Diversion_Historic_To_Recharge_Monthly))
        diversionRecharge();
}
