// outwelc: the well comparison *.xwc (unit 9): for every well structure with historic pumping
// (*.weh, unit 3, read once from where the report driver positioned it) the recorded monthly
// pumping beside the simulated pumping of its record in *.b42 (unit 42, value 3), with the
// difference and its percent, yearly and average rows, then by reach (the reach of the well's
// river node) and for the basin. cplot as for the diversion comparison: "BasinTotal  " leaves
// out the wells' own rows, "Annual      " their monthly rows, blank adds each well's rights;
// "Report      " also writes *.Ywc (unit 116), a line per reach and the basin.
//
// Values in the output unit: the simulated ones times fmo(m), the historic ones converted from the
// file's unit (its factor wfacto from the driver's opening). A negative historic value, a missing
// one included, is pumping of 0, so a well month is never missing. A later year of the file is
// matched to the first by year and ID. A historic file that is not given is not read: no well
// then has historic records, and only the reach and basin tables (of zeros) are written.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <string>

namespace {

[[noreturn]] void outwelcStop() { stopIn("Outwelc"); }

[[noreturn]] void lineStop(const char* line) {
    io::writeLine(io::kScreen, line);
    io::writeLine(ind.nlog, line);
    outwelcStop();
}

constexpr const char* kRow = "(a12, 5x, i5, 2x, a3, 4f8.0, 1x, a24, 1x, i8, i5)";
constexpr const char* kAve = "(a12, 5x, '  Ave', 2x, a3, 4f8.0, 1x, a24, 1x, i8, i5)";
constexpr const char* kCsv = "(a12, ',', 4(f10.0, ','), 1x, a24)";

} // namespace

void outwelc(const FStr<12>& cplot, const int& nreach) {
    const int nlog = ind.nlog;
    io::writeList(io::kScreen, " Subroutine Outwelc");
    io::writeList(io::kScreen);
    io::writeList(nlog, " Outwelc; cplot = ", cplot, " # of reaches = ", nreach);
    const bool report = cplot == "Report      ";
    const bool rows = !(cplot == "BasinTotal  ");
    const bool months = rows && !(cplot == "Annual      ");
    if (report) {
        FStr<256> name;
        namext(ind.maxfn, charx.filenc, FStr<3>("Ywc"), name);
        if (io::open(116, name.view(), io::Status::Unknown) != IoStat::Ok) reportOpenStop(name);
        outtop(116, 1, 58);
        io::writeLine(116, "");
        io::writeLine(116, "River       ,    Gauged,      Est.,     Delta,     Delta,");
        io::writeLine(116, "Reach       ,   Pumping,   Pumping,   Pumping,  Pumping %,"
                           "                   Name");
    }
    const int numdivw = wel.numdivw;
    if (numdivw == 0) {
        io::writeList(nlog, " No Active Wells");
        io::close(116);
        return;
    }

    // The reach and basin averages divide by the number of years.
    reportPeriodCheck("Outwelc");
    // The historic pumping, read once; a negative value is pumping of 0.
    HistoricFile weh;
    historicRead(3, " outwelc;", "   Problem record (next line):", FStr<256>("*.weh"), "*.weh",
                 "Outwelc", weh);
    if (!weh.given) historicNotGiven(" Outwelc;", "of well pumping (*.weh)");
    for (auto& yr : weh.years)
        for (HistoricRecord& r : yr)
            for (float& v : r.v)
                if (v < 0.0f) v = 0.0f;
    for (int nw = 1; nw <= numdivw; ++nw) sy4.idum2(nw) = 0;
    for (size_t p = 0; p < weh.ids.size(); ++p) {
        int found = 0;
        for (int nw = 1; nw <= numdivw; ++nw)
            if (welc.cdividw(nw) == weh.ids[p]) found = nw;
        if (found > 0) {
            sy4.idum2(found) = (int)p + 1;
            io::writeList(nlog, " OutwelC; ", found, weh.ids[p], (int)p + 1);
        } else {
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  Outwelc: Warning");
            io::writeLine(nlog, std::string("    Station ") + std::string(weh.ids[p].view()) +
                                    " of Historic Well Pumping file (.weh)");
            io::writeFmt(nlog, "('    not found in well station file (*.wes) in year ',i5)",
                         weh.firstYear);
            io::writeLine(nlog, "    OK, moving on");
        }
    }

    const int nyrs = ind.iyend - ind.iystr + 1;
    const int nz = nreach < 1 ? 1 : nreach;
    FArray<float, 3> cube;
    cube.dimension("outwelc reach cube", nz, nyrs < 1 ? 1 : nyrs, 5);
    AverageMarks miss;
    averageMarks(miss, nz, nyrs);
    int nyr1 = 0;
    const float one = 1.0f, zero = 0.0f;
    const int maxsta = ind.maxsta;
    const auto avg = [&](const int& iopt, const int& im, const int& iy, const float& h,
                         const float& e, const float& d, const int& iz) {
        const int iopt2 = 1;
        average(maxsta, iopt, iopt2, im, iy, nyr1, one, h, e, d, zero, zero, sy4.dum, sy4.dum2, iz,
                nz, nyrs, cube, miss);
    };
    avg(-1, 1, 1, zero, zero, zero, 0);
    FArray<float, 1>& dat1 = datx.dat1;
    const float wfac = ind.wfacto;
    const std::vector<std::string>& heading = compareHeading(kHeadWell);

    for (int is = 1; is <= numdivw; ++is) {
        avg(0, 1, 1, zero, zero, zero, 0);
        const int iz = rchcom.irch(wel.idvstaw(is));
        io::writeFmt(io::kScreen,
                     "('+','   Printing Well Comparison ',a5,i5,' of ',i5,'; or ',f8.0,"
                     "' % Complete')",
                     names.cunitm, is, numdivw, 100.0f * (float)is / (float)numdivw);
        io::flush(io::kScreen);
        if (binRead(42, ind.numtop + numdivw + is, dat1, ind.nwelo) != IoStat::Ok)
            lineStop("   Outwelc; Request exceeds binary file 42 size");
        io::writeList(nlog, "   OutdivC;  is, idum2(is) ", is, sy4.idum2(is));
        if (sy4.idum2(is) == 0) continue;

        const FStr<12>& id = welc.cdividw(is);
        const FStr<24>& name = name1.divnamw1(is);
        if (months)
            for (const std::string& l : heading) io::writeLine(9, l);
        if (cplot.blank()) outwr2(6, is, is, 9);

        FVec<int, 13> nmo;
        nyr1 = 0;
        int iy1 = 0;
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            ++iy1;
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            bool beyond = false;
            const float* hv = historicValues(weh, iy, sy4.idum2(is), id, beyond);
            if (beyond) lineStop("   Outwelc; Request exceeds binary file 1 size");
            float hist[12] = {};
            if (hv)
                for (int m = 0; m < 12; ++m) hist[m] = hv[m];
            io::writeList(nlog, "  Outwelc; Historic ", ioRun(&hist[0], 12));
            for (int m = 1; m <= 12; ++m) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, m, numdivw, is);
                if (binRead(42, irec, dat1, ind.nwelo) != IoStat::Ok)
                    lineStop("   Outwelc; Request exceeds binary file 42 size");
                io::writeList(nlog, "  OutwelC; Est. ", dat1.seq(1, ind.nwelo));
                for (int j = 1; j <= ind.nwelo; ++j) dat1(j) = dat1(j) * ind.fmo(m);
                const float e = dat1(3);
                const float h = historicFlow(hist[m - 1], wfac, m);
                const float d = h - e;
                const float p = comparePercent(d, h);
                const int flag = 1;
                ++nyr1;
                ++nmo(m);
                if (months)
                    io::writeFmt(9, kRow, id, sy1.iyrmo(m), FStr<3>(charx.xmonam(m)), h, e, d, p,
                                 name, iz, flag);
                avg(1, m, iy1, h, e, d, iz);
            }
        }
        FVec<float, 4> a;
        compareItemRows(9, heading, kRow, kAve, id, name, iz, rows, true, nmo, miss, a);
    }

    // Reaches.
    const int ny = nyrs;
    const FStr<3> ctot = "TOT";
    const std::string under = "___________  ____ ____ ____ _______ _______ _______ _______ " +
                              std::string(24, '_') + " ________ ____";
    FVec<float, 4> v;
    for (int r = 1; r <= nreach; ++r) {
        for (const std::string& l : heading) io::writeLine(9, l);
        for (int k = 1; k <= 4; ++k) sy4.dum3(k, r) = 0.0f;
        for (int y = 1; y <= ny; ++y) {
            cube(r, y, 4) = comparePercent(cube(r, y, 3), cube(r, y, 1));
            const int flag = miss.reach(r, y) ? 0 : 1;
            for (int k = 1; k <= 4; ++k) v(k) = cube(r, y, k);
            io::writeFmt(9, "('Reach   ',i3,6x,i5,2x,a3,4f8.0,1x,24x,1x,i8,i5)", r,
                         ind.iystr + y - 1, ctot, v.seq(1, 4), r, flag);
            for (int k = 1; k <= 4; ++k) sy4.dum3(k, r) += cube(r, y, k) / (float)ny;
        }
        io::writeLine(9, under);
        sy4.dum3(4, r) = comparePercent(sy4.dum3(3, r), sy4.dum3(1, r));
        for (int k = 1; k <= 4; ++k) v(k) = sy4.dum3(k, r);
        io::writeFmt(9, "('Reach   ',i3,6x,'  Ave',2x,a3,4f8.0,1x,24x,1x,i8,i5)", r, ctot,
                     v.seq(1, 4), r, ny);
        if (report) io::writeFmt(116, kCsv, rchcom.rchidr(r), v.seq(1, 4), rchcom.rchnamer(r));
    }

    // The basin.
    FArray<float, 2>& dum2 = sy4.dum2;
    const int none = -1;
    for (const std::string& l : heading) io::writeLine(9, l);
    for (int y = 1; y <= ny; ++y) {
        const int col = y + 5;
        dum2(4, col) = comparePercent(dum2(3, col), dum2(1, col));
        const int flag = miss.total(y) ? 0 : 1;
        io::writeFmt(9, "('Basin Total ',5x,i5,2x,a3,4f8.0,1x,24x,1x,i8,i5)", ind.iystr + y - 1,
                     ctot, dum2.seq1(1, 4, col), none, flag);
    }
    for (const std::string& l : heading) io::writeLine(9, l);
    if (ny >= 1) {
        for (int m = 1; m <= 13; ++m) {
            if (m == 13) io::writeLine(9, "");
            for (int k = 1; k <= 3; ++k) v(k) = dum2(m, k) / (float)ny;
            v(4) = comparePercent(dum2(m, 3), dum2(m, 1));
            const FStr<3> label = m == 13 ? ctot : FStr<3>(charx.xmonam(m));
            io::writeFmt(9, "('Basin Total ',5x,'  Ave',2x,a3,4f8.0,26x,i8,i5)", label, v.seq(1, 4),
                         none, ny);
        }
        if (report) io::writeFmt(116, kCsv, "Basin Total ", v.seq(1, 4), "Basin Total ");
    }
    io::close(116);
}
