// chkver: the layout version of an input file that comes in two layouts and gives no
// "#FileFormatVersion" line. Reads the first data record of the file open on unit inx (standing
// before that record) in the newer layout, writes to the log which layout the file seems to use,
// and steps back so that the record is read again by the file's reader.
//
// itype 13, the operating rule file: the record is read in the version 2 card layout into
// scratch values; a record that does not fit, or one whose diversion type (columns 166-177) is
// blank, gets the version 1 advice, else the version 2 advice; nx = 0 either way (the rule
// reader then tries every card in both layouts). At the end of the file: the end-of-file
// warning, nx unchanged.
// itype 31, the irrigation practice file: nx = 1; the ground-water mode in columns 80-82 decides:
// below 0.001 version 1 (two land use types), else nx = 2 (four). A record that does not fit
// gives nx = 1 without a warning; the end of the file the end-of-file warning.
// filena (the file's name) is printed in the end-of-file warning.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
const char* const kCard = "(a12,a24,a12,f16.0,f8.0,i8,1x,a12,f8.0,1x,a12,f8.0,1x,a12,f8.0,i8,"
                          "1x,a12,1x,a12,1x,f8.0,f8.0,i8,i8)";
const char* const kPractice = "(i4,1x,a12,3f6.0,4f8.0,f12.0,f3.0,f8.0)";

void head(const int& nlog, const int& itype) {
    logRule(nlog);
    io::writeLine(nlog, std::string("  ChkVer; Warning two ") +
                            (itype == 13 ? "Operating Rule File (*.opr)     "
                                         : " Annual Time Series File (*.ipy)"));
    io::writeLine(nlog, "            formats are currently supported but no file");
    io::writeLine(nlog, "            version has been provided.");
}

void lines(const int& nlog, std::initializer_list<const char*> ls) {
    for (const char* l : ls) io::writeLine(nlog, l);
}

void ruleAdvice(const int& nlog, int version) {
    io::writeLine(nlog, "          Based on the data in the file it appears");
    if (version == 1)
        lines(nlog, {"            you have provided version 1 that has no",
                     "            Plan, Diversion Type, Operating Loss, etc."});
    else
        lines(nlog, {"            you have provided version 2 that has",
                     "            Plan, Diversion Type, Operating Loss, etc."});
    lines(nlog, {"          To eliminate this warning it is recommend you",
                 "            migrate to the current standard format",
                 "            and include the following at the top of",
                 "            your file: #FileFormatVersion 2"});
    if (version == 1)
        lines(nlog, {"          If you do migrate to the current standard format",
                     "            or add the file version to the top of the file"});
    else
        lines(nlog, {"          If you do migrate to the current standard",
                     "            and add the above at the top of the file"});
    lines(nlog, {"            Wadimora will try to read the current standard",
                 "            and set missing data to a default value."});
}

void practiceAdvice(const int& nlog, int version) {
    io::writeLine(nlog, "          Based on the data in the file it appears");
    if (version == 1)
        lines(nlog, {"            you have provided version 1 that has 2 land use",
                     "            types (Total GW and Total Sprinkler).",
                     "          To eliminate this warning it is recommend you",
                     "            migrate to the current standard format or,",
                     "            at a minimum, include the following at the top",
                     "            of your file: #FileFormatVersion 1"});
    else
        lines(nlog, {"            you have provided version 2 that has",
                     "            4 land use types (SW-Flood, SW-Sprinkler,",
                     "            GW-Flood and GW-Sprinkler.",
                     "          To eliminate this warning it is recommend you",
                     "            include the following at the top of your file",
                     "            #FileFormatVersion 2"});
}

void endOfFile(const int& nlog, const int& inx, const FStr<256>& filena) {
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  ChkVer; Warning End of File Encountered while checking");
    io::writeLine(nlog, "          the version number. This warning is OK if the");
    io::writeLine(nlog, "          file is supposed to have no data");
    io::writeFmt(nlog, "(a,i4)", "          File # ", inx);
    io::writeFmt(nlog, "(a,a256)", "          File name: ", filena);
}

void ruleFile(const int& nlog, const int& inx, int& nx, const FStr<256>& filena) {
    FStr<12> id, na, dest, sou1, sou2, reuse, divtyp;
    FStr<24> name;
    double adm = 0.0;
    float dumc = 0.0f, destAc = 0.0f, sou1Ac = 0.0f, sou2Ac = 0.0f, loss = 0.0f, limit = 0.0f;
    int onoff = 0, type = 0, iobeg = 0, ioend = 0;
    const IoStat st =
        io::readFmt(inx, kCard, id, name, na, adm, dumc, onoff, dest, destAc, sou1, sou1Ac, sou2,
                    sou2Ac, type, reuse, divtyp, loss, limit, iobeg, ioend);
    if (st == IoStat::End) {
        endOfFile(nlog, inx, filena);
        return;
    }
    io::backspace(inx);
    head(nlog, 13);
    ruleAdvice(nlog, st == IoStat::Error || divtyp.blank() ? 1 : 2);
    nx = 0;
}

void practiceFile(const int& nlog, const int& inx, int& nx, const FStr<256>& filena) {
    nx = 1;
    int year = 0;
    FStr<12> id;
    float eff[3] = {}, area[4] = {}, pump = 0.0f, gwmode = 0.0f, total = 0.0f;
    const IoStat st = io::readFmt(inx, kPractice, year, id, eff[0], eff[1], eff[2], area[0],
                                  area[1], area[2], area[3], pump, gwmode, total);
    if (st == IoStat::End) {
        endOfFile(nlog, inx, filena);
        return;
    }
    // A record that does not fit is stepped back over as well, so that the file's reader meets
    // it and reports it rather than starting at the second record.
    io::backspace(inx);
    if (st == IoStat::Error) return;
    head(nlog, 31);
    nx = gwmode < 0.001f ? 1 : 2;
    practiceAdvice(nlog, nx);
}
} // namespace

void chkver(const int& nlog, const int& inx, const int& itype, int& nx, const FStr<256>& filena) {
    if (itype == 31)
        practiceFile(nlog, inx, nx, filena);
    else
        ruleFile(nlog, inx, nx, filena);
}
