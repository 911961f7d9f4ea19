// getres: reads the reservoir station file of format version below 2 (open on unit 3) and the
// reservoir return file; see getres_read for the records, checks and results. iin, inx and
// numstax are not used: the data-set driver has already taken the file name from the response
// file and opened the file.
#include "control/control.h"
#include "input/input.h"

void getres(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    (void)numstax;
    getres_read(0);
}
