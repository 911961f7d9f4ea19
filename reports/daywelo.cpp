// daywelo: the daily well structure summary *.xwy (unit 37) from the daily well binary file *.b65
// (unit 65, header read: numtop, iystr0).
//
// One page per well structure, in index order (or per WEL entry of the output request list when
// bases.ioutx is 1), with the structure data block of the well's
// rights. Each month of the study period gets the column heading, one line per day (days 1 to
// mthday; every month keeps 31 day slots in the file) of the 19 values of the well record times
// fdy(m), and a month line of the sum of the converted daily values divided by fday (the days of
// the month when iresop is 1 or 4, giving the month's mean in cfs; 1 otherwise, giving the sum);
// a blank line closes each year. The lines carry no decimals whatever isigfig says.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

namespace {

// The column heading of a month: a blank line, then the titles, the column numbers and the
// underline.
const char* const kHeading[] = {
    "",
    "                                           Demand              Water  Supply            "
    "    Short                      Water Use                             Water Source       "
    "      ",
    "                                       _______________ _______________________________ _"
    "______________ _______________________________________ _________________________________"
    "______",
    "                                         Total      CU    From    From    From   Total  "
    " Total      CU   Total      To   Total                   Total    From    From    From  "
    "  From   Total",
    "Structure   River                       Demand  Demand    Well      SW    Soil  Supply  "
    " Short   Short      CU    Soil  Return    Loss Carried     Use   River  GwStor Salvage  "
    "  Soil  Source",
    "ID          ID           Year   Mo Day     N/A     N/A     (+)     (+)     (+)     N/A  "
    "   N/A     N/A     (+)     (+)     (+)     (+)     (+)     (+)     N/A     (+)     (+)  "
    "   (+)     N/A",
    "                                          ( 1)    ( 2)    ( 3)    ( 4)    ( 5)    ( 6)  "
    "  ( 7)    ( 8)    ( 9)    (10)    (11)    (12)    (13)    (14)    (15)    (16)    (17)  "
    "  (18)    (19)",
    "___________ ___________  ____ ____ ___ _______ _______ _______ _______ _______ _______ _"
    "______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _"
    "______",
};

void monthHeading() {
    for (const char* l : kHeading) io::writeFmt(37, "(a)", l);
}

[[noreturn]] void readStop() {
    reportReadStop(
        {"   Daywelo; Requested data exceeds binary file size", "    Stopped in Daywelo"}, {});
}

// Reads the record of well iw for day id of month im of year iy into dat1(1..nwelo).
void readDay(const int& iy, const int& im, const int& id, const int& iw) {
    if (binRead(65, binDayRecord(ind.numtop, ind.iystr0, iy, im, id, wel.numdivw, iw), datx.dat1,
                ind.nwelo) != IoStat::Ok)
        readStop();
}

void progress(const int& iw, const int& nwalk, int& ilast) {
    const int n = wel.numdivw;
    if (!(n <= 24 || iw == 1 || iw - ilast >= 25 || iw == nwalk)) return;
    ilast = iw;
    const float pct = (float)iw / (float)n * 100.0f;
    io::writeFmt(io::kScreen,
                 "('+','   Printing Diversion & Stream Summary',i5,' of ',i5,'; or ',f8.0,"
                 "' % Complete')",
                 iw, n, pct);
}

void pageHeading(const int& iw, const int& ipage) {
    static const FStr<12> cacct = "0";
    io::writeFmt(37,
                 "('\\f',/,'    Well Water Only Summary - Daily',a5,/,3x,a80,/,"
                 "3x,a80,33x,'PAGE NO. ',i3,//,"
                 "'    STRUCTURE ID (0 _ total)  : ',a12,/,"
                 "'    STRUCTURE ACCT (0 _ total): ',a12,/,"
                 "'    STRUCTURE NAME            : ',a24,/)",
                 names.cunitd, sy1c.headin1(1), sy1c.headin1(2), ipage, welc.cdividw(iw), cacct,
                 name1.divnamw1(iw));
}

// The month im of year iy on the page of well iw at river node is.
void month(const int& iw, const int& is, const int& iy, const int& im) {
    FArray<float, 1>& dat1 = datx.dat1;
    FArray<float, 1>& dat1t = datx.dat1t;
    static const char* const kLine = "(2a12,i5,2x,a3,i4,20f8.0)";
    const int ndays = sy1.mthday(im);
    const float fdy = ind.fdy(im);
    const float fday = ind.iresop == 1 || ind.iresop == 4 ? (float)ndays : 1.0f;

    monthHeading();
    for (int k = 1; k <= ind.nwelo; ++k) dat1t(k) = 0.0f;
    for (int id = 1; id <= ndays; ++id) {
        if (id == 6 || id == 11 || id == 16 || id == 21 || id == 26 || id == 31)
            io::writeLine(37, "");
        readDay(iy, im, id, iw);
        for (int k = 1; k <= ind.nwelo; ++k) {
            dat1(k) = dat1(k) * fdy;
            dat1t(k) = dat1t(k) + dat1(k) / fday;
        }
        io::writeFmt(37, kLine, welc.cdividw(iw), cid.cstaid(is), sy1.iyrmo(im), charx.xmonam(im),
                     id, dat1.seq(1, 19));
    }
    io::writeFmt(37, "(2('___________ '),2(' ____'),' ___',19(' _______'))");
    const int none = -1;
    io::writeFmt(37, kLine, welc.cdividw(iw), cid.cstaid(is), sy1.iyrmo(im), charx.xmonam(13), none,
                 dat1t.seq(1, 19));
    io::writeLine(37, "");
}

} // namespace

void daywelo() {
    io::writeLine(io::kScreen, " Subroutine Daywelo");
    io::writeLine(io::kScreen, "");
    outtop(37, 1, 35);

    // The requested wells (entries of type WEL) in list order, else every well structure in
    // index order.
    int iid = 0;
    const bool listed = reportRequest(6, iid);
    const int nwalk = listed ? iid : wel.numdivw;
    int ipage = 0, ilast = 0;
    RightsAt rights;
    outwr2Index(rights);
    for (int i = 1; i <= nwalk; ++i) {
        int iw = i, is = 0;
        if (listed) {
            if (bases.idtype(i) != 6) continue;
            int iw2 = 0;
            getid(6, is, iw, iw2, cid.idreq(i));
            if (iw < 1) continue; // names no well structure
        } else {
            is = wel.idvstaw(iw);
        }
        progress(iw, nwalk, ilast);
        // The well's second day slot must be there before the page is begun.
        readDay(ind.iystr0, 1, 2, iw);
        ++ipage;
        pageHeading(iw, ipage);
        outwr2(rights, 6, is, iw, 37);
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            for (int im = 1; im <= 12; ++im) month(iw, is, iy, im);
            io::writeLine(37, "");
        }
    }
}
