// What the two bookovers (rsrspu, type 6; rsrspup, type 34) share: the destination accounts the
// rule names, the water the source account can give and the room the destination accounts have.
#include "reservoirs.h"

#include <algorithm>

BookoverAccounts bookoverAccounts(std::string_view who, const FStr<12>& id, const int& nd,
                                  const int& iacc) {
    BookoverAccounts a;
    a.nro = iacc > 0 ? 1 : -iacc;
    a.idow = iacc > 0 ? accountIndex(who, id, nd, iacc) : accountRun(who, id, nd, 1, a.nro);
    a.irest1 = iacc > 0 ? -1 : 0;
    return a;
}

float bookoverSource(const int& nr, const int& nd, const int& irow) {
    float resavl = rs1.curown(irow);
    if (nd != nr)
        resavl = std::max(std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(irow)), 0.0f);
    return resavl;
}

float bookoverRoom(const int& nr, const int& nd, const BookoverAccounts& a, float& cursa) {
    cursa = 0.0f;
    for (int k = a.idow; k <= a.idow + a.nro - 1; ++k)
        cursa = cursa + (rs1.ownmax(k) - rs1.curown(k));
    float resalo = cursa;
    if (nd != nr) resalo = std::min(rs3.tarmax(nd) - rs2.cursto(nd), cursa);
    return std::max(resalo, 0.0f);
}
