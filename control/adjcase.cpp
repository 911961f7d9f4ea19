// adjcase: a copy of a text with its first nin characters in lower case (ntype 1) or upper case
// (any other ntype); ASCII letters only.
#include "control.h"

void adjcase(const int& nlog, std::string_view recin, FSub recout, const int& nin,
             const int& ntype) {
    (void)nlog;
    recout = recin;
    char* p = recout.data();
    int n = nin < recout.size() ? nin : recout.size();
    for (int i = 0; i < n; ++i) {
        char c = p[i];
        if (ntype == 1) {
            if (c >= 'A' && c <= 'Z') p[i] = (char)(c - 'A' + 'a');
        } else {
            if (c >= 'a' && c <= 'z') p[i] = (char)(c - 'a' + 'A');
        }
    }
}
