// reportCoverage: whether the binary result file on unit nf fits the simulated period and holds
// every month the report needs. The file keeps numtop header records of recl bytes, then monthly
// records month after month from the first simulated year iystr0, monthRecs of them a month. A
// month counts as held once the file reaches into it (the last of a month's positions may never
// be written). A file that holds more months than were simulated belongs to another data set or
// run: the report stops saying so. One that ends before a month the report needs (up to iyend)
// was left by a run that ended early: the report stops naming the first record it lacks. noun
// names one of the month's records in the messages ("operating rule").
#include "results.h"

#include "control/control.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

FStr<256> binName(const int& nf) {
    FStr<256> name;
    namext(ind.maxfn, charx.filenc, FStr<3>("b" + std::to_string(nf)), name);
    return name;
}

} // namespace

void reportCoverage(const int& nf, const int& recl, const int& numtop, const long long& monthRecs,
                    const std::string& noun) {
    const FStr<256> name = binName(nf);
    std::error_code ec;
    const auto bytes = (long long)std::filesystem::file_size(io::osName(name.trim()), ec);
    if (ec) return;
    const long long simulated = ((long long)ind.iyend0 - ind.iystr0 + 1) * 12;
    const long long needed = ((long long)ind.iyend - ind.iystr0 + 1) * 12;
    const long long data = bytes - (long long)numtop * recl;
    const long long month = monthRecs * recl;
    const long long held = month > 0 && data > 0 ? (data + month - 1) / month : 0;
    if (held > simulated || (month == 0 && data > 0)) {
        const long long full = (long long)numtop * recl + simulated * month;
        reportMismatch(
            nf, "it holds " + std::to_string(bytes) + " bytes; " + std::to_string(simulated) +
                    " simulated months of " + std::to_string(monthRecs) + " " + noun +
                    (monthRecs == 1 ? "" : "s") + " a month take " + std::to_string(full));
    }
    // A month of no records needs nothing.
    if (month == 0 || held >= needed) return;
    const long long records = (bytes + recl - 1) / recl;
    std::string line = "  Report; Problem the binary file ";
    line.append(name.trim())
        .append(" ends before record ")
        .append(std::to_string(records + 1))
        .append(", which the report needs:");
    logAndScreen(ind.nlog, line);
    logAndScreen(ind.nlog, "          it reaches " + std::to_string(held) + " of the " +
                               std::to_string(simulated) +
                               " simulated months; the run that wrote it ended early");
    logAndScreen(ind.nlog, "          Recommend you simulate this data set again");
    reportStop();
}
