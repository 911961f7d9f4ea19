// getname: splits one keyed response-file line "key = file name" into the key (the text before
// the first '=', cut to 40) and the name (from the first non-blank after the '=' up to the first
// pair of blanks). ifound 1 when the line has a key, an '=' and a name.
#include "control.h"

void getname(const int& i, const int& nlog, const int& nfsize, int& ifound,
             const FStr<256>& filena, FStr<40>& filet1, FStr<256>& filen1) {
    (void)i;
    (void)nlog;
    filet1.clear();
    filen1.clear();
    ifound = 0;
    int n = nfsize < 256 ? nfsize : 256;
    int eq = findex(filena.view().substr(0, (size_t)n), "=");
    if (eq == 0) return;
    filet1 = filena.sub(1, eq - 1);
    int start = 0;
    for (int k = eq + 1; k <= n; ++k)
        if (filena(k) != ' ') {
            start = k;
            break;
        }
    if (start == 0) return;
    // A name that runs to the end of the line ends there.
    int end = n + 1;
    for (int k = start; k < n; ++k)
        if (filena(k) == ' ' && filena(k + 1) == ' ') {
            end = k;
            break;
        }
    filen1 = filena.sub(start, end - 1);
    ifound = 1;
}
