// setgw: after an alternate-point diversion (rule type 39) pumped at a well, every node whose
// avail is below -small (cfs) gets its deficit from ground water, in node order: the deficit is
// added to avail and river at the node and to avail, river and avinp at every node below it, so
// a node further down may need less when its turn comes; gw2riv records the ground water given
// to the river at the node. The log gets the last repaired deficit gx (af, 0 when no node was
// short) and avail of every node (af); a node still at or below -small stops the run. isub names
// the calling rule type; fac is af per cfs of the step; corid1 is not printed. gwMakeUp is that
// make-up alone, for the well rights and rules too: it returns the sum of the deficits (negative)
// and in gx the last one.
#include "accounting.h"

#include <vector>

#include "platform/scan.h"
#include "state/scratch_blocks.h"

// Scaled copies for the listings, sized once.
static std::vector<float>& scaledWork(int n) {
    std::vector<float>& work = scratch.setgwScaled;
    if ((int)work.size() < n) work.resize((size_t)n);
    return work;
}

static IoRun<float> scaled(const FArray<float, 1>& v, const int numsta, const float fac) {
    std::vector<float>& w = scaledWork(numsta);
    for (int is = 1; is <= numsta; ++is) w[(size_t)is - 1] = v(is) * fac;
    return ioRun(w.data(), numsta);
}

float gwMakeUp(const float& small, float& gx) {
    float total = 0.0f;
    gx = 0.0f;
    const int numsta = ind.numsta;
    const float limit = -small;
    const auto makeUp = [&](const int& is) {
        gx = sy2b.avail(is);
        total = total + gx;
        wel.gw2riv(is) = wel.gw2riv(is) - gx;
        takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, gx, sy2.ndnnod(is), is);
    };
    // The nodes in order, each on avail as the make-up of the nodes before left it: the nodes
    // are scanned in blocks for the next one short (the walk calls this after every pumping).
    if (sy2b.avail.lbound() == 1 && numsta <= sy2b.avail.extent()) {
        const float* a = sy2b.avail.data();
        for (int k = firstBelow(a, numsta, limit); k < numsta;
             k += 1 + firstBelow(a + k + 1, numsta - k - 1, limit))
            makeUp(k + 1);
        return total;
    }
    for (int is = 1; is <= numsta; ++is)
        if (sy2b.avail(is) < limit) makeUp(is);
    return total;
}

void setgw(const int& isub, const float& small, const float& fac, const FStr<12>& /*corid1*/) {
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    float gx = 0.0f;
    gwMakeUp(small, gx);

    io::writeList(nlog, " SetGW; Avail after GW adjustments gx = ", gx * fac);
    io::writeFmt(nlog, "(20f8.2)", scaled(sy2b.avail, numsta, fac));

    int imcd = 0;
    float avmin = 0.0f;
    const int istop = 0;
    chekav2(numsta, istop, fac, sy2b.avail, imcd, avmin, FStr<8>("SetGW"));
    if (imcd > 0 && sy2b.avail(imcd) <= -small) {
        io::writeList(nlog, " SetGW; problem with operating rule ", " isub =", isub);
        io::writeFmt(nlog, "(/, '  SetGW: avail  ',/,(10f10.2))", scaled(sy2b.avail, numsta, fac));
        io::writeFmt(nlog, "(/, '  SetGW: river  ',/,(10f10.2))", scaled(sy2b.river, numsta, fac));
        stopPrimitive("SetGW");
    }
}
