// outwr2: the structure data block of a report page, written on unit nf.
//
// Kind 1 (river node is): the direct diversion rights of the structures at the node and the
// instream flow rights of the stations there, counted together; the capacity is that of the last
// diversion structure found, or 0 once an instream right is found; the well lines show the rights
// of the well tied to that diversion structure (zeros when there is none). Kind 2 (river node
// is): the storage rights of the reservoirs there (af) with the maximum content of the last one
// found. Kind 6 (well nid): its well rights and its pumping capacity. Rates are in cfs, volumes
// the rate times factor x 30 and factor x 31 (af). Rights count whatever their switch; a place
// without rights writes nothing. The capacity lines carry the constant 1. A report that writes
// the block on many pages finds each place's rights through an index built once (outwr2Index),
// the same rights in the same order as the plain loops over every right.
#include "reports/reports.h"

#include <algorithm>

namespace {

constexpr const char* kHeadCfs = "(/,'    STRUCTURE DATA            : ',"
                                 "'    #       cfs     af@30     af@31',/,"
                                 "32x,'_____ _________ _________ _________')";
constexpr const char* kHeadAf = "(/,'    STRUCTURE DATA            :     #        af',/,"
                                "'                                _____ _________')";

// One line of a rate: the count, the rate and its 30- and 31-day volumes.
void rateLine(const int& nf, const char* fmt, const int& n, const float& q, const float& c30,
              const float& c31) {
    io::writeFmt(nf, fmt, n, q, q * c30, q * c31);
}

} // namespace

namespace {

// The rights of one list of a place: with an index the list of the place (when the place lies
// within the list heads), else every right, each tested by the caller as the plain loop tests it.
template <class Fn>
void eachRight(const FArray<int, 1>* first, const FArray<int, 1>* next, const int& place,
               const int& n, Fn fn) {
    if (first && next && place >= 1 && place <= first->ubound()) {
        for (int k = (*first)(place); k != 0; k = (*next)(k)) fn(k);
        return;
    }
    for (int k = 1; k <= n; ++k) fn(k);
}

// Puts entries n..1 onto the lists of their owners owner(k) (0 or beyond the heads: none), so
// that each list comes out in entry order.
template <class Owner>
void chain(const int& n, Owner owner, FArray<int, 1>& first, FArray<int, 1>& next) {
    for (int k = n; k >= 1; --k) {
        const int s = owner(k);
        if (s < 1 || s > first.ubound()) continue;
        next(k) = first(s);
        first(s) = k;
    }
}

void block(const RightsAt* at, const int& itype, const int& is, const int& nid, const int& nf) {
    const float c30 = ind.factor * 30.0f;
    const float c31 = ind.factor * 31.0f;
    const int one = 1;
    const bool indexed = at != nullptr && !writePlain();
    const RightsAt* x = indexed ? at : nullptr;

    if (itype == 1) {
        int nwr = 0, nd = 0;
        float cap = 0.0f, dcrt = 0.0f;
        eachRight(x ? &x->fdvr : nullptr, x ? &x->ndvr : nullptr, is, ind.numdvr, [&](int k) {
            const int d = dv3.idivco(1, k);
            if (d < 1 || d > ind.numdiv || dv1.idvsta(d) != is) return;
            ++nwr;
            dcrt += dv3.dcrdiv(k);
            cap = dv1.divcap(d);
            nd = d;
        });
        eachRight(x ? &x->ffrr : nullptr, x ? &x->nfrr : nullptr, is, ind.numfrr, [&](int k) {
            const int f = ifr.iifrco(k);
            if (f < 1 || f > ind.numifr || ifr.ifrsta(f) != is) return;
            ++nwr;
            dcrt += ifr.dcrifr(k);
            cap = 0.0f;
        });
        int nwrw = 0;
        float capw = 0.0f, dcrw = 0.0f;
        if (nd > 0 && dv1.idivco2(nd) > 0) {
            const int nw = dv1.idivco2(nd);
            eachRight(x ? &x->fwrw : nullptr, x ? &x->nwrw : nullptr, nw, wel.numdvrw, [&](int k) {
                if (wel.idivcow(1, k) != nw) return;
                ++nwrw;
                dcrw += wel.dcrdivw(k);
                capw = wel.divcapw(nw);
            });
        }
        if (nwr == 0) return;
        io::writeFmt(nf, kHeadCfs);
        rateLine(nf, "('      Diversion Capacity      : ',i5,3f10.0)", one, cap, c30, c31);
        rateLine(nf, "('      Diversion Rights        : ',i5,3f10.0)", nwr, dcrt, c30, c31);
        rateLine(nf, "('      Well Capacity           : ',i5,3f10.0)", one, capw, c30, c31);
        rateLine(nf, "('      Well Rights             : ',i5,3f10.0)", nwrw, dcrw, c30, c31);
    } else if (itype == 2) {
        int nwr = 0;
        float cap = 0.0f, dcrt = 0.0f;
        eachRight(x ? &x->frsr : nullptr, x ? &x->nrsr : nullptr, is, ind.numrsr, [&](int k) {
            const int r = rs3.iresco(1, k);
            if (r < 1 || r > ind.numres || rs2.irssta(r) != is) return;
            ++nwr;
            dcrt += rs3.dcrres(k);
            cap = rs1.volmax(r);
        });
        if (nwr == 0) return;
        io::writeFmt(nf, kHeadAf);
        io::writeFmt(nf, "('      Capacity                : ',i5,f10.0)", one, cap);
        io::writeFmt(nf, "('      Reservoir Rights        : ',i5,f10.0)", nwr, dcrt);
    } else if (itype == 6) {
        int nwr = 0;
        float cap = 0.0f, dcrt = 0.0f;
        eachRight(x ? &x->fwrw : nullptr, x ? &x->nwrw : nullptr, nid, wel.numdvrw, [&](int k) {
            if (wel.idivcow(1, k) != nid) return;
            ++nwr;
            dcrt += wel.dcrdivw(k);
            cap = wel.divcapw(nid);
        });
        if (nwr == 0) return;
        io::writeFmt(nf, kHeadCfs);
        rateLine(nf, "('      Well Capacity           : ',i5,3f10.0)", one, cap, c30, c31);
        rateLine(nf, "('      Well Rights             : ',i5,3f10.0)", nwr, dcrt, c30, c31);
    } else {
        return;
    }
    io::writeFmt(nf, "('  ')");
}

} // namespace

void outwr2(const int& itype, const int& is, const int& nid, const int& nf) {
    block(nullptr, itype, is, nid, nf);
}

void outwr2(const RightsAt& at, const int& itype, const int& is, const int& nid, const int& nf) {
    block(&at, itype, is, nid, nf);
}

void outwr2Index(RightsAt& at) {
    const int numsta = std::max(1, ind.numsta);
    at.fdvr.dimension("fdvr", numsta);
    at.ffrr.dimension("ffrr", numsta);
    at.frsr.dimension("frsr", numsta);
    at.fwrw.dimension("fwrw", std::max(1, wel.numdivw));
    at.ndvr.dimension("ndvr", std::max(1, ind.numdvr));
    at.nfrr.dimension("nfrr", std::max(1, ind.numfrr));
    at.nrsr.dimension("nrsr", std::max(1, ind.numrsr));
    at.nwrw.dimension("nwrw", std::max(1, wel.numdvrw));
    chain(
        ind.numdvr,
        [](int k) {
            const int d = dv3.idivco(1, k);
            return d >= 1 && d <= ind.numdiv ? dv1.idvsta(d) : 0;
        },
        at.fdvr, at.ndvr);
    chain(
        ind.numfrr,
        [](int k) {
            const int f = ifr.iifrco(k);
            return f >= 1 && f <= ind.numifr ? ifr.ifrsta(f) : 0;
        },
        at.ffrr, at.nfrr);
    chain(
        ind.numrsr,
        [](int k) {
            const int r = rs3.iresco(1, k);
            return r >= 1 && r <= ind.numres ? rs2.irssta(r) : 0;
        },
        at.frsr, at.nrsr);
    chain(
        wel.numdvrw, [](int k) { return wel.idivcow(1, k); }, at.fwrw, at.nwrw);
}
