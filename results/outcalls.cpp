// outcalls: the call location lookup of the station records. For a structure whose node recorded
// the call location imcd1 (the node of least free flow below it, 0 none, -1 nothing recorded),
// estimates the right calling there: the supply by priority of the structure at imcd1 (cfs) is
// compared with the running total of that structure's decrees in right order; each right whose
// running total reaches it (diversion and instream rights "at least", reservoir rights "greater
// than", acre-feet) gives ccallr1 its decree, so the last such right wins. ccallr1 is -1 and
// ccallid "NA" when no right is found. nx and ctype1 are accepted and not used: the result
// depends on imcd1 alone.
#include "results.h"

namespace {
// Visits the rights k = 1..n of structure s (owner(k) = s) in index order: through the lists
// first/next of the writers' index when given, else by testing every right.
template <class Owner, class Visit>
void rightsOf(int s, int n, Owner owner, const FArray<int, 1>* first, const FArray<int, 1>* next,
              Visit visit) {
    if (first) {
        if (s > first->ubound()) return;
        for (int k = (*first)(s); k > 0; k = (*next)(k)) visit(k);
    } else {
        for (int k = 1; k <= n; ++k)
            if (owner(k) == s) visit(k);
    }
}
// The lookup itself: the supply at imcd1 against the running totals of its rights.
void lookUp(const int& imcd1, float& ccallr1, FStr<12>& ccallid, const Outwork* w) {
    const int c = callcom.istrtype(imcd1);
    const FArray<float, 2>& q = sy3.qdiv;
    const float divpri =
        (q(8, imcd1) + q(14, imcd1) + q(5, imcd1) - q(16, imcd1)) + (q(16, imcd1) + q(19, imcd1));
    float total = 0.0f;
    if (c >= 1 && c <= 5000) {
        const int nd = c;
        rightsOf(
            nd, ind.numdvr, [](int k) { return dv3.idivco(1, k); }, w ? &w->fdvr : nullptr,
            w ? &w->ndvr : nullptr,
            [&](int k) {
                total += dv3.dcrdiv(k);
                if (total >= divpri) {
                    ccallr1 = dv3.dcrdiv(k);
                    ccallid = cid.cdivid(nd);
                }
            });
    } else if (c >= 5001 && c <= 7500) {
        const int nf = c - 5000;
        rightsOf(
            nf, ind.numfrr, [](int k) { return ifr.iifrco(k); }, w ? &w->ffrr : nullptr,
            w ? &w->nfrr : nullptr,
            [&](int k) {
                total += ifr.dcrifr(k);
                if (total >= divpri) {
                    ccallr1 = ifr.dcrifr(k);
                    ccallid = cid.cifrid(nf);
                }
            });
    } else if (c >= 7501 && c <= 10000) {
        const int nr = c - 7500;
        rightsOf(
            nr, ind.numrsr, [](int k) { return rs3.iresco(1, k); }, w ? &w->frsr : nullptr,
            w ? &w->nrsr : nullptr,
            [&](int k) {
                total += rs3.dcrres(k);
                if (total > divpri) {
                    ccallr1 = rs3.dcrres(k);
                    ccallid = cid.cresid(nr);
                }
            });
    }
}
} // namespace

void outcalls(const int& imcd1, const int& nx, float& ccallr1, const FStr<12>& ctype1,
              FStr<12>& ccallid, const Outwork* w) {
    (void)nx, (void)ctype1;
    ccallid = "NA";
    ccallr1 = -1.0f;
    callcom.ioutcs = 0;
    if (imcd1 <= 0) return;
    // Looked up already in this pass of the records.
    Outwork::CallAt* memo = nullptr;
    if (w != nullptr && w->pass != 0 && (size_t)imcd1 < w->callAt.size()) {
        memo = &w->callAt[(size_t)imcd1];
        if (memo->pass == w->pass) {
            ccallr1 = memo->ccallr;
            ccallid = memo->id;
            return;
        }
    }
    lookUp(imcd1, ccallr1, ccallid, w);
    if (memo != nullptr) *memo = Outwork::CallAt{w->pass, ccallr1, ccallid};
}
