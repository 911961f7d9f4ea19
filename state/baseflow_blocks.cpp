/*
 * Defines the baseflow mode's five global blocks, each with its BlockRegistrar, and sizes their
 * arrays. Nearly all extents are limits from ind, with one from wel, so both must be set before
 * the dimension() calls. The scalar members are not touched here.
 */
#include "common.h"

Vir2 vir2;
const BlockRegistrar vir2Block("vir2", vir2);
Vir3 vir3;
const BlockRegistrar vir3Block("vir3", vir3);
Basef basef;
const BlockRegistrar basefBlock("basef", basef);
Basefc basefc;
const BlockRegistrar basefcBlock("basefc", basefc);
Virrun virrun;
const BlockRegistrar virrunBlock("virrun", virrun);

void Vir2::dimension() {
    const int ms = ind.maxsta;
    tempq.dimension("tempq", ms);
    tempd.dimension("tempd", ms);
    tempr.dimension("tempr", ms);
    tempe.dimension("tempe", ms);
    temps.dimension("temps", ms);
    tempi.dimension("tempi", ms);
    flowx.dimension("flowx", ms);
    // Indexed by reservoir although sized by the node limit, so a reservoir index must not exceed
    // maxsta.
    delst.dimension("delst", ms);
    tempw.dimension("tempw", ms);
    depacu.dimension("depacu", ms);
    temph.dimension("temph", ms);
    tempno.dimension("tempno", ms);
    tempts.dimension("tempts", ms);
    tempfs.dimension("tempfs", ms);
    tempcu.dimension("tempcu", ms);
    templ.dimension("templ", ms);
    tempp.dimension("tempp", ms);
    temprre.dimension("temprre", ms);
    tempdre.dimension("tempdre", ms);
    tempuse.dimension("tempuse", ms);
}

// Seventeen arrays against the twenty of Vir2: flowx, delst and depacu are work arrays and have no
// monthly sum. A new balance term needs an array in both blocks.
void Vir3::dimension() {
    const int ms = ind.maxsta;
    tempqm.dimension("tempqm", ms);
    tempim.dimension("tempim", ms);
    tempdm.dimension("tempdm", ms);
    temprm.dimension("temprm", ms);
    tempwm.dimension("tempwm", ms);
    tempem.dimension("tempem", ms);
    tempsm.dimension("tempsm", ms);
    temphm.dimension("temphm", ms);
    tempnom.dimension("tempnom", ms);
    temptsm.dimension("temptsm", ms);
    tempfsm.dimension("tempfsm", ms);
    tempcum.dimension("tempcum", ms);
    templm.dimension("templm", ms);
    temppm.dimension("temppm", ms);
    temprrem.dimension("temprrem", ms);
    tempdrem.dimension("tempdrem", ms);
    tempusem.dimension("tempusem", ms);
}

void Basef::dimension() {
    const int ms = ind.maxsta, mb = ind.maxbas;
    // Must keep the same shape as igagex, as cnodm must with iupper: coefficient and gauge of a
    // term share the subscripts (j, k).
    cnode.dimension("cnode", mb, ms);
    coeff.dimension("coeff", 12, ms);
    nbase.dimension("nbase", ms);
    cnodm.dimension("cnodm", mb, ms);
    mbase.dimension("mbase", ms);
    igagen.dimension("igagen", ms);
    iupper.dimension("iupper", mb, ms);
    igagex.dimension("igagex", mb, ms);
}

void Basefc::dimension() {
    cgagen.dimension("cgagen", ind.maxsta);
    // The zero second extent leaves this table and cupper without entries, so neither may be
    // indexed until the baseflow input has given them storage.
    cgagex.dimension("cgagex", ind.maxbas, 0);
    cupper.dimension("cupper", ind.maxbas, 0);
}

void Virrun::dimension() {
    iwarnspr.dimension("iwarnspr", wel.maxdivw);
    iwarnmis.dimension("iwarnmis", ind.maxsta);
}
