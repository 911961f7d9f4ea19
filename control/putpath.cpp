// putpath: completes an input file name with the response file's directory; a name that carries
// a directory of its own ('\' or '/') is used as it stands. Stops the run on a base name of 0 or
// more than 48 characters.
#include "control.h"

#include <cctype>
#include <string>

void putpath(const int& maxfn, FStr<256>& filrsp, const FStr<256>& fpath1) {
    constexpr int maxlen = 48;
    if (filrsp.sub(1, 2) == "-1") return;
    int n = maxfn < 256 ? maxfn : 256;
    // The name ends at its first pair of blanks.
    int cut = findex(filrsp.view().substr(0, (size_t)n), "  ");
    if (cut > 0) filrsp.sub(cut, 256) = "";
    FStr<256> filrsp1 = filrsp;
    int lname = filrsp.len_trim();

    bool tooLong = false;
    int base = 1;
    int sep = 0;
    for (int i = lname; i >= 1; --i)
        if (filrsp(i) == '\\' || filrsp(i) == '/') {
            sep = i;
            break;
        }
    bool driveLetter = std::isalpha((unsigned char)filrsp(1)) && filrsp(2) == ':';
    if (sep > 0) {
        base = sep + 1;
    } else {
        int lpath = fpath1.len_trim();
        if (lpath + lname > n) tooLong = true;
        std::string full(fpath1.trim());
        full.append(filrsp1.view().substr(0, (size_t)lname));
        filrsp = full;
        base = lpath + 1;
    }
    int count = 0;
    for (int i = base; i <= n && filrsp(i) != '.'; ++i)
        if (filrsp(i) != ' ') ++count;

    if (count < 1 || count > maxlen || tooLong || driveLetter) {
        int nlog = ind.nlog;
        logAndScreen(
            nlog, io::formatLine("(a,i5)", "  Putpath; Problem with filename, see *.log", count));
        io::writeLine(nlog, "  Putpath results; ");
        io::writeFmt(nlog, "(a,a,i3,a)", "    Note the current code requires the file name ",
                     "be >0 and <=", maxlen, " characters");
        if (tooLong)
            io::writeLine(nlog, "    Note the completed name is longer than 256 characters");
        if (driveLetter)
            io::writeLine(nlog, "    Note a file name with a drive letter cannot be used on this"
                                " system");
        logLines(nlog, {std::string("    filrsp1 = ").append(filrsp1.trim()),
                        std::string("    fpath1  = ").append(fpath1.trim()),
                        std::string("    filrsp  = ").append(filrsp.trim())});
        stopRun(1);
    }
}
