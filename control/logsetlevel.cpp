// logsetlevel: sets one debug switch from the text after "--log=" ("NAME=LEVEL"); the name in
// any letter case, the level an integer. ierror 1 for a syntax error.
#include "control.h"

void logsetlevel(const FStr<20>& loginfo, int& ierror) {
    int nlog = ind.nlog;
    int eq = findex(loginfo.view(), "=");
    if (eq == 0) {
        io::writeList(nlog, "No logging level set in:  ", loginfo);
        ierror = 1;
        return;
    }
    FStr<16> name0 = loginfo.sub(1, eq - 1);
    FStr<16> name;
    adjcase(nlog, name0, name, 16, 2);
    int last = loginfo.len_trim();
    FStr<8> levtext = eq + 1 <= last ? loginfo.sub(eq + 1, last) : std::string_view();
    int level = 0;
    if (io::readListText(levtext.view(), level) != IoStat::Ok) {
        io::writeList(nlog, "Logging level for ", name, " is not an integer: ", levtext);
        ierror = 1;
        return;
    }
    ierror = 0;
    for (const LogSwitchName& s : kLogSwitchNames) {
        if (name == s.name) {
            logging.*(s.member) = level;
            io::writeList(nlog, "     Set log_", name, "=", level);
            return;
        }
    }
    io::writeList(nlog, "--log= variable is not handled: ", name);
}
