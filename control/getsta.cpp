// getsta: the structure of kind idiv standing at river node n. Kinds: 0 diversion, 1 stream
// gauge, 3 instream flow station, 6 well, 7 plan; any other kind finds nothing. ifound is the
// structure's index and idreqx its ID (0 and blank when there is none); with several structures
// of the kind at the node the last one in its list wins. is1 = n.
#include "control.h"

namespace {
// The last j in 1..count with node(j) == n, and its ID.
void lastAt(const int n, const FArray<int, 1>& node, const FArray<FStr<12>, 1>& ids,
            const int count, int& ifound, FStr<12>& idreqx) {
    for (int j = 1; j <= count; ++j) {
        if (node(j) == n) {
            ifound = j;
            idreqx = ids(j);
        }
    }
}
} // namespace

void getsta(const int& idiv, const int& n, int& is1, int& ifound, FStr<12>& idreqx) {
    is1 = n;
    ifound = 0;
    idreqx.clear();
    switch (idiv) {
    case 0: lastAt(n, dv1.idvsta, cid.cdivid, ind.numdiv, ifound, idreqx); break;
    case 1: lastAt(n, sy2.irusta, cid.crunid, ind.numrun, ifound, idreqx); break;
    case 3: lastAt(n, ifr.ifrsta, cid.cifrid, ind.numifr, ifound, idreqx); break;
    case 6: lastAt(n, wel.idvstaw, welc.cdividw, wel.numdivw, ifound, idreqx); break;
    case 7: lastAt(n, plancom.ipsta, plancom.pid, plancom.nplan, ifound, idreqx); break;
    default: break;
    }
}
