// seteff: at the start of every month gives each structure without this year's irrigation
// practice data (itspd, itspw 0; or every structure when the practice switch itsfile is neither
// 1 nor 10) the month's average efficiency (percent) as its maximum, flood and sprinkler
// efficiency, a conveyance efficiency of 100 percent and, for a well, no served or sprinkler
// area, ground-water mode 0 and its station capacity. In the first month of the run, with
// variable efficiency on (ieffmax 1), it lists in the check file the structures without annual
// data (listing A) and those whose average efficiency exceeds their maximum by more than 1
// percent (listing B); both listings count their lines in one counter, and the headers come
// with the first line of either.
#include "driver.h"

#include "control/control.h"

namespace {
// The headers of a listing, written with its first line: the pointer in the log, then the
// listing's own header in the check file.
void listingHeaders(int& iprintd, const char* regarding, bool listingA) {
    if (iprintd > 0) return;
    io::writeFmt(ind.nlog,
                 "(/,72('_'),/'  SetEff;  Warning See *.chk for details in year', i5,"
                 "' regarding: ',a32,/'           Note only first occurrence (year) is printed')",
                 ind.iyr, FStr<32>(regarding));
    if (listingA) {
        io::writeFmt(ind.nchk,
                     "(/72('_'),//"
                     "'  SetEff; FYI the following structures have no data provided',/"
                     "10x,'in the annual time series file (*.tsp)',/"
                     "10x, 'Setting max efficiency, sprinkler area, etc. to default',/,"
                     "10x, 'Note OK if the structure is non agricultural',/"
                     "10x, 'Note this warning is printed only 1x per simulation', //,"
                     "'                                            ',12('  EffMax'),/"
                     "'     # Structure ID Name                    ',12(4x, a4),/"
                     "' _____ ____________ ________________________',12(' _______'))",
                     charx.xmonam.seq(1, 12));
    } else {
        io::writeFmt(ind.nchk,
                     "(/72('_'),//"
                     "'  SetEff; FYI the following structures have ',/"
                     "10x,'(ave efficiency in *.dds) < (max efficiency ','in *.tsp)',/"
                     "10x,'where max efficiency = flood for diversions',/"
                     "10x,'and max efficiency = sprinkler for wells',/"
                     "10x, 'This can result in a total demand being satisfied ',/"
                     "10x,'while the CU demand is not',/"
                     "10x, 'Note this warning is printed for each month in ','year 1 only', //,"
                     "'     # Structure ID Type  Mon  AveEff  MaxEff   Delta Name',/"
                     "' _____ ____________ ____ ____ _______ _______ _______ ',"
                     "'________________________')");
    }
}
} // namespace

void seteff() {
    const int mon = ind.mon;
    if (ind.ichk == 94) io::writeLine(ind.nlog, " SetEff Detailed Output");

    // The first time step of the run: the first month of the first year (the day is not yet
    // set at the first call).
    const bool istart = ind.iyr == ind.iystr && mon == 1;
    int iprintd = 0;
    const bool listing = istart && effmaxc.ieffmax == 1;
    const int nchk = ind.nchk;

    if (tsfilec.itsfile != 1 && tsfilec.itsfile != 10) {
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            tsfilec.effmax(nd) = dv3.diveff(mon, nd);
            tsfilec.effmaxd(nd) = dv3.diveff(mon, nd);
            tsfilec.effmaxt(nd) = 100.0f;
        }
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            tsfilec.effmaxw(nw) = wel.diveffw(mon, nw);
            tsfilec.effmaxs(nw) = wel.diveffw(mon, nw);
        }
    }

    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (tsfilec.itspd(nd) != 0) continue;
        tsfilec.effmax(nd) = dv3.diveff(mon, nd);
        tsfilec.effmaxd(nd) = dv3.diveff(mon, nd);
        tsfilec.effmaxt(nd) = 100.0f;
        if (listing) {
            listingHeaders(iprintd, "Max Diversion Efficiency", true);
            ++iprintd;
            io::writeFmt(nchk, "(1x, i5, 1x, a12, 1x, a24, 12f8.2)", iprintd, cid.cdivid(nd),
                         name1.divnam1(nd), dv3.diveff.seq1(1, 12, nd));
        }
    }

    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (tsfilec.itspw(nw) != 0) continue;
        tsfilec.effmaxw(nw) = wel.diveffw(mon, nw);
        tsfilec.effmaxs(nw) = wel.diveffw(mon, nw);
        tsfilec.areawa(nw) = 0.0f;
        tsfilec.areasp(nw) = 0.0f;
        tsfilec.divcapwa(nw) = wel.divcapw(nw);
        tsfilec.igwmode(nw) = 0;
        if (listing) {
            listingHeaders(iprintd, "Max Well Efficiency", true);
            ++iprintd;
            io::writeFmt(nchk, "(1x, i5, 1x, a12, 1x, a24, 12f8.2)", iprintd, welc.cdividw(nw),
                         name1.divnamw1(nw), wel.diveffw.seq1(1, 12, nw));
        }
    }

    if (!listing) return;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const float c = dv3.diveff(mon, nd) - tsfilec.effmax(nd);
        if (!(c > 1.0f)) continue;
        listingHeaders(iprintd, "Max Vs Ave Div Efficiency", false);
        ++iprintd;
        io::writeFmt(nchk, "(1x, i5, 1x, a12, a5, i5, 3f8.2, 1x, a24)", iprintd, cid.cdivid(nd),
                     "  Div", mon, dv3.diveff(mon, nd), tsfilec.effmax(nd), c, name1.divnam1(nd));
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        const float c = wel.diveffw(mon, nw) - tsfilec.effmaxs(nw);
        if (!(c > 1.0f)) continue;
        listingHeaders(iprintd, "Max Vs Ave Well Efficiency", false);
        ++iprintd;
        io::writeFmt(nchk, "(1x, i5, 1x, a12, a5, i5, 3f8.2, 1x, a24)", iprintd, welc.cdividw(nw),
                     " Well", mon, wel.diveffw(mon, nw), tsfilec.effmaxs(nw), c,
                     name1.divnamw1(nw));
    }
}
