// outpltd: the diversion graph data *.xdg (unit 9) of one structure cplot from the diversion
// binary file *.b43 (unit 43, header read): a diversion plots its river node, an instream flow
// its node, any other river node ID that node (the first list that holds the ID wins). The block
// appended is the header lines (the period, units and year type, then the column titles) and one
// comma-separated line per month of the study period: the ID, the node's ID, the calendar year,
// the month and values 1 to 32 of the node record times fmo(m) (values 1 to ndivo - 2 are
// converted; the last two are codes). igui and istop are not used.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

namespace {

const char* const kTitles[] = {
    "            ,            ,     ,     ,        ,        ,        ,        ,        ,        ,"
    "        ,        ,        ,   WATER, USE    ,        ,        ,        ,   STATI,ON BALAN,CE"
    "      ,        ,        .        ,        ,        ,",
    "            ,            ,     ,     ,        ,        ,        , From Ri,ver By  ,        "
    "    ,        ,    From, Carrier, By    ,        ,        ,        ,        ,        , _____"
    "__,________,________,________,________,________, _______,________,________,________,_______"
    "_, _______,________,________,________,________,",
    "Structure   ,River       ,     ,     ,   Total,      CU, _______,________,________,    From"
    ", _______,________, Carried,    From,   Total,   Total,      CU,        ,      To,   Total,"
    "        ,  Upstrm,   Reach,  Return,    Well, To/From,   River,   River,   River,   River, "
    "  Avail,",
    "ID          ,ID          , Year,   Mo,  Demand,  Demand, Priorty, Storage, Exc_Pln,    Loss"
    ",    Well, Priorty, Sto_Exc,    Loss   Water,    Soil,  Supply,   Short,   Short,      CU, "
    "   Soil,  Return,    Loss,  Inflow,    Gain,    Flow, Deplete, GW Stor,  Inflow,  Divert, b"
    "y Well, Outflow,    Flow,",
    "___________ ,___________ , ____, ____, _______, _______, _______, _______, _______, _______,"
    " _______, _______, _______, _______, _______, _______, _______, _______, _______, _______, _"
    "______, _______, _______, _______, _______, _______, _______, _______, _______, _______, ___"
    "____, _______, _______, _______,",
};

[[noreturn]] void stop() {
    reportReadStop({"    Stopped in Outpltd"},
                   {"    Stopped in Outpltd", "    See the *.log file"});
}

} // namespace

void outpltd(const int& igui, const int& istop, const FStr<12>& cplot) {
    (void)igui;
    (void)istop;
    io::writeLine(io::kScreen, " Subroutine Outpltd");
    io::writeLine(io::kScreen, "");

    // The structure: a diversion, else an instream flow, else a river node.
    int is = 0;
    for (int nd = 1; nd <= ind.numdiv && is == 0; ++nd)
        if (cid.cdivid(nd) == cplot) is = dv1.idvsta(nd);
    for (int nf = 1; nf <= ind.numifr && is == 0; ++nf)
        if (cid.cifrid(nf) == cplot) is = ifr.ifrsta(nf);
    for (int n = 1; n <= ind.numsta && is == 0; ++n)
        if (cid.cstaid(n) == cplot) is = n;
    if (is == 0) {
        for (int u : {io::kScreen, ind.nlog})
            io::writeFmt(u, "('  Outdiv: Diversion id ', a12, ' not found')", cplot);
        stop();
    }

    io::writeFmt(9, "(i5,',',i5,',',a5,',',a5,',')", ind.iystr, ind.iyend, names.cunitm2,
                 names.cyr1);
    for (const char* t : kTitles) io::writeFmt(9, "(a)", t);

    FArray<float, 1>& dat1 = datx.dat1;
    const int ndivo = ind.ndivo;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        for (int im = 1; im <= 12; ++im) {
            const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, ind.numsta, is);
            if (binRead(43, irec, dat1, ndivo) != IoStat::Ok) {
                // The block would end part-way with the run reported a success.
                for (int u : {io::kScreen, ind.nlog})
                    io::writeList(u, "   Outdiv; Requested data exceeds binary file size");
                stop();
            }
            for (int k = 1; k <= ndivo - 2; ++k) dat1(k) = dat1(k) * ind.fmo(im);
            io::writeFmt(9, "(2(a12,','),i5,',', 2x, a3, ',', 40(f8.0,','))", cplot, cid.cstaid(is),
                         sy1.iyrmo(im), charx.xmonam(im), dat1.seq(1, ndivo - 6));
        }
    }
}
