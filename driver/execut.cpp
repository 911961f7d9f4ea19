// execut: the simulate mode (ioptio 2 with the text reports, 8 without). Opens the response file
// on unit 20 and reads the data set in the order of a simulating run: the stations (datinp), the
// water rights with the operating rules at their end (riginp), the priority list (rigsor), the
// plan-to-rule cross reference (setplano), the plan well and recharge links, the demand check
// (demcons) and the set-up of the monthly time series (mdainp). The time loop is not part of this
// version: the run then ends with a line saying so and Stop 1.
#include "driver.h"

#include <string>

#include "control/control.h"
#include "input/input.h"
#include "timeseries/timeseries.h"

void execut() {
    int nlog = ind.nlog;
    FVec<int, 3> idat;
    FVec<int, 4> itim;
    dattim(idat, itim);

    if (io::open(20, charx.filena.view(), io::Status::Old) != IoStat::Ok) {
        io::writeLine(nlog, std::string("  Execut; Problem opening the response file: ")
                                .append(charx.filena.trim()));
        stopIn("Execut");
    }
    skipn(20);

    datinp(20, 0, ind.maxsta);
    riginp(20, ind.maxres, ind.maxdvr);
    rigsor(ind.maxnwr);
    setplano();
    if (!(charx.filename(63).sub(1, 2) == "-1")) getplnw(wel.maxdvrw);
    if (!(charx.filename(79).sub(1, 2) == "-1")) getplnr();
    // The demand check, then the monthly time series' set-up; the reservoir target reader's
    // state stays with the driver for the whole run.
    int icx = 0;
    demcons(icx);
    int iin = 20, i12 = 0, itarx = 0, iter = 0;
    mdainp(iin, i12, itarx, iter);

    const char* l = " Execut; The data set has been read; the simulation itself is not available in"
                    " this version";
    io::writeLine(io::kScreen, l);
    io::writeLine(nlog, l);
    stopRun(1);
}
