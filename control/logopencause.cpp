// logOpenCause: after an input file failed to open, one log line that names the file and says
// why: "<who> File <name> does not exist", "... is a directory" or "... cannot be read: " and
// the system's reason. The readers write it after their own problem lines, whose wording does
// not tell a missing file from a directory or an unreadable one.
#include "control.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

std::string openCause(std::string_view name) {
    const std::string path = io::osName(name);
    if (path.empty()) return "has a blank name";
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) return "does not exist";
    if (ec) return "cannot be read: " + ec.message();
    if (st.type() == std::filesystem::file_type::directory) return "is a directory";
    errno = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        std::fclose(f);
        // Readable now: the reason is the one the unit layer met.
        return "cannot be opened: " + io::lastError();
    }
    return std::string("cannot be read: ") + std::strerror(errno);
}

void logOpenCause(const int& nlog, std::string_view who, std::string_view name) {
    std::string l(who);
    l.append(" File ").append(trimRight(name)).append(" ").append(openCause(name));
    io::writeLine(nlog, l);
}

void logNotFound(const int& nlog, const int& slotNo) {
    if (slotNo < 1 || slotNo > ind.maxfile || filenum.inotfound(slotNo) != 1) return;
    const slot::FileKind& kind = slot::kFileKinds[slotNo - 1];
    logAndScreen(nlog, std::string("          The file named by key ") +
                           (*kind.key ? kind.key : kind.suffix) + " (" +
                           std::string(charx.filename(slotNo).trim()) + ") was not found");
}
