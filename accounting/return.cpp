// return_ (the routine `return`; the name is a keyword of the language): splits divact cfs
// delivered to a structure whose land is one piece into consumptive use cuact, soil inflow qdivs
// and the return amount rettot (cfs). ieffmax > 0 and not 2 with ieff2 != 0 is the variable
// rule: the use is capped by the unmet requirement diwrx and limited by effmax (percent); else
// the average rule: the use is divact x effave (percent). Only the variable rule leaves water
// that reached the fields unconsumed; with the soil on (isoil 1) it goes into the store (soils,
// capacity awcr, af) above 0.005 cfs and 0.005 af of room. diwrx is lowered by the use when the
// requirement is tracked (ieffmax > 0, ieff2 != 0), else it gets the marker -1/fac. dcux and
// dcus gain the use. Use and soil inflow above the delivery (an efficiency above 100 percent)
// break the balance and stop the run. Works on its arguments only; fac is af per cfs of the step.
#include "accounting.h"

#include <algorithm>
#include <cmath>

void return_(const int& nlog, const int& nd, const int& nw, const int& ieffmax, const int& ieff2,
             const float& divact, const float& effave, const float& effmax, const float& fac,
             float& rettot, float& diwrx, float& dcux, float& dcus, float& cuact, const int& isoil,
             float& soils, const float& awcr, float& qdivs, const int& ichk,
             const FStr<12>& cdividx) {
    qdivs = 0.0f;
    cuact = 0.0f;
    rettot = 0.0f;
    const float diwrx1 = diwrx;
    const float soils1 = soils;

    float cumax, eff;
    if (ieffmax > 0 && ieffmax != 2 && ieff2 != 0) {
        eff = effmax;
        cumax = divact * effmax / 100.0f;
        cuact = std::min(diwrx, cumax);
    } else {
        eff = effave;
        cumax = divact * effave / 100.0f;
        cuact = cumax;
    }

    if (isoil == 1) {
        const float c1 = std::max(cumax - cuact, 0.0f);
        if (c1 > 0.005f) {
            const float c2 = std::max(awcr - soils, 0.0f);
            if (c2 > 0.005f / fac) {
                qdivs = std::min(c1 * fac, c2) / fac;
                soils = soils + qdivs * fac;
            }
        }
    }

    rettot = std::max(divact - cuact - qdivs, 0.0f);

    const bool tracked = ieffmax > 0 && ieff2 != 0;
    if (tracked)
        diwrx = std::max(diwrx - cuact, 0.0f);
    else
        diwrx = -1.0f / fac;

    dcux = dcux + cuact;
    dcus = dcus + cuact;

    const float delta = std::fabs(divact - cuact - rettot - qdivs);

    if ((ichk >= 90 && ichk <= 100) || delta > 0.005f) {
        io::writeFmt(nlog,
                     "(/,'  Return; Detailed outut because iout > 0 or delta > 0',/"
                     "'          ID = ', a12, ' Div# = ', i5, ' Well# = ', i5,/,"
                     "'          Note ieffmax = ', i5, ' and ieff2 = ', i5,/"
                     "'  Return  Divert  EffAve  EffMax     Eff   IWR-1   CUmax',"
                     "'   CUact    CUsx',"
                     "'  Return  EFFact   TotCU   IWR-2  Soil-1  ToSoil   Soil2',"
                     "'   Delta',/"
                     "' _______ _______ _______ _______ _______ _______ _______',"
                     "' _______ _______',"
                     "' _______ _______ _______ _______ _______ _______ _______',"
                     "' _______')",
                     cdividx, nd, nw, ieffmax, ieff2);
        // The entry requirement shows as -1 when this call does not track it.
        const float iwr1 = tracked ? diwrx1 * fac : -1.0f;
        const float effact = divact > 0.005f ? (cuact + qdivs) / divact * 100.0f : 0.0f;
        const float divaf = divact * fac, cumaxaf = cumax * fac, cuactaf = cuact * fac;
        const float dcusaf = dcus * fac, rettotaf = rettot * fac, dcuxaf = dcux * fac;
        const float iwr2 = diwrx * fac, qdivsaf = qdivs * fac, deltaaf = delta * fac;
        io::writeFmt(nlog, "('  Return',20f8.2)", divaf, effave, effmax, eff, iwr1, cumaxaf,
                     cuactaf, dcusaf, rettotaf, effact, dcuxaf, iwr2, soils1, qdivsaf, soils,
                     deltaaf);
        io::writeList(nlog, divaf, effave, effmax, eff, iwr1, cumaxaf, cuactaf, dcusaf, rettotaf,
                      effact, dcuxaf, iwr2, soils1, qdivsaf, soils, deltaaf);
    }
    if (delta > 0.005f) {
        io::writeFmt(nlog, "(a,f10.4)", "  Return; Problem delta see above = ", delta);
        stopPrimitive("Return");
    }
}
