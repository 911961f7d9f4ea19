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

namespace {
// Carries a change q of the flow at node n to every node below it; their accounts gain g, up to
// 0.
void below(const int& n, const float& q, const float& g) {
    FArray<float, 1>& river = sy2b.river;
    FArray<float, 1>& avinp = sy2b.avinp;
    FArray<float, 1>& gwstor = wel.gwstor;
    int d = sy2.idncod(n);
    if (d == 0) return;
    for (int k = 1, nd = sy2.ndnnod(d); k <= nd; ++k) {
        river(d) = river(d) + q;
        avinp(d) = avinp(d) + q;
        gwstor(d) = std::min(gwstor(d) + g, 0.0f);
        d = sy2.idncod(d);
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
    // A change carried down to a node of lower index, already visited, reaches its avail here.
    for (int n = 1; n <= numsta; ++n) sy2b.avail(n) = river(n);
}
