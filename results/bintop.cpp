// bintop: the header records of a binary result file (*.b42, *.b43, *.b44, *.b49, *.b50, *.b65,
// *.b67 on the channel of its suffix). in 0 writes them after the driver has opened the file;
// in 1 reads them back (report mode) and replaces the program's version, simulated years,
// counts, calendar, IDs, names, nodes, reservoir switches and account pointers and the three
// value-name lists with the file's, so that a report describes the results as simulated.
//
// Records, one after another from record 1: the product name, version and date; the first and
// last simulated year; 13 counts; the 14 month labels; the days of the months; one record per
// river node, diversion, instream flow, reservoir (and one more carrying the end of the account
// list), gauge and well; maxparm records of each value-name list; the unit labels. numtop, the
// number of these records, puts the first data record at numtop + 1.
//
// Before the read header replaces anything its counts are checked against the program's limits
// and its product name and value counts against the program's, and once its lists are read
// their river nodes and account pointers against the counts, so that a file of another program
// or a damaged header stops the run with a message naming the file and the record instead of
// overrunning the tables or the arithmetic of a later reader. nout and nout2 are accepted and
// not used.
#include "results.h"

#include <string>

#include "control/control.h"

namespace {

const char* const kProduct = "Wadimora";

// The file on channel nf: the run's base name and the channel's suffix.
std::string fileName(const int& nf) {
    FStr<256> fileno;
    namext(ind.maxfn, charx.filenc, FStr<3>("b" + std::to_string(nf)), fileno);
    return std::string(fileno.trim());
}

// The common stop of the routine, after an optional line naming the file and what is wrong.
[[noreturn]] void problem(const int& nf, const int& numtop, const int& j1,
                          const std::string& what = std::string()) {
    const int nlog = ind.nlog;
    if (!what.empty()) logAndScreen(nlog, " Bintop; File " + fileName(nf) + ": " + what);
    io::writeLine(nlog, " Bintop; Problem reading binary file");
    io::writeList(nlog, " Bintop; numtop, j1 ", numtop, j1);
    io::writeLine(io::kScreen, "  Bintop; Problem see log file (*.log)");
    stopRun(1);
}

// One header record written at record j1 + 1; a write the file layer refuses stops the run.
template <class... A> void put(const int& nf, int& j1, const int& numtop, const A&... a) {
    ++j1;
    if (io::writeRec(nf, j1, a...) != IoStat::Ok)
        problem(nf, numtop, j1,
                "cannot write header record " + std::to_string(j1) + ": " + io::lastError());
}

// One header record read from record j1 + 1; a read error or the end of the file stops the run.
template <class... A> void get(const int& nf, int& j1, const int& numtop, A&&... a) {
    ++j1;
    IoStat st = io::readRec(nf, j1, a...);
    if (st == IoStat::End)
        problem(nf, numtop, j1, "the header ends before record " + std::to_string(j1));
    if (st != IoStat::Ok)
        problem(nf, numtop, j1,
                "cannot read header record " + std::to_string(j1) + ": " + io::lastError());
}

// One header record at record j1 + 1, written (in 0) or read (in 1).
template <class... A>
void record(const int& nf, const int& in, int& j1, const int& numtop, A&&... a) {
    if (in == 0)
        put(nf, j1, numtop, a...);
    else
        get(nf, j1, numtop, a...);
}

// A list's record of entry j: the number j and the entry's fields; the number read is dropped.
template <class... A>
void entry(const int& nf, const int& in, int& j1, const int& numtop, const int& j, A&&... a) {
    int jx = j;
    record(nf, in, j1, numtop, jx, a...);
}

// The calendar and the lists, in the order of the file: the month labels, the days of the
// months, the river nodes, diversions, instream flows, reservoirs and the record that carries
// the end of the account list, gauges, wells and the three value-name lists; written (in 0) or
// read (in 1) into the tables.
void lists(const int& nf, const int& in, int& j1, const int& numtop) {
    record(nf, in, j1, numtop, charx.xmonam.seq(1, 14));
    record(nf, in, j1, numtop, sy1.mthday.seq(1, 12));
    for (int j = 1; j <= ind.numsta; ++j)
        entry(nf, in, j1, numtop, j, cid.cstaid(j), name1.stanam1(j));
    for (int j = 1; j <= ind.numdiv; ++j)
        entry(nf, in, j1, numtop, j, cid.cdivid(j), name1.divnam1(j), dv1.idvsta(j));
    for (int j = 1; j <= ind.numifr; ++j)
        entry(nf, in, j1, numtop, j, cid.cifrid(j), name1.xfrnam1(j), ifr.ifrsta(j));
    for (int j = 1; j <= ind.numres; ++j)
        entry(nf, in, j1, numtop, j, cid.cresid(j), name1.resnam1(j), rs2.irssta(j), rs1.iressw(j),
              rs1.nowner(j));
    // The extra record carries the end of the account list; its other fields are blanks and
    // zeros (the tables have no entry there when every reservoir slot is in use), and are
    // dropped when read.
    {
        const int j = ind.numres + 1;
        FStr<12> cx;
        FStr<24> nx;
        int is = 0, isw = 0;
        entry(nf, in, j1, numtop, j, cx, nx, is, isw, rs1.nowner(j));
    }
    for (int j = 1; j <= ind.numrun; ++j)
        entry(nf, in, j1, numtop, j, cid.crunid(j), name1.runnam1(j), sy2.irusta(j));
    for (int j = 1; j <= wel.numdivw; ++j)
        entry(nf, in, j1, numtop, j, welc.cdividw(j), name1.divnamw1(j), wel.idvstaw(j));
    for (int j = 1; j <= ind.maxparm; ++j) entry(nf, in, j1, numtop, j, parmcom.paramd(j));
    for (int j = 1; j <= ind.maxparm; ++j) entry(nf, in, j1, numtop, j, parmcom.paramr(j));
    for (int j = 1; j <= ind.maxparm; ++j) entry(nf, in, j1, numtop, j, parmcom.paramw(j));
}

// Unit labels of the value records: count and labels by channel; 0 for a channel without them.
int unitLabels(const int& nf, FVec<FStr<4>, 40>& cunit) {
    for (int i = 1; i <= 40; ++i) cunit(i) = "  NA";
    int n = 0, ncfs = 0;
    if (nf == 43 || nf == 49) {
        n = ind.ndivo;
        ncfs = ind.ndivo - 3;
    } else if (nf == 44 || nf == 50) {
        n = ind.nreso;
        ncfs = ind.nreso - 2;
    } else if (nf == 42 || nf == 65) {
        n = ind.nwelo;
        ncfs = ind.nwelo;
    } else if (nf == 67) {
        n = 33;
        ncfs = 33;
    }
    for (int i = 1; i <= ncfs; ++i) cunit(i) = " CFS";
    return n;
}

int headerRecords(int numsta, int numdiv, int numifr, int numres, int numrun, int numdivw,
                  int maxparm) {
    return numdiv + numsta + numifr + numres + numrun + numdivw + 3 * maxparm + 7;
}

void writeHeader(const int& nf) {
    int j1 = 0;
    // Messages show the header length as it stands until the records are written.
    const int& numtop = ind.numtop;
    put(nf, j1, numtop, FStr<8>(kProduct), charx.ver, charx.vdate);
    put(nf, j1, numtop, ind.iystr0, ind.iyend0);
    put(nf, j1, numtop, ind.numsta, ind.numdiv, ind.numifr, ind.numres, ind.numown, ind.nrsact,
        ind.numrun, wel.numdivw, wel.numdxw, ind.maxparm, ind.ndivo, ind.nreso, ind.nwelo);
    lists(nf, 0, j1, numtop);

    FVec<FStr<4>, 40> cunit;
    const int n = unitLabels(nf, cunit);
    if (n > 0)
        put(nf, j1, numtop, cunit.seq(1, n));
    else
        put(nf, j1, numtop);

    ind.numtop = headerRecords(ind.numsta, ind.numdiv, ind.numifr, ind.numres, ind.numrun,
                               wel.numdivw, ind.maxparm);
    if (ind.numtop != j1) problem(nf, ind.numtop, j1);
}

std::string atRecord(const int& j1) { return " (record " + std::to_string(j1) + ")"; }

// A stored count: at least 0 and at most its limit, else the run stops.
void checkCount(const int& nf, const int& j1, const char* name, const int& v, const int& limit) {
    if (v < 0 || v > limit)
        problem(nf, ind.numtop, j1,
                std::string("the stored count ") + name + " = " + std::to_string(v) +
                    (v < 0 ? " is negative" : " exceeds the limit " + std::to_string(limit)) +
                    atRecord(j1));
}

// A stored index of entry j of a list, which must lie within lo to hi.
void checkIndex(const int& nf, const int& j1, const char* name, const char* of, const int& j,
                const int& v, const int& lo, const int& hi) {
    if (v >= lo && v <= hi) return;
    problem(nf, ind.numtop, j1,
            std::string("the stored ") + name + " = " + std::to_string(v) + " of " + of + " " +
                std::to_string(j) + " is outside " + std::to_string(lo) + " to " +
                std::to_string(hi) + atRecord(j1));
}

// The river nodes and account pointers just read, before any report uses them: every node within
// the network (0 for none) and the first-entry index of the accounts running from 1 up to
// numown + 1, never down.
void checkLists(const int& nf) {
    const int nsta = ind.numsta;
    int r = 5; // the records before the node list
    for (int j = 1; j <= ind.numdiv; ++j)
        checkIndex(nf, r + nsta + j, "river node", "diversion", j, dv1.idvsta(j), 0, nsta);
    r += nsta + ind.numdiv;
    for (int j = 1; j <= ind.numifr; ++j)
        checkIndex(nf, r + j, "river node", "instream flow", j, ifr.ifrsta(j), 0, nsta);
    r += ind.numifr;
    const int last = ind.numown + 1;
    // Without reservoirs the pointer of the extra record is not used.
    const int nptr = ind.numres > 0 ? ind.numres + 1 : 0;
    for (int j = 1; j <= ind.numres; ++j)
        checkIndex(nf, r + j, "river node", "reservoir", j, rs2.irssta(j), 0, nsta);
    for (int j = 1; j <= nptr; ++j) {
        // The first reservoir's accounts start at 1, the record after the last reservoir
        // carries numown + 1, and the pointers between never run down.
        int lo = 1, hi = 1;
        if (j > 1) {
            lo = rs1.nowner(j - 1);
            hi = last;
        }
        if (j == ind.numres + 1) lo = hi = last;
        checkIndex(nf, r + j, "first account", "reservoir", j, rs1.nowner(j), lo, hi);
    }
    r += ind.numres + 1;
    for (int j = 1; j <= ind.numrun; ++j)
        checkIndex(nf, r + j, "river node", "gauge", j, sy2.irusta(j), 0, nsta);
    r += ind.numrun;
    for (int j = 1; j <= wel.numdivw; ++j)
        checkIndex(nf, r + j, "river node", "well", j, wel.idvstaw(j), 0, nsta);
}

void readHeader(const int& nf) {
    int j1 = 0;
    FStr<8> cname;
    FStr<16> ver;
    FStr<10> vdate;
    get(nf, j1, ind.numtop, cname, ver, vdate);
    if (!(cname == kProduct))
        problem(nf, ind.numtop, j1,
                "not a result file of this program (it names \"" + std::string(cname.view()) +
                    "\")");
    charx.ver = ver;
    charx.vdate = vdate;
    int iys = 0, iye = 0;
    get(nf, j1, ind.numtop, iys, iye);

    // The counts: checked against the limits and the record layout before any of them is used.
    FVec<int, 13> k;
    get(nf, j1, ind.numtop, k.seq(1, 13));
    const int numsta = k(1), numdiv = k(2), numifr = k(3), numres = k(4), numown = k(5),
              nrsact = k(6), numrun = k(7), numdivw = k(8), numdxw = k(9), maxparm = k(10);
    if (maxparm != 40) {
        io::writeFmt(ind.nlog, "(a,i5)", " Bintop; Problem with dimension = ", maxparm);
        problem(nf, ind.numtop, j1,
                "the stored value count maxparm = " + std::to_string(maxparm) + " is not 40");
    }
    if (k(11) != ind.ndivo || k(12) != ind.nreso || k(13) != ind.nwelo)
        problem(nf, ind.numtop, j1,
                "the stored record layout (" + std::to_string(k(11)) + ", " +
                    std::to_string(k(12)) + ", " + std::to_string(k(13)) +
                    " values) is not this program's (" + std::to_string(ind.ndivo) + ", " +
                    std::to_string(ind.nreso) + ", " + std::to_string(ind.nwelo) + ")");
    checkCount(nf, j1, "numsta", numsta, ind.maxsta);
    checkCount(nf, j1, "numdiv", numdiv, ind.maxdiv);
    checkCount(nf, j1, "numifr", numifr, ind.maxifr);
    checkCount(nf, j1, "numres", numres, ind.maxres);
    checkCount(nf, j1, "numown", numown, ind.maxown);
    checkCount(nf, j1, "nrsact", nrsact, numres);
    checkCount(nf, j1, "numrun", numrun, ind.maxrun);
    checkCount(nf, j1, "numdivw", numdivw, wel.maxdivw);
    checkCount(nf, j1, "numdxw", numdxw, numdiv + numdivw);
    if (iys > iye)
        problem(nf, ind.numtop, j1,
                "the stored years " + std::to_string(iys) + " to " + std::to_string(iye) +
                    " are out of order");
    const int numtop = headerRecords(numsta, numdiv, numifr, numres, numrun, numdivw, maxparm);
    // The whole header must be there before the lists are read into the tables.
    if (io::readRec(nf, numtop) != IoStat::Ok)
        problem(nf, numtop, j1,
                "the header of " + std::to_string(numtop) + " records is cut short");

    ind.iystr0 = iys;
    ind.iyend0 = iye;
    ind.numsta = numsta;
    ind.numdiv = numdiv;
    ind.numifr = numifr;
    ind.numres = numres;
    ind.numown = numown;
    ind.nrsact = nrsact;
    ind.numrun = numrun;
    wel.numdivw = numdivw;
    wel.numdxw = numdxw;
    ind.maxparm = maxparm;

    lists(nf, 1, j1, numtop);
    checkLists(nf);

    // The unit labels are read and dropped; the structure summary's are passed over.
    FVec<FStr<4>, 40> cunit;
    const int n = nf == 67 ? 0 : unitLabels(nf, cunit);
    if (n > 0)
        get(nf, j1, numtop, cunit.seq(1, n));
    else
        ++j1;

    // The node IDs were replaced: the lookups by ID use the file's.
    cid.staidx.build(cid.cstaid, ind.numsta);
    ind.numtop = numtop;
    if (numtop != j1) problem(nf, numtop, j1);
}

} // namespace

void bintop(const int& nf, const int& in, const int& nout, const int& nout2) {
    (void)nout, (void)nout2;
    if (ind.maxparm != 40) {
        io::writeFmt(ind.nlog, "(a,i5)", " Bintop; Problem with dimension = ", ind.maxparm);
        problem(nf, ind.numtop, 0);
    }
    if (in == 0)
        writeHeader(nf);
    else
        readHeader(nf);
}
