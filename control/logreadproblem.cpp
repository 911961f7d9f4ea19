// The read-problem and end-of-file lines of the readers: "<who> Problem reading file # " with the
// unit, the file's name, "   Problem record (next line):" and the failing line itself, read
// again after a backspace; or "<head>" with the unit, " encountered" and the file's name. A
// ProblemText carries a reader's own layout where it differs (leads, width, trailing blanks).
#include "control.h"

#include <string>

namespace {
std::string_view asWritten(std::string_view s, bool asRead) { return asRead ? s : trimRight(s); }
} // namespace

void logProblemReading(const int& nlog, std::string_view who, const int& unit,
                       std::string_view name, const ProblemText& text) {
    io::writeFmt(nlog, "(a,i4)", std::string(who).append(text.reading), unit);
    io::writeLine(nlog, std::string(text.nameLead).append(asWritten(name, text.asRead)));
}

bool logProblemRecord(const int& nlog, const int& unit, const ProblemText& text) {
    io::writeLine(nlog, text.recordLead);
    io::backspace(unit);
    FStr<256> rec;
    if (io::readFmt(unit, "(a256)", rec) != IoStat::Ok) return false;
    io::writeLine(nlog, asWritten(rec.sub(1, text.width < 256 ? text.width : 256), text.asRead));
    return true;
}

bool logProblemRecord(const int& nlog, const int& unit, const int& width) {
    return logProblemRecord(nlog, unit, ProblemText{.width = width});
}

bool logReadProblem(const int& nlog, std::string_view who, const int& unit, std::string_view name,
                    const ProblemText& text) {
    logProblemReading(nlog, who, unit, name, text);
    return logProblemRecord(nlog, unit, text);
}

bool logReadProblem(const int& nlog, std::string_view who, const int& unit, const FStr<256>& filena,
                    const int& width) {
    return logReadProblem(nlog, who, unit, filena.view(), ProblemText{.width = width});
}

void logEndOfFile(const int& nlog, std::string_view head, const int& unit,
                  std::string_view fileName, std::string_view nameLead, bool asRead) {
    io::writeFmt(nlog, "(a,i4,a)", head, unit, " encountered");
    io::writeLine(nlog, std::string(nameLead).append(asWritten(fileName, asRead)));
}
