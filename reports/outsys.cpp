// outsys: the listing of the monthly binary results for the years iys to iye, record by record:
// every river node record of *.b43 (unit 43) to *.xbn (unit 25), then the total and account
// records of every reservoir that is on of *.b44 (unit 44) to *.xbr (unit 26), each line its
// record number, its place in the month, the river node ID and all values, the quantities times
// fmo(m) (node values 1 to ndivo - 2, reservoir values 1 to nreso - 3; the codes after them as
// stored). The headers of both files are read again; they must give the same header length and
// first year, on which every record number rests.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {

[[noreturn]] void readStop() {
    const char* msg = "   Outsys; Requested data exceeds binary file size";
    reportReadStop({msg}, {msg});
}

void progress(const int& iy) {
    io::writeFmt(io::kScreen, "('+', ' Processing Year = ', i5)", iy);
    year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
    io::flush(io::kScreen);
}

} // namespace

void outsys(const int& iys, const int& iye) {
    io::writeLine(io::kScreen, "");
    io::writeList(io::kScreen, " Subroutine Outsys");
    outtop(25, 1, 18);
    outtop(26, 1, 49);
    const int in = 1;
    bintop(43, in, 25, ind.ichk);
    const int numtop43 = ind.numtop, iystr43 = ind.iystr0;
    bintop(44, in, 26, ind.ichk);
    if (ind.numtop != numtop43 || ind.iystr0 != iystr43)
        reportMismatch(44, "its header has " + std::to_string(ind.numtop) +
                               " records and first year " + std::to_string(ind.iystr0) +
                               "; that of the river node file " + std::to_string(numtop43) +
                               " and " + std::to_string(iystr43));

    const char* kLine = "(2I5,3x,a12,100F10.0)";
    FArray<float, 1>& dat1 = datx.dat1;
    const int ndivo = ind.ndivo;
    for (int iy = iys; iy <= iye; ++iy) {
        progress(iy);
        for (int im = 1; im <= 12; ++im) {
            io::writeLine(25, "");
            io::writeFmt(25, "(a,a5,a,a)", "  Stream and Diversion data as follows ", names.cunitm,
                         ":", " irecs, IS, CSTAID(IS), DAT1(I), I=1,ndivO)");
            io::writeLine(25, "");
            io::writeFmt(25, "('  Year ',i5,' Month ',a3)", sy1.iyrmo(im), charx.xmonam(im));
            for (int is = 1; is <= ind.numsta; ++is) {
                const int irecs = binRecord(ind.numtop, ind.iystr0, iy, im, ind.numsta, is);
                if (binRead(43, irecs, dat1, ndivo) != IoStat::Ok) readStop();
                for (int j = 1; j <= ndivo - 2; ++j) dat1(j) = dat1(j) * ind.fmo(im);
                io::writeFmt(25, kLine, irecs, is, cid.cstaid(is), dat1.seq(1, ndivo));
            }
        }
    }

    FArray<float, 1>& dat2 = datx.dat2;
    const int nreso = ind.nreso;
    const int nper = ind.nrsact + ind.numown;
    FVec<int, 100> ruler;
    for (int j = 1; j <= nreso; ++j) ruler(j) = j;
    for (int iy = iys; iy <= iye; ++iy) {
        progress(iy);
        for (int im = 1; im <= 12; ++im) {
            if (ind.numres == 0 || ind.nrsact == 0) return;
            io::writeLine(26, "");
            io::writeFmt(26, "(a,a5,a,a,i2)", "  Reservoir data (Total and by Account) as follows ",
                         names.cunitm, ":", " irecr,  IR, CSTAID(IS), DAT2(I), I=1,", nreso);
            io::writeLine(26, "");
            io::writeFmt(26, "('  Year ',i5,' Month ',a3)", sy1.iyrmo(im), charx.xmonam(im));
            io::writeFmt(26, "(25x, 100i10)", ruler.seq(1, nreso));
            int k = 0;
            for (int nr = 1; nr <= ind.numres; ++nr) {
                if (rs1.iressw(nr) == 0) continue;
                for (int n = 1; n <= rs1.nowner(nr + 1) - rs1.nowner(nr) + 1; ++n) {
                    ++k;
                    const int irecr = binRecord(ind.numtop, ind.iystr0, iy, im, nper, k);
                    if (binRead(44, irecr, dat2, nreso) != IoStat::Ok) readStop();
                    for (int j = 1; j <= nreso - 3; ++j) dat2(j) = dat2(j) * ind.fmo(im);
                    io::writeFmt(26, kLine, irecr, k, cid.cstaid(rs2.irssta(nr)),
                                 dat2.seq(1, nreso));
                }
            }
        }
    }
}
