#!/usr/bin/env python3
"""Adds reservoirs with accounts, evaporation, seepage and storage rights to a simulation data set
written by gen_dataset.py --simulate.

usage: add_reservoirs.py DATADIR [--reservoirs N] [--evaporating E] [--seed S] [--rules]
                         [--account-rules] [--reuse-rules] [--carrier-rules]
                         [--reuse-plan-rules] [--kalvedo-rules] [--without TYPES]
                         [--rule-reservoirs K]

Reads DATADIR/bench.rin (the network), bench.ctl (the study years, one value a line), bench.dly
(the number of delay tables) and bench.wes when there is one (the wells' nodes), then writes:
  bench.res  N reservoirs (default 300) at distinct plain river nodes (IDs starting with N, no
             well there), two or three accounts each (filled half way at the start), an
             area-capacity-seepage table of 5 to 10 rows; the first E reservoirs (default all
             of them, at most 180: the most evaporation entries the reservoir reader holds) name
             one evaporation station at 100 percent, the others none (each of those writes a
             warning line "has no evap data" to the log);
  bench.eva  the monthly net evaporation (feet) of 60 climate stations, negative in the wettest
             months;
  bench.rrf  the seepage returns: one or two entries a reservoir at nodes up to ten below it
             (the outlet excluded), any delay table;
  bench.rer  storage rights, one a reservoir and a second one for the first reservoirs, 351 at
             most (the most the right reader holds): the senior right fills all the accounts, the
             second one the first account;
  bench.tam  the minimum (dead storage) and maximum content targets of every study year;
and names them in bench.rsp. When the data set has operating rules (bench.opr, written by
gen_dataset.py --split-rules), every reservoir also gets a flow-reservoir control rule (type 51)
whose project flag follows its first account, as many as the rule table still holds, put first
in the file, and the plan credit rules (type 26) of the file operate only while the project is
on (limit code 5, tied to these rules in turn). The same seed gives the same files.

With --rules it adds the reservoir operating rules too, one of each type for every reservoir (or
plan) it applies to, and names them in bench.rsp:
  bench.pln  an out-of-priority plan (type 9) at each reservoir's node, holding a tenth of the
             reservoir's capacity at the start;
  bench.opr  type 1, the reservoir's first account released for the first instream flow
             station below it (when there is one); type 5, the reservoir stores by exchange for
             a release of the first account of the next reservoir below it (when there is one);
             type 6, its last account booked over into its first; type 34, its first account
             booked back into its last, credited to its plan; type 41, for the reservoirs with a
             second storage right, that right stores into the first account within the plan's
             volume; type 29, its last account spilled at its node in one month of the year; type
             42, its plan reset in the last month of the year. The exchange is senior to the
             storage rights of both its reservoirs and the spill to those of its reservoir, so
             that their storage does not feed them again walk after walk within a step.
             The releases to users too (from bench.dds, the diversions at the nodes of their own
             IDs): type 2, the first account released to the first diversion below; type 4,
             the first account exchanged to the nearest diversion above; type 3, the last account
             put into the next nearest diversion above (the nearest when there is one only);
             type 11, the nearest diversion above carrying river water through the first one
             below into all the accounts, each in one month of the year; type 9, all the
             accounts released to the target.
             Then, within the rule table's room (the flow-reservoir control rules kept): type 27,
             the first account released to the first diversion below, and type 28, exchanged to
             the nearest diversion above, each in one month of the year; for the first 25
             reservoirs a replacement rule (type 10) on the first account, junior to every
             direct flow right, with every tenth diversion of bench.dds given the replacement
             code; and type 45, the nearest diversion above carrying river water through the
             first one below, which loses 10 % (back to the river through its return table),
             into all the accounts, in one month of the year.
             --without 2,3,4,9,10,11,27,28,45 leaves those types out (the same files otherwise:
             they draw their numbers from generators of their own, and a type 45 rule left out
             keeps its place in the rule table's room).
             With --reuse-rules, ahead of the plan use rules in the room: for the k-th reservoir
             a reuse plan (type 3) at its node holding a quarter of its first account's
             capacity, and the plan's water released from the first account to the first
             diversion below (type 32) and exchanged to the nearest diversion above (type 33),
             in every month. --without 32,33 leaves those rules out and keeps their room and
             their plans, so that the rest is the same.
             With --carrier-rules, after those in the room: for a reservoir with a diversion
             above it (one that has a right and carries for no other reservoir) and one below
             it, the last right of the nearest diversion above carried there to the first
             diversion below, at most 1200 af a year (type 14), and the last account released to
             that carrier by exchange (type 7, the diversion above its carrier, senior to the
             destination's own rights). --without 7,14
             leaves them out and keeps their room (7 goes with 14).
             With --reuse-plan-rules, after those in the room: for the k-th reservoir an
             augmentation plan (type 2) at the node below it and one at its first node above,
             each asking a twentieth of the first account's capacity a month; the first account
             released to the plan below (type 48), that release stored again in the first account
             (type 30) and the first account released to the plan above by exchange (type 49).
             --without 30,48,49 leaves them out and keeps their room and plans (30 goes with 48).

The rules and plans a data set already has (gen_dataset.py's rule sets) stay, and the rule sets
below go after them, each within the room (3701 rules, 1440 plans) the sets before it leave: a
reservoir's rules and plans go in whole or not at all, and the rights those rules already take
over are left to them. --rule-reservoirs K gives the rules to the first K reservoirs only.

With --account-rules (and --rules) it adds the reservoir-account rules after those, one of each
type for every reservoir it applies to (drawing on random numbers of their own, so that the rest
of the data set is the same as without them): type 16, the first right of the first diversion
below the reservoir stores half its allowance in the reservoir's first account (the rule takes
the right over); type 38, the next diversion below diverts out of priority against the
reservoir's senior storage right, recorded in an out-of-priority plan of its own (bench.pln);
type 8, the reservoir's first account booked over into its last within that plan, the junior
storage right charged (the plan of the reservoir rules, which the bookover with reuse credits walk
after walk, would feed the bookover again and again within a step); type 52, its first
account booked over into the others by percent in one month of the year; and one type 20 rule,
the recovery program's release from all accounts of the largest reservoir (the control file's
recovery program switch on, with a program value a year in bench.sjr).

With --alt-rules (and --rules) it adds the plan and alternate-point rules as well, on random
numbers of their own: for every reservoir (an import only while the 3058 diversion structures
last) an import plan (type 7), an accounting plan (type 11)
and two owner plans (winter water users, type 15) at its node, the import (300 af a month, the
negative demand of a structure of the import plan's ID in bench.dds and bench.ddm) moved to the
accounting plan (type 35) and shared 60 : 40 between the owners (type 46), the accounting plan's
supply delivered to the first instream flow station below (type 40), the last right of the first
diversion below with a right diverted at the next diversion below it (type 39; the input
switches it off in a data set without wells), and a plan spill rule, off, for the accounting
plan, as the input asks; and one compact delivery to the short direct rights junior to it (type
40) from the largest reservoir's accounting plan.

With --kalvedo-rules (with or without the other rules) it adds the named reservoir's storage
program, last in bench.opr and within the rule table's room (none when it cannot hold two rules):
one flow partition rule (type 54) at the node of the last reservoir that gets a storage rule,
with the node below it as the tributary gauge, its three date windows (operation 1 November to
31 March, base-flow averaging 1 to 10 November, enhanced averaging 11 November to 31 December)
for a daily run and the partition file bench.qzm (40 to 80 % base flow a month, drawn from
numbers of its own) for a monthly one; then for every reservoir, as far as the room goes, a
storage rule (type 53) of the flow at its own node (the node below it the tributary gauge, 25 %
of it stored), the partition's base-flow percent of that flow into its first account and its
enhanced percent into its second. The partition is senior to every storage right of the data
set, and the storage rules come just after it.
"""
import argparse
import math
import os
import random

MAX_DIVERSIONS = 3058  # diversion structures the reader takes (its limit is 3060)
MAX_EVAPORATION_ENTRIES = 180  # evaporation entries of all reservoirs together
MAX_STORAGE_RIGHTS = 351
MAX_RULES = 3701  # operating rules the rule input holds
MAX_PLANS = 1440  # plans the plan reader holds
EVAPORATION_STATIONS = 60
# Net evaporation (feet), water year order (October first).
NET_EVAPORATION = [0.2, 0.08, -0.02, -0.04, -0.02, 0.06, 0.18, 0.28, 0.42, 0.48, 0.4, 0.28]


def a(text, width):
    return f"{text:<{width}.{width}}"


def f8(value, decimals=1):
    s = f"{value:8.{decimals}f}"
    if len(s) > 8 or decimals == 0:
        s = f"{value:7.0f}."
    assert len(s) == 8, value
    return s


def read_network(path):
    ids, down = [], {}
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            ident, dn = line[0:12].strip(), line[36:48].strip()
            ids.append(ident)
            down[ident] = dn
    return ids, down


def well_nodes(path):
    """The river nodes of the well stations (the first record of each well names its node)."""
    nodes = set()
    if not os.path.exists(path):
        return nodes
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line[0:12].strip():
                continue
            nodes.add(line[36:48].strip())
    return nodes


def instream_nodes(path):
    """The instream flow stations by river node (each station sits at the node of its own ID)."""
    out = {}
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line[0:12].strip():
                continue
            out[line[36:48].strip()] = line[0:12].strip()
    return out


RULE_CARD = "%-12s%-24s%-12s%16s%8s%8s %-12s%8s %-12s%8s %-12s%8s%8s"


def rule_card(ident, name, adm, count, dest, dest_ac, sou1, sou1_ac, sou2, sou2_ac, typ,
              reuse=None):
    line = RULE_CARD % (ident, name, "", f"{adm:.5f}", count, 1, dest, dest_ac, sou1, sou1_ac,
                        sou2, sou2_ac, typ)
    if reuse is not None:
        line += f" {reuse:<12} {'':<12}{0:8d}{0:8d}"
    return line.rstrip()


def diversions(path):
    """The diversion stations of bench.dds, in file order: (ID, node ID)."""
    out = []
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line[0:12].strip():
                continue
            out.append((line[0:12].strip(), line[36:48].strip()))
    return out


def diversion_rights(d):
    """The direct flow rights of bench.ddr by structure, in file order: (ID, administration
    number)."""
    out = {}
    path = os.path.join(d, "bench.ddr")
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line[0:12].strip():
                continue
            out.setdefault(line[36:48].strip(), []).append((line[0:12].strip(),
                                                           float(line[48:64])))
    return out


def neighbour_diversions(node, down, up, divs):
    """The diversion at the first node below `node` that has one (None when none), and those at
    the nodes above it, nearest first (two at most)."""
    below_div = None
    n = node
    while down.get(n):
        n = down[n]
        if n in divs:
            below_div = divs[n]
            break
    above, seen, ring = [], {node}, [node]
    while ring and len(above) < 2:
        nxt = []
        for m in ring:
            for u in sorted(up.get(m, ())):
                if u not in seen:
                    seen.add(u)
                    nxt.append(u)
                    if u in divs and len(above) < 2:
                        above.append(divs[u])
        ring = nxt
    return below_div, above


def release_rules(rng, k, ident, node, nacc, down, up, divs, without):
    """The releases to users of the k-th reservoir (see the module's description): diversions at
    the first node below `node`, and at the nodes above it nearest first."""
    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    below_div, above = neighbour_diversions(node, down, up, divs)
    def months(on):
        return " " + " ".join("1" if m == on else "0" for m in range(1, 13))

    opr = []
    if below_div and 2 not in without:
        opr.append(rule_card(f"O{k:04d}.02", f"Res {k} to ditch", adm(), 12, below_div, 1, ident,
                             1, "NA", 0, 2))
        opr.append(months(1 + (k + 2) % 12))
    if above and 4 not in without:
        opr.append(rule_card(f"O{k:04d}.04", f"Res {k} exch to ditch", adm(), 12, above[0], 1,
                             ident, 1, "NA", 0, 4))
        opr.append(months(1 + (k + 5) % 12))
    if above and 3 not in without:
        opr.append(rule_card(f"O{k:04d}.03", f"Res {k} to carrier", adm(), 12, above[-1], 1,
                             ident, nacc, "NA", 0, 3))
        opr.append(months(1 + (k + 8) % 12))
    if above and below_div and 11 not in without:
        opr.append(rule_card(f"O{k:04d}.11", f"Res {k} carried storage", adm(), -13, ident, -nacc,
                             above[0], 0, "NA", 0, 11))
        opr.append(months(1 + (k + 11) % 12))
        opr.append(" " * 36 + f"{below_div:<12}")
    if 9 not in without:
        opr.append(rule_card(f"O{k:04d}.09", f"Res {k} to target", adm(), 0, "NA", 0, ident, 0,
                             "NA", 0, 9))
    return opr


def reservoir_rules(rng, res_info, down, instream, divs=None, without=(), seed=0, reuse=False,
                    carrier=False, reuse_plan=False, rights=None, cards_before=0,
                    plan_room=MAX_PLANS, reuse_prefix="PR", sources_before=frozenset()):
    """The plans and operating rules of --rules (see the module's description), within the rule
    table's room left by the `cards_before` rules already in bench.opr and the `plan_room` plans
    left: the rules of a reservoir go in whole or not at all, and the first reservoir whose rules
    do not fit ends them. With no rules before, the room of a flow-reservoir control rule for
    every reservoir is kept (the file without other rules has none)."""
    at = {node: (ident, senior) for ident, node, _, _, senior in res_info}

    def first_below(node, wanted):
        while down.get(node):
            node = down[node]
            if node in wanted:
                return node
        return None

    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    def months(on):
        return " " + " ".join("1" if m == on else "0" for m in range(1, 13))

    pln, opr = [], []
    up = {}
    for n, dn in down.items():
        if dn:
            up.setdefault(dn, []).append(n)
    at_node = {n: d for d, n in divs or ()}
    rng_release = random.Random(seed * 7919 + 11)
    base_room = MAX_RULES - (0 if cards_before else len(res_info)) - cards_before
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
        mark = (len(pln), len(opr))
        nacc = len(caps)
        plan = f"PO{k:04d}"
        pln.append(f"{plan} 'Reservoir {k} OOP' {node} 1 9 0 0 0 {round(sum(caps) / 10)} NA 0")
        isf = first_below(node, instream)
        if isf:
            opr.append(rule_card(f"O{k:04d}.01", f"Res {k} to ISF", adm(), 0, instream[isf], 1,
                                 ident, 1, "NA", 0, 1))
        lower = first_below(node, at)
        if lower:
            # Senior to the storage rights of both reservoirs: the water the release frees below
            # the lower one cannot be stored there and exchanged again within the step, walk
            # after walk.
            low, low_senior = at[lower]
            opr.append(rule_card(f"O{k:04d}.05", f"Res {k} storage exchange",
                                 min(senior, low_senior) - 0.5, 12, ident, -nacc, low, 1, "NA",
                                 0, 5))
            opr.append(months(1 + (k + 6) % 12))
        opr.append(rule_card(f"O{k:04d}.06", f"Res {k} bookover", adm(), 0, ident, 1, ident, nacc,
                             "NA", 0, 6))
        opr.append(rule_card(f"O{k:04d}.34", f"Res {k} bookover reuse", adm(), 0, ident, nacc,
                             ident, 1, "NA", 0, 34, reuse=plan))
        if second:
            # The rule stores under the right at the right's own priority.
            opr.append(rule_card(f"O{k:04d}.41", f"Res {k} special limits", second[1], 1, ident,
                                 1, second[0], 0, "NA", 0, 41))
            opr.append(" " * 36 + f"{plan:<12}")
        # Senior to the reservoir's storage rights, so that they do not store the spilled water
        # again and again within the step.
        opr.append(rule_card(f"O{k:04d}.29", f"Res {k} spill", senior - 0.25, 12, "NA", 0, ident,
                             nacc, "NA", 0, 29))
        opr.append(months(1 + k % 12))
        opr.append(rule_card(f"O{k:04d}.42", f"Res {k} plan reset", 99000.0 + k / 1000.0, 12,
                             "NA", 0, plan, 0, "NA", 0, 42))
        opr.append(months(12))
        opr += release_rules(rng_release, k, ident, node, len(caps), down, up, at_node, without)
        if count_cards(opr) > base_room or len(pln) > plan_room:
            del pln[mark[0]:], opr[mark[1]:]
            break
    room = base_room - count_cards(opr)
    plan_room -= len(pln)
    if reuse:
        more_pln, more_opr, taken = reuse_plan_rules(random.Random(seed * 7919 + 32), res_info,
                                                     down, up, at_node, without, room, plan_room,
                                                     reuse_prefix)
        plan_room -= len(more_pln)
        pln += more_pln
        opr += more_opr
        room -= taken
    if carrier:
        more_opr, taken = carrier_rules(res_info, down, up, at_node, rights or {}, without, room,
                                        sources_before)
        opr += more_opr
        room -= taken
    if reuse_plan:
        more_pln, more_opr, taken = reuse_to_plan_rules(random.Random(seed * 7919 + 48),
                                                        res_info, down, up, without, room,
                                                        plan_room)
        pln += more_pln
        opr += more_opr
        room -= taken
    opr += plan_use_rules(random.Random(seed * 7919 + 27), res_info, down, up, at_node, without,
                          room, random.Random(seed * 7919 + 45))
    return pln, opr


def account_rules(rng, res_info, down, d, room=MAX_RULES, plan_room=MAX_PLANS,
                  taken=frozenset()):
    """The out-of-priority plans and the operating rule lines of --account-rules (see the
    module's description), within `room` rule cards and `plan_room` plans: the rules of a
    reservoir go in whole or not at all, and the recovery program's release keeps its card."""
    structures, at_node = {}, {}
    with open(os.path.join(d, "bench.dds")) as f:
        for line in f:
            # A station's first record: its ID (a diversion's node has the same ID) and node.
            if line[:1] == "D" and line[1:12].strip().isdigit() and len(line) > 48:
                at_node[line[36:48].strip()] = line[0:12].strip()
    with open(os.path.join(d, "bench.ddr")) as f:
        for line in f:
            if line.startswith("#") or not line[0:12].strip():
                continue
            structures.setdefault(line[36:48].strip(), []).append(
                (line[0:12].strip(), float(line[48:64])))

    def diversions_below(node):
        while down.get(node):
            node = down[node]
            if node in at_node and structures.get(at_node[node]):
                yield at_node[node]

    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    card = "%-12s%-24s%-12s%16s%8s%8s %-12s%8s %-12s%8s %-12s%8s%8s %-12s %-12s%8d%8d"

    def rule(ident, name, a, count, dest, dest_ac, sou1, sou1_ac, sou2, sou2_ac, typ,
             reuse="NA", divtype="", limit=0):
        return (card % (ident, name, "", f"{a:.5f}", count, 1, dest, dest_ac, sou1, sou1_ac,
                        sou2, sou2_ac, typ, reuse, divtype, 0, limit)).rstrip()

    pln, opr, used = [], [], set(taken)
    if room < 1:
        return pln, opr
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
        mark = (len(pln), len(opr))
        nacc = len(caps)
        plan = f"PA{k:04d}"
        pln.append(f"{plan} 'Reservoir {k} OOP diversion' {node} 1 9 0 0 0 0 NA 0")
        mine = [div for div in diversions_below(node)
                if structures[div][0][0] not in used][:2]
        if mine:
            rid, radm = structures[mine[0]][0]
            used.add(rid)
            # At the right's own priority: it stores what the right would divert.
            opr.append(rule(f"A{k:04d}.16", f"Res {k} direct storage", radm, 0, ident, 1, rid, 1,
                            "NA", 50, 16))
        if len(mine) > 1:
            rid = structures[mine[1]][0][0]
            used.add(rid)
            # Senior to the storage right it diverts against.
            opr.append(rule(f"A{k:04d}.38", f"Res {k} OOP diversion", senior - 0.125, 0,
                            mine[1], 1, f"{ident}.01", 0, rid, 0, 38, reuse=plan))
        junior = second[0] if second else f"{ident}.01"
        opr.append(rule(f"A{k:04d}.08", f"Res {k} OOP bookover", adm(), 2, ident, nacc, ident, 1,
                        f"{ident}.01", 0, 8, reuse=plan))
        opr.append(" " * 36 + f"{junior:<12}{f'O{k:04d}.06':<12}")
        opr.append(rule(f"A{k:04d}.52", f"Res {k} multi bookover", adm(), 12, "Multiple", 0,
                        ident, 1, "NA", 0, 52, divtype="Percent", limit=nacc - 1))
        opr.append(" " + " ".join("1" if m == 1 + (k + 3) % 12 else "0" for m in range(1, 13)))
        for j in range(2, nacc + 1):
            # Free format; the blank keeps the record from being counted as a card below.
            opr.append(f" {ident} {j} {100.0 / (nacc - 1):.4f} {round(sum(caps) / 40)} NA")
        if count_cards(opr) > room - 1 or len(pln) > plan_room:
            del pln[mark[0]:], opr[mark[1]:]
            break
    largest = max(res_info, key=lambda r: sum(r[2]))
    dead = round(sum(largest[2]) * 0.05)
    opr.append(rule("A0000.20", "Recovery program", adm(), 0, "NA", 0, largest[0], 0, "NA", 0,
                    20))
    opr.append(f"{'':64}{dead:8d}{1:8d}")
    return pln, opr


def alt_rules(rng, res_info, down, d, instream, rule_room=MAX_RULES, plan_room=MAX_PLANS,
              taken=frozenset()):
    """The plans, import structures and operating rule lines of --alt-rules (see the module's
    description), within `rule_room` rule cards and `plan_room` plans: the rules and plans of a
    reservoir go in whole or not at all, and the compact delivery keeps its card. Returns the
    plan lines, the rule lines, the import diversion stations and the IDs of the import
    structures."""
    structures, at_node = {}, {}
    with open(os.path.join(d, "bench.dds")) as f:
        for line in f:
            if line[:1] == "D" and line[1:12].strip().isdigit() and len(line) > 48:
                at_node[line[36:48].strip()] = line[0:12].strip()
    with open(os.path.join(d, "bench.ddr")) as f:
        for line in f:
            if line.startswith("#") or not line[0:12].strip():
                continue
            structures.setdefault(line[36:48].strip(), []).append(line[0:12].strip())

    def first_below(node, wanted):
        while down.get(node):
            node = down[node]
            if node in wanted:
                return node
        return None

    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    card = "%-12s%-24s%-12s%16s%8s%8s %-12s%8s %-12s%8s %-12s%8s%8s %-12s %-12s%8d%8d"

    def rule(ident, name, a, on, dest, dest_ac, sou1, sou1_ac, sou2, typ, limit=0):
        return (card % (ident, name, "", f"{a:.5f}", 0, on, dest, dest_ac, sou1, sou1_ac, sou2, 0,
                        typ, "NA", "Diversion", 0, limit)).rstrip()

    # The diversion reader takes 3058 structures: the imports take what is left of them.
    room = MAX_DIVERSIONS - len(at_node)
    pln, opr, dds, imports = [], [], [], []
    if rule_room < 1:
        return pln, opr, dds, imports
    included = 0
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
        mark = (len(pln), len(opr), len(dds), len(imports))
        pi, pc, pa, pb = (f"{c}{k:04d}" for c in ("PI", "PC", "PX", "PY"))
        # The owners are winter water user plans, which need no plan spill rule: the rule file
        # holds at most 3701 rules.
        pln.append(f"{pc} 'Reservoir {k} accounting' {node} 1 11 0 0 0 0 NA 0")
        for p, what in ((pa, "owner A"), (pb, "owner B")):
            pln.append(f"{p} 'Reservoir {k} {what}' {node} 1 15 0 0 0 0 NA 0")
        if k <= room:
            # The import comes in through a structure of the import plan's ID (a negative
            # demand).
            pln.append(f"{pi} 'Reservoir {k} import' {node} 1 7 0 0 0 0 NA 0")
            dds.append(f"{pi:<12}{'Import ' + str(k):<24}{node:<12}{1:>8}{0.0:>8.1f}{1:>8}{0:>8} 0")
            dds.append(f"{'':13}{'Import users':<24}{'':12}{1:>8}{0:>8}{100.0:>8.2f}{0.0:>8.1f}"
                       f"{1:>8}{1:>8}")
            imports.append(pi)
            opr.append(rule(f"B{k:04d}.35", f"Res {k} import", adm(), 1, pc, 1, pi, 1, "NA", 35))
        opr.append(rule(f"B{k:04d}.46", f"Res {k} owners", adm(), 1, "Multiple", 0, pc, 0, "NA",
                        46, limit=2))
        opr.append(f" {pa} 60")
        opr.append(f" {pb} 40")
        isf = first_below(node, instream)
        if isf:
            opr.append(rule(f"B{k:04d}.40", f"Res {k} compact", adm(), 1, instream[isf], 1, pc, 0,
                            "NA", 40))
        # A diversion below with a right of its own diverts that right at the next one below.
        dest = first_below(node, {n for n, s in at_node.items()
                                  if structures.get(s) and structures[s][-1] not in taken})
        alt = first_below(dest, at_node) if dest else None
        if dest and alt:
            opr.append(rule(f"B{k:04d}.39", f"Res {k} alternate point", adm(), 1, at_node[dest],
                            1, structures[at_node[dest]][-1], 0, at_node[alt], 39))
        opr.append(rule(f"B{k:04d}.29", f"Res {k} plan spill (off)", 99999.0, 0, "NA", 0, pc, 0,
                        "NA", 29))
        if count_cards(opr) > rule_room - 1 or len(pln) > plan_room:
            del pln[mark[0]:], opr[mark[1]:], dds[mark[2]:], imports[mark[3]:]
            break
        included = k
    if not included:
        return [], [], [], []
    # One compact delivery to the short direct rights junior to it, from the largest reservoir's
    # accounting plan.
    largest = max(range(included), key=lambda i: sum(res_info[i][2])) + 1
    opr.append(rule("B0000.40", "Compact short rights", 20000.0, 1, "00X_COMPACT", 0,
                    f"PC{largest:04d}", 0, "NA", 40))
    return pln, opr, dds, imports


def add_imports(d, imports, af):
    """Appends the import structures' negative demands (af a month) to every year of bench.ddm."""
    path = os.path.join(d, "bench.ddm")
    with open(path) as f:
        lines = f.read().split("\n")
    out, year = [], None

    def flush():
        if year is not None:
            out.extend(f"{year:<4} {ident:<12}" + "".join(f"{-af:8.1f}" for _ in range(12))
                       for ident in imports)

    for line in lines:
        y = line[:4]
        if y.strip().isdigit() and not line.startswith("#") and line[4:5] == " ":
            if year is not None and y != year:
                flush()
            year = y
        out.append(line) if line else None
    flush()
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def recovery_program(d, first, last, keys):
    """Turns the control file's recovery program switch on and writes its program value of every
    study year (1 and 0.5 in turn) to bench.sjr."""
    path = os.path.join(d, "bench.ctl")
    with open(path) as f:
        lines = f.read().split("\n")
    lines = [f"{'1':<12}Recovery program" if l[12:].startswith("Recovery program") else l
             for l in lines]
    with open(path, "w") as f:
        f.write("\n".join(lines))
    with open(os.path.join(d, "bench.sjr"), "w") as f:
        f.write("# Added reservoirs: the recovery program's value of each year\n")
        f.write(f"{10:5d}/{first - 1:4d}  -  {9:5d}/{last:4d}{'NA':>5}{'WYR':>5}\n")
        for y in range(first, last + 1):
            f.write(f"{y} {1.0 if y % 2 else 0.5}\n")
    keys["San_Juan_Recovery"] = "bench.sjr"


def kalvedo_rules(rng, res_info, down, room, first, last):
    """The storage program's rules of --kalvedo-rules (see the module's description) within
    `room` cards, and the lines of the partition file; nothing when fewer than two fit."""
    n = min(len(res_info), room - 1)
    if n < 1:
        return [], []
    card = "%-12s%-24s%-12s%16s%8s%8s %-12s%8s %-12s%8s %-12s%8s%8s %-12s %-12s%8d%8d"

    def rule(ident, name, a, dest, sou1, sou2, sou2_ac, typ, limit):
        return (card % (ident, name, "", f"{a:.5f}", 0, 1, dest, 0, sou1, 0, sou2, sou2_ac, typ,
                        "NA", "Diversion", 0, limit)).rstrip()

    stores = res_info[:n]
    # The partition and the last storage rule name the same two nodes (the input pairs them).
    gauge = stores[-1][1]
    opr = [rule("QZ0054", "Partition", 5000.0, "NA", gauge, down[gauge], 25, 54, 3),
           " 11 1 3 31", " 11 1 11 10", " 11 11 12 31"]
    for k, (ident, node, caps, second, senior) in enumerate(stores, 1):
        opr.append(rule(f"Q{k:04d}.53", f"Res {k} storage program", 5001.0 + k / 1000.0,
                        "Multiple", node, down[node], 25, 53, 3))
        opr += [" QZ0054", f" {ident} 1 60", f" {ident} 2 40"]
    qzm = [f"{10:5d}/{first - 1:4d}  -  {9:5d}/{last:4d}{'NA':>5}{'WYR':>5}"]
    for y in range(first, last + 1):
        qzm.append(f"{y:4d} {gauge:<12}" + "".join(f8(10 * rng.randint(4, 8)) for _ in range(12)))
    return opr, qzm


def count_cards(opr):
    return sum(1 for l in opr if l[:1] not in ("#", " "))


def rule_sources(opr):
    """The first sources (columns 103-114) of the rule cards of `opr`: the water rights that rules
    already in the data set take over, which a rule added here must leave alone."""
    return frozenset(l[102:114].strip() for l in opr if l[:1] not in ("#", " ") and len(l) > 114)


def read_lines(path):
    """The non-empty lines of a file, none when it does not exist."""
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [l for l in f.read().split("\n") if l.strip()]


def write_lines(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(l.rstrip() for l in lines) + "\n")


MAX_REPLACEMENT = 25  # replacement reservoir rules the rule input holds


def plan_use_rules(rng, res_info, down, up, divs, without, room, rng45):
    """The plan use rules of the reservoirs (types 27 and 28), the replacement reservoirs (type
    10) and the carriers with loss (type 45), after every other rule, within `room` cards: for
    the k-th reservoir its first account released to the first diversion below (type 27) and
    exchanged to the nearest diversion above (type 28), each in one month of the year, for the
    first 25 reservoirs a replacement rule on the first account, junior to every direct flow
    right, and the nearest diversion above carrying river water through the first diversion
    below, which loses 10 %, into all the accounts (type 45, in one month of the year; left out,
    its card still counts against the room)."""
    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    def adm45():
        return rng45.randint(8000, 60000) + rng45.randint(0, 99999) / 100000.0

    def months(on):
        return " " + " ".join("1" if m == on else "0" for m in range(1, 13))

    opr, cards = [], 0
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
        below_div, above = neighbour_diversions(node, down, up, divs)
        wanted = []
        if below_div and 27 not in without:
            wanted.append([rule_card(f"O{k:04d}.27", f"Res {k} plan use", adm(), 12, below_div, 1,
                                     ident, 1, "NA", 0, 27), months(1 + (k + 3) % 12)])
        if above and 28 not in without:
            wanted.append([rule_card(f"O{k:04d}.28", f"Res {k} plan use exch", adm(), 12,
                                     above[0], 1, ident, 1, "NA", 0, 28),
                           months(1 + (k + 9) % 12)])
        if k <= MAX_REPLACEMENT and 10 not in without:
            wanted.append([rule_card(f"O{k:04d}.10", f"Res {k} replacement", 99500.0 + k / 100.0,
                                     0, "NA", 0, ident, 1, "NA", 0, 10)])
        if above and below_div:
            lines = [rule_card(f"O{k:04d}.45", f"Res {k} lossy carrier", adm45(), -13, ident,
                               -len(caps), above[0], 0, "NA", 0, 45, reuse="NA"),
                     months(1 + (k + 1) % 12), f" {below_div} 10 Carrier"]
            wanted.append(None if 45 in without else lines)
        for lines in wanted:
            if cards + 1 > room:
                return opr
            if lines is not None:
                opr += lines
            cards += 1
    return opr


def reuse_plan_rules(rng, res_info, down, up, divs, without, room, plan_room=MAX_PLANS,
                     prefix="PR"):
    """The reuse plans and reuse plan releases of --reuse-rules (types 32 and 33), within `room`
    cards: the plans, the rule lines and the cards taken (those left out by `without` too)."""
    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    def card(ident, name, dest, sou1, plan, typ):
        line = RULE_CARD % (ident, name, "", f"{adm():.5f}", 0, 1, dest, 1, sou1, 1, plan, 0, typ)
        return line + f" {'NA':<12} {'Diversion':<12}{0:8d}{0:8d}"

    pln, opr, cards = [], [], 0
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
        below_div, above = neighbour_diversions(node, down, up, divs)
        plan = f"{prefix}{k:04d}"
        wanted = []
        if below_div:
            wanted.append((32, card(f"O{k:04d}.32", f"Res {k} reuse plan", below_div, ident, plan,
                                    32)))
        if above:
            wanted.append((33, card(f"O{k:04d}.33", f"Res {k} reuse plan exch", above[0], ident,
                                    plan, 33)))
        if not wanted:
            continue
        if cards + len(wanted) > room or len(pln) + 1 > plan_room:
            break
        pln.append(f"{plan} 'Reservoir {k} reuse' {node} 1 3 0 0 0 {caps[0] // 4} NA 0")
        for typ, line in wanted:
            cards += 1
            if typ not in without:
                opr.append(line)
    return pln, opr, cards


CARRIER_VOLUME = 1200  # af a year the carriers with constrained demand may take


def carrier_rules(res_info, down, up, divs, rights, without, room, taken=frozenset()):
    """The carriers with constrained demand (type 14) and the releases to them by exchange (type
    7) of --carrier-rules, within `room` cards: the rule lines and the cards taken (those left
    out by `without` too). For a reservoir with a diversion above it that has a right and one
    below it: the last right of the nearest diversion above, diverted at its headgate and carried
    there to the first diversion below the reservoir, at most CARRIER_VOLUME af a year (type 14,
    at the right's own priority), and the reservoir's last account releasing to that carrier by
    exchange, the nearest diversion above its carrier (type 7, senior to the destination's own
    rights), so that the exchange reaches from that headgate down to the reservoir. A diversion carries for one
    reservoir only (the first one it is nearest above), and a right that a rule of the data set
    already names as its source (in `taken`) is left to it."""
    opr, cards, used = [], 0, set()
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
        below_div, above = neighbour_diversions(node, down, up, divs)
        if not (below_div and above and rights.get(above[0])) or above[0] in used:
            continue
        if rights[above[0]][-1][0] in taken:
            continue
        if cards + 2 > room:
            break
        used.add(above[0])
        rid, radm = rights[above[0]][-1]
        cards += 2
        if 14 not in without:
            opr.append(rule_card(f"O{k:04d}.14", f"Res {k} carrier const", radm, 0, below_div, 1,
                                 rid, CARRIER_VOLUME, "NA", 2, 14))
        # The release comes ahead of the destination's own rights, so that it finds the user's
        # demand still open: those rights are mostly senior to the carrier's right and fill the
        # ditch whenever the river lets them.
        own = [a for _, a in rights.get(below_div, ())]
        a7 = min(own) - 0.5 if own else radm + 0.001
        if 7 not in without and 14 not in without:
            opr.append(rule_card(f"O{k:04d}.07", f"Res {k} to carrier exch", a7, 1,
                                 f"O{k:04d}.14", 0, ident, len(caps), "NA", 0, 7))
            opr.append(" " * 36 + f"{above[0]:<12}")
    return opr, cards


def reuse_to_plan_rules(rng, res_info, down, up, without, room, plan_room=MAX_PLANS):
    """The releases to plans of --reuse-plan-rules (types 48, 30 and 49), within `room` cards:
    the plans, the rule lines and the cards taken (those left out by `without` too). For the k-th
    reservoir an augmentation plan (type 2) at the node below it and one at the first node above
    it, each asking a twentieth of the first account's capacity a month (its failure amount);
    the first account released to the plan below (type 48), that release stored again in the
    first account (type 30, just junior to it) and the first account released to the plan above
    by exchange (type 49), in every month. A type 48 rule left out takes its type 30 rule with
    it, which cannot be without its source rule."""
    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    pln, opr, cards = [], [], 0
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
        above = sorted(up.get(node, ()))
        wanted = 3 if above else 2
        if cards + wanted > room or len(pln) + (2 if above else 1) > plan_room:
            break
        cards += wanted
        demand = max(1, caps[0] // 20)
        low, high = f"PG{k:04d}", f"PH{k:04d}"
        pln.append(f"{low} 'Reservoir {k} plan below' {down[node]} 1 2 0 0 1 {demand} NA 0")
        a48 = adm()
        if 48 not in without:
            opr.append(RULE_CARD % (f"O{k:04d}.48", f"Res {k} reuse to plan", "", f"{a48:.5f}",
                                    0, 1, low, 0, ident, 1, "NA", 0, 48))
            if 30 not in without:
                opr.append(RULE_CARD % (f"O{k:04d}.30", f"Res {k} re-diversion", "",
                                        f"{a48 + 0.001:.5f}", 0, 1, ident, 1, f"O{k:04d}.48", 0,
                                        low, 0, 30))
        if above:
            pln.append(f"{high} 'Reservoir {k} plan above' {above[0]} 1 2 0 0 1 {demand} NA 0")
            a49 = adm()
            if 49 not in without:
                opr.append(RULE_CARD % (f"O{k:04d}.49", f"Res {k} reuse plan exch", "",
                                        f"{a49:.5f}", 0, 1, high, 0, ident, 1, "NA", 0, 49))
    return pln, opr, cards


def mark_replacement(d, every=10):
    """Gives every `every`-th diversion of bench.dds the replacement code 1 (columns 73-80 of
    its station record), so that the replacement reservoirs serve its shorted rights."""
    path = os.path.join(d, "bench.dds")
    with open(path) as f:
        lines = f.read().split("\n")
    n = 0
    for i, l in enumerate(lines):
        if l.startswith("#") or not l[0:12].strip() or len(l) < 80:
            continue
        n += 1
        if n % every == 0:
            lines[i] = l[:72] + f"{1:8d}" + l[80:]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("datadir")
    p.add_argument("--reservoirs", type=int, default=300)
    p.add_argument("--evaporating", type=int, default=None,
                   help="reservoirs with an evaporation station (default: all, at most 180)")
    p.add_argument("--seed", type=int, default=36)
    p.add_argument("--rules", action="store_true",
                   help="also add the reservoir operating rules and their plans")
    p.add_argument("--alt-rules", action="store_true",
                   help="with --rules: also the plan and alternate-point rules (types 35, 46, 40, 39)")
    p.add_argument("--account-rules", action="store_true",
                   help="with --rules, also add the reservoir-account rules")
    p.add_argument("--kalvedo-rules", action="store_true",
                   help="also add the named reservoir's storage program (types 54 and 53)")
    p.add_argument("--reuse-rules", action="store_true",
                   help="with --rules: also the reuse plan releases (types 32 and 33)")
    p.add_argument("--carrier-rules", action="store_true",
                   help="with --rules: also the carriers with constrained demand (types 14, 7)")
    p.add_argument("--reuse-plan-rules", action="store_true",
                   help="with --rules: also the reuse releases to plans (types 48, 30, 49)")
    p.add_argument("--rule-reservoirs", type=int, default=None,
                   help="only the first K reservoirs get operating rules (default: all), to "
                   "leave the rule table room for the other rule sets")
    p.add_argument("--without", default="",
                   help="rule types of the releases to users to leave out, e.g. 2,3,4,9,10,11,27,28,45")
    args = p.parse_args()
    if args.account_rules and not args.rules:
        p.error("--account-rules needs --rules")
    if args.alt_rules and not args.rules:
        p.error("--alt-rules needs --rules")
    if args.reuse_rules and not args.rules:
        p.error("--reuse-rules needs --rules")
    if args.carrier_rules and not args.rules:
        p.error("--carrier-rules needs --rules")
    if args.reuse_plan_rules and not args.rules:
        p.error("--reuse-plan-rules needs --rules")
    d = args.datadir
    rng = random.Random(args.seed)
    n_res = args.reservoirs
    n_evap = min(n_res, MAX_EVAPORATION_ENTRIES) if args.evaporating is None else args.evaporating
    if n_res < 1 or not 0 <= n_evap <= min(n_res, MAX_EVAPORATION_ENTRIES):
        p.error(f"need 1 reservoir or more and 0 to min(N, {MAX_EVAPORATION_ENTRIES}) "
                "evaporating ones")

    ids, down = read_network(os.path.join(d, "bench.rin"))
    with open(os.path.join(d, "bench.ctl")) as f:
        ctl = f.read().split("\n")
    first = next(int(l.split()[0]) for l in ctl if "Starting year" in l)
    last = next(int(l.split()[0]) for l in ctl if "Ending year" in l)
    with open(os.path.join(d, "bench.dly")) as f:
        tables = sum(1 for l in f if l[:8].strip() and not l.startswith("#")
                     and len(l) > 16 and l[8:16].strip().isdigit())

    def below(node, k):
        """Up to k nodes below `node`, the outlet (the node with nothing below) excluded."""
        out = []
        while len(out) < k and down.get(node) and down.get(down[node]):
            node = down[node]
            out.append(node)
        return out

    wells = well_nodes(os.path.join(d, "bench.wes"))
    plain = [n for n in ids if n.startswith("N") and n not in wells and below(n, 1)]
    if len(plain) < n_res:
        p.error(f"only {len(plain)} plain river nodes with a node below for {n_res} reservoirs")
    nodes = rng.sample(plain, n_res)
    evap_ids = [f"EV{k:03d}" for k in range(1, EVAPORATION_STATIONS + 1)]

    res, rrf, tam_rows, rer = [], [], [], []
    n_second = max(0, min(n_res, MAX_STORAGE_RIGHTS - n_res))
    # (ID, node, account capacities, (ID, administration number) of the second right or None,
    # the administration number of the reservoir's most senior right)
    res_info = []
    for k, node in enumerate(nodes, 1):
        ident = f"R{k:04d}"
        nacc = rng.randint(2, 3)
        caps = [50 * rng.randint(4, 120 if rng.random() < 0.85 else 1200) for _ in range(nacc)]
        vol = sum(caps)
        dead = round(vol * 0.05)
        rows = rng.randint(5, 10)
        nev = 1 if k <= n_evap else 0
        # Administration month November (11), daily ID 0.
        res.append(a(ident, 12) + a(f"Reservoir {k}", 24) + a(node, 12) + f"{1:8d}" + f8(11, 0)
                   + " " + a("0", 12))
        res.append(" " * 24 + f8(0, 0) + f8(vol, 0) + f8(round(vol / 40), 0) + f8(dead, 0)
                   + f"{nacc:8d}{nev:8d}{0:8d}{rows:8d}")
        for j, c in enumerate(caps, 1):
            # Capacity, initial content (half), evaporation prorated (0), fill type 1 or 2.
            res.append(" " * 12 + a(f"Account_{j}", 12) + f8(c, 0) + f8(c // 2, 0) + f8(0, 0)
                       + f"{1 + (j == nacc and nacc == 3):8d}")
        if nev:
            res.append(" " * 24 + a(rng.choice(evap_ids), 12) + f8(100, 0))
        for j in range(rows):
            x = j / (rows - 1)
            res.append(" " * 24 + f8(round(vol * x), 0) + f8(round(vol / 15 * math.sqrt(x), 1))
                       + f8(round(vol * 0.001 * x, 1)))
        targets = below(node, 10)
        nret = min(rng.randint(1, 2), len(targets))
        pcts = [100] if nret == 1 else [60, 40]
        for tgt, pct in zip(rng.sample(targets, nret), pcts):
            rrf.append(f"{ident:<12} {tgt:<12} {pct:5d} {rng.randint(1, tables):5d}")
        tam_rows.append((ident, dead, vol))
        nrights = 2 if k <= n_second else 1
        second = None
        senior = None
        for j in range(1, nrights + 1):
            adm = rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0
            senior = adm if senior is None else min(senior, adm)
            if j == 2:
                second = (f"{ident}.02", adm)
            decree = vol if j == 1 else caps[0]
            # Switch on, accounts (0 all, 1 the first), standard type, no one-fill rule.
            rer.append(a(f"{ident}.{j:02d}", 12) + a(f"Reservoir {k} storage {j}", 24)
                       + a(ident, 12) + f"{adm:16.5f}" + f8(decree, 0)
                       + f"{1:8d}{0 if j == 1 else 1:8d}{1:8d}{0:8d}")
        res_info.append((ident, node, caps, second, senior))

    def header(units):
        return f"{10:5d}/{first - 1:4d}  -  {9:5d}/{last:4d}{units:>5}{'WYR':>5}"

    def write(name, title, lines):
        with open(os.path.join(d, name), "w") as f:
            f.write(f"# Added reservoirs: {title}\n" + "\n".join(l.rstrip() for l in lines) + "\n")

    write("bench.res", "reservoir stations", ["#FileFormatVersion 1"] + res)
    write("bench.rrf", "seepage returns (reservoir, node, percent, delay table)", rrf)
    write("bench.rer", "storage rights", rer)
    tam = [header("ACFT")]
    eva = [header("FT")]
    for y in range(first, last + 1):
        for ident, dead, vol in tam_rows:
            tam.append(f"{y:4d} {a(ident, 12)}" + "".join(f8(dead, 0) for _ in range(12)))
            tam.append(f"{y:4d} {a(ident, 12)}" + "".join(
                f8(vol * (0.9 if 5 <= m <= 7 else 1.0), 0) for m in range(12)))
        for ident in evap_ids:
            eva.append(f"{y:4d} {a(ident, 12)}" + "".join(
                f8(v * rng.uniform(0.7, 1.3), 3) for v in NET_EVAPORATION))
    write("bench.tam", "reservoir targets, minimum then maximum (af)", tam)
    write("bench.eva", "net evaporation (ft)", eva)

    n51 = project_switches(d, nodes)
    # The rules and plans already in the data set (gen_dataset.py's rule sets, with the
    # flow-reservoir control rules just put at their head) stay; the rule sets below go after
    # them, each within the room they leave.
    before_opr = read_lines(os.path.join(d, "bench.opr"))
    before_pln = [l for l in read_lines(os.path.join(d, "bench.pln")) if not l.startswith("#")]
    ruled = res_info[:args.rule_reservoirs] if args.rule_reservoirs is not None else res_info

    keys = {"Reservoir_Station": "bench.res", "Reservoir_Return": "bench.rrf",
            "Reservoir_Right": "bench.rer", "Evaporation_Monthly": "bench.eva",
            "Reservoir_Target_Monthly": "bench.tam"}
    n_rules = 0
    if args.rules:
        without = {int(t) for t in args.without.split(",") if t.strip()}
        cards_before = count_cards(before_opr)
        pln, opr = reservoir_rules(rng, ruled, down, instream_nodes(os.path.join(d, "bench.ifs")),
                                   diversions(os.path.join(d, "bench.dds")), without, args.seed,
                                   args.reuse_rules, args.carrier_rules,
                                   args.reuse_plan_rules, diversion_rights(d), cards_before,
                                   MAX_PLANS - len(before_pln),
                                   # gen_dataset.py's reuse plans are PR and the diversion's tag
                                   "PU" if any(l.startswith("PR") for l in before_pln) else "PR",
                                   rule_sources(before_opr))

        def room():
            """The rule cards and the plans left."""
            return (MAX_RULES - cards_before - count_cards(opr),
                    MAX_PLANS - len(before_pln) - len(pln))
        if args.account_rules:
            more_pln, more_opr = account_rules(random.Random(args.seed + 1), ruled, down, d,
                                               *room(), rule_sources(before_opr))
            pln += more_pln
            opr += more_opr
            if more_opr:
                recovery_program(d, first, last, keys)
        if any(l[143:151].strip() == "10" for l in opr if l[:1] not in ("#", " ")):
            mark_replacement(d)
        if args.alt_rules:
            more_pln, more_opr, dds, imports = alt_rules(
                random.Random(args.seed + 2), ruled, down, d,
                instream_nodes(os.path.join(d, "bench.ifs")), *room(), rule_sources(before_opr))
            pln += more_pln
            opr += more_opr
            with open(os.path.join(d, "bench.dds"), "a") as f:
                f.write("\n".join(dds) + "\n")
            add_imports(d, imports, 300.0)
        if before_pln:
            write_lines(os.path.join(d, "bench.pln"), read_lines(os.path.join(d, "bench.pln"))
                        + ["# Added reservoirs: out-of-priority plans of the reservoirs"] + pln)
        else:
            write("bench.pln", "out-of-priority plans of the reservoirs", pln)
        if before_opr:
            write_lines(os.path.join(d, "bench.opr"),
                        before_opr + ["# Added reservoirs: reservoir operating rules"] + opr)
        else:
            write("bench.opr", "reservoir operating rules", ["#FileFormatVersion 2"] + opr)
        keys.update({"Plan_Data": "bench.pln", "Operational_Right": "bench.opr"})
        n_rules = count_cards(before_opr) + sum(1 for l in opr if l[:1] not in ("#", " "))
    if args.kalvedo_rules:
        path = os.path.join(d, "bench.opr")
        lines = ["#FileFormatVersion 2"]
        if os.path.exists(path):
            with open(path) as f:
                lines = [l for l in f.read().split("\n") if l]
        opr, qzm = kalvedo_rules(random.Random(args.seed + 3), ruled, down,
                                 MAX_RULES - count_cards(lines), first, last)
        with open(path, "w") as f:
            f.write("\n".join(lines + opr) + "\n")
        write("bench.qzm", "the storage program's partition percents", qzm)
        keys.update({"Operational_Right": "bench.opr", "Kalvedo_Monthly": "bench.qzm"})
        n_rules = count_cards(lines + opr)
    with open(os.path.join(d, "bench.rsp")) as f:
        rsp = [l for l in f.read().split("\n") if l and l.split(" = ")[0].strip() not in keys]
    rsp += [f"{key} = {name}" for key, name in keys.items()]
    with open(os.path.join(d, "bench.rsp"), "w") as f:
        f.write("\n".join(rsp) + "\n")
    print(f"{d}: {n_res} reservoirs ({n_evap} with evaporation), "
          f"{sum(1 for l in res if l[12:24].startswith('Account_'))} accounts, "
          f"{len(rer)} storage rights, {len(rrf)} seepage return entries"
          + (f", {n_rules} operating rules" if args.rules or args.kalvedo_rules else "")
          + (f", {n51} flow-reservoir control rules" if n51 else ""))


def project_switches(d, nodes):
    """Puts a flow-reservoir control rule (type 51) for each reservoir R0001 ... at the head of
    bench.opr when the data set has one, within the rule table's limit; returns how many."""
    path = os.path.join(d, "bench.opr")
    if not os.path.exists(path):
        return 0
    with open(path) as f:
        lines = f.read().split("\n")
    cards = sum(1 for l in lines if l[:12].strip() and not l.startswith("#")
                and not l.startswith(" ") and len(l) > 100)
    n = max(0, min(len(nodes), MAX_RULES - cards))
    card = "{:<12}{:<24}{:<12}{:16.5f}{:8d}{:8d} {:<12}{:8d} {:<12}{:8d} {:<12}{:8d}{:8d} {:<12} {:<12}{:8d}{:8d}"
    rules = []
    for k in range(1, n + 1):
        ident = f"R{k:04d}"
        rules.append(card.format(f"F{k:04d}", f"Project switch {k}", "", 1.0 + k / 10000.0, 0, 1,
                                 "Multiple", 0, ident, 1, "NA", 0, 51, "NA", "Diversion", 0, 1))
        rules.append(f"{ident} 1")
    # The plan credits (type in columns 144-151) take limit code 5 (columns 186-193) and, after
    # their limits record, the control rule they follow and the flag value they operate under.
    out, j, i = [], 0, 0
    while i < len(lines):
        l = lines[i]
        if n and len(l) >= 193 and not l.startswith("#") and l[143:151].strip() == "26":
            j = j % n + 1
            out += [l[:185] + f"{5:8d}" + l[193:], lines[i + 1], f"F{j:04d} 1"]
            i += 2
            continue
        out.append(l)
        i += 1
    lines = out
    at = next(i for i, l in enumerate(lines) if l.startswith("#FileFormatVersion")) + 1
    lines[at:at] = rules
    with open(path, "w") as f:
        f.write("\n".join(lines))
    return n


if __name__ == "__main__":
    main()
