// namext: an output or log name from the run's base name: the base (the text before the first
// blank or '.' of the last path component, directory included) + '.' + the extension.
#include "control.h"

#include <string>

void namext(const int& maxfn, const FStr<256>& filenc, const FStr<3>& filext, FStr<256>& fileno) {
    fileno.clear();
    int n = maxfn < 256 ? maxfn : 256;
    // The base ends after the last directory separator, so that "../data/run" and "./run.rsp"
    // keep their directory and a '.' in a directory name does not end the base.
    int start = 1;
    for (int i = lenTrim(filenc.view().substr(0, (size_t)n)); i >= 1; --i)
        if (filenc(i) == '/' || filenc(i) == '\\') {
            start = i + 1;
            break;
        }
    int cut = 0;
    for (int i = start; i <= n; ++i)
        if (filenc(i) == ' ' || filenc(i) == '.') {
            cut = i;
            break;
        }
    if (cut == 0) cut = n + 1;
    // The base and its extension must fit in a name; otherwise logs, check and scratch files
    // would all get one name and overwrite each other.
    if (cut - 1 + 1 + filext.len > n) {
        std::string msg = "  Namext; Problem file name too long to add an extension: ";
        msg.append(filenc.trim());
        io::writeLine(io::kScreen, msg);
        if (io::isOpen(ind.nlog)) io::writeLine(ind.nlog, msg);
        stopRun(1);
    }
    fileno.sub(1, cut - 1) = filenc.sub(1, cut - 1);
    fileno(cut) = '.';
    fileno.sub(cut + 1, cut + filext.len) = filext.view();
}
