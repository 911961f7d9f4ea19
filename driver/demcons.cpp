// demcons: the demands of the data set against the water rights that can serve them.
//
// ioptiox 0 (once, before the time loop): the decree totals, cfs, of the switched-on rights of
// every diversion (dv4.demcond) and every instream flow station (ifr.demconi). A structure that
// has rights gets the sum of those whose switch is not 0; one without rights keeps its value.
//
// Any other ioptiox (every year, once the year's series are read): account.demcon(month, node),
// the monthly demand at each river node as limited by the structures' decree totals and, for
// diversions, their capacities (cfs); with a demand type given in the control file (icondem not
// 0) the plain demand. The check file lists each structure whose demand passes its limit, the
// first such month of the year only (values in af for that month); the log points there when a
// diversion is listed. The limit test compares the node's running total of the demands (the
// structures of the kind at the node processed so far, in index order) with the structure's own
// limits; a diversion gets 0.1 cfs of tolerance, an instream station none. Warnings only.
#include "driver/driver.h"

#include <algorithm>

namespace {

constexpr float kSmall = 0.00001f; // a month's demand below this adds nothing
constexpr float kTolerance = 0.1f; // cfs a diversion's demand may pass its limits unlisted

const char* const kLineFmt = "(i5,i5,2x,a4,1x,a12,1x,a24,3(1x,f8.0),1x,a4)";

// The headers of the listing, written with its first line: the pointer in the log (diversions
// only), then the heading of the check file.
void listingHeader(const bool diversion) {
    if (diversion)
        io::writeFmt(ind.nlog,
                     "(/,72('_'),/'  DemCons; Warning See *.chk for details in year',i5,/"
                     "'           Regarding: ',a32,/"
                     "'           Note only first occurrence (year) is printed')",
                     ind.iyr, FStr<32>("Demand Vs Div Rights"));
    io::writeFmt(ind.nchk, "(/72('_'),//'  Demcons; Warning the following structure has a',"
                           "' demand that is limited by water rights',/"
                           "'           or capacity. This limit may be OK if',"
                           "' the structure is controlled by an operating right'/"
                           "'           Note; only 1 value is printed per year',/"
                           "'           All units are af',//"
                           "'    # Year  Mon  ID           Name                   ',"
                           "'    Demand   Rights Capacity Type',/"
                           "' ___eb___exxb__exb__________exb_____________________e',"
                           "'xb_______exb______exb______exb__e')");
}

// Decree totals of the switched-on rights.
void decreeTotals() {
    for (int k = 1; k <= ind.numdvr; ++k)
        if (dv3.idivco(1, k) > 0) dv4.demcond(dv3.idivco(1, k)) = 0.0f;
    for (int k = 1; k <= ind.numfrr; ++k)
        if (ifr.iifrco(k) > 0) ifr.demconi(ifr.iifrco(k)) = 0.0f;

    for (int k = 1; k <= ind.numdvr; ++k)
        if (dv3.idvrsw(k) != 0) dv4.demcond(dv3.idivco(1, k)) += dv3.dcrdiv(k);
    for (int k = 1; k <= ind.numfrr; ++k)
        if (ifr.iifrsw(k) != 0) ifr.demconi(ifr.iifrco(k)) += ifr.dcrifr(k);
}

void clearNodeMonths(FArray<float, 2>& a) {
    for (int is = 1; is <= ind.numsta; ++is)
        for (int i = 1; i <= 12; ++i) a(i, is) = 0.0f;
}

// The year's demand at each node as limited by rights and capacity, and its listing.
void limitedDemand() {
    FArray<float, 2>& dum = sy4.dum;
    int iprint = 0;
    clearNodeMonths(account.demcon);
    clearNodeMonths(dum);

    // Diversions: iprint counts the lines written.
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (dv1.idivsw(nd) == 0) continue;
        const int is = dv1.idvsta(nd);
        for (int nu = dv1.nduser(nd); nu <= dv1.nduser(nd + 1) - 1; ++nu) {
            int ipm = 0;
            for (int i = 1; i <= 12; ++i) {
                if (dv4.diver(i, nu) < kSmall) continue;
                dum(i, is) += dv4.diver(i, nu);
                if (dum(i, is) - kTolerance > dv4.demcond(nd) ||
                    dum(i, is) - kTolerance > dv1.divcap(nd)) {
                    ++ipm;
                    if (ipm == 1) {
                        ++iprint;
                        if (iprint == 1) listingHeader(true);
                        const float fac = ind.factor * (float)sy1.mthday(i);
                        io::writeFmt(ind.nchk, kLineFmt, iprint, sy1.iyrmo(i), charx.xmonam(i),
                                     cid.cdivid(nd), name1.divnam1(nd), fac * dum(i, is),
                                     fac * dv4.demcond(nd), fac * dv1.divcap(nd), " Div");
                    }
                }
                if (ind.icondem != 0)
                    account.demcon(i, is) += dv4.divert(i, nu);
                else
                    account.demcon(i, is) +=
                        std::min({dv4.demcond(nd), dv1.divcap(nd), dv4.divert(i, nu)});
            }
        }
    }

    // Instream stations: iprint counts every month over the limit, so the numbers may skip.
    clearNodeMonths(dum);
    for (int nf = 1; nf <= ind.numifr; ++nf) {
        const int is = ifr.ifrsta(nf);
        int ipm = 0;
        for (int i = 1; i <= 12; ++i) {
            const float flow = ifr.flowr(i, nf);
            if (flow < kSmall) continue;
            dum(i, is) += flow;
            if (dum(i, is) > ifr.demconi(nf)) {
                ++iprint;
                ++ipm;
                if (ipm == 1) {
                    if (iprint == 1) listingHeader(false);
                    const float fac = ind.factor * (float)sy1.mthday(i);
                    io::writeFmt(ind.nchk, kLineFmt, iprint, sy1.iyrmo(i), charx.xmonam(i),
                                 cid.cifrid(nf), name1.xfrnam1(nf), fac * dum(i, is),
                                 fac * ifr.demconi(nf), -1.0f, " Isf");
                }
            }
            // The instream side adds the node's running total, where the diversion side adds
            // the user's own demand; with one station at a node the two agree.
            if (ind.icondem != 0)
                account.demcon(i, is) += dum(i, is);
            else
                account.demcon(i, is) += std::min(dum(i, is), ifr.demconi(nf));
        }
    }
}

} // namespace

void demcons(int& ioptiox) {
    if (ioptiox == 0)
        decreeTotals();
    else
        limitedDemand();
}
