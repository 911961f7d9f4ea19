// rtncarry: returns the conveyance losses of the carriers of a carrier rule with loss (type 45).
// The flow divactx * opreff1 enters the first slot; each carrier slot loses (100 - loss) / 100
// of what reaches it (effmaxt1 = that efficiency of the last carrier met) and a loss above
// 0.001 cfs returns through the carrier's own return table, the carrier being both user and
// structure and its node the node the water left: credited to plan iplan when iplan != 0.
// Other slots pass the flow unchanged. ncarry 0: nothing.
#include "accounting.h"

void rtncarry(const CarrierChain& chain, const int& iplan, const float& divactx, float& effmaxt1,
              const int& icx) {
    const int& l2 = chain.l2;
    const int& ncarry = chain.ncarry;
    const int& ncnum = chain.ncnum;
    const float& opreff1 = chain.opreff1;
    const FArray<int, 2>& intern = opr2.intern;
    const FArray<int, 2>& internt = opr2.internt;
    const FArray<float, 2>& oprlossc = opr2.oprlossc;
    const FArray<int, 1>& idvsta = dv1.idvsta;
    if (ncarry == 0) return;
    float divactc = divactx * opreff1;
    for (int k = 1; k <= ncnum; ++k) {
        const int ncar = intern(l2, k);
        if (internt(l2, k) != 1) continue;
        effmaxt1 = (100.0f - oprlossc(l2, k)) / 100.0f;
        const float oprlost = (1.0f - effmaxt1) * divactc;
        if (oprlost > 0.001f) {
            const int inode = idvsta(ncar);
            if (iplan != 0)
                rtnxcup(icx, oprlost, l2, ncar, inode, ncar, iplan);
            else
                rtnxcu(icx, oprlost, ncar, inode, ncar);
        }
        divactc = divactc * effmaxt1;
    }
}
