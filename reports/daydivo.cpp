// daydivo: the daily diversion and stream summary *.xdy (unit 35) from the daily diversion binary
// file *.b49 (unit 49, header read: numtop, iystr0).
//
// One page per river node, in network order (or per entry of the output request list when
// bases.ioutx is 1), headed as a gauge summary of the node. Each month
// of the study period gets the column heading, one line per day (days 1 to mthday; every month
// keeps 31 day slots in the file) of the 29 accounting values times fdy(m) with the location and
// the right that controlled the node that day, and a month line: the sum of the converted daily
// values divided by fday (the days of the month when iresop is 1 or 4, giving the month's mean in
// cfs; 1 otherwise, giving the sum). When daily surface-water demands use the month's total
// (idaydem 1) the month line shows the first day's demand and the last day's shortage instead.
// Control location (value 36, a node index as a real): 0 none; below 0 a capacity or water-right
// limit, shown as such when the day is short; the node itself a headgate limit. Flows in cfs, or
// af with iresop 2.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {

// The column heading of a month: a blank line, then the titles, the column numbers and the
// underline.
const char* const kHeading[] = {
    "",
    "                                                                                        "
    "                                                           Shortage                Water"
    " Use                        Station In/Out                       Station Balance     ",
    "                                                                From River By           "
    "           From Carrier By     Carried                ________________ _________________"
    "______________ _______________________________________ _______________________________",
    "                                         Total      CU _______________________________  "
    "  From _______________________      or    From   Total   Total      CU              To  "
    " Total          Upstrm   Reach  Return    Well From/To   River   River   River   River  "
    " Avail Control      Control",
    "Structure   River                       Demand  Demand Priorty Storage   Other    Loss  "
    "  Well Priorty Sto_Exc    Loss   Other   SoilM  Supply   Short   Short      CU   SoilM  "
    "Return    Loss  Inflow    Gain    Flow Deplete GW Stor  Inflow  Divert by Well Outflow  "
    "  Flow Location       Right",
    "ID          ID           Year   Mo Day      NA      NA     (+)     (+)     (+)(    (-)  "
    "   (+)     (+)     (+)(    (-)     (+)      NA      NA      NA      NA      NA      NA  "
    "    NA      NA     (+)     (+)     (+)     (-)     (+)     (+)     (-)     (-)     (+)  "
    "    NA  NA               NA",
    "                                          ( 1)    ( 2)    ( 3)    ( 4)    ( 5)    ( 6)  "
    "  ( 7)    ( 8)    ( 9)    (10)    (11)    (12)    (13)    (14)    (15)    (16)    (17)  "
    "  (18)    (19)    (20)    (21)    (22)    (23)    (24)    (25)    (26)    (27)    (28)  "
    "  (29) (30)            (31)",
    "___________ ____________ ____ ____ ___ _______ _______ _______ _______ _______ _______ _"
    "______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _"
    "______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _"
    "______ ____________ _______",
};

void monthHeading() {
    for (const char* l : kHeading) io::writeFmt(35, "(a)", l);
}

[[noreturn]] void readStop() {
    reportReadStop({"   Daydivo; Requested data exceeds binary size", "    Stopped in Daydivo"},
                   {"    Stopped in Daydivo", "    See the *.log file"});
}

// Reads the record of node is for day id of month im of year iy into dat1(1..ndivo); the daily
// record holds 37 values, so value 38 reads as 0.
void readDay(BinPages& pages, const int& iy, const int& im, const int& id, const int& is) {
    if (pages.read( binDayRecord(ind.numtop, ind.iystr0, iy, im, id, ind.numsta, is), datx.dat1,
                ind.ndivo) != IoStat::Ok)
        readStop();
}

void progress(const int& i, const int& is, const int& nwalk, int& ilast) {
    const float pct = (float)i / (float)ind.numsta * 100.0f;
    const char* const fmt = "('+','   Printing Diversion & Stream Summary',i5,' of ',i5,'; or ',"
                            "f8.0,' % Complete')";
    io::writeFmt(io::kScreen, fmt, i, ind.numsta, pct);
    // The first node, every 25th after it and the last node of the walk get the line twice.
    if (i == 1 || i - ilast >= 25 || is == nwalk) {
        ilast = i;
        io::writeFmt(io::kScreen, fmt, i, ind.numsta, pct);
    }
}

void pageHeading(const int& is, const int& ipage) {
    io::writeFmt(35,
                 "('\\f',/,'    Gage  Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',i3,//,"
                 "'    RIVER LOCATION - FROM     : ',a12,1x,a24,/,"
                 "'    RIVER LOCATION - TO       : ',a12,1x,a24,/)",
                 names.cunitd, sy1c.headin1(1), sy1c.headin1(2), ipage, cid.cstaid(is),
                 name1.stanam1(is), cid.cstaid(is), name1.stanam1(is));
}

// The control location text of the day at node is, from value 36; value 37 (the controlling
// right) becomes -1 where the node is limited by its own capacity, rights or headgate.
FStr<12> controlLocation(const int& is) {
    FArray<float, 1>& dat1 = datx.dat1;
    const int n = nint(dat1(36));
    FStr<12> ccallid = "NA";
    if (n < 0) {
        if (dat1(14) > 0.001f) {
            ccallid = "Cap/Wr_Limit";
            dat1(37) = -1.0f;
        }
    } else if (n == is) {
        ccallid = "Hgate_Limit";
        dat1(37) = -1.0f;
    } else if (n > 0) {
        if (n > ind.numsta) {
            io::writeList(ind.nlog, "   Daydivo; Problem control location " + std::to_string(n) +
                                        " in the record of river node " + std::to_string(is) +
                                        " is not a river node");
            reportReadStop({"    Stopped in Daydivo"},
                           {"    Stopped in Daydivo", "    See the *.log file"});
        }
        ccallid = cid.cstaid(n);
    }
    return ccallid;
}

// The month im of year iy at node is: heading, day lines, underline and month line.
void month(BinPages& pages, const int& is, const int& iy, const int& im) {
    FArray<float, 1>& dat1 = datx.dat1;
    FArray<float, 1>& dat1t = datx.dat1t;
    static const char* const kLine = "(2a12,i5,2x,a3,i4,29f8.1,1x,a12,f8.3,i8)";
    static const FStr<12> cdx = " NA";
    const int ndays = sy1.mthday(im);
    const float fdy = ind.fdy(im);
    const float fday = ind.iresop == 1 || ind.iresop == 4 ? (float)ndays : 1.0f;
    const int k0 = daycom.idaydem == 1 ? 2 : 1;

    monthHeading();
    for (int k = 1; k <= ind.ndivo; ++k) dat1t(k) = 0.0f;
    for (int id = 1; id <= ndays; ++id) {
        if (id == 6 || id == 11 || id == 16 || id == 21 || id == 26 || id == 31)
            io::writeLine(35, "");
        readDay(pages, iy, im, id, is);
        for (int k = k0; k <= 33; ++k) {
            dat1(k) = dat1(k) * fdy;
            dat1t(k) = dat1t(k) + dat1(k) / fday;
        }
        if (daycom.idaydem == 1) {
            // The demand is the month's total on every day: the month line shows day 1's, and
            // the shortage left on the last day.
            dat1(1) = dat1(1) * fdy;
            if (id == 1) dat1t(1) = dat1(1) / fday;
            if (id == ndays) dat1t(14) = dat1(14) / fday;
        }
        const FStr<12> ccallid = controlLocation(is);
        io::writeFmt(35, kLine, cdx, cid.cstaid(is), sy1.iyrmo(im), charx.xmonam(im), id,
                     dat1.seq(1, 29), ccallid, dat1(37));
    }
    io::writeFmt(35, "(2('___________ '),2(' ____'),' ___',29(' _______'),"
                     "' ____________ _______')");
    const int none = -1;
    const float nocall = -1.0f;
    static const FStr<12> cna = "NA";
    io::writeFmt(35, kLine, cdx, cid.cstaid(is), sy1.iyrmo(13), charx.xmonam(13), none,
                 dat1t.seq(1, 29), cna, nocall);
    io::writeLine(35, "");
}

} // namespace

void daydivo() {
    io::writeLine(io::kScreen, " Subroutine Daydivo");
    io::writeLine(io::kScreen, "");
    io::writeList(ind.nlog, " Daydivo; iresop, cunitd", ind.iresop, names.cunitd);
    outtop(35, 1, 30);

    // The nodes of the requested entries in list order (a node named twice gets two pages), else
    // every river node in network order.
    int iid = 0;
    const bool listed = reportRequest(0, iid);
    const int nwalk = listed ? iid : ind.numsta;
    int ipage = 0, ilast = 0;
    BinPages pages(49, ind.numtop, ind.numsta, binFirstStep(ind.iystr0, ind.iystr, true),
                   binLastStep(ind.iystr0, ind.iyend, true));
    for (int i = 1; i <= nwalk; ++i) {
        int is = i;
        if (listed) {
            int ir = 0, ir2 = 0;
            getid(bases.idtype(i), is, ir, ir2, cid.idreq(i));
            if (is < 1) continue; // not found, or an operating rule
        }
        progress(i, is, nwalk, ilast);
        // The node's second day slot must be there before the page is begun.
        readDay(pages, ind.iystr0, 1, 2, is);
        ++ipage;
        pageHeading(is, ipage);
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            for (int im = 1; im <= 12; ++im) month(pages, is, iy, im);
        }
    }
}
