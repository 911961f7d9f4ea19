// getin: reads the output request file open on unit 22, from its start: the data type word into
// ftype, the parameter name into ptype, then the ID lines (a12,1x,a24,1x,a3,1x,i5) of ID, name,
// type word and switch. Every line with a non-zero switch is kept, whatever the caller's kind inx:
// idreq(1..iid) the IDs, idtype(1..iid) their type codes (DIV 0, ISF 0, FLO 1, RES 2, OPR 3,
// OTH 4, WEL 6; another word leaves the slot as it was). The list ends at an ID beginning with
// "-999" or four blanks (idallx 1), or at "All", "all", "ALL" or "0" and two blanks (idallx 0:
// every structure of the caller's kind). inx (0 diversions, 2 reservoirs, 3 operating rules,
// 4 instream reaches, 6 wells, 7 structure summary, 8 and 9 selected parameters) only chooses
// which kept lines may not begin with '#'. maxsta is the capacity of idreq and idtype.
#include "results.h"

#include "control/control.h"

#include <string>
#include <string_view>

namespace {
constexpr int kUnit = 22;

[[noreturn]] void stopGetin() { stopIn("Getin"); }

// The type code of a type word; false for a word outside the list.
bool typeCode(const FStr<3>& word, int& code) {
    struct Word {
        const char* w;
        int code;
    };
    static const Word words[] = {{"DIV", 0}, {"ISF", 0}, {"FLO", 1}, {"RES", 2},
                                 {"OPR", 3}, {"OTH", 4}, {"WEL", 6}};
    for (const Word& x : words)
        if (word == x.w) {
            code = x.code;
            return true;
        }
    return false;
}

// Whether a kept line of type word `word` is one the caller of kind inx tests for a leading '#'.
bool tested(const int& inx, const FStr<3>& word) {
    switch (inx) {
    case 2:
        return word == "RES";
    case 3:
        return word == "OPR";
    case 4:
        return word == "ISF";
    case 6:
        return word == "WEL";
    case 7:
        return !(word == "ISF" || word == "FLO" || word == "RES" || word == "OTH" || word == "OPR");
    default:
        return !(word == "OPR");
    }
}

// The heading lines: the data type line, then the parameter line, each after its comments.
void readHeading(FStr<24>& text, const char* problem) {
    skipn(kUnit);
    if (io::readFmt(kUnit, "(a24)", text) != IoStat::Ok) {
        io::writeLine(ind.nlog, problem);
        stopGetin();
    }
}
} // namespace

void getin(const int& inx, int& iid, const int& maxsta, int& idallx, FArray<int, 1>& idtype,
           FStr<24>& ftype, FStr<24>& ptype, FArray<FStr<12>, 1>& idreq) {
    io::rewind(kUnit);
    readHeading(ftype, "   End of file or error reading file type");
    readHeading(ptype, "   End of file or error reading parameter type");

    iid = 0;
    skipn(kUnit);
    idallx = 1;

    FStr<12> id;
    FStr<24> name;
    FStr<3> word;
    for (;;) {
        int isw = 0;
        if (io::readFmt(kUnit, "(a12,1x,a24,1x,a3,1x,i5)", id, name, word, isw) != IoStat::Ok) {
            std::string line = "   Getin; End of file or error reading ID";
            line.append(id.view());
            io::writeLine(ind.nlog, line);
            io::writeLine(ind.nlog, "          Remember to end with a -999");
            io::writeFmt(ind.nlog,
                         "('          Number of IDs read (should be > or = 1): The number read = ',"
                         "i5)",
                         iid);
            stopGetin();
        }

        const FStr<3> head3 = id.sub(1, 3);
        if (head3 == "All" || head3 == "all" || head3 == "ALL" || head3 == "0  ") {
            idallx = 0;
            return;
        }
        const FStr<4> head4 = id.sub(1, 4);
        if (head4 == "-999" || head4 == "    ") {
            if (iid == 0) {
                logAndScreen(ind.nlog,
                             "  Getin; Warning no output stations requested in file *.out");
            }
            return;
        }
        if (isw == 0) continue;

        // More kept lines than the result lists hold would be lost: stop and say so.
        if (iid >= maxsta) {
            io::writeFmt(ind.nlog,
                         "('   Getin; Problem the number of IDs requested exceeds the maximum = ',"
                         "i5,/,'          ID = ',a12)",
                         maxsta, id);
            stopGetin();
        }
        ++iid;
        idreq(iid) = id;
        int code = 0;
        if (typeCode(word, code)) idtype(iid) = code;

        if (tested(inx, word) && id(1) == '#') {
            std::string line = "   Problem with ID provided = ";
            line.append(id.view());
            io::writeLine(ind.nlog, line);
            io::writeLine(ind.nlog, "   Remember end the Id list with -999");
            stopGetin();
        }
    }
}
