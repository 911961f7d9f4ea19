// ifrdown: the downstream call (operating rule type 23, rule l2temp) put on the network. While a
// call is in force the flow at the rule's destination instream station and its reach is claimed
// ahead of every right junior to the call: at every reach node whose requirement is not yet met
// (florqr at least 0.001 cfs) and whose avail is at least 0.001 cfs the whole avail is reserved
// (avail becomes 0, florqr falls by it and may go below 0, qdivr rises by it); the water stays in
// the river. The least node reservation of the reach (0 where a node's requirement was met or
// its avail below 0.001 cfs; of equal values the first) is booked to the station: flowrq and
// qdiv column 14 of its node fall and rise by it, and divo of the rule rises by it. Nothing
// happens when the rule's monthly switch is off (in a daily run, before its first or after its
// last day). No network check, no call location, no reoperation flag.
// The reservations are not added to the per-right amounts divi and divir: the rule names a
// station, not an instream right, and no routine reads those amounts back for it.
// iwtemp (walk position), l1 (right kind there), ncloc (the driver's code of the place) and dcallx
// (the administration number of the junior right that triggered the call, -1 at the rule's own
// position) are for the trace only; fx is the af per cfs of the step. With ichk 123 the call is
// listed in the log.
#include "rights.h"

#include "accounting/accounting.h"
#include "reservoirs/reservoirs.h"

void ifrdown(const int& iwtemp, const int& l2temp, const int& l1, const float& fx, const int& ncloc,
             const double& dcallx) {
    (void)ncloc;
    FArray<float, 1>& avail = sy2b.avail;

    // Step 1: the station, its node and its reach.
    const int nf = opr2.iopdes(1, l2temp);
    const int ifcd = ifr.ifrsta(nf);
    const int ib = ifr.ndnifb(nf);
    const int ie = ib + ifr.ndnifs(nf) - 1;

    // Step 2: nothing while the rule's switch is off.
    int iwhy = 0;
    FStr<48> cwhy;
    if (ruleSwitchOff(l2temp, iwhy, cwhy, "Monthly switch is off")) return;

    // Step 3: the whole free flow of every reach node that still has a requirement.
    int iss = ifcd;
    float actmin = 99999.0f;
    for (int i = ib; i <= ie; ++i) {
        float actwrq = 0.0f;
        if (ifr.florqr(i) < 0.001f) {
            actwrq = 0.0f;
        } else if (avail(iss) < 0.001f) {
            actwrq = avail(iss);
        } else {
            actwrq = avail(iss);
            availSet(avail, iss, 0.0f);
            ifr.florqr(i) = ifr.florqr(i) - actwrq;
            ifr.qdivr(i) = ifr.qdivr(i) + actwrq;
        }
        if (actwrq < actmin) actmin = actwrq;
        iss = sy2.idncod(iss);
    }

    // Step 4: the least node reservation booked to the station and the rule.
    ifr.flowrq(nf) = ifr.flowrq(nf) - actmin;
    sy3.qdiv(14, ifcd) = sy3.qdiv(14, ifcd) + actmin;
    opr2.divo(l2temp) = opr2.divo(l2temp) + actmin;

    // Step 5: the call listed in the log.
    if (ind.ichk == 123) {
        const int nlog = ind.nlog;
        const int mon = ind.mon;
        io::writeFmt(nlog, "(a,i5,1x,a4,i5)", "  IfrDown; for ", sy1.iyrmo(mon), charx.xmonam(mon),
                     daycom.idy);
        io::writeFmt(nlog, "(a,i8)", "    IwTemp                  = ", iwtemp);
        io::writeFmt(nlog, "(a,i8)", "    Iteration               = ", ind.iwx);
        io::writeFmt(nlog, "(a,i8)", "    L2Temp                  = ", l2temp);
        io::writeFmt(nlog, "(a,i8)", "    Calling location (l1)   = ", l1);
        io::writeFmt(nlog, "(a,f15.5)", "    Downstream call Admin # = ", dcallc.dcall1);
        io::writeFmt(nlog, "(a,f15.5)", "    Called prior to Admin # = ", dcallx);
        io::writeFmt(nlog, "(a,f10.1)", "    Total Diverted (af)     = ", opr2.divo(l2temp) * fx);
    }
}
