// firstValue: the first value of the next record of a free-format file that is not a comment
// (a line whose first value begins with '#'), read as a 12-character text. The record itself is
// then read whole after a backspace.
#include "input/input.h"

IoStat firstValue(const int& unit, FStr<12>& first, bool keep) {
    IoStat st;
    do {
        if (!keep) first.clear();
        st = io::readList(unit, first);
    } while (st == IoStat::Ok && first(1) == '#');
    return st;
}
