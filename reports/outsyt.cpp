// outsyt: the detailed node accounting *.xnm (unit 16) for the years iys to iye from the
// diversion binary file *.b43 (unit 43) and the reservoir binary file *.b44 (unit 44), headers
// read: per year a page heading, then a block for each river node but the network's last, two
// blocks a page. A block is twelve months and a total of each accounting term of the node record
// (29 rows), or, at a node holding a reservoir that is on, of the reservoir's total record (23
// rows); values times fmo(m), the total the sum times ftot (the year's mean in cfs output, else
// its sum).
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

namespace {

[[noreturn]] void readStop() {
    const char* msg = "   Outsyt; Requested data exceeds binary file size";
    reportReadStop({msg}, {msg});
}

void pageHeading(const int& iy, const int& ipage) {
    io::writeFmt(16, "(' WATER YEAR ',I4,8X,a80,/,24x, a80,15X,'PAGE NO. ',I3)", iy,
                 sy1c.headin1(1), sy1c.headin1(2), ipage);
}

} // namespace

void outsyt(const int& iys, const int& iye) {
    io::writeLine(io::kScreen, "");
    io::writeLine(io::kScreen, " Subroutine Outsyt");
    outtop(16, 1, 19);
    const int in = 1;
    bintop(43, in, ind.nlog, ind.ichk);
    io::writeFmt(16, "(8(/),49X,'***  DETAILED SIMULATION OUTPUT ', a5,' ***')", names.cunitm);

    FArray<float, 2> data;
    data.dimension("data1", 13, 40);
    FArray<float, 1>& dat = datx.dat1;
    int& ipage = sy1.ipage(1);
    int& iline = sy1.iline(1);
    ipage = 0;
    for (int iy = iys; iy <= iye; ++iy) {
        io::writeFmt(io::kScreen, "('+', '   Printing Year = ', i5)", iy);
        ++ipage;
        iline = 50;
        pageHeading(iy, ipage);
        for (int is = 1; is <= ind.numsta - 1; ++is) {
            const bool res = sy2b.irsord(2, is) != 0;
            const int nr = res ? sy2b.irsord(1, is) : 0;
            const int nf = res ? 44 : 43;
            const int nval = res ? ind.nreso : ind.ndivo;
            const int nconv = res ? ind.nreso - 3 : 33;
            const int nper = res ? ind.nrsact + ind.numown : ind.numsta;
            const int k = res ? binResPosition(nr) : is;
            for (int j = 1; j <= 40; ++j)
                for (int m = 1; m <= 13; ++m) data(m, j) = 0.0f;
            for (int im = 1; im <= 12; ++im) {
                if (binRead(nf, binRecord(ind.numtop, ind.iystr0, iy, im, nper, k), dat, nval) !=
                    IoStat::Ok)
                    readStop();
                for (int j = 1; j <= nconv; ++j) {
                    data(im, j) = dat(j) * ind.fmo(im);
                    data(13, j) = data(13, j) + data(im, j) * ind.ftot;
                }
            }
            if (iline <= 19) {
                ++ipage;
                iline = 50;
                pageHeading(iy, ipage);
            }
            const FStr<24>& name = res ? name1.resnam1(nr) : name1.stanam1(is);
            outsyt_block(is, name, res, false, true, data, 1.0f);
            iline = iline - 20;
        }
    }
}
