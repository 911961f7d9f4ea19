// outresc: the reservoir comparison *.xrc (unit 9): for every reservoir that is on, the historic
// end-of-month content (*.eom, unit 55, read once from where the report driver positioned it)
// beside the simulated end-of-month content of its total record in *.b44 (unit 44), with the
// difference and its percent (-1 when the historic content is 0.001 or less), then the yearly
// averages and the averages by month and of all complete years. cplot blank gives pages with a
// heading each; any other value comma-separated rows without page headers; "Report      " also
// writes *.Yrc (unit 114), a line per reservoir.
//
// Contents: the simulated ones are stored as volumes divided by the month's cfs-to-volume factor
// and come to the output unit times fmo(m); the historic ones (acre-feet, times the file's factor
// cfacto when it has one) are brought to the same unit. A missing content (-999, in any unit)
// is missing: its row shows -999 and it adds nothing; a year with a missing month is left out
// of the averages. A later year of the file is matched to the first by year and ID. A month's
// records are the reservoirs that are on, each a total record and then its accounts; every record
// read must be the total record of its reservoir. A historic file that is not given is not read:
// every content is then missing. A reservoir that is on but has no record in a given file stops
// the report, the log naming it.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <string>

namespace {

[[noreturn]] void outrescStop() { stopIn("Outresc"); }

[[noreturn]] void screenStop(const std::string& line) {
    io::writeLine(io::kScreen, line);
    outrescStop();
}

} // namespace

void outresc(const FStr<12>& cplot) {
    const int nlog = ind.nlog;
    io::writeList(io::kScreen, " Subroutine Outresc");
    io::writeList(io::kScreen);
    const bool pages = cplot.blank();
    const bool report = cplot == "Report      ";
    if (report) {
        FStr<256> name;
        namext(ind.maxfn, charx.filenc, FStr<3>("Yrc"), name);
        if (io::open(114, name.view(), io::Status::Unknown) != IoStat::Ok) reportOpenStop(name);
        outtop(114, 1, 57);
        io::writeLine(114, "");
        io::writeLine(114, "Structure  ,  Gauged,    Est.,   Delta,     Delta,");
        io::writeLine(114, "ID         ,     EOM,     EOM,     EOM,     EOM %,   Name");
    }
    if (ind.numres == 0 && ind.nrsact + ind.numown == 0) {
        io::writeLine(9, " NO ACTIVE RESERVOIR FOR THE CURRENT JOB");
        return;
    }

    // The historic contents, read once.
    HistoricFile eom;
    historicRead(55, " Outresc;", "   Problem record (see next line):", FStr<256>("*.eom"), "*.eom",
                 "Outresc", eom);
    if (!eom.given) historicNotGiven(" Outresc;", "of end-of-month contents (*.eom)");
    for (int ir = 1; ir <= ind.numres; ++ir) sy4.idum(ir) = 0;
    for (size_t p = 0; p < eom.ids.size(); ++p) {
        int found = 0;
        for (int ir = 1; ir <= ind.numres; ++ir)
            if (cid.cresid(ir) == eom.ids[p]) found = ir;
        if (found == 0)
            screenStop(" Outresc; problem finding reservoir " + std::string(eom.ids[p].view()));
        sy4.idum(found) = (int)p + 1;
    }

    const int nyrs = ind.iyend - ind.iystr + 1;
    FArray<float, 3> cube;
    cube.dimension("outresc reach cube", 1, nyrs < 1 ? 1 : nyrs, 5);
    AverageMarks miss;
    averageMarks(miss, 1, nyrs);
    int nyr1 = 0;
    const float one = 1.0f, zero = 0.0f;
    const int maxsta = ind.maxsta, noReach = 0, nz = 1;
    const auto avg = [&](const int& iopt, const int& im, const int& iy, const float& h,
                         const float& e, const float& d) {
        const int iopt2 = 1;
        average(maxsta, iopt, iopt2, im, iy, nyr1, one, h, e, d, zero, zero, sy4.dum, sy4.dum2,
                noReach, nz, nyrs, cube, miss);
    };
    avg(-1, 1, 1, zero, zero, zero);
    int ip = 0, irech = 0;
    const int nper = ind.nrsact + ind.numown;
    FArray<float, 1>& dat2 = datx.dat2;
    FArray<float, 2>& dum = sy4.dum;
    const float cfac = ind.cfacto;
    const char* rowFmt = pages ? "(a12, 2i5, 2x, a3, 4f8.0, 1x, a24, 1x, i5)"
                               : "(a12, ',', 2(i5, ','), 2x, a3, ',', 4(f8.0, ','), i5, ',')";
    const std::string under = "___________  ____ ____ ____ _______ _______ _______ _______ " +
                              std::string(25, '_') + " ____";

    for (int ir = 1; ir <= ind.numres; ++ir) {
        if (rs1.iressw(ir) == 0) continue;
        avg(0, 1, 1, zero, zero, zero);
        io::writeFmt(io::kScreen,
                     "('+','   Printing Reservoir Comparison',i5,' of ',i5,'; or ',f8.0,"
                     "' % Complete')",
                     ir, ind.numres, 100.0f * (float)ir / (float)ind.numres);
        io::flush(io::kScreen);
        ++ip;
        ++irech;
        const FStr<12>& id = cid.cresid(ir);
        const FStr<24>& name = name1.resnam1(ir);
        if (pages) {
            io::writeLine(9, "\f");
            io::writeLine(9, "    Reservoir Summary");
            io::writeFmt(9, "(3x,a80,/,3x,a80,53x,'PAGE NO. ',i3,/)", sy1c.headin1(1),
                         sy1c.headin1(2), ip);
            io::writeFmt(9, "('    RESERVOIR ID  : ',a12)", id);
            io::writeFmt(9, "('    RESERVOIR NAME: ',a24)", name);
            io::writeFmt(9, "('    RESERVOIR ACCT: ',i8,' (Account 0 is the ','total)',/)", 0);
            io::writeLine(9, "");
            io::writeLine(9, "Structure                    Gauged    Est.   Delta   Delta");
            io::writeLine(9, "ID            Acc Year   Mo     EOM     EOM     EOM   EOM % Name" +
                                 std::string(25, ' ') + "#");
        } else {
            io::writeLine(9, "");
            io::writeLine(9, "Structure  ,      ,     ,     ,  Gauged,    Est.,   Delta,   Delta");
            io::writeLine(
                9, "ID         ,   Acc, Year,   Mo,     EOM,     EOM,     EOM,   EOM % Name");
        }
        io::writeLine(9, under);
        if (eom.given && sy4.idum(ir) == 0) {
            io::writeList(nlog, " Outresc; reservoir " + std::string(id.trim()) +
                                    " has no record in the historic file (*.eom)");
            screenStop(" Outresc; problem reading temp reservoir file ");
        }

        FVec<int, 13> nmo;
        nyr1 = 0;
        int iy1 = 0, ida = 0;
        float a = 0.0f, b = 0.0f;
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            ++iy1;
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            float hist[12];
            for (float& h : hist) h = -999.0f;
            if (eom.given) {
                bool beyond = false;
                const float* v = historicValues(eom, iy, sy4.idum(ir), id, beyond);
                if (beyond) screenStop(" Outresc; problem reading temp reservoir file ");
                if (v)
                    for (int m = 0; m < 12; ++m) hist[m] = v[m];
            }
            for (int m = 1; m <= 12; ++m) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, m, nper, irech);
                if (binRead(44, irec, dat2, ind.nreso) != IoStat::Ok) {
                    const char* line = "   Outresc; Requested data exceeds binary file size";
                    io::writeLine(io::kScreen, line);
                    io::writeLine(nlog, line);
                    outrescStop();
                }
                if (nint(dat2(27)) != 0 || nint(dat2(29)) != ir) {
                    io::writeList(nlog, "  Outresc; Problem record " + std::to_string(irec) +
                                            " of the reservoir binary file is not the total "
                                            "record of reservoir " +
                                            std::string(id.trim()));
                    outrescStop();
                }
                for (int j = 1; j <= ind.nreso - 3; ++j) dat2(j) = dat2(j) * ind.fmo(m);
                ida = nint(dat2(27));
                a = dat2(27);
                b = dat2(28);
                const float e = dat2(16);
                const float h = historicContent(hist[m - 1], cfac, m);
                float d = -999.0f, p = -999.0f;
                int flag = 0;
                if (!compareMissing(h)) {
                    d = h - e;
                    p = comparePercent(d, h, -1.0f);
                    flag = 1;
                    ++nyr1;
                    ++nmo(m);
                }
                const FStr<3> mon = charx.xmonam(m);
                if (pages)
                    io::writeFmt(9, rowFmt, id, ida, sy1.iyrmo(m), mon, h, e, d, p, name, flag);
                else
                    io::writeFmt(9, rowFmt, id, ida, sy1.iyrmo(m), mon, h, e, d, p, flag);
                avg(1, m, iy1, h, e, d);
            }
        }
        // Past the reservoir's accounts.
        const int ib = nint(b), ia = nint(a);
        if (ib - ia > 1) irech += ib - ia - 1;

        // Yearly rows: the year's average month-end contents.
        io::writeList(9);
        io::writeList(9, " Average Monthly by Year");
        for (int y = 1; y <= nyrs; ++y) {
            const int col = y + 5;
            dum(4, col) = dum(1, col) > 0.001f ? 100.0f * dum(3, col) / dum(1, col) * 12.0f : -1.0f;
            const bool missing = miss.item(y) != 0;
            const float div = missing ? 1.0f : 12.0f;
            const int flag = missing ? 0 : 1;
            FVec<float, 4> v;
            for (int k = 1; k <= 4; ++k) v(k) = dum(k, col) / div;
            const FStr<3> ave = "AVE";
            if (pages)
                io::writeFmt(9, rowFmt, id, ida, ind.iystr + y - 1, ave, v.seq(1, 4), name, flag);
            else
                io::writeFmt(9, rowFmt, id, ida, ind.iystr + y - 1, ave, v.seq(1, 4), flag);
        }
        // The complete years.
        for (int y = 1; y <= nyrs; ++y) {
            if (miss.item(y)) continue;
            ++nmo(13);
            for (int k = 1; k <= 3; ++k) dum(13, k) += dum(k, y + 5);
        }
        // Average rows.
        io::writeList(9);
        io::writeList(9, " Average Monthly by Month and Year");
        if (nyrs < 1) continue;
        FVec<float, 4> v;
        for (int m = 1; m <= 13; ++m) {
            if (m == 13) io::writeLine(9, "");
            float div = (float)nmo(m);
            if (m == 13) div = div * 12.0f;
            if (nmo(m) == 0) {
                div = 1.0f;
                for (int k = 1; k <= 3; ++k) dum(m, k) = -999.0f;
            }
            const float pct = dum(m, 1) > 0.001f ? 100.0f * dum(m, 3) / dum(m, 1) * div : -1.0f;
            for (int k = 1; k <= 3; ++k) v(k) = dum(m, k) / div;
            v(4) = pct / div;
            const FStr<3> label = m == 13 ? FStr<3>("AVE") : FStr<3>(charx.xmonam(m));
            if (pages)
                io::writeFmt(9, "(a12, i5, '  Ave', 2x, a3, 4f8.0, 1x, a24, 1x, i5)", id, ida,
                             label, v.seq(1, 4), name, nmo(m));
            else
                io::writeFmt(9,
                             "(a12, ',', (i5, ','), '  Ave,', 2x, a3, ',', 4(f8.0, ','), 1x, "
                             "a24, ',', 1x, i5, ',')",
                             id, ida, label, v.seq(1, 4), name, nmo(m));
        }
        if (report) io::writeFmt(114, "(a12, ',', 4(f8.0, 1x, ','), a24)", id, v.seq(1, 4), name);
    }
}
