// getid: the structure named by the 12-character ID idreqx, searched by the type code idiv.
// is1 receives its river node, ir1 its index in its own table, ir2 (code 7 only) its place among
// the sole-source wells. The tables are tried in a fixed order and the first equal entry wins;
// IDs are compared in all 12 characters, letter case significant.
// Codes: -3 diversions; -2 instream flows; -1 any kind but plans; 0 diversions, instream flows,
// then any river node; 1 gauges; 2 reservoirs; 3 operating rules (is1 = -1); 4 river nodes;
// 6 wells; 7 wells, counting the sole-source wells; 8 plans. Any other code searches nothing.
// Not found: all three 0, no message; callers test is1.
#include "results.h"

#include "state/idindex.h"

namespace {
bool codeIn(int idiv, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == idiv) return true;
    return false;
}
} // namespace

void getid(const int& idiv, int& is1, int& ir1, int& ir2, const FStr<12>& idreqx) {
    is1 = 0;
    ir1 = 0;
    ir2 = 0;
    int n = 0;

    if (codeIn(idiv, {-3, -1, 0}) && (n = findId(cid.cdivid, ind.numdiv, idreqx, Match::First))) {
        ir1 = n;
        is1 = dv1.idvsta(n);
        return;
    }
    if (codeIn(idiv, {-2, -1, 0}) && (n = findId(cid.cifrid, ind.numifr, idreqx, Match::First))) {
        ir1 = n;
        is1 = ifr.ifrsta(n);
        return;
    }
    if (codeIn(idiv, {-1, 1}) && (n = findId(cid.crunid, ind.numrun, idreqx, Match::First))) {
        ir1 = n;
        is1 = sy2.irusta(n);
        return;
    }
    if (codeIn(idiv, {-1, 0, 4}) && (n = findId(cid.cstaid, ind.numsta, idreqx, Match::First))) {
        ir1 = n;
        is1 = n;
        return;
    }
    if (codeIn(idiv, {-1, 2}) && (n = findId(cid.cresid, ind.numres, idreqx, Match::First))) {
        ir1 = n;
        is1 = rs2.irssta(n);
        return;
    }
    if (codeIn(idiv, {-1, 3}) && (n = findId(cid.corid, ind.numopr, idreqx, Match::First))) {
        ir1 = n;
        is1 = -1;
        return;
    }
    if (codeIn(idiv, {-1, 6}) && (n = findId(welc.cdividw, wel.numdivw, idreqx, Match::First))) {
        ir1 = n;
        is1 = wel.idvstaw(n);
        return;
    }
    if (idiv == 7) {
        // The count of sole-source wells up to and including well i, so a match gives the well's
        // place among them (its record position after the diversions in the structure summary).
        int nsole = 0;
        for (int i = 1; i <= wel.numdivw; ++i) {
            if (wel.idivcow2(i) == 0) ++nsole;
            if (welc.cdividw(i) == idreqx) {
                ir1 = i;
                is1 = wel.idvstaw(i);
                ir2 = nsole;
                return;
            }
        }
        return;
    }
    if (idiv == 8 && (n = findId(plancom.pid, plancom.nplan, idreqx, Match::First))) {
        ir1 = n;
        is1 = plancom.ipsta(n);
    }
}
