// getres: reads the reservoir station file of format version below 2 and the reservoir return
// file; see getres_read for the records, checks and results. iin: the response file, from which
// the sequential form gives the station file's name. inx and numstax are not used.
#include "control/control.h"
#include "input/input.h"

void getres(const int& iin, const int& inx, const int& numstax) {
    (void)inx;
    (void)numstax;
    getres_read(iin, 0);
}
