// oprinp_type: hands the rule of slot r.k to the section of its type, which resolves the rule's
// IDs, reads its extra records and fills its type-dependent slots; for a rule switched off at
// its card (r.on false) the section only passes over the rule's extra records, so that none of
// them is taken for the next card.
//
// Sections: types 1, 2, 3 and 9 (oprinp_res), 4 to 7 (oprinp_exch), 8 (oprinp_oop), 10
// (oprinp_repl), 11, 14 and 19 (oprinp_carrier), 13, 17 and 18 (oprinp_compact), 15 and 16
// (oprinp_supply), 20 to 22 (oprinp_switch), 23 and 40 (oprinp_call), 24 and 25 (oprinp_direx),
// 26 (oprinp_dwr), 27 and 28 (oprinp_planuse), 29 (oprinp_spill), 30, 41 and 42
// (oprinp_resplan), 31 to 33 (oprinp_reuse), 36, 38 and 39 (oprinp_wright), 37, 43 and 44
// (oprinp_well), 34 and 35 (oprinp_bookreuse), 45 (oprinp_carl), 47 to 49 (oprinp_planlim), 46
// and 52 (oprinp_multi), 50 and 51 (oprinp_flowres), 53 and 54 (oprinp_qz): every type 1 to 54.
// Type 12 has no section: its card is the whole rule. Types 55 to 60 are not defined: such a
// rule stops the run, unless it is off (it has no section, hence no extra records).
#include "control/control.h"
#include "rules_input/rules_input.h"


namespace {
[[noreturn]] void undefinedType(const OprRead& r, int type) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,i2,a,a12,/,10x,a,/,10x,a)",
                 "  Oprinp; Problem with Operating right type = ", type, " ID = ", r.cidvri,
                 "This operating rule type is not defined",
                 "Recommend you revise the operating rule file.");
    oprinp_stop();
}

} // namespace

void oprinp_type(OprRead& r) {
    const int type = opr2.ityopr(r.k);
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 9:
        oprinp_res(r);
        return;
    case 4:
    case 5:
    case 6:
    case 7:
        oprinp_exch(r);
        return;
    case 8:
        oprinp_oop(r);
        return;
    case 10:
        oprinp_repl(r);
        return;
    case 12:
        return;
    case 30:
    case 41:
    case 42:
        oprinp_resplan(r);
        return;
    case 31:
    case 32:
    case 33:
        oprinp_reuse(r);
        return;
    case 36:
    case 38:
    case 39:
        oprinp_wright(r);
        return;
    case 37:
    case 43:
    case 44:
        oprinp_well(r);
        return;
    case 11:
    case 14:
    case 19:
        oprinp_carrier(r);
        return;
    case 13:
    case 17:
    case 18:
        oprinp_compact(r);
        return;
    case 15:
    case 16:
        oprinp_supply(r);
        return;
    case 20:
    case 21:
    case 22:
        oprinp_switch(r);
        return;
    case 23:
    case 40:
        oprinp_call(r);
        return;
    case 26:
        oprinp_dwr(r);
        return;
    case 46:
    case 52:
        oprinp_multi(r);
        return;
    case 50:
    case 51:
        oprinp_flowres(r);
        return;
    case 53:
    case 54:
        oprinp_qz(r);
        return;
    case 34:
    case 35:
        oprinp_bookreuse(r);
        return;
    case 45:
        oprinp_carl(r);
        return;
    case 47:
    case 48:
    case 49:
        oprinp_planlim(r);
        return;
    case 24:
    case 25:
        oprinp_direx(r);
        return;
    case 27:
    case 28:
        oprinp_planuse(r);
        return;
    case 29:
        oprinp_spill(r);
        return;
    default:
        break;
    }
    // Any other type is not defined: a rule of types 55 to 60 that is off has no extra records
    // to pass over.
    if (type >= 55 && !r.on) return;
    undefinedType(r, type);
}
