// Blocks of the time-series input and the daily time step.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// The daily time step.
struct Daycom {
    int maxdld;
    int iday, idaydem, imstr;
    int imd;                 // time steps of the month: 1 in a monthly run, its days in a daily run
    int idy;                 // day of the month; 0 after the monthly demand set-up
    int ido;                 // today's slot of the daily circular buffers, 1..ndlymxd
    FArray<int, 1> idays;    // (maxrun) daily pattern type of each stream gauge
    FArray<int, 1> idayi;    // (maxifr) daily pattern type of each instream station
    FArray<int, 1> idayd;    // (maxdiv) daily pattern type of each diversion
    FArray<int, 1> idaydw;   // (maxdivw) daily pattern type of each well
    FArray<int, 1> idayr;    // (maxres) daily pattern type of each reservoir
    FArray<float, 2> returd; // (maxdld, maxrtna) daily future-return buffer by return node
    FArray<float, 2> dlyratd; // (maxdld, maxdly) percent of a return arriving on day k after
    // The month's daily values, 32 a structure: days 1..31, slot 32 the month's value (cfs).
    FArray<float, 2> virind;   // (32, maxsta) base flow of each gauge
    FArray<float, 2> diverd;   // (32, maxdiv) demand of each diversion user
    FArray<float, 2> diverird; // (32, maxdiv) irrigation water requirement as read
    FArray<float, 2> diwrd;    // (32, maxdiv) irrigation water requirement used
    FArray<float, 2> flowrd;   // (32, maxifr) demand of each instream flow
    FArray<float, 2> divertd;  // (32, maxdiv) total demand of each diversion with its wells
    FArray<float, 2> diveritd; // (32, maxdiv) total requirement of each diversion with its wells
    FArray<float, 2> diverdw;  // (32, maxdivw) demand of each well
    FArray<float, 2> diveridw; // (32, maxdivw) irrigation water requirement of each well
    FArray<float, 2> diwrdw;   // (32, maxdivw) irrigation water requirement used of each well
    FArray<float, 2> targetd;  // (32, maxres) daily target of each reservoir, af
    // The month's accumulators of the daily results: sums over the days of the month so far,
    // cleared on its first day and turned into the month's values at its end (daymon).
    FArray<float, 1> riverm;   // (maxsta) river flow at each node
    FArray<float, 1> availm;   // (maxsta) available flow at each node
    FArray<float, 1> avinpm;   // (maxsta) flow arriving from upstream at each node
    FArray<float, 1> returm;   // (maxrtna) returns of each position of the return-node list
    FArray<float, 1> divreqm;  // (maxuse) demand of each diversion user
    FArray<float, 1> divreqwm; // (maxdvrw; 1..numdivw used) demand of each well
    FArray<float, 1> flowrqm;  // (maxifr) demand of each instream flow station
    FArray<float, 2> qdivm;    // (maxqdiv, maxsta) node accounting matrix qdiv
    FArray<float, 1> qdivrm;   // (maxrea) instream diversion at each reach node
    FArray<float, 2> qresm;    // (maxqdiv, maxres) accounting matrix qres
    FArray<float, 2> accrm;    // (maxacc, maxown) account columns accr; columns 20 and 23 hold
                               // the content and the remaining decree at the start of the month
    FArray<float, 1> volintm;  // (maxres) content at the start of the month, af
    FArray<float, 1> evapm;    // (maxres) evaporation, af
    FArray<float, 1> sepactm;  // (maxres) seepage, af
    FArray<float, 1> ritremm;  // (maxres) remaining decrees of the standard storage rights at
                               // the start of the month, af
    FArray<float, 1> projtfm;  // (maxres) releases to the river by the river-release rules, cfs
    FArray<float, 1> replacm;  // (maxres) releases to the river by the replacement rule, cfs
    FArray<float, 1> powrelm;  // (maxres) releases to the reservoir's target, cfs
    FArray<float, 1> divom;    // (maxopr) amount of each operating rule
    FArray<float, 1> rlossm;   // (maxdiv) return loss of each diversion
    FArray<float, 1> rlosswm;  // (maxrtnw; 1..numdivw used) return loss of each well
    FArray<float, 1> rlossw2m; // (maxrtnw; 1..numdivw used) depletion loss of each well
    FArray<float, 1> divmonwm; // (maxdivw) pumping of each well
    FArray<float, 1> rdepwm;   // (maxdvrw; 1..numdivw used) depletion of each well
    FArray<float, 1> dcum;     // (maxdiv) consumptive use of each diversion
    FArray<float, 1> dcutm;    // (maxdiv) total consumptive use of each diversion
    FArray<float, 1> dcuwm;    // (maxdivw) consumptive use of each well
    FArray<float, 1> dcutwm;   // (maxdivw) total consumptive use of each well
    FArray<float, 1> gw2rivm;  // (maxsta) ground water to the river at each node
    FArray<float, 1> gw2gwm;   // (maxsta) river to ground water at each node
    FArray<float, 1> qdivsm;   // (maxdiv) flow of each diversion to soil moisture
    FArray<float, 1> qdivsom;  // (maxdiv) flow of each diversion from soil moisture
    FArray<float, 1> qdivswm;  // (maxdivw) flow of each well to soil moisture
    FArray<float, 1> qdivswom; // (maxdivw) flow of each well from soil moisture
    void dimension();
};
extern Daycom daycom;

// Daily IDs of the stations.
struct Daycomc {
    FArray<FStr<12>, 1> crunidy;  // (maxrun)
    FArray<FStr<12>, 1> cifridy;  // (maxifr)
    FArray<FStr<12>, 1> cdividy;  // (maxdiv)
    FArray<FStr<12>, 1> cdividyw; // (maxdivw)
    FArray<FStr<12>, 1> cresidy;  // (maxres)
    FArray<float, 2> diverdxw;   // (32, maxdivw) daily well demand records of the month (cfs)
    // The month's records of the daily files as read, in file order: days 1..31, slot 32 the
    // average over the month's days; positions past the month's last record hold blank IDs.
    FArray<float, 2> virindx;  // (32, maxsta) base flow (historic gauge flow) records, cfs
    FArray<float, 2> diverdx;  // (32, maxdiv) demand records; later the requirement records
    FArray<float, 2> flowrdx;  // (32, maxifr) instream demand records, cfs
    FArray<float, 2> targex2;  // (32, maxres) target (end-of-day content) records, af
    FArray<float, 2> diverd2;  // (32, max(maxdiv, maxdivw)) requirement pattern, per diversion or well
    FArray<FStr<12>, 1> crunidx;  // (maxsta) IDs of the records in virindx
    FArray<FStr<12>, 1> cdividx;  // (maxdiv) IDs of the records in diverdx
    FArray<FStr<12>, 1> cdividxw; // (maxdivw) IDs of the records in diverdxw
    FArray<FStr<12>, 1> cifridx;  // (maxifr) IDs of the records in flowrdx
    FArray<FStr<12>, 1> cresidx;  // (maxres) IDs of the records in targex2
    void dimension();
};
extern Daycomc daycomc;

// The yearly demands of the diversion users; cfs, months in the year type's order.
struct Dv4 {
    FArray<float, 2> diver;    // (12, maxuse) the year's demand of user nu in month im
    FArray<float, 2> divert;   // (12, maxuse) diver plus the demand of a supplementing well
    FArray<float, 2> diverir;  // (12, maxuse) the year's irrigation water requirement of user nu
    FArray<float, 2> diverirt; // (12, maxuse) diverir including a supplementing well
    FArray<float, 1> demcond;  // (maxdiv) sum of the decrees of the structure's active rights
    void dimension();
};
extern Dv4 dv4;

// Irrigation practice: switches and the data of each diversion and well. Areas acres,
// efficiencies percent, capacities cfs.
struct Tsfilec {
    int itsfile;               // irrigation practice switch: 0 no file, -1 header only, 1, 2 or 10
    int isprink;               // sprinkler approach switch: 0 off, above 0 on
    FArray<float, 1> areawa;   // (maxdivw) area of well nw irrigated by ground water
    FArray<float, 1> areasp;   // (maxdivw) area of well nw irrigated by sprinklers
    FArray<int, 1> igwmode;    // (maxdivw) ground water mode of well nw
    FArray<float, 1> divcapwa; // (maxdivw) capacity of well nw from the maximum pumping
    FArray<float, 1> effmax;   // (maxdiv) maximum (area-weighted) efficiency of diversion nd
    FArray<float, 1> effmaxw;  // (maxdivw) flood irrigation efficiency of well nw
    FArray<float, 1> effmaxs;  // (maxdivw) sprinkler efficiency of well nw
    FArray<float, 1> effmaxt;  // (maxdiv) conveyance efficiency of diversion nd
    FArray<float, 1> effmaxd;  // (maxdiv) flood irrigation efficiency of diversion nd
    FArray<int, 1> itspd;      // (maxdiv) 1 when this year's file sets diversion nd
    FArray<int, 1> itspw;      // (maxdivw) 1 when this year's file sets well nw
    void dimension();
};
extern Tsfilec tsfilec;

// The land-use split of each diversion and well: efficiencies as fractions 0 to 1, areas as
// shares of the total area; requirements and consumptive use of the step in cfs.
struct Newcu {
    FArray<float, 1> effc, efff, effs;                   // (maxdiv) conveyance, flood, sprinkler
    FArray<float, 1> areasf, areass, areagf, areags;     // (maxdiv) surface/ground flood/sprinkler
    FArray<float, 1> effcw, efffw, effsw;                // (maxdivw) conveyance, flood, sprinkler
    FArray<float, 1> areagfw, areagsw;                   // (maxdivw) ground water flood, sprinkler
    FArray<float, 1> diwrsf, diwrss, diwrgf, diwrgs;     // (maxdiv) unmet requirement of each part
    FArray<float, 1> diwrgfw, diwrgsw;                   // (maxdivw) the same for the well parts
    FArray<float, 1> cuactsf, cuactss, cuactgf, cuactgs; // (maxdiv) use met by each part
    FArray<float, 1> cuactgfw, cuactgsw;                 // (maxdivw) the same for the well parts
    void dimension();
};
extern Newcu newcu;

// Variable efficiency: the switch, the irrigation water requirements and the consumptive use of
// the step; cfs, months in the year type's order.
struct Effmaxc {
    int ieffmax;              // variable-efficiency switch: 0 off, -1 skipped, 1 on, 2 read but off
    FArray<float, 2> diwr;    // (12, maxdiv) the year's requirement of diversion nd
    FArray<float, 2> diwrw;   // (12, maxdivw) the same for well nw
    FArray<float, 1> diwrreq; // (maxdiv) requirement of diversion nd unmet in the step
    FArray<float, 1> diwrreqw; // (maxdivw) the same for well nw
    FArray<float, 1> dcu;      // (maxdiv) consumptive use of diverted water in the step
    FArray<float, 1> dcuw;     // (maxdivw) the same for well nw
    FArray<float, 1> dcut;     // (maxdiv) total consumptive use, soil moisture use included
    FArray<float, 1> dcutw;    // (maxdivw) the same for well nw
    void dimension();
};
extern Effmaxc effmaxc;

// Soil moisture of diversions and wells; areas acres, contents af, flows cfs.
struct Soilc {
    float soild;              // soil moisture depth from the control file
    int isoil;                // soil moisture switch: 1 on, -1 skipped, 0 off
    FArray<float, 1> awcr;    // (maxdiv) capacity of diversion nd: area x awcr1 x soild
    FArray<float, 1> awcr1;   // (maxdiv) available water capacity as read
    FArray<float, 1> soils;   // (maxdiv) content of diversion nd
    FArray<float, 1> qdivs;   // (maxdiv) put into storage by diversion nd in the step
    FArray<float, 1> qdivso;  // (maxdiv) taken from storage by diversion nd in the step
    FArray<float, 1> awcrw;   // (maxdivw) capacity of well nw
    FArray<float, 1> awcrw1;  // (maxdivw) available water capacity of well nw
    FArray<float, 1> soilsw;  // (maxdivw) content of well nw
    FArray<float, 1> qdivsw;  // (maxdivw) put into storage by well nw in the step
    FArray<float, 1> qdivswo; // (maxdivw) taken from storage by well nw in the step
    void dimension();
};
extern Soilc soilc;

// The downstream call: the administration number of the call in force (rights junior to it do
// not divert), by month of the year, by day of the month and in the step.
struct Dcallc {
    int idcall;              // the downstream call rule (type 23) when the data set has one, else 0
    FArray<double, 1> dcallm; // (13) call of month m (1..12) of the current year
    FArray<double, 1> dcalld; // (32) call of each day of the month
    double dcall1;           // call in force in the step; the monthly reader's read buffer
    void dimension();
};
extern Dcallc dcallc;

// The named reservoir's storage program: the year's monthly partition percentages.
struct Kalvedo {
    int iqz;                 // 1 when a partition file is named, else 0
    FArray<float, 2> cqz;    // (12, 5) percentage of month m for record k; only record 1 filled
    FArray<FStr<12>, 1> cqzid; // (5) ID given with record k; only record 1 filled
    void dimension();
};
extern Kalvedo kalvedo;
