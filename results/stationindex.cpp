// stationIndex: the index of the result writers' work lists (see Outwork): per river node the
// structures of each kind at it and per structure its rights, each in index order, so that the
// station records and the call location lookups visit only what belongs to them. Lists are built
// from the last entry back, so each comes out in index order. A right whose structure index lies
// outside the structure codes belongs to no structure a code can name and is left out.
#include "results.h"

namespace {
// Puts entries n..1 onto the lists of their owners owner(k) (0 or beyond the heads: none).
template <class Owner> void chain(int n, Owner owner, FArray<int, 1>& first, FArray<int, 1>& next) {
    for (int k = n; k >= 1; --k) {
        const int s = owner(k);
        if (s < 1 || s > first.ubound()) continue;
        next(k) = first(s);
        first(s) = k;
    }
}
} // namespace

void stationIndex(Outwork& w) {
    chain(
        ind.numrun, [](int k) { return sy2.irusta(k); }, w.fgau, w.ngau);
    chain(
        ind.numdiv, [](int k) { return dv1.idvsta(k); }, w.fdiv, w.ndiv);
    chain(
        ind.numres, [](int k) { return rs2.irssta(k); }, w.fres, w.nres);
    chain(
        ind.numifr, [](int k) { return ifr.ifrsta(k); }, w.fifr, w.nifr);
    chain(
        plancom.nplan, [](int k) { return plancom.ipsta(k); }, w.fpln, w.npln);
    chain(
        wel.numdivw, [](int k) { return wel.idivcow2(k) == 0 ? wel.idvstaw(k) : 0; }, w.fwel,
        w.nwel);
    chain(
        ind.numdvr, [](int k) { return dv3.idivco(1, k); }, w.fdvr, w.ndvr);
    chain(
        ind.numfrr, [](int k) { return ifr.iifrco(k); }, w.ffrr, w.nfrr);
    chain(
        ind.numrsr, [](int k) { return rs3.iresco(1, k); }, w.frsr, w.nrsr);
}
