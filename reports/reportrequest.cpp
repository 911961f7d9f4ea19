// The request list of a structure report: when the output request file is open on unit 22
// (bases.ioutx 1) the list is read with getin for the report's kind inx into cid.idreq and
// bases.idtype. True when the file gives a list of IDs (ind.idallx 1), whose count is iid; false
// when there is no request file or it asks for all structures, and the report walks them all.
#include "reports/reports.h"

#include "results/results.h"

bool reportRequest(const int& inx, int& iid) {
    iid = 0;
    ind.idallx = 0;
    if (bases.ioutx != 1) return false;
    FStr<24> ftype, ptype;
    getin(inx, iid, ind.maxsta, ind.idallx, bases.idtype, ftype, ptype, cid.idreq);
    return ind.idallx != 0;
}
