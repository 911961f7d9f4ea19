// datinp_outlets: the outlet check of the data-set input driver, made after every station file is
// read. A node whose idncod is 0 ends its downstream walk: the basin outlet, or a node whose
// downstream ID is not in the network. More than one such node is a warning in the check file
// with a table of them; the run goes on and each of them ends its own walk.
#include "control.h"

void datinp_outlets() {
    const int nchk = ind.nchk;
    const int numsta = ind.numsta;
    int nout = 0;
    for (int is = 1; is <= numsta; ++is)
        if (sy2.idncod(is) == 0) ++nout;
    if (nout <= 1) return;

    logRule(nchk, {"  Datinp;  Warning more than one final outlet",
                   "           Will treat tributary like a futile call", "",
                   "           See column To node = 0 in the following table",
                   "      #  Fr node Fr Name                  To node  # down",
                   "  _____ ________ ________________________ _______ _______"});
    int k = 0;
    for (int is = 1; is <= numsta; ++is) {
        if (sy2.idncod(is) != 0) continue;
        ++k;
        io::writeFmt(nchk, "(2x, i5, 1x,i8,1x,a24,20i8)", k, is, name1.stanam1(is),
                     sy2.idncod(is), sy2.ndnnod(is));
    }
}
