// license: the licence notice shown by the version option.
#include "control.h"

// Writes a fixed notice to the screen, one table entry per line; the empty first and last entries
// set it off with blank lines. It takes no input and leaves the log alone.
void license() {
    static const char* const lines[] = {
        "",
        "        Wadimora is provided by the State of Marbesia for the planning",
        "        and administration of water in its river basins.",
        "",
        "        The program is distributed in the hope that it will be useful,",
        "        but without any warranty; without even the implied warranty of",
        "        merchantability or fitness for a particular purpose.",
        "",
    };
    for (const char* l : lines) io::writeLine(io::kScreen, l);
}
