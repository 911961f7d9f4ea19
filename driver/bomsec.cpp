// bomsec: the start-of-month set-up of a simulation, called by the time loop at the start of
// every month before its first time step, in monthly and daily runs alike. In order: the step
// factors; the constant demand of the carrier rules in month 1 of every year; the first step of
// the run (bomsec_first); the reservoirs and accounts (bomsec_res); the structures, rights, rule
// limits, users, instream demands, efficiencies and demands (bomsec_rights); the flow state from
// base flows, returns, depletions and ground water, with the plans, imports and compact instream
// demands (bomsec_flows). fac is af per cfs of the whole month, also in a daily run; facm1 the
// same for the previous month (month 12 before month 1). iflow, the project flag of the type-51
// rule, is set at the first step of the run only. Progress lines with ichk 94.
#include "driver.h"

void bomsec(int& iflow) {
    const int mon = ind.mon;

    // Step 1: the month's step factors and whether this is the run's first step.
    for (int i = 1; i <= ind.maxsta; ++i) gen1.xzero(i) = 0.0f;
    const float fac = (float)sy1.mthday(mon) * ind.factor;
    const float facm1 = (float)sy1.mthday(mon == 1 ? 12 : mon - 1) * ind.factor;
    const int istart = mon == 1 && ind.iyr == ind.iystr ? 1 : 0;
    int ioutp1 = logging.log_ioutp1;

    // Step 2: each year's first month restores the constant demand iopsou(2) of the carrier
    // rules of type 14 into what is left of it, divreqa (the volume the rule may take, af).
    if (mon == 1 && opr2.isetopr(14) > 0) {
        for (int k = 1; k <= ind.numopr; ++k)
            if (opr2.ityopr(k) == 14 && opr2.iopsou(2, k) > 0)
                opr2.divreqa(k) = (float)opr2.iopsou(2, k);
    }

    // Step 3: the set-up of the run's first step.
    if (istart == 1) bomsec_first(iflow);

    // Step 4: the reservoirs and accounts (the administration-month reset of the storage
    // decrees, the out-of-priority check, the month's targets, the per-reservoir and per-account
    // resets and the account columns 20 and 23).
    bomsec_res(istart);

    // Step 5: the structures, rights, rule limits, users and demands.
    bomsec_rights(fac, facm1, istart);

    // Step 6: the flow state of the month.
    bomsec_flows(fac, facm1, ioutp1);
}
