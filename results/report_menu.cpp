// reportMenu: the menu of the report options on the screen.
#include "results.h"

// Only prints: no choice is read or returned here. The numbers are plain text, tied to the switch
// in reportOption by hand, so a renumbered line needs its case changed too. Option 0 has no case
// there and would end in its runtimeError, so it has to be handled before that call.
void reportMenu() {
    // Array order is screen order. Several numbers can share one handler: 5, 10 and 14 all run
    // consumptiveUse, 9 and 12 diversionComparison.
    static const char* const lines[] = {
        "",
        "",
        " Enter one of the following to stop or create a report:",
        "  0 : Stop (NA) - return to main menu",
        "  1 : Data Printed to Binary files (*.xbn, *.xbr)",
        "  2 : Detailed Node Accounting (*.xnm, *.xna) ",
        "  3 : Water Balance (*.xwb, *.xgw) ",
        "  4 : Water Right List (*.xwr) ",
        "  5 : Water Supply (*.xsu) ",
        "  6 : Graph Data for Reservoirs (*.xrg)",
        "  7 : Graph Data for Diversions and Gauges (*.xdg)",
        "  8 : Comparison for Reservoirs (*.xrc)",
        "  9 : Coomparison Diversion (*.xdc)",
        " 10 : Consumptive Use Model Report (*.xcu, *.xsu, *.xsh, *.xev, *.xwd)",
        " 11 : Stream Information File Report (*.xrx)",
        " 12 : Comparison Stream (*.xsc)",
        " 13 : Standard Reports (*.xdd, *.xre, *.xop, *.xir, *.xss)",
        " 14 : Shortage Summary (*.xsh)",
        " 15 : Structure List (*.xdl)",
        " 16 : Selected Parameter (*.xsp, *.xs2)",
        " 17 : Graph Data for Wells (*.xwg)",
        " 18 : Comparison for Wells (*.xwc)",
        " 19 : Daily Selected Parameter (*.xds, *.xd2)",
        " 20 : No Log (NA)",
        " 21 : Plan Summary (*.xpl)",
        " 22 : Well Plan Summary (*.xwp)",
        " 23 : Aug plan to Well Structures (*.xpw)",
        " 24 : Reach Report (*.xrw)",
        "",
    };
    // The loop takes its length from the array, so an added line needs no count changed.
    for (const char* l : lines) io::writeLine(io::kScreen, l);
}
