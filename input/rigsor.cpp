// rigsor: builds the priority list that the simulation walks in every time step. Every water
// right and every operating rule gets one entry sy2.nwrord(1..2, n), n = 1..ntorig: (1, n) its
// kind (1 instream flow, 2 reservoir storage, 3 direct diversion, 5 operating rule, 6 well;
// power rights, kind 4, have no file and never get an entry), (2, n) its index within the
// kind's tables. The most senior (smallest administration number) comes first; numbers within
// the single-precision 1.0e-6 of each other keep the order the entries are placed in: kind order
// 1, 2, 3, 5, 6, and within a kind the order the rights or rules were read (somnmy). Rights and
// rules that are switched off are listed like all others; the driver tests the switch.
// maxnwrx is the length of the work tables (maxnwr from every caller). Positions beyond ntorig
// are not written. Runs once per mode, after the water right and operating rule input.
#include "control/control.h"
#include "input/input.h"

namespace {

// Appends the cnt rights of kind k with their administration numbers rnk(1..cnt).
void place(int k, int cnt, const FArray<double, 1>& rnk, FArray<int, 1>& kind,
           FArray<int, 1>& index, FArray<double, 1>& rwr, int& n) {
    for (int i = 1; i <= cnt; ++i) {
        ++n;
        kind(n) = k;
        index(n) = i;
        rwr(n) = rnk(i);
    }
}

} // namespace

void rigsor(const int& maxnwrx) {
    const int nlog = ind.nlog;
    const int nfrr = ind.numfrr, nrsr = ind.numrsr, ndvr = ind.numdvr, nopr = ind.numopr;
    const int ndvrw = wel.numdvrw;
    const int ntorig = ind.ntorig;

    // The water right input sets ntorig to the sum of the counts and keeps it within maxnwr;
    // should either fail, the list would hold the wrong entries or overrun the work tables.
    const int sum = nfrr + nrsr + ndvr + nopr + ndvrw;
    if (nfrr < 0 || nrsr < 0 || ndvr < 0 || nopr < 0 || ndvrw < 0 || sum != ntorig) {
        logRule(nlog);
        io::writeFmt(
            nlog, "(a,i8)",
            "  Rigsor; Problem. The number of water rights and operating rules = ", ntorig);
        io::writeFmt(nlog, "(a,5i8)",
                     "          differs from the counts of instream, reservoir, diversion,"
                     " operating rule and well rights = ",
                     nfrr, nrsr, ndvr, nopr, ndvrw);
        stopIn("Rigsor");
    }
    if (ntorig > maxnwrx) {
        logRule(nlog);
        io::writeFmt(nlog, "(a,i8,a,i8)",
                     "  Rigsor; Problem. Too many water rights and operating rules = ", ntorig,
                     " Maximum = ", maxnwrx);
        stopIn("Rigsor");
    }

    FArray<int, 1> kind, index, order;
    FArray<double, 1> rwr;
    kind.dimension("rigsor kind", maxnwrx);
    index.dimension("rigsor index", maxnwrx);
    order.dimension("rigsor order", maxnwrx);
    rwr.dimension("rigsor rwr", maxnwrx);

    int n = 0;
    place(1, nfrr, right.rfrnk, kind, index, rwr, n);
    place(2, nrsr, right.rrsnk, kind, index, rwr, n);
    place(3, ndvr, right.rdvnk, kind, index, rwr, n);
    place(5, nopr, right.ropnk, kind, index, rwr, n);
    place(6, ndvrw, welr.rdvnkw, kind, index, rwr, n);

    somnmy(rwr, order, ntorig, maxnwrx);

    for (int i = 1; i <= ntorig; ++i) {
        sy2.nwrord(1, i) = kind(order(i));
        sy2.nwrord(2, i) = index(order(i));
    }
}
