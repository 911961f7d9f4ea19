// execut_rule: an operating rule of the priority walk. The gate: a rule that is off, or outside
// its years iobeg..ioend, does nothing; a type outside 1..maxoprin or not defined (55 to 60)
// stops the run. Then the rule's row of the dispatch table kRules: the trace line of ichk 94
// ("Execut; Call <type>-<label> <ID>"), the routine, and what the walk does after it: the
// reoperation accounting with the amount the rule moved (divactx, cfs), the accounting with 0
// (the rules whose amount stays in their own results), or the end of the entry at once.
#include "driver.h"

#include <array>
#include <string>

#include "carriers/carriers.h"
#include "compacts/compacts.h"
#include "control/control.h"
#include "driver/execut.h"
#include "operations/operations.h"
#include "releases/releases.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"

namespace {

// What follows a rule: the accounting with the rule's amount, with 0, or nothing.
enum class After { amount, zero, none };

using Call = void (*)(Executx&);
using Due = bool (*)(Executx&);

// One row of the dispatch: the rule type, the label of its trace line, what follows the rule,
// the call of its routine (none: the type acts elsewhere), and for the rules called only at
// times the test (none: every time) with what follows when the test fails.
struct Rule {
    int type;
    const char* label;
    After after;
    Call call;
    Due due = nullptr;
    After skipped = After::amount;
};

// Called from the walk, not by the replacement reservoirs: no replacement values.
void releaseToUser(Executx& x) {
    const int irep = 0;
    float dcrdivx = 0.0f, divdx = 0.0f;
    if (opr2.ityopr(x.l2) == 4)
        divrpl(x.iw, x.l2, x.ishort, dcrdivx, divdx, x.divactx, x.divacty, x.ncall(4));
    else // types 2 and 3 share their routine and its trace counter
        divres(x.iw, x.l2, x.ishort, irep, x.divactx, x.divacty, x.ncall(2));
}

// The plan use rules, called from the walk as the releases above.
void planUse(Executx& x) {
    const int irep = 0;
    float tranlim = 0.0f, dcrdivx = 0.0f, divdx = 0.0f;
    if (opr2.ityopr(x.l2) == 27)
        divresp2(x.iw, x.l2, x.ishort, irep, tranlim, dcrdivx, divdx, x.divactx, x.divacty,
                 x.ncall(27));
    else
        divrplp(x.iw, x.l2, x.ishort, irep, tranlim, dcrdivx, divdx, x.divactx, x.divacty,
                x.ncall(28));
}

// The type 12 rule: restarts the walk at its first visit of the step (or since the last restart
// on moved water or returns), and again when the water moved since then passes the threshold.
void reoperate(Executx& x) {
    x.divactx = 0.0f;
    if (x.ireop12 == 0 || x.divsum > dv2.divchk * x.fac) {
        x.ireop12 += 1;
        x.iw = 0;
        ind.iwx += 1;
        dv2.iretsw = 0;
        dv2.ireop = 0;
        execut_traceRestart(x, 1, x.l2, 12, FStr<12>("Opr Rule    "));
        x.divsum = 0.0f;
    }
}

// The downstream call, once a walk. Called at a priority other than the call file's, it says so
// in the log (iout 2) before its trace line.
bool downstreamCallDue(Executx& x) {
    if (!(dcallc.idcall > 0 && x.idcallx == 0)) return false;
    if (x.iout == 2) {
        const int nlog = ind.nlog;
        const int mon = ind.mon;
        io::writeFmt(nlog, "(a,i5,1x,a4,i5)", "  Execut; Note at time ", sy1.iyrmo(mon),
                     charx.xmonam(mon), daycom.idy);
        io::writeLine(nlog, "          The downstream call (Type 23) operating right");
        io::writeFmt(nlog, "(10x,a,f15.5)",
                     "is being called at operating rule priority = ", right.ropnk(x.l2));
        io::writeFmt(nlog, "(10x,a,f15.5)", "not the priority in the call file = ", dcallc.dcall1);
        io::writeLine(nlog, "          Probably OK if a free river");
    }
    return true;
}

void downstreamCall(Executx& x) {
    const int l1 = 5, ncloc = 5;
    const double dcallx = -1.0;
    ifrdown(x.iw, x.l2, l1, x.fac, ncloc, dcallx);
    x.idcallx = 1;
}

// The storage program's flow rule: the six values are the driver's, cleared before the rule's
// first call of the year.
void storageProgramFlow(Executx& x) {
    if (ind.mon == 1 && daycom.idy == 1 && opr2.icallop(x.l2) == 0)
        x.pctb = x.pcte = x.aveb = x.avee = x.rday1 = x.rday2 = 0.0f;
    qzflow(x.iw, x.l2, x.ncall(54), x.pctb, x.pcte, x.aveb, x.avee, x.rday1, x.rday2);
}

constexpr After amount = After::amount, zero = After::zero, none = After::none;

// The rows by type, row t for type t (row 0 is no type). Type 1 has a second row,
// kInstreamReach, for the runs that read instream flows by reach (ifr.ireach).
constexpr std::array<Rule, 55> kRules = {{
    {0, nullptr, none, nullptr},
    {1, "PowRes", amount, [](Executx& x) { powres(x.iw, x.l2, x.divactx, x.ncall(1)); }},
    {2, "DivRes", amount, releaseToUser},
    {3, "DivRes", amount, releaseToUser},
    {4, "DivRpl", amount, releaseToUser},
    {5, "ResRpl", amount, [](Executx& x) { resrpl(x.iw, x.l2, x.divactx, x.ncall(5)); }},
    {6, "RsrSpu", zero, [](Executx& x) { rsrspu(x.iw, x.l2, x.ncall(6)); }},
    {7, "CarRpl", amount, [](Executx& x) { carrpl(x.iw, x.l2, x.divactx, x.ncall(7)); }},
    {8, "OopBook2", amount, [](Executx& x) { oopbook2(x.iw, x.l2, x.divactx, x.ncall(8)); }},
    {9, "PowSea", amount, [](Executx& x) { powsea(x.iw, x.l2, x.divactx, x.ncall(9)); }},
    // Acts only through the replacement reservoirs of a shorted direct right.
    {10, nullptr, none, nullptr},
    {11, "DivCar", amount,
     [](Executx& x) { divcar(x.iw, x.l2, x.ishort, x.divactx, x.ncall(11)); }},
    {12, "NA", none, reoperate},
    {13, "IfrRigX", zero, [](Executx& x) { ifrrigx(x.iw, x.l2, x.ncall(13)); }},
    {14, "DivCar1", amount,
     [](Executx& x) { divcar1(x.iw, x.l2, x.ishort, x.divactx, x.ncall(14)); }},
    {15, "InterSup", zero, [](Executx& x) { intersup(x.iw, x.l2, 1); }},
    // The amount stored stays in the rule's result.
    {16, "DirectFS", zero, [](Executx& x) { directfs(x.iw, x.l2, x.ishort, x.divx, x.ncall(16)); }},
    // The compacts: the end of the step calls the rule dispatched last again.
    {17, "RgRg", zero,
     [](Executx& x) {
         rgrg(x.iw, x.l2, 1, x.nrg1, 0, 0);
         x.l2rgrg = x.l2;
     }},
    {18, "RgRg", zero,
     [](Executx& x) {
         rgrg(x.iw, x.l2, 2, x.nrg2, 0, 0);
         x.l2rgco = x.l2;
     }},
    // The split channel: not operational, the rule input refuses one that is on.
    {19, nullptr, none, nullptr},
    {20, "Dozer", amount, [](Executx& x) { dozer(x.iw, x.l2, x.isjon, x.divactx); }},
    // Types 21 and 22: once a step.
    {21, "SprUse", zero,
     [](Executx& x) {
         spruse(x.iw, x.l2, x.divx, x.ncall(21));
         x.icallsp = 1;
     },
     [](Executx& x) { return x.icallsp == 0; }, zero},
    {22, "SoilM", zero,
     [](Executx& x) {
         soilm(x.iw, x.l2, x.divx);
         x.icallsm = 1;
     },
     [](Executx& x) { return x.icallsm == 0; }, zero},
    {23, "IfrDown", none, downstreamCall, downstreamCallDue, none},
    // With a negative limit code -n only in the first n walks of the step.
    {24, "DirectEx", amount,
     [](Executx& x) { directex(x.iw, x.l2, x.ishort, x.divactx, x.ncall(24)); },
     [](Executx& x) { return opr2.ioprlim(x.l2) >= 0 || -opr2.ioprlim(x.l2) >= ind.iwx; }, amount},
    {25, "DirectBy", amount,
     [](Executx& x) { directby(x.iw, x.l2, x.ishort, x.divactx, x.ncall(25)); }},
    {26, "DirectWR", amount,
     [](Executx& x) { directwr(x.iw, x.l2, x.ishort, x.divactx, x.ncall(26), x.iflow); }},
    {27, "DivResP2", amount, planUse},
    {28, "DivRplP", amount, planUse},
    {29, "PowSeaP", amount, [](Executx& x) { powseap(x.iw, x.l2, x.divactx, x.ncall(29)); }},
    {30, "ResRg1P", zero, [](Executx& x) { resrg1p(x.iw, x.l2, x.ncall(30)); }},
    {31, "DivCarR", amount,
     [](Executx& x) { divcarr(x.iw, x.l2, x.ishort, x.divactx, x.ncall(31)); }},
    {32, "DivResR", amount,
     [](Executx& x) { divresr(x.iw, x.l2, x.ishort, x.divactx, x.ncall(32)); }},
    {33, "DivRplR", amount,
     [](Executx& x) { divrplr(x.iw, x.l2, x.ishort, x.divactx, x.divacty, x.ncall(33)); }},
    {34, "RsrSpuP", none, [](Executx& x) { rsrspup(x.iw, x.l2, x.ncall(34)); }},
    {35, "DivImpR", amount,
     [](Executx& x) { divimpr(x.iw, x.l2, x.ishort, x.divactx, x.ncall(35)); }},
    {36, "DivRigS", zero, [](Executx& x) { divrigs(x.iw, x.l2, x.ishort, x.ncall(36)); }},
    // The amount pumped stays in the rule's result.
    {37, "WelAugP", zero, [](Executx& x) { welaugp(x.iw, x.l2, x.retx, x.divx, x.ncall(37)); }},
    {38, "OopDiv", amount,
     [](Executx& x) { oopdiv(x.iw, x.l2, x.ishort, x.divactx, x.ncall(38)); }},
    {39, "DivAlt", amount,
     [](Executx& x) { divalt(x.iw, x.l2, x.ishort, x.divactx, x.ncall(39)); }},
    // Only with an instream destination; otherwise through the direct-right aftermath.
    {40, "SPlatte", amount,
     [](Executx& x) { splatte(x.iw, x.l2, x.l2, x.ishort, x.nd, x.divactx, x.ncall(140)); },
     [](Executx& x) { return repx.iopdesr(x.l2) == 1; }, zero},
    {41, "ResRgP", zero, [](Executx& x) { resrgp(x.iw, x.l2, x.ncall(41)); }},
    {42, "PowSeaR", zero, [](Executx& x) { powsear(x.iw, x.l2, x.ncall(42)); }},
    {43, "WelPrity", zero, [](Executx& x) { welprity(x.iw, x.l2, x.ncall(43)); }},
    {44, "WelRech", zero, [](Executx& x) { welrech(x.iw, x.l2, x.ncall(44)); }},
    {45, "DivCarL", amount,
     [](Executx& x) { divcarl(x.iw, x.l2, x.ishort, x.divactx, x.ncall(45), x.iflow); }},
    {46, "DivMulti", zero, [](Executx& x) { divmulti(x.iw, x.l2, x.ncall(46)); }},
    // Its limits are applied by the start-of-month set-up.
    {47, nullptr, zero, nullptr},
    {48, "PowResP", amount, [](Executx& x) { powresp(x.iw, x.l2, x.divactx, x.ncall(48)); }},
    {49, "DivRplP2", amount, [](Executx& x) { divrplp2(x.iw, x.l2, x.divactx, x.ncall(49)); }},
    {50, "IfrRigSP", amount,
     [](Executx& x) { ifrrigsp(x.iw, x.l2, x.ishort, x.divactx, x.ncall(50)); }},
    // Sets the project flag of the types 26 and 45.
    {51, "FlowRes", zero, [](Executx& x) { flowres(x.iw, x.l2, x.iflow, x.ncall(51)); }},
    {52, "DivMultR", zero, [](Executx& x) { divmultr(x.iw, x.l2, x.ncall(52)); }},
    {53, "QZStore", zero, [](Executx& x) { qzstore(x.iw, x.l2, x.ncall(53)); }},
    {54, "QZFlow", zero, storageProgramFlow},
}};

constexpr Rule kInstreamReach = {1, "PowRes2", amount,
                                 [](Executx& x) { powres2(x.iw, x.l2, x.divactx, x.ncall(1)); }};

// Row t of the table is type t's.
constexpr bool rowsInOrder() {
    for (int t = 0; t < static_cast<int>(kRules.size()); ++t)
        if (kRules[t].type != t) return false;
    return true;
}
static_assert(rowsInOrder(), "a row of kRules stands at another type");

} // namespace

bool execut_rule(Executx& x) {
    const int nlog = ind.nlog;
    const int l2 = x.l2;

    // The gate.
    if (opr2.ioprsw(l2) == 0) return false;
    if (ind.iyr < opr2.iobeg(l2) || ind.iyr > opr2.ioend(l2)) return false;
    const int ityp = opr2.ityopr(l2);
    if (ityp < 1 || ityp > ind.maxoprin) {
        logRule(nlog, {"  Execut; Problem "});
        io::writeFmt(nlog, "(a,i5)", "          Operating right number = ", ityp);
        io::writeFmt(nlog, "(a,i5)", "          It must be greater than 0 and less than ",
                     ind.maxoprin);
        execut_stop();
    }
    if (ityp >= 55) {
        io::writeList(nlog, " Problem operating rule type not defined = ", ityp);
        execut_stop();
    }

    if (ityp == 19) runtimeError("execut_rule: a split channel rule (type 19) is on");
    const Rule& r = ityp == 1 && ifr.ireach != 0 ? kInstreamReach : kRules[ityp];
    After after = r.after;
    if (r.call != nullptr) {
        if (r.due == nullptr || r.due(x)) {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)",
                             " Execut; Call " + std::to_string(ityp) + "-" + r.label + " ",
                             cid.corid(l2));
            r.call(x);
        } else {
            after = r.skipped;
        }
    }
    if (after == After::none) return false;
    if (after == After::zero) x.divactx = 0.0f;
    return true;
}
