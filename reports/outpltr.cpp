// outpltr: the reservoir graph data *.xrg (unit 9) of reservoir cplot from the reservoir binary
// file *.b44 (unit 44, header read): one page for the reservoir's total and one for each of its
// accounts, each the header lines (the period, units and year type, then the column titles) and
// one comma-separated line per month of the study period: the ID, the account (0 the total), the
// calendar year, the month and values 1 to 26 of the record times fmo(m). The records of a month
// are those of the reservoirs that are on, each its total then its accounts; a reservoir that is
// off has none, and plotting it stops the run. Each record read must be the page's account of the
// reservoir (its values 27 and 28, the account and the records per month). igui and istop are not
// used.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {

const char* const kTitles[] = {
    "            ,     ,     ,     ,        ,        ,        ,        ,        ,        ,       "
    " ,     Fro,m Storag,e to    ,        ,        ,        ,        ,        ,        ,        ,"
    "     Sta,tion  Da,ta      ,        ,",
    "            ,     ,     ,     ,        ,        , From River, by     ,         From Ca,rrier"
    " by,        ,     _______,________,________,        ,        ,        ,        , Targt_0,   "
    "  BOM, _______,________,________,________,________,",
    "Reservoir   ,     ,     ,     , Initial, _______,________,________, _______,________,   Tota"
    "l,   River,   River, Carrier,   Total,        ,  Seep &,     EOM,  Stor_n,  Decree,   River,"
    "   Total,   Total,   River,   River,",
    "ID          ,  Acc, Year,   Mo, Storage, Priorty, Storage, Exc_Pln,    Loss, Priorty, Sto_Ex"
    "c,    Loss,  Supply, For Use, For Exc, for Use, Release,    Evap,   Spill, Content,   Limit,"
    "   Limit,  Inflow, Release,  Supply, by Well, Outflow,",
    "____________, ____, ____, ____, _______, _______, _______, _______, _______, _______, ______"
    "_, _______, _______, _______, _______, _______, _______, _______, _______, _______, _______,"
    " _______, _______, _______, _______, _______, _______,",
};

[[noreturn]] void stop() {
    reportReadStop({"    Stopped in Outplr"}, {"    Stopped in Outplr", "    See the *.log file"});
}

} // namespace

void outpltr(const int& igui, const int& istop, const FStr<12>& cplot) {
    (void)igui;
    (void)istop;
    io::writeLine(io::kScreen, " Subroutine Outplr");
    io::writeLine(io::kScreen, "");

    // The reservoir, and r, the records of the reservoirs before it that are on.
    int nr = 0, r = 0;
    for (int j = 1; j <= ind.numres; ++j) {
        if (cid.cresid(j) == cplot) {
            nr = j;
            break;
        }
        if (rs1.iressw(j) != 0) r += rs1.nowner(j + 1) - rs1.nowner(j) + 1;
    }
    if (nr == 0) {
        // The log gets the reason too: the stop points there.
        for (int u : {9, ind.nlog})
            io::writeFmt(u, "('  Outplr: Reservoir id ', a12, ' not found')", cplot);
        stop();
    }
    if (rs1.iressw(nr) == 0) {
        io::writeList(ind.nlog, "  Outplr; Reservoir ID ", cplot, " is turned off");
        stop();
    }

    FArray<float, 1>& dat2 = datx.dat2;
    const int nreso = ind.nreso;
    const int nper = ind.nrsact + ind.numown;
    const int nacc = rs1.nowner(nr + 1) - rs1.nowner(nr);
    // The pages follow the records' own account numbers; a record that is not the page's account
    // of this reservoir would send the walk into the next reservoir's records.
    for (int ipage = 0; ipage <= nacc; ++ipage) {
        const int k = r + 1 + ipage;
        io::writeFmt(9, "(i5,',',i5,',',a5,',',a5,',')", ind.iystr, ind.iyend, names.cunitm2,
                     names.cyr1);
        for (const char* t : kTitles) io::writeFmt(9, "(a)", t);
        // The account of the page and the records of the reservoir per month, as read: the
        // conversion below would scale them too.
        int iacc = 0, nrec = 0;
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            for (int im = 1; im <= 12; ++im) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, nper, k);
                if (binRead(44, irec, dat2, nreso) != IoStat::Ok) {
                    for (int u : {io::kScreen, ind.nlog})
                        io::writeList(u, "   Outplr; Requested data exceeds binary file size");
                    stop();
                }
                iacc = nint(dat2(nreso - 2));
                nrec = nint(dat2(nreso - 1));
                if (iacc != ipage || nrec != nacc + 1) {
                    io::writeList(ind.nlog, "   Outplr; Problem record " + std::to_string(irec) +
                                                " of the reservoir binary file holds account " +
                                                std::to_string(iacc) + " of " +
                                                std::to_string(nrec) + "; expected account " +
                                                std::to_string(ipage) + " of " +
                                                std::to_string(nacc + 1));
                    stop();
                }
                for (int j = 1; j <= nreso - 2; ++j) dat2(j) = dat2(j) * ind.fmo(im);
                io::writeFmt(9, "(a12,',', 2(i5,','), 2x, a3, ',', 30(f8.0,','))", cplot, iacc,
                             sy1.iyrmo(im), charx.xmonam(im), dat2.seq(1, nreso - 3));
            }
        }
        // The next page while accounts are left after the last record's.
        if (nrec - iacc <= 1) return;
    }
}
