// outsyta: the averaged detailed node accounting *.xna (unit 16) for the years iys to iye from
// *.b43 and *.b44 (units 43 and 44, headers read): a page for each river node but the network's
// last, with the mean of each month and of the yearly total over the years of each accounting
// term of the node record, or of the total record of the reservoir that is on at the node.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

namespace {

[[noreturn]] void readStop() {
    const char* msg = "   Outsyta; Requested data exceeds binary file size";
    reportReadStop({msg}, {msg});
}

} // namespace

void outsyta(const int& iys, const int& iye) {
    io::writeLine(io::kScreen, "");
    io::writeLine(io::kScreen, " Subroutine Outsyta");
    // The averages divide by the number of years.
    reportPeriodCheck("Outsyta");
    outtop(16, 1, 2);
    io::writeFmt(16, "(8(/),49X,'***  DETAILED SIMULATION OUTPUT ', a5,' ***')", names.cunitm);

    const int n = iye - iys + 1;
    FArray<float, 2> data;
    data.dimension("data1", 13, 40);
    FArray<float, 1>& dat = datx.dat1;
    int& ipage = sy1.ipage(1);
    ipage = 0;
    for (int is = 1; is <= ind.numsta - 1; ++is) {
        const bool res = sy2b.irsord(2, is) != 0;
        const int nr = res ? sy2b.irsord(1, is) : 0;
        const int nf = res ? 44 : 43;
        const int nval = res ? ind.nreso : ind.ndivo;
        const int nconv = res ? ind.nreso - 3 : ind.ndivo;
        const int nper = res ? ind.nrsact + ind.numown : ind.numsta;
        const int k = res ? binResPosition(nr) : is;
        for (int j = 1; j <= 40; ++j)
            for (int m = 1; m <= 13; ++m) data(m, j) = 0.0f;
        ++ipage;
        for (int iy = iys; iy <= iye; ++iy) {
            for (int im = 1; im <= 12; ++im) {
                if (binRead(nf, binRecord(ind.numtop, ind.iystr0, iy, im, nper, k), dat, nval) !=
                    IoStat::Ok)
                    readStop();
                for (int j = 1; j <= nconv; ++j) {
                    const float v = dat(j) * ind.fmo(im);
                    data(im, j) = data(im, j) + v;
                    data(13, j) = data(13, j) + v * ind.ftot;
                }
            }
        }
        io::writeFmt(16,
                     "( /,1x, 130('_'),//  '       YEAR ',' Ave',8X,a80,/24x, a80,15X,"
                     "'PAGE NO. ',I3)",
                     sy1c.headin1(1), sy1c.headin1(2), ipage);
        const FStr<24>& name = res ? name1.resnam1(nr) : name1.stanam1(is);
        // A node block that goes to a node below needs no rule line: the page heading has one.
        const bool rule = res || sy2.idncod(is) <= 0;
        outsyt_block(is, name, res, true, rule, data, (float)n);
    }
}
