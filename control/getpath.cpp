// getpath: the directory part of the response file's name (up to and including its last
// separator, '\' or '/'); stops the run when the base name has more than 16 characters.
#include "control.h"

#include <cctype>
#include <string>

namespace {
void logBlock(const FStr<256>& filrsp, const FStr<256>& fpath1) {
    logRule(ind.nlog, {"  Getpath; ", std::string("    File name:       ").append(filrsp.trim()),
                       std::string("    Path:            ").append(fpath1.trim())});
}
} // namespace

void getpath(const int& maxfn, const FStr<256>& filrsp, FStr<256>& fpath1) {
    fpath1.clear();
    int n = maxfn < 256 ? maxfn : 256;
    // A drive-letter name ("C:\data\run") cannot be opened on this system.
    if (std::isalpha((unsigned char)filrsp(1)) && filrsp(2) == ':') {
        std::string msg = "  Getpath; Problem a file name with a drive letter cannot be used"
                          " on this system: ";
        msg.append(filrsp.trim());
        logAndScreen(ind.nlog, msg);
        logBlock(filrsp, fpath1);
        stopRun(1);
    }
    int p = 0;
    for (int i = n; i >= 1; --i)
        if (filrsp(i) == '\\' || filrsp(i) == '/') {
            p = i;
            break;
        }
    if (p > 0) fpath1 = filrsp.sub(1, p);
    int count = 0;
    for (int i = p + 1; i <= n && filrsp(i) != '.'; ++i)
        if (filrsp(i) != ' ') ++count;
    if (count > 16) {
        int ip = p > 0 ? p : 1;
        io::writeFmt(io::kScreen, "(a,2i5)", " Getpath; Problem with filename, see *.log", ip, count);
        logBlock(filrsp, fpath1);
        stopRun(1);
    }
    logBlock(filrsp, fpath1);
}
