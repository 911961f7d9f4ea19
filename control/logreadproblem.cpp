// The read-problem and end-of-file lines of the readers: "<who> Problem reading file # " with the
// unit, the file's name, "   Problem record (next line):" and the failing line itself, read
// again after a backspace; or "<head>" with the unit, " encountered" and the file's name. A
// ProblemText carries a reader's own layout where it differs (leads, width, trailing blanks, the
// place of the file's name).
#include "control.h"

#include <string>

namespace {
std::string_view asWritten(std::string_view s, bool asRead) { return asRead ? s : trimRight(s); }

// The heading line `line`, then the file's lead and name where text.nameAt puts them.
void headingAndName(const int& nlog, std::string line, std::string_view name,
                    const ProblemText& text) {
    const std::string_view n = asWritten(name, text.asRead);
    switch (text.nameAt) {
    case NameAt::ownLine:
        io::writeLine(nlog, line);
        io::writeLine(nlog, std::string(text.nameLead).append(n));
        break;
    case NameAt::headLine:
        io::writeLine(nlog, line.append(text.nameLead).append(n));
        break;
    case NameAt::nextLine:
        io::writeLine(nlog, line.append(text.nameLead));
        io::writeLine(nlog, n);
        break;
    }
}
} // namespace

void logProblemReading(const int& nlog, std::string_view who, const int& unit,
                       std::string_view name, const ProblemText& text) {
    headingAndName(nlog, io::formatLine("(a,i4)", std::string(who).append(text.reading), unit),
                   name, text);
}

bool logProblemRecord(const int& nlog, const int& unit, const ProblemText& text) {
    if (!text.recordLead.empty()) io::writeLine(nlog, text.recordLead);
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
    logEndOfFile(nlog, head, unit, fileName, ProblemText{.nameLead = nameLead, .asRead = asRead});
}

void logEndOfFile(const int& nlog, std::string_view head, const int& unit,
                  std::string_view fileName, const ProblemText& text) {
    headingAndName(nlog, io::formatLine("(a,i4,a)", head, unit, " encountered"), fileName, text);
}
