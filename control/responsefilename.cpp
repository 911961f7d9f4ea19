// responseFileName: the name of the data set's response file from its base name charx.filenc:
// the base itself when a '.' stands in its first 72 characters after the last directory
// separator, else the base with ".rsp" added.
#include "control.h"

void responseFileName(FStr<256>& name) {
    const FStr<256>& base = charx.filenc;
    int last = 0;
    for (int i = 1; i <= 72; ++i)
        if (base(i) == '/' || base(i) == '\\') last = i;
    for (int i = last + 1; i <= 72; ++i) {
        if (base(i) == '.') {
            name = base;
            return;
        }
    }
    namext(ind.maxfn, base, "rsp", name);
}
