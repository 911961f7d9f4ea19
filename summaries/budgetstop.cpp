// The stops of the water budgets: an empty line on the screen, "  Stopped in <name>" in the log
// and Stop 1, each written free-format; after a record that cannot be read, or after a binary
// record layout other than the one the budgets are built for.
#include "summaries.h"

#include <string>

void budgetStop(const std::string_view& name) {
    io::writeList(io::kScreen);
    io::writeList(ind.nlog, std::string(" Stopped in ").append(name));
    io::flush(io::kScreen);
    stopRun(1);
}

void budgetReadStop(const std::string_view& who, const std::string_view& name) {
    const std::string line =
        std::string("  ").append(who).append("; Requested data exceeds binary file size");
    io::writeList(io::kScreen, line);
    io::writeList(ind.nlog, line);
    budgetStop(name);
}

void budgetLayoutCheck(const std::string_view& who, const std::string_view& what) {
    struct Kind {
        const char* name;
        int want, got;
    } kinds[] = {{"Diversions", 38, ind.ndivo}, {"Reservoirs", 29, ind.nreso}};
    for (const Kind& k : kinds) {
        if (k.got == k.want) continue;
        const std::string fmt = std::string("('") + std::string(who) +
                                "; Problem key output variables for ',a10,' were developed',/,"
                                "10x,'Based on ',i5,' output variables but ndivO = ',i4,/,"
                                "10x,'Recommend you revise " +
                                std::string(what) + " appropriately')";
        io::writeFmt(ind.nlog, fmt, FStr<10>(k.name), k.want, k.got);
        budgetStop(what);
    }
}
