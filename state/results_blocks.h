// Blocks of the binary results: the names of the values of the result records.
#pragma once

#include <array>
#include <vector>

#include "farray.h"
#include "platform/fstr.h"

// Names of the values of the station, reservoir and well records (maxparm each).
struct Parmcom {
    FArray<FStr<24>, 1> paramd, paramr, paramw;
    void dimension();
};
extern Parmcom parmcom;

// One binary result record and its tables while a report is written or a record is filled.
struct Datx {
    FArray<float, 1> dat1;  // (maxio) a station or well record; all zeros as a filler record
    FArray<float, 1> dat1t; // (maxio) month totals of the daily station and well reports
    FArray<float, 1> dat2;  // (maxio) a reservoir record of the daily reservoir report
    FArray<float, 1> dat2t; // (maxio) its month totals
    void dimension();
};
extern Datx datx;

// Work lists of the monthly and daily result writers: per river node the twelve values that the
// station, reservoir and well records are built from, and per diversion totothw, its node's supply
// without soil moisture when it is the node's first structure (else 0). Flows cfs. A writer
// dimensions them on entry (all 0) and they go when it returns; no global instance.
//
// With them an index built once per call, so that a node's record visits only what is at the
// node: per node the first gauge, diversion, reservoir, instream flow, plan and well of its own
// there (0 none) and per structure the next of its kind at the same node, each in index order;
// per diversion, instream flow and reservoir (by the code ranges of the structure codes) its first
// direct, instream or storage right and per right the next right of the same structure.
struct Outwork {
    FArray<float, 1> demx, diwrz, qtosoil, qfrsoil, shortiw, rlossx, rlossx2, ret, dep, gai, ofl,
        avt, totothw;
    FArray<int, 1> fgau, fdiv, fres, fifr, fpln, fwel; // (numstax)
    FArray<int, 1> ngau, ndiv, nres, nifr, npln, nwel; // (maxrun, maxdiv, maxres, maxifr, ...)
    FArray<int, 1> fdvr, ffrr, frsr;                   // (5000, 2500, 2500)
    FArray<int, 1> ndvr, nfrr, nrsr;                   // (maxdvr, maxfrr, maxrsr)
    FArray<int, 1> least; // (numstax) node of least avt below each node, when leastok
    bool leastok = false;
    // The call lookups of the records (outcalls) by the node asked for: made once a pass (each
    // reset starts one), since the structures calling at one node all ask for the same.
    struct CallAt {
        unsigned pass = 0;
        float ccallr = 0.0f;
        FStr<12> id;
    };
    mutable std::vector<CallAt> callAt;
    unsigned pass = 0;
    void dimension(int numstax);
    // The lists of a new month: all zero as after dimension, the storage kept when the sizes
    // are those of the last call (a writer that runs every step need not allocate).
    void reset(int numstax);

  private:
    std::array<int, 11> dims_{};
};

// Reach definitions of the reach reports; the reach limits.
struct Rchcom {
    int maxrch, maxyrs;
    FArray<int, 1> nrchto;        // (maxrch) reach each reach flows into, 0 none
    FArray<int, 1> nrchend;       // (maxrch) river node at the reach's downstream end, 0 none
    FArray<int, 1> irch;          // (maxsta) reach number of each river node
    FArray<FStr<12>, 1> rchid;    // (maxsta) reach ID of each river node
    FArray<FStr<12>, 1> rchidr;   // (maxrch) reach IDs
    FArray<FStr<24>, 1> rchnamer; // (maxrch) reach names
    void dimension();
};
extern Rchcom rchcom;

// The two outputs that share the name *.xrg, the compact report and the reservoir graph data:
// kind, the one that last opened it in this run of the program (over the modes of a menu session
// too), 0 none, 1 the compact report, 2 the reservoir graph data.
struct Xrgrun {
    int kind;
    void dimension() {}
};
extern Xrgrun xrgrun;
