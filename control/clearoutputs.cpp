// clearEarlierOutputs: once a simulate (ioptio 2 or 8), baseflow (1 or 9) or check (4) run puts
// its first output in place, removes the outputs of that mode which an earlier run of the same
// base name left beside it. A run rewrites only the outputs its data set asks for, and some it
// opens without writing (the named reservoir's storage program report without its partition
// file, the check mode's reach files without a reach file, the baseflow mode's daily tables in a
// monthly run): an earlier run's file of that name would survive untouched and pass for this
// run's. A run that stops before it puts an output in place removes nothing. An output whose
// name is also one of the data set's input files is left alone. The report mode writes one
// report from the results at hand and clears nothing.
//
// noteResponseInputs and checkNotAnInput: an output that would replace a file the response file
// names as an input stops the run before it writes anything.
#include "control.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// An input the response file names: its key and " = " (in the sequential form, its line), the
// name as written and the file looked for.
struct NamedInput {
    std::string key, name, path;
};
std::vector<NamedInput> namedInputs;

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

// A name as written, up to its first two blanks.
std::string nameAsWritten(std::string_view name) {
    std::string n(trimRight(name));
    const size_t cut = n.find("  ");
    if (cut != std::string::npos) n.resize(cut);
    return n;
}

// A response-table name as the readers complete it: the name as written, in the response file's
// directory unless it names a directory of its own.
std::string inputPath(const FStr<256>& name) {
    std::string n = nameAsWritten(name.view());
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

void noteResponseInputs() {
    namedInputs.clear();
    // The baseflow modes write the base flows a simulation reads (*.xbm, the daily ones) and read
    // the historic files in their place: a response file that names their output as the
    // simulation's base flow input is the usual set-up, not a clash.
    std::vector<std::string> written;
    if (ind.ioptio == 1 || ind.ioptio == 9)
        for (int k : {slot::Stream_Base_Monthly, slot::Stream_Base_Daily}) {
            const FStr<256>& name = charx.filename(k);
            if (!name.blank() && name.sub(1, 2) != "-1") written.push_back(inputPath(name));
        }
    auto note = [&written](std::string key, const FStr<256>& name) {
        if (name.blank() || name.sub(1, 2) == "-1") return;
        std::string path = inputPath(name);
        for (const std::string& w : written) {
            std::error_code ec;
            if (w == path || std::filesystem::equivalent(w, path, ec)) return;
        }
        namedInputs.push_back({std::move(key), nameAsWritten(name.view()), std::move(path)});
    };
    if (ind.infile == 1) {
        for (int k = 1; k <= ind.maxfile; ++k)
            note(std::string(charx.filetype(k).trim()) + " = ", charx.filename(k));
        return;
    }
    // The older sequential form: every line that is no comment names a file.
    FStr<256> rsp;
    responseFileName(rsp);
    if (io::open(unit::responseTest, rsp.view(), io::Status::Old) != IoStat::Ok) return;
    std::string line;
    for (int n = 1; io::readLine(unit::responseTest, line) == IoStat::Ok; ++n)
        if (!line.empty() && line[0] != '#')
            note("line " + std::to_string(n) + " of the response file: ", FStr<256>(line));
    io::close(unit::responseTest);
}

namespace {
const NamedInput* namedAs(std::string_view name) {
    const std::filesystem::path out = io::osName(name);
    for (const NamedInput& in : namedInputs) {
        std::error_code ec;
        if (std::filesystem::equivalent(out, in.path, ec)) return &in;
    }
    return nullptr;
}
} // namespace

bool isNamedInput(std::string_view name) { return namedAs(name) != nullptr; }

void checkNotAnInput(std::string_view name) {
    if (const NamedInput* found = namedAs(name)) {
        const NamedInput& in = *found;
        const int nlog = ind.nlog;
        logAndScreen(nlog, "  Ravmon; Problem an output of this run would replace an input named "
                           "in the response file:");
        logAndScreen(nlog, "          " + in.key + in.name);
        logAndScreen(nlog, "          output " + std::string(trimRight(name)));
        logAndScreen(nlog, "          The run stops before it writes any output; give the input "
                           "file another name");
        stopRun(1);
    }
}
