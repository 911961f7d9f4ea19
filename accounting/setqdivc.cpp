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

static void bookChain(const bool returnLosses, const CarrierChain& chain, const int& iscd,
                      const int& idcdx, const float& divactx, float& effmaxt1, const int& icx) {
    const int& l2 = chain.l2;
    const int& ncarry = chain.ncarry;
    const int& ncnum = chain.ncnum;
    const float& opreff1 = chain.opreff1;
    const FArray<int, 2>& intern = opr2.intern;
    const FArray<int, 2>& internt = opr2.internt;
    const FArray<float, 2>& oprlossc = opr2.oprlossc;
    const FArray<int, 1>& idvsta = dv1.idvsta;
    FArray<float, 2>& qdiv = sy3.qdiv;
    FArray<float, 1>& divmon = dv1.divmon;
    if (ncarry == 0 || ncnum < 1) return;
    float o = divactx * opreff1;
    bool afterCarrier = false;
    for (int j = 1; j <= ncnum; ++j) {
        if (internt(l2, j) == 1) {
            const int c = intern(l2, j);
            // The rule input rejects a chain slot that names no structure; a 0 here would end
            // the run with the bounds report of idvsta.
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
                rtnxcu(icx, lossx, c, nx, c);
            }
            afterCarrier = true;
            o = o * eff;
        } else if (internt(l2, j) == 2) {
            qdiv(36, intern(l2, j)) += o;
            afterCarrier = false;
        }
    }
}

void setqdivc(const CarrierChain& chain, const int& iscd, const int& idcdx, const float& divactx,
              float& effmaxt1, const int& icx) {
    bookChain(true, chain, iscd, idcdx, divactx, effmaxt1, icx);
}

void setqdivx(const CarrierChain& chain, const int& iscd, const int& idcdx, const float& divactx,
              float& effmaxt1, const int& icx) {
    bookChain(false, chain, iscd, idcdx, divactx, effmaxt1, icx);
}
