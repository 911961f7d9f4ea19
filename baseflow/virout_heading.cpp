// virout_heading: the heading of the "Naturalized Flow Information" table on unit nf with the unit
// label (" CFS" or "ACFT"): the two lines of column names, the column numbers 1 to 18 (9 before
// the bar, 8 after it, then the river name's) and the underline. Written before each month's rows
// and before each gauge's period averages.
#include "baseflow.h"

void virout_heading(const int& nf, const FStr<4>& unit) {
    FVec<int, 18> col;
    for (int i = 1; i <= 18; ++i) col(i) = i;
    io::writeFmt(nf,
                 "(/,'Naturalized Flow Information ', a4,/"
                 "                       '                           ',"
                 "                                    '    Gauged    Import    Divert    Return "
                 "     Well',             '     Delta       Net     Total   w/o (-)',' |',"
                 "                  '        To      From                              ',"
                 "             '    Divert    Divert Reservoir'/"
                 "                                 'Year  Mon  Day River ID    ',"
                 "                                    '      Flow       (-)       (+)       (-)  "
                 " Dep (+)',             '   Sto (+)   Evp (+) Base Flow Base Flow',' |',"
                 "                  '     SoilM     SoilM        CU      Loss   Pumping',"
                 "             '   To Rech    To Use   To Rech River Name',/,"
                 "                    27x, 9('      (', i2,')'),' |',"
                 "                                   8('      (', i2,')'), ' (', i2,')', /"
                 "                             3('____ '), '____________', 9(' _________'),"
                 "                      ' |',8(' _________'),1x, 24('_'))",
                 unit, col.seq(1, 18));
}
