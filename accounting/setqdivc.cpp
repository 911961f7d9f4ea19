// setqdivc and setqdivx: book every slot of rule l2's chain into the node matrix qdiv for
// divactx cfs moved at the source node iscd. The flow entering the chain is divactx * opreff1;
// at a carrier c (node n = idvsta(c), efficiency eff = (100 - loss) / 100, stored in effmaxt1)
// that is not at the source node and not at the destination's node idcdx unless it is the last
// slot: divmon(c) += the flow; after another carrier qdiv 20 (in), 18 (carried) and 32 (loss),
// as the first carrier 31 (from the river), 18 and 33 (loss). setqdivc returns a loss above
// 0.001 cfs through the carrier's own return table; setqdivx (the carrier rule with loss, which
// returns its losses itself) does not. The flow passed on loses the carrier's loss whether or not
// the carrier was booked. A river slot books the flow in column 36 of its node.
#include "accounting.h"

#include <cassert>

static void bookChain(const bool returnLosses, const int& ncarry, const int& ncnum, const int& l2,
                      const int& iscd, const int& idcdx, const float& divactx, float& effmaxt1,
                      const FArray<int, 2>& intern, const FArray<int, 1>& idvsta,
                      FArray<float, 2>& qdiv, FArray<float, 1>& divmon, const float& opreff1,
                      const FArray<float, 2>& oprlossc, const FArray<int, 2>& internt,
                      const int& icx) {
    if (ncarry == 0 || ncnum < 1) return;
    float o = divactx * opreff1;
    bool afterCarrier = false;
    for (int j = 1; j <= ncnum; ++j) {
        if (internt(l2, j) == 1) {
            const int c = intern(l2, j);
            // The rule input rejects a chain slot that names no structure.
            assert(c > 0);
            const float eff = (100.0f - oprlossc(l2, j)) / 100.0f;
            effmaxt1 = eff;
            const int n = idvsta(c);
            const float loss = (1.0f - eff) * o;
            if (n != iscd && (n != idcdx || j == ncnum)) {
                divmon(c) += o;
                if (afterCarrier) {
                    qdiv(20, n) += o;
                    qdiv(18, n) += o - loss;
                    qdiv(32, n) += loss;
                } else {
                    qdiv(18, n) += o - loss;
                    qdiv(31, n) += o;
                    qdiv(33, n) += loss;
                }
            }
            if (returnLosses && loss > 0.001f) {
                float lossx = loss;
                int nx = n;
                rtnxcu(icx, lossx, l2, c, nx, c);
            }
            afterCarrier = true;
            o = o * eff;
        } else if (internt(l2, j) == 2) {
            assert(intern(l2, j) > 0);
            qdiv(36, intern(l2, j)) += o;
            afterCarrier = false;
        }
    }
}

void setqdivc(const int& /*nlog*/, const int& ncarry, const int& ncnum, const int& /*nd*/,
              const int& /*nd2*/, const int& l2, const int& iscd, const int& idcdx,
              const int& /*idcdc*/, const int& /*nriver*/, const float& divactx,
              const float& /*tranloss*/, float& effmaxt1, const float& /*fac*/,
              const int& /*maxsta*/, const int& /*maxdiv*/, const int& /*maxqdiv*/,
              const int& /*maxopr*/, const FArray<int, 2>& intern, const FArray<int, 1>& idvsta,
              FArray<float, 2>& qdiv, FArray<float, 1>& divmon, const int& /*maxrtnpp*/,
              const int& /*maxplan*/, const float& opreff1, const int& /*ipuse*/,
              const FArray<float, 1>& /*pctlospp*/, const FArray<float, 1>& /*rlossp*/,
              const FArray<float, 2>& oprlossc, const FArray<int, 2>& internt, const int& icx,
              const FStr<12>& /*corid1*/) {
    bookChain(true, ncarry, ncnum, l2, iscd, idcdx, divactx, effmaxt1, intern, idvsta, qdiv, divmon,
              opreff1, oprlossc, internt, icx);
}

void setqdivx(const int& /*nlog*/, const int& ncarry, const int& ncnum, const int& /*nd*/,
              const int& /*nd2*/, const int& l2, const int& iscd, const int& idcdx,
              const int& /*idcdc*/, const int& /*nriver*/, const float& divactx,
              const float& /*tranloss*/, float& effmaxt1, const float& /*fac*/,
              const int& /*maxsta*/, const int& /*maxdiv*/, const int& /*maxqdiv*/,
              const int& /*maxopr*/, const FArray<int, 2>& intern, const FArray<int, 1>& idvsta,
              FArray<float, 2>& qdiv, FArray<float, 1>& divmon, const int& /*maxrtnpp*/,
              const int& /*maxplan*/, const float& opreff1, const int& /*ipuse*/,
              const FArray<float, 1>& /*pctlospp*/, const FArray<float, 1>& /*rlossp*/,
              const FArray<float, 2>& oprlossc, const FArray<int, 2>& internt, const int& icx,
              const FStr<12>& /*corid1*/) {
    bookChain(false, ncarry, ncnum, l2, iscd, idcdx, divactx, effmaxt1, intern, idvsta, qdiv,
              divmon, opreff1, oprlossc, internt, icx);
}
