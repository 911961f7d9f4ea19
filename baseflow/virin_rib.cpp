// virin_rib: the base-flow estimation coefficients (*.rib, unit 56) of the baseflow input, into
// basef and basefc. Each entry is a record "(a12, 8x, i8, 26(f8.0,1x,a12))" with the node to
// estimate, the count of upstream-gauge terms and their (coefficient, gauge ID) pairs, then a
// record "(12x, f8.0, i8, 26(f8.0,1x,a12))" with the proration factor pf, the count of gain-gauge
// terms and their pairs; pairs beyond 26 go on the next lines, 26 a line from column 1. A negative
// pf is followed by 12 monthly factors in free format; otherwise every month gets pf. '#' lines
// may stand before any record; the entries end at the end of the file, at a blank line where a
// record is expected, or at an entry whose node ID is blank or "0", which is not counted. Each
// estimated node is marked for the outputs (ibout 2).
#include "baseflow.h"

#include "control/control.h"

namespace {

constexpr int nf = 56;

// The read-problem lines and the stop when comment() met a record it cannot read.
void commentProblem(const int& iocode) {
    if (iocode == 3) virin_readerr(nf);
}

// " Virin; Warning, dimension exceeded, max= " and the stop, before any pair is stored.
void pairLimit(const int& count) {
    if (count <= ind.maxbas) return;
    const std::string line = io::formatLine("(a,i5)", " Virin; Warning, dimension exceeded, max= ",
                                            ind.maxbas);
    logAndScreen(ind.nlog, line);
    virin_stop();
}

// One record of an entry: `head` the layout of its leading fields (name a12 or pf f8.0, then the
// count), read first to check the count, then the whole record with the count's pairs.
template <class Lead>
void entryRecord(const char* head, const char* layout, Lead& lead, int& count,
                 FArray<float, 2>& coef, FArray<FStr<12>, 2>& ids, const int& k,
                 FArray<IoItem, 1>& items) {
    IoStat st = io::readFmt(nf, head, lead, count);
    if (st != IoStat::Ok) virin_readerr(nf);
    pairLimit(count);
    io::backspace(nf);
    int n = 0;
    items(++n) = toIoItem(lead);
    items(++n) = toIoItem(count);
    const int pairs = count;
    for (int j = 1; j <= pairs; ++j) {
        items(++n) = toIoItem(coef(j, k));
        items(++n) = toIoItem(ids(j, k));
    }
    st = io::readFmtItems(nf, layout, &items(1), n);
    if (st != IoStat::Ok) virin_readerr(nf);
}

bool endOfEntries(const FStr<12>& id) { return id.blank() || id.adjustl() == "0"; }

} // namespace

void virin_rib(const int& iin) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,'  Virin; ', a48)",
                 FStr<48>(" Virin; Base Flow File (*.rib) - NA"));
    basef.nbaset = 0;

    FStr<256> name;
    if (ind.infile == 1) {
        name = charx.filename(slot::StreamEstimate_Coefficients);
    } else {
        charx.filena = "*.rsp";
        IoStat st = io::readFmt(iin, "(a256)", name);
        if (st == IoStat::Error) virin_readerr(iin);
        if (st == IoStat::End) {
            logEndOfFile(nlog, " Virin; End of file # ", iin, charx.filena.view(), kFileNameLead,
                         true);
            virin_stop();
        }
    }
    if (name.sub(1, 2) == "-1") {
        io::writeLine(nlog, " Virin; FYI no baseflow estimates (*.rib) data provided");
        return;
    }
    putpath(ind.maxfn, name, charx.fpath1);
    charx.filena = name;
    if (io::open(nf, name.view(), io::Status::Old) != IoStat::Ok) {
        logProblemReading(nlog, " Virin;", nf, name.view(), ProblemText{.asRead = true});
        io::writeLine(nlog, "   Problem record (next line):");
        logOpenCause(nlog, " Virin;", name.trim());
        virin_stop();
    }
    io::writeFmt(nlog, "(5x, a256)", name);
    skipn(nf);

    // The term tables are given their storage now, when a coefficient file is read.
    basefc.cupper.dimension("cupper", ind.maxbas, ind.maxsta);
    basefc.cgagex.dimension("cgagex", ind.maxbas, ind.maxsta);
    FArray<IoItem, 1> items;
    items.dimension("items", 2 * ind.maxbas + 2);

    for (int k = 1;; ++k) {
        int iocode = 0;
        comment(nf, nlog, iocode, ind.nchk, 0);
        commentProblem(iocode);
        if (iocode == 2) break;
        if (k > ind.maxsta) {
            // One entry more than the tables hold, unless it is the entry that ends the file.
            FStr<12> id;
            if (io::readFmt(nf, "(a12)", id) != IoStat::Ok) virin_readerr(nf);
            if (endOfEntries(id)) break;
            logRule(nlog);
            io::writeFmt(nlog, "(a,i5)",
                         "  Virin; Problem. Too many base flow estimates (*.rib), MAXIMUM = ",
                         ind.maxsta);
            virin_stop();
        }
        entryRecord("(a12,8x,i8)", "(a12, 8x, i8, 26(f8.0,1x,a12))", basefc.cgagen(k),
                    basef.mbase(k), basef.cnodm, basefc.cupper, k, items);
        comment(nf, nlog, iocode, ind.nchk, 0);
        commentProblem(iocode);
        if (iocode == 2) break;
        if (endOfEntries(basefc.cgagen(k))) break;
        float pf = 0.0f;
        entryRecord("(12x,f8.0,i8)", "(12x, f8.0, i8, 26(f8.0,1x,a12))", pf, basef.nbase(k),
                    basef.cnode, basefc.cgagex, k, items);
        for (int n = 1; n <= ind.numsta; ++n)
            if (cid.cstaid(n) == basefc.cgagen(k)) vir1.ibout(n) = 2;
        if (pf < 0.0f) {
            IoStat st = io::readList(nf, basef.coeff.seq1(1, 12, k));
            if (st != IoStat::Ok) virin_readerr(nf);
        } else {
            for (int m = 1; m <= 12; ++m) basef.coeff(m, k) = pf;
        }
        basef.nbaset = k;
    }
    io::close(nf);
    io::writeFmt(nlog, "('  Virin; ', 'Number of Non Gage (Base) river stations (*.rib) = ',i5)",
                 basef.nbaset);
}
