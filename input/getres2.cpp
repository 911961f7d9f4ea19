// getres2: reads the reservoir station file of format version 2 and above and the reservoir
// return file. The records, checks and results are those of getres; the lines it writes are
// signed "GetRes2", several messages begin with a rule, the reservoir count has no blank line
// before it and the account count is not written. iin: the response file, from which the
// sequential form gives the station file's name. inx and numstax are not used.
#include "control/control.h"
#include "input/input.h"

void getres2(const int& iin, const int& inx, const int& numstax) {
    (void)inx;
    (void)numstax;
    getres_read(iin, 1);
}
