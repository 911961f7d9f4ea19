// chkver: the layout of a file that comes in two layouts and has no "#FileFormatVersion" line,
// judged from its first data record. inx: the unit of the open file, standing before its first
// data record, where it is left again; itype: the file's response slot, 13 the operating rule
// file, 31 the irrigation practice file; filena: the file's name (printed in the end-of-file
// warning). nx: for 31 the version to read it with, 1 (two land use types) or 2 (four); for 13
// always 0, which makes the rule reader try each card in version 2 and then in version 1 (at the
// end of the file nx is left as it is). The advice goes to the log; nothing stops the run: a first
// record that cannot be read is left to the file's own reader to report.
#include "rules_input/rules_input.h"

#include "control/control.h"

#include <initializer_list>

namespace {

// The operating rule card of version 2, columns 1 to 210.
constexpr const char* kCard2 = "(a12,a24,a12,f16.0,f8.0,i8,1x,a12,f8.0,1x,a12,f8.0,1x,a12,f8.0,i8,"
                               "1x,a12,1x,a12,1x,f8.0,f8.0,i8,i8)";
// The irrigation practice record with four areas.
constexpr const char* kIpy4 = "(i4,1x,a12,3f6.0,4f8.0,f12.0,f3.0,f8.0)";

void head(const int& nlog, const int& itype) {
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    // The rule file's kind is padded to 32 columns, the irrigation practice file's (31
    // characters) right-aligned in them.
    if (itype == 13) {
        io::writeFmt(nlog, "(a,a32)", "  ChkVer; Warning two ",
                     FStr<32>("Operating Rule File (*.opr)"));
    } else {
        io::writeFmt(nlog, "(a,a32)", "  ChkVer; Warning two ",
                     FStr<31>("Annual Time Series File (*.ipy)"));
    }
    io::writeLine(nlog, "            formats are currently supported but no file");
    io::writeLine(nlog, "            version has been provided.");
}

void lines(const int& nlog, std::initializer_list<const char*> text) {
    for (const char* l : text) io::writeLine(nlog, l);
}

void ruleVersion1(const int& nlog) {
    lines(nlog, {"          Based on the data in the file it appears",
                 "            you have provided version 1 that has no",
                 "            Plan, Diversion Type, Operating Loss, etc.",
                 "          To eliminate this warning it is recommend you",
                 "            migrate to the current standard format",
                 "            and include the following at the top of",
                 "            your file: #FileFormatVersion 2",
                 "          If you do migrate to the current standard format",
                 "            or add the file version to the top of the file",
                 "            Wadimora will try to read the current standard",
                 "            and set missing data to a default value."});
}

void ruleVersion2(const int& nlog) {
    lines(nlog, {"          Based on the data in the file it appears",
                 "            you have provided version 2 that has",
                 "            Plan, Diversion Type, Operating Loss, etc.",
                 "          To eliminate this warning it is recommend you",
                 "            migrate to the current standard format",
                 "            and include the following at the top of",
                 "            your file: #FileFormatVersion 2",
                 "          If you do migrate to the current standard",
                 "            and add the above at the top of the file",
                 "            Wadimora will try to read the current standard",
                 "            and set missing data to a default value."});
}

void ipyVersion1(const int& nlog) {
    lines(nlog, {"          Based on the data in the file it appears",
                 "            you have provided version 1 that has 2 land use",
                 "            types (Total GW and Total Sprinkler).",
                 "          To eliminate this warning it is recommend you",
                 "            migrate to the current standard format or,",
                 "            at a minimum, include the following at the top",
                 "            of your file: #FileFormatVersion 1"});
}

void ipyVersion2(const int& nlog) {
    lines(nlog, {"          Based on the data in the file it appears",
                 "            you have provided version 2 that has",
                 "            4 land use types (SW-Flood, SW-Sprinkler,",
                 "            GW-Flood and GW-Sprinkler.",
                 "          To eliminate this warning it is recommend you",
                 "            include the following at the top of your file",
                 "            #FileFormatVersion 2"});
}

void endOfFile(const int& nlog, const int& inx, const FStr<256>& filena) {
    io::writeLine(nlog, "");
    lines(nlog, {"  ChkVer; Warning End of File Encountered while checking",
                 "          the version number. This warning is OK if the",
                 "          file is supposed to have no data"});
    io::writeFmt(nlog, "(a,i4)", "          File # ", inx);
    io::writeFmt(nlog, "(a,a256)", "          File name: ", filena);
}

} // namespace

void chkver(const int& nlog, const int& inx, const int& itype, int& nx, const FStr<256>& filena) {
    if (itype == 13) {
        FStr<12> cid1, cna, cdest, csou1, csou2, creuse, cdivtyp;
        FStr<24> cname;
        double rnk = 0.0;
        float rstr = 0.0f, rdesac = 0.0f, rsou1 = 0.0f, rsou2 = 0.0f, rloss = 0.0f, rlim = 0.0f;
        int ion = 0, ityp = 0, ibeg = 0, iend = 0;
        IoStat st =
            io::readFmt(inx, kCard2, cid1, cname, cna, rnk, rstr, ion, cdest, rdesac, csou1, rsou1,
                        csou2, rsou2, ityp, creuse, cdivtyp, rloss, rlim, ibeg, iend);
        if (st == IoStat::End) {
            endOfFile(nlog, inx, filena);
            return;
        }
        io::backspace(inx);
        head(nlog, itype);
        if (st == IoStat::Error || cdivtyp.blank()) {
            ruleVersion1(nlog);
        } else {
            ruleVersion2(nlog);
        }
        nx = 0;
        return;
    }

    if (itype == 31) {
        nx = 1;
        int iyr = 0;
        FStr<12> cx;
        FVec<float, 3> eff;
        FVec<float, 4> areas;
        float pump = 0.0f, gwmode = 0.0f, total = 0.0f;
        IoStat st =
            io::readFmt(inx, kIpy4, iyr, cx, eff.seq(1, 3), areas.seq(1, 4), pump, gwmode, total);
        if (st == IoStat::End) {
            endOfFile(nlog, inx, filena);
            return;
        }
        // Also after a record that cannot be read: the file's reader meets it again and reports
        // it, so no record is lost.
        io::backspace(inx);
        if (st == IoStat::Error) return;
        head(nlog, itype);
        if (gwmode < 0.001f) {
            nx = 1;
            ipyVersion1(nlog);
        } else {
            nx = 2;
            ipyVersion2(nlog);
        }
    }
}
