// oprfind_find: the position of an ID in the table of a search kind of oprfind, and the ID
// indexes it goes through while the operating rule file is read.
//
// The rule input resolves thousands of references against tables of thousands of entries, so
// while it reads (oprx.on = 1) every table is looked up through an index built once when it
// starts (buildRuleIndexes); the rules join their index one by one as they are read
// (addRuleToIndexes). Outside that time (the plan link readers call oprfind before the rule
// file is read) the tables are scanned. Both ways give the same position: the first (or the
// last) entry equal to the ID in all 12 characters.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
// A well right ID cut at its first '.' or upper-case 'W': the characters before the mark keep
// their places, the mark and everything after it become blanks.
FStr<12> cutAtMark(const FStr<12>& id) {
    FStr<12> c = id;
    bool cut = false;
    for (int i = 1; i <= 12; ++i) {
        if (c(i) == '.' || c(i) == 'W') cut = true;
        if (cut) c(i) = ' ';
    }
    return c;
}

// The first or last position of cx among ids(1..n): through `index` while the indexes are on.
int look(const IdIndex& index, const FArray<FStr<12>, 1>& ids, int n, const FStr<12>& cx, Match m) {
    return oprx.on ? index.find(cx, m) : findId(ids, n, cx, m);
}

// An earlier rule, 1..k-1; with `carriers` only rules of type 11 or 19 count.
int earlierRule(const FStr<12>& cx, int k, bool carriers) {
    if (oprx.on) {
        const int i = (carriers ? oprx.carrierRule : oprx.rule).find(cx, Match::First);
        return i < k ? i : 0;
    }
    for (int i = 1; i <= k - 1; ++i) {
        if (carriers && opr2.ityopr(i) != 11 && opr2.ityopr(i) != 19) continue;
        if (cid.corid(i) == cx) return i;
    }
    return 0;
}
} // namespace

int oprfind_find(const int& itype, const FStr<12>& cx, const int& k, const Match& m) {
    switch (itype) {
    case 0:
        return oprx.on ? findNode(cx, m) : findId(cid.cstaid, ind.numsta, cx, m);
    case 1:
        return look(oprx.ifr, cid.cifrid, ind.numifr, cx, m);
    case 2:
        return look(oprx.res, cid.cresid, ind.numres, cx, m);
    case 3:
        return look(oprx.div, cid.cdivid, ind.numdiv, cx, m);
    case 6:
        return look(oprx.well, welc.cdividw, wel.numdivw, cx, m);
    case 7:
        return look(oprx.plan, plancom.pid, plancom.nplan, cx, m);
    case 11:
        return look(oprx.isfRight, cid.cisfwr, ind.numfrr, cx, m);
    case 12:
        return look(oprx.resRight, cid.creswr, ind.numrsr, cx, m);
    case 13:
        return look(oprx.divRight, cid.crigid, ind.numdvr, cx, m);
    case 14:
        return earlierRule(cx, k, false);
    case 15:
        return earlierRule(cx, k, true);
    case 16:
        return look(oprx.wellRight, welc.crigidw, wel.numdvrw, cx, m);
    case 17:
        if (oprx.on) return oprx.wellRightCut.find(cx, m);
        for (int i = 1; i <= wel.numdvrw; ++i)
            if (cutAtMark(welc.crigidw(i)) == cx) return i;
        return 0;
    default:
        return 0;
    }
}

void buildRuleIndexes() {
    oprx.ifr.build(cid.cifrid, ind.numifr);
    oprx.res.build(cid.cresid, ind.numres);
    oprx.div.build(cid.cdivid, ind.numdiv);
    oprx.well.build(welc.cdividw, wel.numdivw);
    oprx.plan.build(plancom.pid, plancom.nplan);
    oprx.isfRight.build(cid.cisfwr, ind.numfrr);
    oprx.resRight.build(cid.creswr, ind.numrsr);
    oprx.divRight.build(cid.crigid, ind.numdvr);
    oprx.wellRight.build(welc.crigidw, wel.numdvrw);
    for (int i = 1; i <= wel.numdvrw; ++i) oprx.cutw(i) = cutAtMark(welc.crigidw(i));
    oprx.wellRightCut.build(oprx.cutw, wel.numdvrw);
    oprx.rule.clear();
    oprx.carrierRule.clear();
    // River nodes go through the network's own index (findNode).
    oprx.on = 1;
}

void addRuleToIndexes(const int& k) {
    oprx.rule.add(cid.corid(k), k);
    if (opr2.ityopr(k) == 11 || opr2.ityopr(k) == 19) oprx.carrierRule.add(cid.corid(k), k);
}

void dropRuleIndexes() {
    oprx.on = 0;
    oprx.ifr.clear();
    oprx.res.clear();
    oprx.div.clear();
    oprx.well.clear();
    oprx.plan.clear();
    oprx.isfRight.clear();
    oprx.resRight.clear();
    oprx.divRight.clear();
    oprx.wellRight.clear();
    oprx.wellRightCut.clear();
    oprx.rule.clear();
    oprx.carrierRule.clear();
}
