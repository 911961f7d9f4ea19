// addFuture: the steps of delay table idly of the amount cnst (cfs) into a future buffer
// (slot, position) at position iord: step j goes to slot futureSlot(j) as futureShare(j) gives
// it. Returns, depletions and plan supplies of every later step are booked this way.
#include "accounting.h"

namespace {
// The monthly steps 1..nj of delay table idly into the future buffer buf (slot, position) at
// position iord, as futureSlot and futureShare give them, with the bounds checked once for all the
// steps; false (nothing done) when some index would be outside them, for the checked loop to
// report.
bool monthlyFuture(FArray<float, 2>& buf, const float& cnst, const int& idly, const int& iord,
                   const int& nj) {
    const FArray<float, 2>& dlyrat = sy3.dlyrat;
    const FArray<int, 1>& mthday = sy1.mthday;
    const int imo = ind.imo, ndlymx = ind.ndlymx, mon = ind.mon;
    if (nj < 1) return true;
    if (buf.lbound(1) != 1 || dlyrat.lbound(1) != 1 || mthday.lbound() != 1 ||
        mthday.extent() < 12 || mon < 1 || mon > 12 || nj > dlyrat.extent(1) ||
        idly < dlyrat.lbound(2) || idly > dlyrat.ubound(2) || iord < buf.lbound(2) ||
        iord > buf.ubound(2) || imo < 1 || imo > ndlymx || ndlymx > buf.extent(1) ||
        imo + nj - 1 - ndlymx > ndlymx)
        return false;
    float days[13];
    for (int m = 1; m <= 12; ++m) days[m] = (float)mthday(m);
    const float now = days[mon];
    float* col = &buf(1, iord);
    const float* rat = &dlyrat(1, idly);
    int imx = mon;
    for (int j = 1; j <= nj; ++j) {
        const int k = imo + j - 1;
        const int kk = k <= ndlymx ? k : k - ndlymx;
        col[kk - 1] += cnst * rat[j - 1] * now / days[imx];
        imx = imx == 12 ? 1 : imx + 1;
    }
    return true;
}

} // namespace

void addFuture(FArray<float, 2>& buf, const float& cnst, const int& idly, const int& iord,
               const bool& daily) {
    const int nj = ind.ndly(idly);
    if (!daily && monthlyFuture(buf, cnst, idly, iord, nj)) return;
    for (int j = 1; j <= nj; ++j) {
        const int kk = futureSlot(j, daily);
        buf(kk, iord) += futureShare(cnst, j, idly, daily);
    }
}
