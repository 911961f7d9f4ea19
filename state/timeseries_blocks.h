// Blocks of the time-series input and the daily time step.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// The daily time step.
struct Daycom {
    int maxdld;
    int iday, idaydem, imstr;
    FArray<int, 1> idays; // (maxrun) daily pattern type of each stream gauge
    FArray<int, 1> idayi; // (maxifr) daily pattern type of each instream station
    FArray<int, 1> idayd; // (maxdiv) daily pattern type of each diversion
    FArray<int, 1> idaydw; // (maxdivw) daily pattern type of each well
    FArray<int, 1> idayr; // (maxres) daily pattern type of each reservoir
    FArray<float, 2> returd; // (maxdld, maxrtna) daily future-return buffer by return node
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
    void dimension();
};
extern Daycomc daycomc;

// Irrigation practice switches.
struct Tsfilec {
    int itsfile, isprink;
    void dimension() {}
};
extern Tsfilec tsfilec;

// Variable efficiency switch.
struct Effmaxc {
    int ieffmax;
    void dimension() {}
};
extern Effmaxc effmaxc;

// Soil moisture.
struct Soilc {
    float soild;
    int isoil;
    void dimension() {}
};
extern Soilc soilc;
