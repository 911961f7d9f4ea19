// rtnsecc: the obligation of a terms-and-conditions plan iplan that comes from the delivery
// divactt (cfs) itself: each entry of the plan's return table with a percent of at most 0.00001
// (a negative percent gives a positive amount) reads its delay table as a pattern by month of the
// year (monthly run) or by day (daily run): the value at the current month or day is the current
// obligation, charged less divleft to pdem and pdemt (floored at 0) and in full to the plan at the
// entry's node when that is another plan (whose pdrive becomes pdrivex); the pattern's values of
// the months that follow (ndly slots, the month counter running on over the entries) or of the
// next 365 days go into pobl or pobld of both, until the pattern ends. retx2 = the sum of the
// current shares. A delivery below 0.00001 cfs charges nothing; a plan table without entries
// stops the run. l2 is not used.
#include "accounting.h"

#include <algorithm>

void rtnsecc(const int& icx, const int& iplan, const int& iuse, const int& /*l2*/,
             const float& divactt, const float& divleft, float& retx2, const float& pdrivex) {
    const int nlog = ind.nlog;
    dv2.ireop = 0;
    retx2 = 0.0f;
    int im = 0;
    const bool own = plancom.iprf(iplan) != 999;
    const int iri = own ? plancom.nrtnpp(iplan) : dv2.nrtn(iuse);
    const int ire = own ? plancom.nrtnpp(iplan + 1) - 1 : dv2.nrtn(iuse + 1) - 1;
    if (ire < iri) {
        if (!own) return;
        io::writeFmt(nlog,
                     "(/'  RtnSecC; Problem',/"
                     "'           For a Mixed Return Pattern two and only two',/"
                     "'           return tables are allowed. Number provided = ', i5)",
                     ire - iri + 1);
        io::writeFmt(nlog, "('  RtnsecC; Problem when called by routine # ', i5,/' iplan = ', i15)",
                     icx, iplan);
        stopRun(1);
    }
    if (divactt < 0.00001f) return;

    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;
    const int ndlymx = ind.ndlymx;
    for (int irn = iri; irn <= ire; ++irn) {
        const float pct = own ? plancom.pcttotpp(irn) : dv2.pcttot(irn);
        if (pct > 0.00001f) continue;
        const int idly = own ? plancom.irtndlpp(irn) : dv2.irtndl(irn);
        const float const_ = -(pct * divactt / 10000.0f);
        const float ret =
            const_ * (daily ? daycom.dlyratd(daycom.idy, idly) : sy3.dlyrat(mon, idly));

        plancom.pdem(iplan) = std::max(plancom.pdem(iplan) + ret - divleft, 0.0f);
        plancom.pdemt(iplan) = std::max(plancom.pdemt(iplan) + ret - divleft, 0.0f);
        retx2 += ret;
        const int q = plancom.irnplan(irn);
        const bool other = q != iplan;
        if (other) {
            plancom.pdem(q) += ret;
            plancom.pdemt(q) += ret;
            plancom.pdrive(q) = pdrivex;
        }

        if (!daily) {
            // The pattern ends at its first value below 0.00001 after a positive one.
            bool met = false, ended = false;
            for (int j = 1; j <= ind.ndly(idly); ++j) {
                const int k = ind.imo + j - 1;
                const int kk = k <= ndlymx ? k : k - ndlymx;
                im = im + 1;
                if (im > 12) {
                    im = 1;
                    io::writeList(nlog, " Adjusting im ", im);
                }
                int imx = mon + im - 1;
                while (imx > 12) imx -= 12;
                const float v = sy3.dlyrat(imx, idly);
                if (v > 0.00001f)
                    met = true;
                else if (v < 0.00001f && met)
                    ended = true;
                const float c = ended ? 0.0f : (float)sy1.mthday(mon) / (float)sy1.mthday(imx);
                plancom.pobl(kk, iplan) += v * const_ * c;
                if (other) plancom.pobl(kk, q) += v * const_ * c;
            }
        } else {
            // The pattern day is tested before it wraps, so the day after 365 tests day 366.
            int id = daycom.idy;
            float c = 1.0f;
            for (int k = daycom.ido; k <= daycom.ido + 364; ++k) {
                const int kk = k <= ndlymx ? k : k - ndlymx;
                if (daycom.dlyratd(id, idly) < 0.00001f) c = 0.0f;
                while (id > 365) id -= 365;
                plancom.pobld(kk, iplan) += const_ * daycom.dlyratd(id, idly) * c;
                if (other) plancom.pobld(kk, q) += const_ * daycom.dlyratd(id, idly) * c;
                id = id + 1;
            }
        }
    }
}
