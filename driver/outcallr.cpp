// outcallr: the month's call summary on *.xca (unit 53, opened by the driver with the common
// output header). The first month of the run writes the summary's heading. Each node's recorded
// call location imcdl (nodes in index order) is written once, with the calling right ccallr of
// the first structure it calls: a node with none recorded (-1), with water left (0) or called
// at its own node is passed over. A month without any call gets one line of -1 and "NA". The
// day is the day of the month in a daily run and 1 in a monthly run.
#include "driver.h"

#include "control/control.h"

void outcallr() {
    const int numsta = ind.numsta;
    const int mon = ind.mon;
    const int nout = 53;
    FArray<int, 1>& written = sy4.idum; // 1 at a call location already written this month
    for (int is = 1; is <= numsta; ++is) written(is) = 0;
    const int idy1 = daycom.iday != 0 ? daycom.idy : 1;

    if (ind.iyr == ind.iystr && mon == 1)
        io::writeFmt(nout, "(/,' Call Summary',/,"
                           "' Note: The calling right is estimated to be the most senior ',/,"
                           "'       water right at the calling location that is shorted.',/,"
                           "'       If none is reported (NA) it typically occurs when a',/,"
                           "'       structure is diverting at a carrier location, not its',/,"
                           "'       physical location',//,"
                           "' OutCallR    Year Mon   Day Imcd ',"
                           "'Call Location  Call Right Call Location Name',/,"
                           "' ___________ ____ ____ ____ ____ ',"
                           "'_____________  __________ ',24('_'))");

    const char* const line = "(' OutCallR   ',i5,1x,a4, i5, i5,1x, a12, 1x, f12.4, 1x, a24)";
    int nlines = 0;
    for (int is = 1; is <= numsta; ++is) {
        const int imcd1 = callcom.imcdl(is);
        if (imcd1 <= 0 || imcd1 == is) continue;
        if (written(imcd1) != 0) continue;
        written(imcd1) = 1;
        ++nlines;
        io::writeFmt(nout, line, sy1.iyrmo(mon), charx.xmonam(mon), idy1, imcd1, cid.cstaid(imcd1),
                     callcom.ccallr(is), name1.stanam1(imcd1));
    }
    if (nlines == 0) {
        const int none = -1;
        const float noRight = -1.0f;
        const FStr<12> id = "NA";
        const FStr<24> name = "NA";
        io::writeFmt(nout, line, sy1.iyrmo(mon), charx.xmonam(mon), idy1, none, id, noRight, name);
    }
}
