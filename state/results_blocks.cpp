/*
 * Creates the blocks behind the binary results and reach reports, and manages the writers' work
 * lists. The registered blocks are sized by the registry's reset, while an Outwork belongs to its
 * writer, which sizes it with dimension() or, when it is kept between calls, with reset(). That
 * call reallocates only when an extent has changed and otherwise zeroes the lists in place.
 */
#include "common.h"

#include <algorithm>

Parmcom parmcom;
const BlockRegistrar parmcomBlock("parmcom", parmcom);

void Parmcom::dimension() {
    paramd.dimension("paramd", ind.maxparm);
    paramr.dimension("paramr", ind.maxparm);
    paramw.dimension("paramw", ind.maxparm);
}

Rchcom rchcom;
const BlockRegistrar rchcomBlock("rchcom", rchcom);

void Rchcom::dimension() {
    // maxrch is a member of this block, so rebuilding the block zeroes it and it must be set again
    // before this runs.
    nrchto.dimension("nrchto", maxrch);
    nrchend.dimension("nrchend", maxrch);
    irch.dimension("irch", ind.maxsta);
    rchid.dimension("rchid", ind.maxsta);
    rchidr.dimension("rchidr", maxrch);
    rchnamer.dimension("rchnamer", maxrch);
}

Xrgrun xrgrun;
const BlockRegistrar xrgrunBlock("xrgrun", xrgrun);

Datx datx;
const BlockRegistrar datxBlock("datx", datx);

void Datx::dimension() {
    dat1.dimension("dat1", ind.maxio);
    dat1t.dimension("dat1t", ind.maxio);
    dat2.dimension("dat2", ind.maxio);
    dat2t.dimension("dat2t", ind.maxio);
}

void Outwork::reset(int numstax) {
    // The closing 1 keeps this key from ever equaling the all-zero initial dims_, so the first
    // call always dimensions, even with every limit at 0.
    const std::array<int, 11> d{numstax,      ind.maxrun,  ind.maxdiv, ind.maxres,
                                ind.maxifr,   plancom.maxplan, wel.maxdivw, ind.maxdvr,
                                ind.maxfrr,   ind.maxrsr,  1};
    leastok = false;
    // Raising pass outdates every callAt entry without touching it. When the counter wraps to 0,
    // old stamps could match again, so the entries are dropped and counting restarts at 1, as 0
    // marks an unfilled entry.
    if (++pass == 0) {
        callAt.clear();
        pass = 1;
    }
    // One extra element lets node numbers from 1 to numstax index directly; the max keeps a
    // negative count from becoming a huge size_t.
    const size_t nodes = (size_t)std::max(numstax, 0) + 1;
    if (callAt.size() < nodes) callAt.resize(nodes);
    if (d != dims_) {
        dimension(numstax);
        dims_ = d;
        return;
    }
    // The float and int lists need separate loops because a braced list has one element type. A
    // list added to dimension() must be added here too, or it keeps the previous call's values.
    for (auto* a : {&demx, &diwrz, &qtosoil, &qfrsoil, &shortiw, &rlossx, &rlossx2, &ret, &dep,
                    &gai, &ofl, &avt, &totothw})
        a->clear();
    for (auto* a : {&fgau, &fdiv, &fres, &fifr, &fpln, &fwel, &ngau, &ndiv, &nres, &nifr, &npln,
                    &nwel, &fdvr, &ffrr, &frsr, &ndvr, &nfrr, &nrsr, &least})
        a->clear();
}

void Outwork::dimension(int numstax) {
    demx.dimension("demx", numstax);
    diwrz.dimension("diwrz", numstax);
    qtosoil.dimension("qtosoil", numstax);
    qfrsoil.dimension("qfrsoil", numstax);
    shortiw.dimension("shortiw", numstax);
    rlossx.dimension("rlossx", numstax);
    rlossx2.dimension("rlossx2", numstax);
    ret.dimension("ret", numstax);
    dep.dimension("dep", numstax);
    gai.dimension("gai", numstax);
    ofl.dimension("ofl", numstax);
    avt.dimension("avt", numstax);
    least.dimension("least", numstax);
    totothw.dimension("totothw", numstax);
    fgau.dimension("fgau", numstax);
    fdiv.dimension("fdiv", numstax);
    fres.dimension("fres", numstax);
    fifr.dimension("fifr", numstax);
    fpln.dimension("fpln", numstax);
    fwel.dimension("fwel", numstax);
    ngau.dimension("ngau", ind.maxrun);
    ndiv.dimension("ndiv", ind.maxdiv);
    nres.dimension("nres", ind.maxres);
    nifr.dimension("nifr", ind.maxifr);
    npln.dimension("npln", plancom.maxplan);
    nwel.dimension("nwel", wel.maxdivw);
    // These three are indexed by structure code, not by a limit, so their fixed extents need no
    // place in the key of reset().
    fdvr.dimension("fdvr", 5000);
    ffrr.dimension("ffrr", 2500);
    frsr.dimension("frsr", 2500);
    ndvr.dimension("ndvr", ind.maxdvr);
    nfrr.dimension("nfrr", ind.maxfrr);
    nrsr.dimension("nrsr", ind.maxrsr);
}
