// logReadProblem: the read-problem lines every reader writes to the log: "<who> Problem reading
// file # " with the unit, "   File name: " with the file's name, "   Problem record (next line):"
// and the failing line itself, read again after a backspace (its first `width` characters).
// False when the line cannot be read again; the caller then writes its end-of-file lines.
// logProblemRecord writes the last two parts alone, for readers whose heading lines are their own.
#include "control.h"

#include <string>

bool logReadProblem(const int& nlog, std::string_view who, const int& unit,
                    const FStr<256>& filena, const int& width) {
    io::writeFmt(nlog, "(a,i4)", std::string(who).append(" Problem reading file # "), unit);
    io::writeLine(nlog, std::string("   File name: ").append(filena.trim()));
    return logProblemRecord(nlog, unit, width);
}

bool logProblemRecord(const int& nlog, const int& unit, const int& width) {
    io::writeLine(nlog, "   Problem record (next line):");
    io::backspace(unit);
    FStr<256> rec;
    if (io::readFmt(unit, "(a256)", rec) != IoStat::Ok) return false;
    io::writeLine(nlog, trimRight(rec.sub(1, width < 256 ? width : 256)));
    return true;
}
