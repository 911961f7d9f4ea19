// soilin: puts the unconsumed part of one land-use portion of a diversion into its soil moisture
// store. cumax and cuact are the portion's largest and actual consumptive use of the step (cfs);
// what lies between them reached the fields unconsumed. The free room of the store (capacity
// awcr less content soils, af) is offered whole with itypsm 0, scaled by area / areat
// otherwise. Above 0.001 cfs of unconsumed water and 0.001 af of room, qdivs (cfs) gets what
// goes in and soils grows by it; otherwise qdivs keeps what the caller passed. fac is af per cfs
// of the step. The structure cdividx equal to the traced ID ccall gets a trace line in the log.
#include "driver.h"

#include <algorithm>

void soilin(const int& nlog, const int& itypsm, const float& awcr, float& soils, const float& area,
            const float& areat, const float& cumax, const float& cuact, float& qdivs,
            const float& fac, const FStr<12>& cdividx, const FStr<12>& ccall) {
    const float soils1 = soils;
    const float c1 = std::max(cumax - cuact, 0.0f);
    float afac = 1.0f;
    if (itypsm != 0) afac = area / areat;

    float c2 = 0.0f;
    if (c1 > 0.001f) {
        c2 = std::max(afac * (awcr - soils), 0.0f);
        if (c2 > 0.001f / fac) {
            qdivs = std::min(c2, fac * c1) / fac;
            soils = soils + fac * qdivs;
        }
    }

    if (cdividx == ccall) {
        io::writeFmt(nlog, "(/'  SoilIn; ID          ',"
                           "'  itypSM    Afac   cuMax   cuAct      c1    Awcr   Soils',"
                           "'      c2  soils1   qdivs   soils',/"
                           "'          ____________',"
                           "' _______ _______ _______ _______ _______ _______ _______',"
                           "' _______ _______ _______ _______')");
        const float cumaxaf = cumax * fac, cuactaf = cuact * fac, c1af = c1 * fac;
        const float qdivsaf = qdivs * fac;
        io::writeFmt(nlog, "(10x,a12,i8,20f8.0)", cdividx, itypsm, afac, cumaxaf, cuactaf, c1af,
                     awcr, soils1, c2, soils1, qdivsaf, soils);
    }
}
