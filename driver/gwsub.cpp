// gwsub: ground water and the river at the start of a time step, node by node in index order.
// Each node's account gwstor (negative: owed to ground water) first settles the previous step's
// exchanges (gw2riv supplied, gw2gw repaid); a debt above 0.01 cfs is repaid from the river, all
// of it with the well switch iwell 1, at most the node's stream loss gwmaxr with 2 or more,
// nothing with 0 or less; a river flow below -0.01 cfs is made up from ground water (gw2riv).
// Either change is carried down: river and avinp at every node below, whose accounts move
// towards 0 by the same amount. qtribu follows the node's own change and is cleared at 0.01 cfs
// or less. Once every node is done, avail = river at every node. Flows cfs.
#include "driver.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "walkspeed/walkspeed.h"

namespace {
// Carries a change q of the flow at node n to every node below it; their accounts gain g, up to
// 0. The nodes numbered one after the other down the river are one block of each array, done run
// by run: each node gets the same single operations as node by node. Where the walk leaves the
// arrays it goes on node by node, whose checked look-up then reports it.
void below(const int& n, const float& q, const float& g) {
    FArray<float, 1>& river = sy2b.river;
    FArray<float, 1>& avinp = sy2b.avinp;
    FArray<float, 1>& gwstor = wel.gwstor;
    const FArray<int, 1>& idncod = sy2.idncod;
    int d = idncod(n);
    if (d == 0) return;
    const int nd = sy2.ndnnod(d);
    int done = 0;
    if (river.lbound() == 1 && avinp.lbound() == 1 && gwstor.lbound() == 1 &&
        idncod.lbound() == 1) {
        float* rv = river.data();
        float* ai = avinp.data();
        float* gs = gwstor.data();
        const int top =
            std::min({river.extent(), avinp.extent(), gwstor.extent(), idncod.extent()});
        riverRuns(idncod.data(), top, d, done, nd, [&](const int& a, const int& e) {
            riverRunAdd2(rv + (a - 1), ai + (a - 1), e - a + 1, q);
            riverRunAddAtMost0(gs + (a - 1), e - a + 1, g);
        });
    }
    for (int k = done + 1; k <= nd; ++k) {
        river(d) = river(d) + q;
        avinp(d) = avinp(d) + q;
        gwstor(d) = std::min(gwstor(d) + g, 0.0f);
        d = idncod(d);
    }
}
} // namespace

void gwsub() {
    const int numsta = ind.numsta;
    const int iwell = wel.iwell;
    FArray<float, 1>& river = sy2b.river;
    FArray<float, 1>& qtribu = sy2.qtribu;
    FArray<float, 1>& gwstor = wel.gwstor;
    FArray<float, 1>& gw2riv = wel.gw2riv;
    FArray<float, 1>& gw2gw = wel.gw2gw;

    // The runs of the network are looked up in its table, made here unless the walks have it.
    const bool table =
        riverRunTable.down0 == nullptr && sy2.idncod.lbound() == 1 && numsta <= sy2.idncod.extent();
    if (table) riverRunsKnown(sy2.idncod.data(), numsta);
    for (int n = 1; n <= numsta; ++n) {
        gwstor(n) = gwstor(n) - gw2riv(n) + gw2gw(n);
        gw2riv(n) = 0.0f;
        gw2gw(n) = 0.0f;

        if (gwstor(n) < -0.01f) {
            float c = 0.0f;
            if (iwell == 1)
                c = -gwstor(n);
            else if (iwell >= 2)
                c = std::min(-gwstor(n), wel.gwmaxr(n));
            if (iwell >= 1) gw2gw(n) = c;
            qtribu(n) = qtribu(n) - c;
            river(n) = river(n) - c;
            below(n, -c, c);
        }

        if (river(n) < -0.01f) {
            const float s = -river(n);
            gw2riv(n) = s;
            qtribu(n) = qtribu(n) + s;
            river(n) = 0.0f;
            below(n, s, s);
        }

        sy2b.avail(n) = river(n);
        if (qtribu(n) <= 0.01f) qtribu(n) = 0.0f;
    }
    if (table) riverRunsKnown(nullptr, 0);
    // A change carried down to a node of lower index, already visited, reaches its avail here.
    for (int n = 1; n <= numsta; ++n) sy2b.avail(n) = river(n);
}
