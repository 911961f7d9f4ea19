// bomsec_soil: soil moisture held above the soil's capacity is cut back to the capacity at the
// start of a month, first for every diversion, then for every sole source well: the excess (more
// than 0.01 af) is lost to the water balance. Each cut is listed in the check file under one
// header per call; the log points to the check file at the first diversion cut of the call. At
// the first step of the run (istart 1) the total cut above 0.01 cfs is listed too (af). fac is af
// per cfs of the month.
#include "driver.h"

namespace {
// The listing header, before the first line of the call.
void soilHeader(const int& ncount) {
    if (ncount != 0) return;
    io::writeFmt(ind.nchk, "(/,72('_'),//,'  Bomsec; Soil moisture > AWC.',/,"
                           "10x,'This occurs when area gets smaller over time.',/,"
                           "10x,'Setting soilM to AWC and balance is lost.',//,"
                           "'     # Structure ID  Soil (af)   AWC (af)  Lost (af) Name',/,"
                           "' _____ ____________ __________ __________ __________ ',24('_'))");
}
} // namespace

void bomsec_soil(const float& fac, const int& istart) {
    const int nlog = ind.nlog, nchk = ind.nchk;
    const char* const line = "(1x, i5, 1x, a12, 3(1x, f10.2), 1x, a24)";
    int ncount = 0;
    float sum = 0.0f;
    bool warned = false;

    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (!(soilc.soils(nd) - soilc.awcr(nd) > 0.01f)) continue;
        const float old = soilc.soils(nd);
        soilc.soils(nd) = soilc.awcr(nd);
        sum = sum + (old - soilc.awcr(nd)) / fac;
        if (!warned) {
            warned = true;
            io::writeFmt(nlog,
                         "(/,72('_'),/,'  BomSec;  Warning See *.chk for details in year',i5,"
                         "' regarding ',a24,/,"
                         "'           Note only first occurrence (year) is printed')",
                         ind.iyr, FStr<24>("Soil Moisture Storage"));
        }
        soilHeader(ncount);
        ++ncount;
        io::writeFmt(nchk, line, ncount, cid.cdivid(nd), old, soilc.awcr(nd), old - soilc.awcr(nd),
                     name1.divnam1(nd));
    }

    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivcow2(nw) != 0) continue;
        if (!(soilc.soilsw(nw) - soilc.awcrw(nw) > 0.01f)) continue;
        const float old = soilc.soilsw(nw);
        soilc.soilsw(nw) = soilc.awcrw(nw);
        sum = sum + (old - soilc.awcrw(nw)) / fac;
        soilHeader(ncount);
        ++ncount;
        io::writeFmt(nchk, line, ncount, welc.cdividw(nw), old, soilc.awcrw(nw),
                     old - soilc.awcrw(nw), name1.divnamw1(nw));
    }

    if (istart == 1 && sum > 0.01f)
        io::writeFmt(nchk, "(1x, 'Total', 1x, 12x, 2(11x), (1x, f10.2), 1x, 24x)", sum * fac);
}
