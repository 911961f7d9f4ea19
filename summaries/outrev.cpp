// outrev: the reservoir evaporation summary (*.xev, unit 36) from the reservoir total records of
// *.b44 (unit 44): for every reservoir that is on and every year of the study period, the net
// evaporation (value 14) of each month times fmo(m) and their plain sum (no ftot: with output in
// cfs it is the sum of the monthly means). A month's records are the reservoirs that are on, in
// index order, each a total record and then one record per account; the next reservoir's total
// record lies the count of its group (value 28) less its account number (value 27, 0) records on.
// A record read must be the total record of its reservoir (account 0, value 29 the reservoir),
// so a damaged or foreign file stops the run instead of summing account records.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <string>

namespace {

[[noreturn]] void outrevStop(const std::string& line) {
    io::writeList(io::kScreen, line);
    io::writeList(ind.nlog, line);
    stopRun(1);
}

} // namespace

void outrev() {
    io::writeList(io::kScreen, " Subroutine Outrev");
    io::writeList(io::kScreen, " ");
    if (ind.numres == 0) {
        io::writeLine(36, " No active reservoirs for the current job");
        return;
    }
    outtop(36, 0, 21);
    const int nper = ind.nrsact + ind.numown;
    FArray<float, 1>& dat2 = datx.dat2;
    FVec<float, 13> v;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        int k = 0;
        for (int nr = 1; nr <= ind.numres; ++nr) {
            if (rs1.iressw(nr) == 0) continue;
            ++k;
            v(13) = 0.0f;
            for (int im = 1; im <= 12; ++im) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, nper, k);
                if (binRead(44, irec, dat2, ind.nreso) != IoStat::Ok)
                    outrevStop("  Outrev; Requested data exceeds binary file size");
                if (nint(dat2(27)) != 0 || nint(dat2(29)) != nr)
                    outrevStop("  Outrev; Problem record " + std::to_string(irec) +
                               " of the reservoir binary file is not the total record of "
                               "reservoir " +
                               std::string(cid.cresid(nr).trim()));
                v(im) = dat2(14) * ind.fmo(im);
                v(13) += v(im);
            }
            io::writeFmt(36, "(i4, 1x, a12, 13f8.0,       9x, a24)", iy, cid.cresid(nr),
                         v.seq(1, 13), name1.resnam1(nr));
            // Past the reservoir's account records.
            const int a = nint(dat2(27)), b = nint(dat2(28));
            if (b - a > 1) k += b - a - 1;
        }
    }
}
