// chekav3: the avail-change trace of a rule's detailed output. icode 1 copies avail into avtemp
// for nodes 1..numsta; icode 2 with iouta > 0 lists for every node (changed or not) the copy, the
// change since it was taken and avail, in acre-feet (times fac), under a heading naming the
// caller ccallby and the node idcd, and copies again node by node. Any other case does nothing.
#include "accounting.h"

#include <algorithm>

void chekav3(const int& icode, const int& iouta, const int& /*maxsta*/, const int& numsta,
             FArray<float, 1>& avtemp, const FArray<float, 1>& avail, const int& idcd,
             const int& nlog, const float& fac, const int& idy1, const int& iyrmo1,
             const FStr<4>& xmonam1, const FStr<12>& ccallby, const FArray<FStr<12>, 1>& cstaid,
             const FArray<FStr<24>, 1>& stanam1) {
    if (icode == 1) {
        // One block where both arrays hold the nodes (rules call this before every take).
        if (numsta >= 1 && avtemp.within(1) && avtemp.within(numsta) && avail.within(1) &&
            avail.within(numsta)) {
            std::copy_n(avail.data() + (1 - avail.lbound()), numsta,
                        avtemp.data() + (1 - avtemp.lbound()));
            return;
        }
        for (int is = 1; is <= numsta; ++is) avtemp(is) = avail(is);
        return;
    }
    if (icode != 2 || iouta <= 0) return;

    io::writeFmt(nlog,
                 "(/,'  ChekAv3; Change of avail from subroutine ', a12, ' where idcd = ',i5,/ "
                 "'  iyr  mon  idy    # River ID    Riv Name                ', "
                 "'  avtemp  divert   avail',/ "
                 "' ____ ____ ____ ____ ___________ ________________________', "
                 "' _______ _______ _______')",
                 ccallby, idcd);
    for (int is = 1; is <= numsta; ++is) {
        const float before = avtemp(is) * fac;
        const float change = (avtemp(is) - avail(is)) * fac;
        const float after = avail(is) * fac;
        io::writeFmt(nlog, "(i5,1x,a4,i5, i5,1x,a12, a24, 20f8.0)", iyrmo1, xmonam1, idy1, is,
                     cstaid(is), stanam1(is), before, change, after);
        avtemp(is) = avail(is);
    }
}
