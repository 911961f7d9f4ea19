// clearEarlierOutputs: before a simulate (ioptio 2 or 8), baseflow (1 or 9) or check (4) run,
// removes the outputs of that mode which an earlier run of the same base name left beside it. A
// run rewrites only the outputs its data set asks for, and some it opens without writing (the
// named reservoir's storage program report without its partition file, the check mode's reach
// files without a reach file, the baseflow mode's daily tables in a monthly run): an earlier
// run's file of that name would survive untouched and pass for this run's. An output whose name
// is also one of the data set's input files (a preliminary request file named in the response
// file, say) is left alone. The report mode writes one report from the results at hand and
// clears nothing.
#include "control.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The suffixes of the outputs of a simulation: the binary result files, the text reports and
// the side outputs.
const char* const kSimulate[] = {"b39", "b42", "b43", "b44", "b45", "b47", "b49", "b50",
                                 "b65", "b66", "b67", "b68", "xca", "xdd", "xdy", "xir",
                                 "xop", "xpl", "xqz", "xre", "xrg", "xrp", "xry", "xsj",
                                 "xss", "xtp", "xwe", "xww", "xwy"};
// The baseflow mode's tables and its structure summary.
const char* const kBaseflow[] = {"b67", "xbe", "xbg", "xbi", "xbm", "xbx",
                                 "xby", "xey", "xgn", "xgy", "xss"};
// The check mode's listings and tables.
const char* const kCheck[] = {"xcb", "xcd", "xci", "xcw", "xou", "xrh", "xri", "xtb", "xwr"};

// A response-table name as the readers complete it: cut at its first two blanks, in the
// response file's directory unless it names a directory of its own.
std::string inputPath(const FStr<256>& name) {
    std::string n(name.trim());
    const size_t cut = n.find("  ");
    if (cut != std::string::npos) n.resize(cut);
    if (n.find('/') == std::string::npos && n.find('\\') == std::string::npos)
        n = std::string(charx.fpath1.trim()) + n;
    return io::osName(n);
}

bool isInput(const std::filesystem::path& out) {
    for (int k = 1; k <= ind.maxfile; ++k) {
        const FStr<256>& name = charx.filename(k);
        if (name.blank() || name.sub(1, 2) == "-1") continue;
        std::error_code ec;
        if (std::filesystem::equivalent(out, inputPath(name), ec)) return true;
    }
    return false;
}

} // namespace

void clearEarlierOutputs(const int& ioptio) {
    auto clear = [](const auto& suffixes) {
        for (const char* suffix : suffixes) {
            FStr<256> name;
            namext(ind.maxfn, charx.filenc, FStr<3>(suffix), name);
            const std::filesystem::path out = io::osName(name.trim());
            std::error_code ec;
            if (!std::filesystem::is_regular_file(out, ec) || isInput(out)) continue;
            if (!std::filesystem::remove(out, ec) && ec)
                io::writeLine(ind.nlog, std::string("  Ravmon; Warning an earlier output ")
                                            .append(name.trim())
                                            .append(" cannot be removed: ")
                                            .append(ec.message()));
        }
    };
    if (ioptio == 2 || ioptio == 8) clear(kSimulate);
    if (ioptio == 4) clear(kCheck);
    if (ioptio == 1 || ioptio == 9) clear(kBaseflow);
}
