// The run table of the network: for every node the last node of the run of nodes numbered one
// after the other that starts there (idncod(k) = k + 1 along it). The walks of a step ask for
// run ends thousands of times on the same network; the table answers in one look-up what the
// scan finds node by node.
#include "internal.h"
#include "accounting/accounting.h"
#include "platform/wide.h"

#include <algorithm>
#include <string>

RiverRunTable riverRunTable;
const BlockRegistrar riverRunTableBlock("riverRunTable", riverRunTable);

void RiverRunTable::dimension() { cell.reserve((size_t)std::max(ind.maxsta, 0) + 1); }

void riverRunsKnown(const int* down0, const int& numsta) {
    RiverRunTable& t = riverRunTable;
    if (down0 == nullptr || numsta < 1 || walkPlain()) {
        t.down0 = nullptr;
        t.numsta = 0;
        return;
    }
    t.cell.resize((size_t)numsta + 1);
    t.cell[(size_t)numsta] = {numsta, down0[numsta - 1]};
    for (int k = numsta - 1; k >= 1; --k)
        t.cell[(size_t)k] =
            down0[k - 1] == k + 1 ? t.cell[(size_t)k + 1] : RiverRunTable::Cell{k, down0[k - 1]};
    t.down0 = down0;
    t.numsta = numsta;
}

void riverRunSub(float* p, const int& n, const float& d) { wide::subEach(p, n, d); }
void riverRunAdd(float* p, const int& n, const float& d) { wide::addEach(p, n, d); }
void riverRunAdd2(float* p, float* q, const int& n, const float& d) { wide::addEach(p, q, n, d); }
void riverRunSub3(float* p, float* q, float* r, const int& n, const float& d) {
    wide::subEach(p, q, r, n, d);
}
void riverRunAdd3(float* p, float* q, float* r, const int& n, const float& d) {
    wide::addEach(p, q, r, n, d);
}

void riverRunAddAtMost0(float* p, const int& n, const float& d) { wide::addAtMost0(p, n, d); }

void riverFlowsBelow(int n, const int& count, const float& d, const bool& add) {
    FArray<float, 1>&avail = sy2b.avail, &river = sy2b.river, &avinp = sy2b.avinp;
    const FArray<int, 1>& idncod = sy2.idncod;
    walkAvailWay(avail, n, count);
    int done = 0;
    if (avail.lbound() == 1 && river.lbound() == 1 && avinp.lbound() == 1 && idncod.lbound() == 1) {
        float* av = avail.data();
        float* rv = river.data();
        float* ai = avinp.data();
        const int top = std::min({avail.extent(), river.extent(), avinp.extent(), idncod.extent()});
        riverRuns(idncod.data(), top, n, done, count, [&](const int& a, const int& e) {
            if (add)
                riverRunAdd3(av + (a - 1), rv + (a - 1), ai + (a - 1), e - a + 1, d);
            else
                riverRunSub3(av + (a - 1), rv + (a - 1), ai + (a - 1), e - a + 1, d);
        });
    }
    for (int k = done + 1; k <= count; ++k) {
        avail(n) = add ? avail(n) + d : avail(n) - d;
        river(n) = add ? river(n) + d : river(n) - d;
        avinp(n) = add ? avinp(n) + d : avinp(n) - d;
        n = idncod(n);
    }
}
