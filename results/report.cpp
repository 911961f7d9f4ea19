// report: the report mode; reads the binary results of an earlier simulation.
#include "results.h"

#include "control/control.h"

void report(int& igui, int& istop, int& ioptio2, FStr<12>& getid, int& nreach) {
    (void)igui, (void)istop, (void)ioptio2, (void)getid, (void)nreach;
    modeNotAvailable("Report", "report");
}
