// accdiv: the owner shares of a diversion of divactx cfs at structure nd. Each owner ndown(nd) ..
// ndown(nd + 1) - 1, in index order, adds divactx times its share divownp (a fraction) to its
// total of the step divownq; the shares are applied as they stand, whatever their sum. With
// iopout = -iscd (the detailed output names the structure's node) the shares are listed in the
// log (af by f, the af per cfs of the step). maxownd is not used.
#include "rights.h"

void accdiv(const int& nlog, const int& /*maxownd*/, const int& nd, const float& divactx,
            const FArray<int, 1>& ndown, const FArray<float, 1>& divownp, FArray<float, 1>& divownq,
            const float& f, const int& iopout, const int& iscd, const int& iyrmo1,
            const FStr<4>& xmonam1, const FArray<FStr<24>, 1>& divnamo) {
    const int n1 = ndown(nd), n2 = ndown(nd + 1) - 1;
    for (int no = n1; no <= n2; ++no) divownq(no) = divownq(no) + divactx * divownp(no);

    if (iopout != -iscd) return;
    io::writeFmt(nlog, "(/,'  AccDiv; ',' Detailed allocation of a diversion to owners',/,"
                       "'          ',' Note DivOwnQ-a is in af while DivOwnQ-c is in cfs ',/,"
                       "'           Year Mon    nd   no Owner Name              ',"
                       "'  DivAct-a  DivOwnP% DivOwnQ-a DivOwnQ-c',/,"
                       "'           ____ ____ ____ ____ ________________________',"
                       "' _________ _________ _________ _________')");
    const char* const line = "(10x, i5,1x,a4, 2i5, 1x, a24, 20f10.1)";
    float pct = 0.0f, q = 0.0f;
    for (int no = n1; no <= n2; ++no) {
        const float p = divownp(no) * 100.0f;
        pct = pct + p;
        q = q + divownq(no);
        io::writeFmt(nlog, line, iyrmo1, xmonam1, nd, no, divnamo(no), divactx * f, p,
                     divownq(no) * f, divownq(no));
    }
    const FStr<24> total = "Total";
    io::writeFmt(nlog, line, iyrmo1, xmonam1, nd, n2 - n1 + 1, total, divactx * f, pct, q * f, q);
}
