// addFuture: the steps of delay table idly of the amount cnst (cfs) into a future buffer
// (slot, position) at position iord: step j goes to slot futureSlot(j) as futureShare(j) gives
// it. Returns, depletions and plan supplies of every later step are booked this way.
#include "accounting.h"
#include "platform/wide.h"
#include "state/scratch_blocks.h"
#include "walkspeed/mode.h"
#include "walkspeed/walkspeed.h"

#include <algorithm>
#include <vector>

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
    // The days of the month of arrival of each step, from the month of booking on.
    std::vector<float>& arrival = scratch.arrivalDays;
    int& arrivalMon = scratch.arrivalMon;
    int* const arrivalDays = scratch.arrivalMonthDays;
    // The month lengths were found within the array above: compared in place.
    const bool same = arrivalMon == mon && (int)arrival.size() >= nj &&
                      std::equal(arrivalDays, arrivalDays + 12, mthday.data());
    if (!same) {
        arrival.resize((size_t)std::max(nj, (int)arrival.size()));
        for (int m = 1; m <= 12; ++m) arrivalDays[m - 1] = mthday(m);
        int imx = mon;
        for (float& d : arrival) {
            d = (float)arrivalDays[imx - 1];
            imx = imx == 12 ? 1 : imx + 1;
        }
        arrivalMon = mon;
    }
    const float now = (float)mthday(mon);
    float* col = &buf(1, iord);
    const float* rat = &dlyrat(1, idly);
    // Slots imo..ndlymx first, then from slot 1 on: two stretches of the column, each step added
    // on its own as cnst * rat * now / days.
    const int first = std::min(nj, ndlymx - imo + 1);
    wide::addShares(col + (imo - 1), rat, arrival.data(), first, cnst, now);
    if (nj > first)
        wide::addShares(col, rat + first, arrival.data() + first, nj - first, cnst, now);
    return true;
}

// The daily steps 1..nj of delay table idly into the future buffer buf (slot, position) at
// position iord from today's slot ido on, wrapped after ndlymx: the slots ido..ndlymx, then from
// slot 1 on, each step's share cnst * dlyratd(j, idly) added on its own. false (nothing done) when
// some index would be outside the arrays, for the checked loop to report.
bool dailyFuture(FArray<float, 2>& buf, const float& cnst, const int& idly, const int& iord,
                 const int& nj) {
    const FArray<float, 2>& dlyratd = daycom.dlyratd;
    const int ido = daycom.ido, ndlymx = ind.ndlymx;
    if (nj < 1) return true;
    if (buf.lbound(1) != 1 || dlyratd.lbound(1) != 1 || nj > dlyratd.extent(1) ||
        idly < dlyratd.lbound(2) || idly > dlyratd.ubound(2) || iord < buf.lbound(2) ||
        iord > buf.ubound(2) || ido < 1 || ido > ndlymx || ndlymx > buf.extent(1) ||
        ido + nj - 1 - ndlymx > ndlymx)
        return false;
    float* col = &buf(1, iord);
    const float* rat = &dlyratd(1, idly);
    const int first = std::min(nj, ndlymx - ido + 1);
    wide::addScaled(col + (ido - 1), rat, first, cnst);
    if (nj > first) wide::addScaled(col, rat + first, nj - first, cnst);
    return true;
}

} // namespace

void addFuture(FArray<float, 2>& buf, const float& cnst, const int& idly, const int& iord,
               const bool& daily) {
    const int nj = ind.ndly(idly);
    if (!daily && monthlyFuture(buf, cnst, idly, iord, nj)) return;
    if (daily && !walkPlain() && dailyFuture(buf, cnst, idly, iord, nj)) return;
    for (int j = 1; j <= nj; ++j) {
        const int kk = futureSlot(j, daily);
        buf(kk, iord) += futureShare(cnst, j, idly, daily);
    }
}
