// chkavail2: a listing of avail at every node (times fac) for a rule's detailed output. ifirst
// counts the calls; the first call of a run (ifirst 0 on entry) writes the heading first. icx is
// the caller's rule type and nchka a counter of its own, both printed.
#include "accounting.h"

#include <vector>

void chkavail2(const int& nlog, int& ifirst, const int& icx, const int& nchka,
               const int& /*maxsta*/, const int& numsta, const float& fac,
               const FArray<float, 1>& avail) {
    ifirst = ifirst + 1;
    if (ifirst == 1) {
        FVec<int, 20> num;
        for (int i = 1; i <= 20; ++i) num(i) = i;
        io::writeFmt(nlog,
                     "(/, ' ChkAvail2; Called by subroutine ', i5,' nchkA = ', i5,/, "
                     "'    #  icx     nchkA', 20('  Avail-',i2),/ ' ____  ___ _________', "
                     "20(' _________'))",
                     icx, nchka, num.seq(1, 20));
    }
    // A diagnostic of the detailed output only: the scaled values are built for the one write.
    std::vector<float> af(numsta > 0 ? (size_t)numsta : 0);
    for (int is = 1; is <= numsta; ++is) af[(size_t)is - 1] = avail(is) * fac;
    io::writeFmt(nlog, "(2i5, i10, 20f10.2(/,20x10f8.2))", ifirst, icx, nchka,
                 ioRun(af.data(), (int)af.size()));
}
