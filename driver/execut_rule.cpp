// execut_rule: an operating rule of the priority walk. The gate: a rule that is off, or outside
// its years iobeg..ioend, does nothing; a type outside 1..maxoprin or not defined (55 to 60)
// stops the run. Then the dispatch by type. After the rule the entry goes to the reoperation
// accounting with the amount the rule moved (divactx, cfs), or with 0 for the rules whose amount
// is discarded, or ends at once (types 10, 23 and 34). The reoperation marker (type 12) restarts
// the walk itself.
#include "driver.h"

#include <string>

#include "carriers/carriers.h"
#include "compacts/compacts.h"
#include "control/control.h"
#include "driver/execut.h"
#include "operations/operations.h"
#include "releases/releases.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"
#include "rules_input/rules_input.h"

namespace {

// What follows a rule: the accounting with the rule's amount, with 0, or nothing.
enum class After { amount, zero, none };

// The type 12 rule: restarts the walk at its first visit of the step (or since the last restart
// on moved water or returns), and again when the water moved since then passes the threshold.
void reoperate(Executx& x) {
    x.divactx = 0.0f;
    if (ind.ichk == 94) io::writeFmt(ind.nlog, "(a,a12)", " Execut; Call 12-NA ", cid.corid(x.l2));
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

} // namespace

bool execut_ruleRuns(const int& t) {
    // The types the walk can run: those whose routine the dispatch below calls, and 12 and 47,
    // which need none.
    switch (t) {
    // The releases to users, the plan use rules, the replacement reservoirs and the carrier
    // delivery.
    case 2: case 3: case 4: case 9: case 10: case 11: case 27: case 28:
        return true;
    case 7: case 14: // the carrier with constrained demand and its exchange from a reservoir
        return true;
    case 45: // the carrier with loss
        return true;
    case 1: case 5: case 6: case 12: case 13: case 15: case 17: case 18: case 21: case 22:
    case 23: case 24:
    case 25: case 26: case 29: case 34: case 36: case 37: case 41: case 42: case 43: case 44:
    case 47: case 50: case 51:
        return true;
    case 8: case 16: case 20: case 38: case 52: // the reservoir-account rules
        return true;
    case 35: case 39: case 40: case 46: // the plan and alternate-point rules
        return true;
    case 53: case 54: // the named reservoir's storage program
        return true;
    case 30: case 48: case 49: // the reuse releases to a plan and the re-diversion
        return true;
    case 31: // the carrier with reuse
        return true;
    case 32: case 33: // the reuse plan releases to users, directly or by exchange
        return true;
    default:
        return false;
    }
}

void execut_ruleNotBuilt(const int& ityp) {
    std::string what = "Operating rule type ";
    what.append(std::to_string(ityp)).append(" (");
    what.append(trimRight(oprTypeName(ityp))).append(")");
    execut_notbuilt(what);
}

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

    After after = After::amount;
    switch (ityp) {
    case 1: // the instream station's node alone, or its whole reach
        if (ifr.ireach != 0) {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 1-PowRes2 ", cid.corid(l2));
            powres2(x.iw, l2, x.divactx, x.ncall(1));
        } else {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 1-PowRes ", cid.corid(l2));
            powres(x.iw, l2, x.divactx, x.ncall(1));
        }
        break;
    case 2: // types 2 and 3 share their routine and its trace counter
    case 3:
    case 4: {
        // Called from the walk, not by the replacement reservoirs: no replacement values.
        const int irep = 0;
        const float tranlim = 0.0f;
        float dcrdivx = 0.0f, divdx = 0.0f;
        if (ityp == 4) {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 4-DivRpl ", cid.corid(l2));
            divrpl(x.iw, l2, x.ishort, irep, tranlim, dcrdivx, divdx, x.divactx, x.divacty,
                   x.ncall(4));
        } else {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,i1,a,a12)", " Execut; Call ", ityp, "-DivRes ",
                             cid.corid(l2));
            divres(x.iw, l2, x.ishort, irep, tranlim, dcrdivx, divdx, x.divactx, x.divacty,
                   x.ncall(2));
        }
        break;
    }
    case 27:
    case 28: {
        // Called from the walk, not by the replacement reservoirs: no replacement values.
        const int irep = 0;
        float tranlim = 0.0f, dcrdivx = 0.0f, divdx = 0.0f;
        if (ityp == 27) {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 27-DivResP2 ", cid.corid(l2));
            divresp2(x.iw, l2, x.ishort, irep, tranlim, dcrdivx, divdx, x.divactx, x.divacty,
                     x.ncall(27));
        } else {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 28-DivRplP ", cid.corid(l2));
            divrplp(x.iw, l2, x.ishort, irep, tranlim, dcrdivx, divdx, x.divactx, x.divacty,
                    x.ncall(28));
        }
        break;
    }
    case 30:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 30-ResRg1P ", cid.corid(l2));
        resrg1p(x.iw, l2, x.ncall(30));
        after = After::zero;
        break;
    case 48:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 48-PowResP ", cid.corid(l2));
        powresp(x.iw, l2, x.divactx, x.ncall(48));
        break;
    case 49:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 49-DivRplP2 ", cid.corid(l2));
        divrplp2(x.iw, l2, x.divactx, x.ncall(49));
        break;
    case 32:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 32-DivResR ", cid.corid(l2));
        divresr(x.iw, l2, x.ishort, x.divactx, x.ncall(32));
        break;
    case 33:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 33-DivRplR ", cid.corid(l2));
        divrplr(x.iw, l2, x.ishort, x.divactx, x.divacty, x.ncall(33));
        break;
    case 9:
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 9-PowSea ", cid.corid(l2));
        powsea(x.iw, l2, x.divactx, x.ncall(9));
        break;
    case 11:
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 11-DivCar ", cid.corid(l2));
        divcar(x.iw, l2, x.ishort, x.divactx, x.ncall(11));
        break;
    case 7:
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 7-CarRpl ", cid.corid(l2));
        carrpl(x.iw, l2, x.divactx, x.ncall(7));
        break;
    case 14:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 14-DivCar1 ", cid.corid(l2));
        divcar1(x.iw, l2, x.ishort, x.divactx, x.ncall(14));
        break;
    case 31:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 31-DivCarR ", cid.corid(l2));
        divcarr(x.iw, l2, x.ishort, x.divactx, x.ncall(31));
        break;
    case 45:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 45-DivCarL ", cid.corid(l2));
        divcarl(x.iw, l2, x.ishort, x.divactx, x.ncall(45), x.iflow);
        break;
    case 5:
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 5-ResRpl ", cid.corid(l2));
        resrpl(x.iw, l2, x.divactx, x.ncall(5));
        break;
    case 6:
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 6-RsrSpu ", cid.corid(l2));
        rsrspu(x.iw, l2, x.ncall(6));
        after = After::zero;
        break;
    case 29:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 29-PowSeaP ", cid.corid(l2));
        powseap(x.iw, l2, x.divactx, x.ncall(29));
        break;
    case 34: // the entry ends without the reoperation accounting
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 34-RsrSpuP ", cid.corid(l2));
        rsrspup(x.iw, l2, x.ncall(34));
        after = After::none;
        break;
    case 41:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 41-ResRgP ", cid.corid(l2));
        resrgp(x.iw, l2, x.ncall(41));
        after = After::zero;
        break;
    case 42:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 42-PowSeaR ", cid.corid(l2));
        powsear(x.iw, l2, x.ncall(42));
        after = After::zero;
        break;
    case 10: // acts only through the replacement reservoirs of a shorted direct right
        after = After::none;
        break;
    case 12:
        reoperate(x);
        return false;
    case 15:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 15-InterSup ", cid.corid(l2));
        intersup(x.iw, l2, 1);
        after = After::zero;
        break;
    case 36:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 36-DivRigS ", cid.corid(l2));
        divrigs(x.iw, l2, x.ishort, x.ncall(36));
        after = After::zero;
        break;
    case 21: // once a step
        if (x.icallsp == 0) {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 21-SprUse ", cid.corid(l2));
            spruse(x.iw, l2, x.divx, x.ncall(21));
            x.icallsp = 1;
        }
        after = After::zero;
        break;
    case 22: // once a step
        if (x.icallsm == 0) {
            if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 22-SoilM ", cid.corid(l2));
            soilm(x.iw, l2, x.divx);
            x.icallsm = 1;
        }
        after = After::zero;
        break;
    case 37: // the amount pumped stays in the rule's result
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 37-WelAugP ", cid.corid(l2));
        welaugp(x.iw, l2, x.retx, x.divx, x.ncall(37));
        after = After::zero;
        break;
    case 43:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 43-WelPrity ", cid.corid(l2));
        welprity(x.iw, l2, x.ncall(43));
        after = After::zero;
        break;
    case 44:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 44-WelRech ", cid.corid(l2));
        welrech(x.iw, l2, x.ncall(44));
        after = After::zero;
        break;
    case 17: // the compacts: the end of the step calls the rule dispatched last again
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 17-RgRg ", cid.corid(l2));
        rgrg(x.iw, l2, 1, x.nrg1, 0, 0);
        x.l2rgrg = l2;
        after = After::zero;
        break;
    case 18:
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 18-RgRg ", cid.corid(l2));
        rgrg(x.iw, l2, 2, x.nrg2, 0, 0);
        x.l2rgco = l2;
        after = After::zero;
        break;
    case 13:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 13-IfrRigX ", cid.corid(l2));
        ifrrigx(x.iw, l2, x.ncall(13));
        after = After::zero;
        break;
    case 23: // the downstream call, once a walk
        if (dcallc.idcall > 0 && x.idcallx == 0) {
            if (x.iout == 2) {
                const int mon = ind.mon;
                io::writeFmt(nlog, "(a,i5,1x,a4,i5)", "  Execut; Note at time ", sy1.iyrmo(mon),
                             charx.xmonam(mon), daycom.idy);
                io::writeLine(nlog, "          The downstream call (Type 23) operating right");
                io::writeFmt(nlog, "(10x,a,f15.5)",
                             "is being called at operating rule priority = ", right.ropnk(l2));
                io::writeFmt(nlog, "(10x,a,f15.5)", "not the priority in the call file = ",
                             dcallc.dcall1);
                io::writeLine(nlog, "          Probably OK if a free river");
            }
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 23-IfrDown ", cid.corid(l2));
            const int l1 = 5, ncloc = 5;
            const double dcallx = -1.0;
            ifrdown(x.iw, l2, l1, x.fac, ncloc, dcallx);
            x.idcallx = 1;
        }
        after = After::none;
        break;
    case 24: // with a negative limit code -n only in the first n walks of the step
        if (opr2.ioprlim(l2) >= 0 || -opr2.ioprlim(l2) >= ind.iwx) {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 24-DirectEx ", cid.corid(l2));
            directex(x.iw, l2, x.ishort, x.divactx, x.ncall(24));
        }
        break;
    case 25:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 25-DirectBy ", cid.corid(l2));
        directby(x.iw, l2, x.ishort, x.divactx, x.ncall(25));
        break;
    case 26:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 26-DirectWR ", cid.corid(l2));
        directwr(x.iw, l2, x.ishort, x.divactx, x.ncall(26), x.iflow);
        break;
    case 51: // sets the project flag of the types 26 and 45
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 51-FlowRes ", cid.corid(l2));
        flowres(x.iw, l2, x.iflow, x.ncall(51));
        after = After::zero;
        break;
    case 40: // only with an instream destination; otherwise through the direct-right aftermath
        if (repx.iopdesr(l2) == 1) {
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 40-SPlatte ", cid.corid(l2));
            splatte(x.iw, l2, l2, x.ishort, x.nd, x.divactx, x.ncall(140));
        } else {
            after = After::zero;
        }
        break;
    case 35:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 35-DivImpR ", cid.corid(l2));
        divimpr(x.iw, l2, x.ishort, x.divactx, x.ncall(35));
        break;
    case 39:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 39-DivAlt ", cid.corid(l2));
        divalt(x.iw, l2, x.ishort, x.divactx, x.ncall(39));
        break;
    case 46:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 46-DivMulti ", cid.corid(l2));
        divmulti(x.iw, l2, x.ncall(46));
        after = After::zero;
        break;
    case 50:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 50-IfrRigSP ", cid.corid(l2));
        ifrrigsp(x.iw, l2, x.ishort, x.divactx, x.ncall(50));
        break;
    case 16: // the amount stored stays in the rule's result
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 16-DirectFS ", cid.corid(l2));
        directfs(x.iw, l2, x.ishort, x.divx, x.ncall(16));
        after = After::zero;
        break;
    case 8:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 8-OopBook2 ", cid.corid(l2));
        oopbook2(x.iw, l2, x.divactx, x.ncall(8));
        break;
    case 20:
        if (ind.ichk == 94) io::writeFmt(nlog, "(a,a12)", " Execut; Call 20-Dozer ", cid.corid(l2));
        dozer(x.iw, l2, x.isjon, x.divactx);
        break;
    case 38:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 38-OopDiv ", cid.corid(l2));
        oopdiv(x.iw, l2, x.ishort, x.divactx, x.ncall(38));
        break;
    case 52:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 52-DivMultR ", cid.corid(l2));
        divmultr(x.iw, l2, x.ncall(52));
        after = After::zero;
        break;
    case 47: // its limits are applied by the start-of-month set-up
        after = After::zero;
        break;
    case 53:
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 53-QZStore ", cid.corid(l2));
        qzstore(x.iw, l2, x.ncall(53));
        after = After::zero;
        break;
    case 54: // the six values are the driver's, cleared before the first call of the year
        if (ind.mon == 1 && daycom.idy == 1 && opr2.icallop(l2) == 0) {
            x.pctb = x.pcte = x.aveb = x.avee = x.rday1 = x.rday2 = 0.0f;
        }
        if (ind.ichk == 94)
            io::writeFmt(nlog, "(a,a12)", " Execut; Call 54-QZFlow ", cid.corid(l2));
        qzflow(x.iw, l2, x.ncall(54), x.pctb, x.pcte, x.aveb, x.avee, x.rday1, x.rday2);
        after = After::zero;
        break;
    default:
        execut_ruleNotBuilt(ityp);
    }
    if (after == After::none) return false;
    if (after == After::zero) x.divactx = 0.0f;
    return true;
}
