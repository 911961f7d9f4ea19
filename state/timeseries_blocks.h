// Blocks of the time-series input and the daily time step.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// The daily time step.
struct Daycom {
    int maxdld;
    int iday, idaydem, imstr;
    int idy; // day of the month of the step, 1 to 31
    int ido; // today's slot of the daily circular buffers
    FArray<int, 1> idays; // (maxrun) daily pattern type of each stream gauge
    FArray<int, 1> idayi; // (maxifr) daily pattern type of each instream station
    FArray<int, 1> idayd; // (maxdiv) daily pattern type of each diversion
    FArray<int, 1> idaydw; // (maxdivw) daily pattern type of each well
    FArray<int, 1> idayr; // (maxres) daily pattern type of each reservoir
    FArray<float, 2> returd; // (maxdld, maxrtna) daily future-return buffer by return node
    // The month's daily arrays: days 1-31, slot 32 the month's value (cfs).
    FArray<float, 2> virind;   // (32, maxsta) base flow of each gauge
    FArray<float, 2> diverd;   // (32, maxdiv) demand of each diversion user
    FArray<float, 2> flowrd;   // (32, maxifr) demand of each instream flow
    FArray<float, 2> divertd;  // (32, maxdiv) total demand of each diversion with its wells
    FArray<float, 2> diveritd; // (32, maxdiv) total requirement of each diversion with its wells
    FArray<float, 2> diveridw; // (32, maxdivw) requirement of each well derived from its demand
    void dimension();
};
extern Daycom daycom;

// Daily IDs of the stations.
struct Daycomc {
    FArray<FStr<12>, 1> crunidy; // (maxrun)
    FArray<FStr<12>, 1> cifridy; // (maxifr)
    FArray<FStr<12>, 1> cdividy; // (maxdiv)
    FArray<FStr<12>, 1> cdividyw; // (maxdivw)
    FArray<FStr<12>, 1> cresidy; // (maxres)
    FArray<float, 2> diverdxw;   // (32, maxdivw) daily well demand records of the month (cfs)
    void dimension();
};
extern Daycomc daycomc;

// The year's monthly demands of the diversion users (cfs, month in year-type order).
struct Dv4 {
    FArray<float, 2> divert;   // (12, maxuse) total demand, supplementing wells included
    FArray<float, 2> diverirt; // (12, maxuse) total irrigation water requirement
    void dimension();
};
extern Dv4 dv4;

// Irrigation practice switches and the year's irrigation practice data.
struct Tsfilec {
    int itsfile, isprink;
    FArray<float, 1> effmaxt;  // (maxdiv) conveyance efficiency of each diversion, percent
    FArray<float, 1> divcapwa; // (maxdivw) capacity of each well from its maximum pumping, cfs
    void dimension();
};
extern Tsfilec tsfilec;

// The land-use split of each diversion and well: efficiencies and area fractions, 0 to 1.
struct Newcu {
    FArray<float, 1> efff, effs;                     // (maxdiv) flood, sprinkler efficiency
    FArray<float, 1> areasf, areass, areagf, areags; // (maxdiv) surface/ground flood/sprinkler
    FArray<float, 1> efffw, effsw;                   // (maxdivw) the same for wells
    FArray<float, 1> areagfw, areagsw;               // (maxdivw) ground-water flood, sprinkler
    void dimension();
};
extern Newcu newcu;

// Variable efficiency switch; consumptive use of the step (cfs).
struct Effmaxc {
    int ieffmax;
    FArray<float, 1> dcu, dcut;   // (maxdiv) use of diverted water, and with soil moisture use
    FArray<float, 1> dcuw, dcutw; // (maxdivw) the same for wells
    void dimension();
};
extern Effmaxc effmaxc;

// Soil moisture: content (af) and the step's flows to and from the soil (cfs).
struct Soilc {
    float soild;
    int isoil;
    FArray<float, 1> soils, qdivs, qdivso;    // (maxdiv) content, to soil, from soil
    FArray<float, 1> soilsw, qdivsw, qdivswo; // (maxdivw) the same for wells
    void dimension();
};
extern Soilc soilc;
