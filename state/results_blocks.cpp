#include "common.h"

Parmcom parmcom;

void Parmcom::dimension() {
    paramd.dimension("paramd", ind.maxparm);
    paramr.dimension("paramr", ind.maxparm);
    paramw.dimension("paramw", ind.maxparm);
}

Rchcom rchcom;

Datx datx;

void Datx::dimension() { dat1.dimension("dat1", ind.maxio); }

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
    totothw.dimension("totothw", numstax);
}
