// return2: splits divact cfs delivered to a structure whose land is split into four land-use
// types (surface-water flood, surface-water sprinkler, ground-water flood, ground-water
// sprinkler; area fractions areasf, areass, areagf, areags) into consumptive use cuact, soil
// inflow and the return amount rettot (cfs). The average rule (ieffmax < 1 or 2, or ieff2 0)
// takes divact x effave (percent) as the use, as `return` does, and touches neither the soil nor
// the per-type values. The variable rule takes each type's use as the least of its potential
// (fraction x water at the farm x the type's efficiency, fractions 0..1) and its unmet
// requirement; a diversion (itype 1) loses the conveyance share first, a well (itype > 1) puts
// all pumping on sprinkler land (ispr 1) or flood land (ispr 0). With the soil on (isoil 1) the
// unconsumed water of each type goes into the one store in the order of the types (soilin), and
// qdivs1 gains the total. dcux and dcus gain the use. No balance check and no stop.
// fac is af per cfs of the step.
#include "accounting.h"

#include <algorithm>

#include "driver/driver.h"

void return2(const int& nlog, const int& ieffmax, const int& ieff2, const float& divact,
             const int& itype, const int& ispr, const float& effave, const float& fac,
             const LandTypes& land, const UseAmounts& use, const SoilStore& soil, const int& ichk,
             const FStr<12>& cdividx, const FStr<12>& ccall) {
    const float& effc = land.effc;
    const float& efff = land.efff;
    const float& effs = land.effs;
    const float& areasf = land.areasf;
    const float& areass = land.areass;
    const float& areagf = land.areagf;
    const float& areags = land.areags;
    float& diwrsf = land.diwrsf;
    float& diwrss = land.diwrss;
    float& diwrgf = land.diwrgf;
    float& diwrgs = land.diwrgs;
    float& cuactsf1 = land.cuactsf1;
    float& cuactss1 = land.cuactss1;
    float& cuactgf1 = land.cuactgf1;
    float& cuactgs1 = land.cuactgs1;
    float& rettot = use.rettot;
    float& diwrx = use.diwrx;
    float& dcux = use.dcux;
    float& dcus = use.dcus;
    float& cuact = use.cuact;
    const int& isoil = soil.isoil;
    float& soils = soil.soils;
    const float& awcr = soil.awcr;
    float& qdivs1 = soil.qdivs1;
    rettot = 0.0f;
    cuact = 0.0f;
    float cumaxsf = 0.0f, cumaxss = 0.0f, cumaxgf = 0.0f, cumaxgs = 0.0f;
    float cuactsf = 0.0f, cuactss = 0.0f, cuactgf = 0.0f, cuactgs = 0.0f;
    float qdivssf = 0.0f, qdivsss = 0.0f, qdivsgf = 0.0f, qdivsgs = 0.0f;

    if (ichk >= 90 && ichk <= 100) {
        io::writeLine(nlog, " ");
        io::writeLine(nlog, " ___________________________________________");
        io::writeList(nlog, " Return2; iout, ID = ", 1, cdividx);
    }

    if (ieffmax < 1 || ieffmax == 2 || ieff2 == 0) {
        cuact = divact * effave / 100.0f;
        rettot = std::max(divact - cuact, 0.0f);
        if (ieffmax > 0 && ieff2 != 0)
            diwrx = std::max(diwrx - cuact, 0.0f);
        else
            diwrx = -1.0f / fac;
    } else {
        float areat;
        if (itype == 1) {
            const float tofarm = divact * effc;
            areat = areasf + areass + areagf + areags;
            cumaxsf = areasf * tofarm * efff;
            cuactsf = std::min(cumaxsf, diwrsf);
            diwrsf = diwrsf - cuactsf;
            cuactsf1 = cuactsf1 + cuactsf;

            cumaxss = areass * tofarm * effs;
            cuactss = std::min(cumaxss, diwrss);
            diwrss = diwrss - cuactss;
            cuactss1 = cuactss1 + cuactss;

            cumaxgf = areagf * tofarm * efff;
            cuactgf = std::min(cumaxgf, diwrgf);
            diwrgf = diwrgf - cuactgf;
            cuactgf1 = cuactgf1 + cuactgf;

            cumaxgs = areags * tofarm * effs;
            cuactgs = std::min(cumaxgs, diwrgs);
            diwrgs = diwrgs - cuactgs;
            cuactgs1 = cuactgs1 + cuactgs;

            cuact = cuactsf + cuactss + cuactgf + cuactgs;
        } else {
            areat = areagf + areags;
            if (ispr == 1) {
                cuactgs = std::min(divact * effs, diwrgs);
                cumaxgs = cuactgs;
                diwrgs = diwrgs - cuactgs;
                cuactgs1 = cuactgs1 + cuactgs;
                cuact = cuactgs;
            } else if (ispr == 0) {
                cuactgf = std::min(divact * efff, diwrgf);
                cumaxgf = cuactgf;
                diwrgf = diwrgf - cuactgf;
                cuactgf1 = cuactgf1 + cuactgf;
                cuact = cuactgf;
            }
        }

        float qdivs = 0.0f;
        if (isoil == 1) {
            const int itypsm = 0;
            soilin(nlog, itypsm, awcr, soils, areasf, areat, cumaxsf, cuactsf, qdivssf, fac,
                   cdividx, ccall);
            soilin(nlog, itypsm, awcr, soils, areass, areat, cumaxss, cuactss, qdivsss, fac,
                   cdividx, ccall);
            soilin(nlog, itypsm, awcr, soils, areagf, areat, cumaxgf, cuactgf, qdivsgf, fac,
                   cdividx, ccall);
            soilin(nlog, itypsm, awcr, soils, areags, areat, cumaxgs, cuactgs, qdivsgs, fac,
                   cdividx, ccall);
            qdivs = qdivssf + qdivsss + qdivsgf + qdivsgs;
            qdivs1 = qdivs1 + qdivs;
        }
        rettot = std::max(divact - cuact - qdivs, 0.0f);
        diwrx = std::max(diwrx - cuact, 0.0f);
    }

    dcux = dcux + cuact;
    dcus = dcus + cuact;
}
