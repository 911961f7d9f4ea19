// oprinp_sum: what the rule reader writes to the log after the last card. First the
// administration-number table, when a rule type wrote lines of it to the scratch unit ntmp
// (r.iprinta above 0): the scratch file rewound and copied line by line, at most maxopr lines.
// Then the summary: for each type read at least once (rules off included) a line with a running
// number, the type, its name and the number of rules, the number of types listed and the total;
// then the number of rules, of those switched off at their card, and of the active ones.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
// The names of the rule types 1..60 (55 to 60 are not defined).
constexpr const char* kOprType[60] = {
    "Res to ISF",
    "Res to Diversion, etc.",
    "Res to Carrier",
    "Res Exch to a Diversion",
    "Res to Storage Exchange",
    "Bookover",
    "Res to a Carrier by Exch",
    "OOP Bookover",
    "Release to Target",
    "General Replacement Res",
    "Carrier to Ditch or Res",
    "Reoperate",
    "La Plata Compact",
    "Carrier with Const Demand",
    "Interruptible Supply",
    "Direct Flow Storage",
    "Rio Grande Compact - RG",
    "Rio Grande Compact - CR",
    "Split Channel",
    "San Juan RIP",
    "Wells with Sprikler Use",
    "Soil Moisture Use",
    "Downstream Call",
    "Direct Flow Exchange",
    "Direct Flow Bypass",
    "Direct Water Right",
    "Plan Use Direct",
    "Plan Use Exchange",
    "Plan Spill",
    "Reservoir Re Diversion",
    "Carrier with Reuse",
    "Reuse Plan Direct",
    "Reuse Plan Exchange",
    "Bookover with Reuse",
    "Import with Reuse",
    "Seasonal Water Right",
    "Augmentation Well",
    "OOP Diversion",
    "Alternate Point Diversion",
    "South Platte Compact",
    "Storage w/ Special Limits",
    "Plan Reset",
    "In-Priority Well Supply",
    "Recharge Well",
    "Carrier with Loss",
    "Multiple Ownership",
    "Admin Plan Limits",
    "Reuse to a Plan Direct",
    "Reuse to a Plan Exchange",
    "South Platte Compact",
    "Flow-Reservoir Control",
    "Multiple Res Bookover",
    "Kalvedo-Storage",
    "Kalvedo-Flow Partition",
    "",
    "",
    "",
    "",
    "",
    "",
};

} // namespace

std::string_view oprTypeName(const int& ityp) {
    return ityp >= 1 && ityp <= 60 ? kOprType[ityp - 1] : "";
}

namespace {

void copyAdministrationTable(const OprRead& r) {
    if (r.iprinta <= 0) return;
    io::rewind(ind.ntmp);
    FStr<132> line;
    for (int n = 1; n <= ind.maxopr; ++n) {
        if (io::readFmt(ind.ntmp, "(a132)", line) != IoStat::Ok) break;
        io::writeLine(ind.nlog, line.trim());
    }
}
} // namespace

void oprinp_sum(const OprRead& r) {
    const int nlog = ind.nlog;
    copyAdministrationTable(r);

    io::writeLine(nlog, "");
    io::writeLine(nlog, "  OprinP; Number of Operating Rule Types ");
    io::writeLine(nlog, "    # Type Description                Number");
    io::writeLine(nlog, " ____ ____ _________________________ _______");
    int listed = 0;
    for (int t = 1; t <= ind.maxoprin; ++t) {
        if (r.ntype(t) <= 0) continue;
        ++listed;
        const FStr<25> name = oprTypeName(t);
        io::writeFmt(nlog, "(i5,i5,1x,a25,i8)", listed, t, name, r.ntype(t));
    }
    io::writeLine(nlog, " ____ ____ _________________________ _______");
    io::writeFmt(nlog, "(i5,a,i8)", listed, "   NA Total                    ", ind.numopr);
    io::writeLine(nlog, "");

    logRule(nlog);
    io::writeFmt(nlog, "(a,a,a,i5)", "  Oprinp; Number of ", "Operating   ",
                 " Rights = ", ind.numopr);
    io::writeFmt(nlog, "(a,i5)", "          Number turned off             = ", r.koff);
    io::writeFmt(nlog, "(a,i5)", "          Number active                 = ", ind.numopr - r.koff);
}
