// outpltw: the well graph data *.xwg (unit 9) of well structure cplot from the well binary file
// *.b42 (unit 42, header read): the header lines (the period, units and year type, then the
// column titles) and one comma-separated line per month of the study period: the ID, the well's
// river node ID, the calendar year, the month and the 19 values of the well record times fmo(m).
// Each record is also written to the log as read. The last well of that ID is plotted. igui and
// istop are not used.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

namespace {

const char* const kTitles[] = {
    "            ,            ,       ,   ,   Total,      CU,    From,    From,    From,   Total,"
    "   Total,      CU,   Total,      To,   Total,         ,  Total,    From,    From,    From,  "
    "  From,   Total,",
    "ID          ,ID          , Year,   Mo,  Demand,  Demand,    Well,      SW,    Soil,  Supply,"
    "   Short,   Short,      CU,    Soil,  Return,    Loss,     Use,   River,  GwStor, Salvage,  "
    "  Soil,  Source,",
    "___________ ,___________ , ____, ____, _______, _______, _______, _______, _______, _______,"
    " _______, _______, _______, _______, _______, _______, _______, _______, _______, _______, _"
    "______, _______,",
};

[[noreturn]] void stop() {
    reportReadStop({"    Stopped in Outpltw"},
                   {"    Stopped in Outpltw", "    See the *.log file"});
}

} // namespace

void outpltw(const int& igui, const int& istop, const FStr<12>& cplot) {
    (void)igui;
    (void)istop;
    io::writeLine(io::kScreen, " Subroutine Outpltw");
    io::writeLine(io::kScreen, "");

    // The last well structure of that ID.
    int iw = 0;
    for (int j = 1; j <= wel.numdivw; ++j)
        if (welc.cdividw(j) == cplot) iw = j;
    if (iw == 0) {
        io::writeList(ind.nlog, "  Otupltw; Problem well ID not found ", cplot);
        stop();
    }
    const int is = wel.idvstaw(iw);

    io::writeFmt(9, "(i5,',',i5,',',a5,',',a5,',')", ind.iystr, ind.iyend, names.cunitm2,
                 names.cyr1);
    for (const char* t : kTitles) io::writeFmt(9, "(a)", t);

    FArray<float, 1>& dat1 = datx.dat1;
    const int nwelo = ind.nwelo;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        for (int im = 1; im <= 12; ++im) {
            const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, wel.numdivw, iw);
            if (binRead(42, irec, dat1, nwelo) != IoStat::Ok) {
                for (int u : {io::kScreen, ind.nlog})
                    io::writeList(u, "   Outpltw; Requested data .gt. binary file size");
                stop();
            }
            io::writeList(ind.nlog, dat1.seq(1, nwelo));
            for (int k = 1; k <= nwelo; ++k) dat1(k) = dat1(k) * ind.fmo(im);
            io::writeFmt(9, "(2(a12,','),i5,',', 2x, a3, ',',20(f8.0,','))", cplot, cid.cstaid(is),
                         sy1.iyrmo(im), charx.xmonam(im), dat1.seq(1, nwelo));
        }
    }
}
