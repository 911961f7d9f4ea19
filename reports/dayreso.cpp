// dayreso: the daily reservoir summary *.xry (unit 36) from the daily reservoir binary file *.b50
// (unit 50, header read: numtop, iystr0, nreso).
//
// For every reservoir that is on, in index order (or in the order of the output request list
// when bases.ioutx is 1): a page for the reservoir as a whole (account 0,
// with the structure data block of the reservoirs at its node) and then a page per account. Each
// page holds, for every month of the study period, the column heading, one line per day (days 1
// to mthday; every month keeps 31 day slots in the file) of the 23 storage and release terms
// times fdy(m), and a month line: the initial storage of day 1, the content at the end of the
// last day, -1 for the two limits and, for the flow terms, the sum of the converted daily values
// divided by fday (the days of the month when iresop is 1 or 4, giving the month's mean in cfs;
// 1 otherwise, giving the sum). Volumes af, flows cfs or af by the output unit.
//
// A day slot holds, for each reservoir that is on, its total record and one record per account;
// value 27 is a record's account number (0 the total) and value 28 the reservoir's number of
// accounts plus one. The pages of a reservoir follow those two values of the last record read;
// every record must carry the account and count of its page (from nowner), so a foreign or
// damaged file stops the run instead of paging on without end.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {

// The column heading of a month: two blank lines, then the titles, the column numbers and the
// underline.
const char* const kHeading[] = {
    "",
    "",
    "                                                                                        "
    "                    From Storage to                                                     "
    "      Station Balance",
    "                                                 From River by              From Carrier"
    " by             _______________________                                 Targt_0     BOM "
    "_______________________________________",
    "                                Initial _______________________________ ________________"
    "_______   Total   River   River Carrier   Total          Seep &     EOM  Stor_n  Decree "
    "  River   River   River   River   River",
    "Reservoir                       Storage Priorty Storage Exc_Pln    Loss Priorty Sto_Exc "
    "   Loss  Supply For Use For Exc for Use Release    Evap   Spill Content   Limit   Limit "
    " Inflow Release  Divert by Well Outflow",
    "ID            Acc Year   Mo Day      NA     (+)     (+)     (+)     (-)     (+)     (+) "
    "    (-)      NA     (-)     (-)     (-)      NA     (-)     (-)      NA      NA      NA "
    "    (+)     (+)     (-)     (-)      NA",
    "                                   ( 1)    ( 2)    ( 3)    ( 4)    ( 5)    ( 6)    ( 7) "
    "   ( 8)    ( 9)    (10)    (11)    (12)    (13)    (14)    (15)    (16)    (17)    (18) "
    "   (19)    (20)    (21)    (22)    (23)",
    "___________  ____ ____ ____ ___ _______ _______ _______ _______ _______ _______ _______ "
    "_______ _______ _______ _______ _______ _______ _______ _______ _______ _______ _______ "
    "_______ _______ _______ _______ _______",
};

void monthHeading() {
    for (const char* l : kHeading) io::writeFmt(36, "(a)", l);
}

[[noreturn]] void readStop() {
    reportReadStop(
        {"   Dayreso; Requested data exceeds binary file size", "    Stopped in Dayreso"},
        {"    Stopped in Dayreso", "    See the *.log file"});
}

// The record must belong to the page: account iacc of a reservoir of nacc accounts.
void checkRecord(const int& irec, const int& iacc, const int& nacc) {
    const int ia = nint(datx.dat2(ind.nreso - 2)), na = nint(datx.dat2(ind.nreso - 1));
    if (ia == iacc && na == nacc + 1) return;
    io::writeList(ind.nlog, "   Dayreso; Problem record " + std::to_string(irec) +
                                " of the daily reservoir binary file holds account " +
                                std::to_string(ia) + " of " + std::to_string(na) +
                                "; expected account " + std::to_string(iacc) + " of " +
                                std::to_string(nacc + 1));
    reportReadStop({"    Stopped in Dayreso"},
                   {"    Stopped in Dayreso", "    See the *.log file"});
}

void pageHeading(const int& ir, const int& is, const int& iacc, const int& ia, const int& ipage) {
    FStr<12> owner = "Total";
    float amount = rs1.volmax(ir);
    if (iacc > 0) {
        owner = cid.ownnam(ia + iacc);
        amount = rs1.ownmax(ia + iacc);
    }
    io::writeFmt(36,
                 "('\\f',/,'    Reservoir Summary ',a5,/,3x,a80,/,3x,a80,53x,'PAGE NO. ',i3,//,"
                 "'    RESERVOIR ID              : ',a12,/,"
                 "'    RESERVOIR NAME            : ',a24,/,"
                 "'    RESERVOIR ACCOUNT & AMOUNT: ',i2,1x,f8.0,'; where account 0 is the total',/,"
                 "'    RESERVOIR OWNER           : ',a12,/,"
                 "'    RIVER LOCATION            : ',a24,/)",
                 names.cunitd, sy1c.headin1(1), sy1c.headin1(2), ipage, cid.cresid(ir),
                 name1.resnam1(ir), iacc, amount, owner, name1.stanam1(is));
}

// The month im of year iy on the page of account iacc of reservoir ir, whose records stand at
// position ipos of a day slot; iacx and nrec are the account number and the reservoir's record
// count of the last record read.
void month(BinPages& pages, const int& ir, const int& iacc, const int& nacc, const int& ipos,
           const int& iy, const int& im, int& iacx, int& nrec) {
    FArray<float, 1>& dat2 = datx.dat2;
    FArray<float, 1>& dat2t = datx.dat2t;
    const char* const fmtLine =
        ind.isigfig == 0 ? "(a12,2i5,2x,a3,i4,30f8.0)" : "(a12,2i5,2x,a3,i4,30f8.1)";
    const int nper = ind.nrsact + ind.numown;
    const int ndays = sy1.mthday(im);
    const float fdy = ind.fdy(im);
    const float fday = ind.iresop == 1 || ind.iresop == 4 ? (float)ndays : 1.0f;

    monthHeading();
    year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
    for (int k = 1; k <= ind.nreso; ++k) dat2t(k) = 0.0f;
    dat2t(17) = -1.0f;
    dat2t(18) = -1.0f;
    for (int id = 1; id <= ndays; ++id) {
        if (id == 6 || id == 11 || id == 16 || id == 21 || id == 26 || id == 31)
            io::writeLine(36, "");
        const int irec = binDayRecord(ind.numtop, ind.iystr0, iy, im, id, nper, ipos);
        if (pages.read(irec, dat2, ind.nreso) != IoStat::Ok) readStop();
        checkRecord(irec, iacc, nacc);
        iacx = nint(dat2(ind.nreso - 2));
        nrec = nint(dat2(ind.nreso - 1));
        for (int k = 1; k <= ind.nreso - 4; ++k) {
            dat2(k) = dat2(k) * fdy;
            if (k != 1 && k != 16 && k != 17 && k != 18) dat2t(k) = dat2t(k) + dat2(k) / fday;
        }
        // The month line shows the storage at the start and at the end of the month.
        if (id == 1) dat2t(1) = dat2(1);
        if (id == ndays) dat2t(16) = dat2(16);
        io::writeFmt(36, fmtLine, cid.cresid(ir), iacx, sy1.iyrmo(im), charx.xmonam(im), id,
                     dat2.seq(1, 23));
    }
    io::writeFmt(36, "('___________  ____ ____ ____ ___',23(' _______'))");
    const int none = -1;
    io::writeFmt(36, fmtLine, cid.cresid(ir), iacx, sy1.iyrmo(13), charx.xmonam(13), none,
                 dat2t.seq(1, 23));
}

} // namespace

void dayreso() {
    io::writeLine(io::kScreen, " Subroutine Dayreso");
    io::writeLine(io::kScreen, "");
    outtop(36, 1, 31);
    if (ind.nrsact == 0 && ind.numres == 0) {
        io::writeList(36, " NO ACTIVE RESERVOIR FOR THE CURRENT JOB");
        return;
    }
    // Every reservoir in index order, carrying the accounts (ia) and the day-slot records (ir0)
    // of the reservoirs before it; or the requested reservoirs in list order, with both counted
    // afresh for each.
    int iid = 0;
    const bool listed = reportRequest(2, iid);
    const int nwalk = listed ? iid : ind.numres;
    int ipage = 0, ia = 0, ir0 = 0;
    RightsAt rights;
    outwr2Index(rights);
    BinPages pages(50, ind.numtop, ind.nrsact + ind.numown,
                   binFirstStep(ind.iystr0, ind.iystr, true),
                   binLastStep(ind.iystr0, ind.iyend, true));
    for (int n = 1; n <= nwalk; ++n) {
        int ir = n;
        if (listed) {
            int isx = 0, ir2 = 0;
            getid(2, isx, ir, ir2, cid.idreq(n));
            if (isx < 1) continue; // names no reservoir
            ia = 0;
            ir0 = 0;
            for (int j = 1; j < ir; ++j) {
                const int na = rs1.nowner(j + 1) - rs1.nowner(j);
                ia += na;
                if (rs1.iressw(j) != 0) ir0 += na + 1;
            }
        }
        const int nacc = rs1.nowner(ir + 1) - rs1.nowner(ir);
        if (rs1.iressw(ir) != 0) {
            const int is = rs2.irssta(ir);
            int iacc = 0;
            for (;;) {
                ++ipage;
                pageHeading(ir, is, iacc, ia, ipage);
                if (iacc == 0) outwr2(rights, 2, is, ir, 36);
                // Without a record read (an empty period) the page's own numbers stand.
                int iacx = iacc, nrec = nacc + 1;
                for (int iy = ind.iystr; iy <= ind.iyend; ++iy)
                    for (int im = 1; im <= 12; ++im)
                        month(pages, ir, iacc, nacc, ir0 + 1 + iacc, iy, im, iacx, nrec);
                // The next account, while the last record read says there is one.
                if (nrec - iacx <= 1) break;
                iacc = iacx + 1;
            }
            ir0 += nacc + 1;
        }
        ia += nacc;
    }
}
