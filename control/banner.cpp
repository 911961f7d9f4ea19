// The banner that opens every log, the check file and the screen.
#include "control.h"

#include <string>

namespace {
// Fills with blanks on the right up to n characters; a longer text comes back whole, never cut.
std::string padded(std::string s, size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}
} // namespace

void banner(const int& nunit) {
    io::writeLine(nunit, kRule72);
    io::writeLine(nunit, "");
    io::writeLine(nunit, padded("        Wadimora", 39));
    FStr<27> title = "Mora River Basin Model";
    // The view keeps the title's trailing blanks: 28 characters of lead and 27 of title make 55,
    // so five blanks are added.
    io::writeLine(nunit, padded(std::string("        State of Marbesia - ").append(title.view()), 60));
    io::writeLine(nunit, "");
    io::writeFmt(nunit, "('        Version: ',a20)", charx.ver);
    io::writeFmt(nunit, "('        Last revision date: ',a10)", charx.vdate);
    io::writeLine(nunit, "");
    io::writeLine(nunit, kRule72);
}
