// getpar: the slot ip (1-based) of the parameter name ptypex in the name list of data type itype
// (0 diversion and 1 stream gauge, and any code below 2: the station list; 2 the reservoir list;
// 6 the well list), the position of that value in the reservoir and well records and in the
// daily station record (a caller reading monthly station records adds one from slot 34 on, where
// the monthly record carries its unnamed value 34). Names compare as whole 24-character fields,
// letter case significant; slots 1 to 37 are searched and the first equal one counts. Code 99
// only lists the three lists in the log. A name not found stops the run with the lists.
#include "results.h"

#include "control/control.h"

namespace {

void listOf(const int& nlog, const char* head, const FArray<FStr<24>, 1>& list, int n) {
    io::writeLine(nlog, head);
    for (int i = 1; i <= n; ++i) io::writeFmt(nlog, "(2x,i5,1x,a24)", i, list(i));
}

void lists(const int& nlog) {
    io::writeLine(nlog, "");
    listOf(nlog, " Available diversion or streamflow parameters:", parmcom.paramd, 37);
    listOf(nlog, " Available reservoir parameters:", parmcom.paramr, 26);
    listOf(nlog, " Available well parameters:", parmcom.paramw, 19);
}

const char* typeWord(const int& itype) {
    switch (itype) {
    case 0: return "Diversion";
    case 1: return "StreamGage";
    case 2: return "Reservoir";
    case 6: return "Well";
    default: return "";
    }
}

} // namespace

void getpar(const int& itype, int& ip, const FStr<24>& ptypex) {
    const int nlog = ind.nlog;
    if (itype == 99) {
        lists(nlog);
        return;
    }
    const FArray<FStr<24>, 1>* list = nullptr;
    if (itype < 2) list = &parmcom.paramd;
    if (itype == 2) list = &parmcom.paramr;
    if (itype == 6) list = &parmcom.paramw;
    if (list != nullptr) {
        for (int i = 1; i <= 37; ++i) {
            if ((*list)(i).view() == ptypex.view()) {
                ip = i;
                return;
            }
        }
    }
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12)", "   Getpar; For type = ", FStr<12>(typeWord(itype)));
    io::writeFmt(nlog, "(a,a24)", "           Parameter not found = ", ptypex);
    lists(nlog);
    stopIn("Getpar");
}
