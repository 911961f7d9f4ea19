// The data types and the walk of the selected parameter reports (monthly and daily).
//
// outsp_type: the data type code of ftype, by its first characters (letter case significant):
// "Diversion" 0, "InstreamF" 3, "StreamGage" and "Streamflow" (and, for the monthly report,
// "StreamFlow") 1, "Reservoir" 2, "Well" 6; -1 for any other. The code is the All-mode walk kind
// of the station types; the parameter list and the lookups take 0 for 3.
//
// outsp_parStop: the stop of a report (who, "Outsp" or "Outspd") whose parameter ptype is value it
// of the record, beyond the values 1 to maxit it reports.
//
// The steps both reports take alike: the stop of the reservoir type without reservoirs
// (outsp_noReservoirs, the report then stops its own way), the walk positions
// (outsp_positions), the binary records of a data type (outsp_records), the walk of the tables
// (outsp_tables) and the lines that name a table (outsp_label).
//
// outsp_pick: whether walk position i gives a table for data type dtype, and then the river node
// ist, the structure's index idx and its name. In list mode (ind.idallx not 0) position i is the
// request entry cid.idreq(i): the station types take an entry found under the request type that
// fits (0 for diversions and instream flows, 1 for gauges), reservoirs one found and switched on
// (one that is off has no records: a warning names it), wells one found. In All mode position i
// is river node i for the station types (the last structure of the kind there, its ID put into
// idreq(i) and the walk kind into idtype(i)), reservoir i when it is on, well i; idreq(i)
// receives the ID.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

int outsp_type(const FStr<24>& ftype, const bool& daily) {
    const std::string_view t = ftype.view();
    const auto starts = [&](std::string_view w) { return t.substr(0, w.size()) == w; };
    if (starts("Diversion")) return 0;
    if (starts("InstreamF")) return 3;
    if (starts("StreamGage") || starts("Streamflow") || (!daily && starts("StreamFlow"))) return 1;
    if (starts("Reservoir")) return 2;
    if (starts("Well")) return 6;
    return -1;
}

bool outsp_pick(const int& dtype, const int& i, int& ist, int& idx, FStr<24>& name) {
    FStr<12>& id = cid.idreq(i);
    const bool listed = ind.idallx != 0;
    ist = 0;
    idx = 0;
    int ir2 = 0;
    switch (dtype) {
    case 0:
    case 1:
    case 3: {
        const int kind = dtype == 1 ? 1 : 0;
        if (listed) {
            getid(kind, ist, idx, ir2, id);
            if (ist <= 0 || bases.idtype(i) != kind) return false;
        } else {
            getsta(dtype, i, ist, idx, id);
            bases.idtype(i) = dtype;
            if (idx == 0) return false;
        }
        // The name from the list the ID belongs to: a request entry of type 0 may name a
        // diversion, an instream flow or a river node whatever the data type says.
        if (kind == 1)
            name = name1.stanam1(ist);
        else if (!listed)
            name = dtype == 0 ? name1.divnam1(idx) : name1.xfrnam1(idx);
        else if (idx <= ind.numdiv && cid.cdivid(idx) == id)
            name = name1.divnam1(idx);
        else if (idx <= ind.numifr && cid.cifrid(idx) == id)
            name = name1.xfrnam1(idx);
        else
            name = name1.stanam1(ist);
        return true;
    }
    case 2: {
        int nr = i;
        if (listed) {
            getid(2, ist, nr, ir2, id);
            if (ist <= 0) return false;
            if (rs1.iressw(nr) == 0) {
                io::writeList(ind.nlog, "  Outsp; Warning Reservoir ID = ", id,
                              " is turned off and has no results; no table");
                return false;
            }
        } else {
            if (rs1.iressw(nr) == 0) return false;
            id = cid.cresid(nr);
            ist = rs2.irssta(nr);
        }
        idx = nr;
        name = name1.resnam1(nr);
        return true;
    }
    case 6: {
        int iw = i;
        if (listed) {
            getid(6, ist, iw, ir2, id);
            if (iw <= 0) return false;
        } else {
            id = welc.cdividw(iw);
            ist = wel.idvstaw(iw);
        }
        idx = iw;
        name = name1.divnamw1(iw);
        return true;
    }
    default:
        return false;
    }
}

void outsp_parStop(std::string_view who, const FStr<24>& ptype, const int& it, const int& maxit,
                   const bool& daily) {
    const int nlog = ind.nlog;
    const std::string w(who);
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a24)", "  " + w + "; Problem Parameter = ", ptype);
    io::writeFmt(nlog, "(a,i3,a,i3)", "         is value ", it,
                 " of the binary record; the values reported are 1 to ", maxit);
    if (daily)
        reportReadStop({"  Stopped in " + w}, {"  Stopped in " + w + "; see the log file (*.log)"});
    reportReadStop({" Stopped in " + w}, {" Stopped in " + w + "; see the log file (*.log)"});
}

bool outsp_noReservoirs(const int& dtype) {
    if (dtype == 2 && (ind.numres == 0 || ind.nrsact == 0)) {
        io::writeList(ind.nlog, " NO ACTIVE RESERVOIR FOR THE CURRENT JOB");
        return true;
    }
    return false;
}

int outsp_positions(const int& dtype, const int& iid) {
    const bool listed = ind.idallx != 0;
    return listed ? iid : dtype == 2 ? ind.numres : dtype == 6 ? wel.numdivw : ind.numsta;
}

OutspRecords outsp_records(const int& dtype, const bool& daily) {
    OutspRecords r;
    if (daily)
        r.nf = dtype == 2 ? 50 : dtype == 6 ? 65 : 49;
    else
        r.nf = dtype == 2 ? 44 : dtype == 6 ? 42 : 43;
    r.nval = dtype == 2 ? ind.nreso : dtype == 6 ? ind.nwelo : ind.ndivo;
    r.nper = dtype == 2 ? ind.nrsact + ind.numown : dtype == 6 ? wel.numdivw : ind.numsta;
    r.dat = dtype == 2 ? &datx.dat2 : &datx.dat1;
    return r;
}

int outsp_tables(const int& dtype, const int& npos,
                 const std::function<void(const FStr<12>& id, const FStr<24>& name, const int& k,
                                          const int& ip1)>& table) {
    int ip1 = 0;
    for (int i = 1; i <= npos; ++i) {
        int ist = 0, idx = 0;
        FStr<24> name;
        if (!outsp_pick(dtype, i, ist, idx, name)) continue;
        const int k = dtype == 2 ? binResPosition(idx) : dtype == 6 ? idx : ist;
        const FStr<12> id = cid.idreq(i);
        ++ip1;
        table(id, name, k, ip1);
    }
    return ip1;
}

void outsp_label(const int& u, const bool& reservoir, const FStr<12>& id, const FStr<24>& name,
                 const FStr<20>& par, const int& ip1, const FStr<5>& units) {
    if (reservoir) {
        io::writeFmt(u, "('Reservoir ID  : ',a12)", id);
        io::writeFmt(u, "('Reservoir Name: ',a24)", name);
        io::writeFmt(u, "('Parameter     : ',a20)", par);
        io::writeFmt(u, "('Table         : ',1x,i4)", ip1);
        io::writeFmt(u, "('Units         : ',a5)", units);
    } else {
        io::writeFmt(u, "('Station ID  : ',a12)", id);
        io::writeFmt(u, "('Station Name: ',a24)", name);
        io::writeFmt(u, "('Parameter   : ',a20)", par);
        io::writeFmt(u, "('Table       : ',1x,i4)", ip1);
        io::writeFmt(u, "('Units       : ',a5)", units);
    }
    io::writeLine(u, "");
}
