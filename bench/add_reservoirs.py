#!/usr/bin/env python3
"""Adds reservoirs with accounts, evaporation, seepage and storage rights to a simulation data set
written by gen_dataset.py --simulate.

usage: add_reservoirs.py DATADIR [--reservoirs N] [--evaporating E] [--seed S] [--rules]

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
"""
import argparse
import math
import os
import random

MAX_EVAPORATION_ENTRIES = 180  # evaporation entries of all reservoirs together
MAX_STORAGE_RIGHTS = 351
MAX_RULES = 3701  # operating rules the rule input holds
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


def reservoir_rules(rng, res_info, down, instream):
    """The plans and operating rules of --rules (see the module's description)."""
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
    for k, (ident, node, caps, second, senior) in enumerate(res_info, 1):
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
    return pln, opr


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("datadir")
    p.add_argument("--reservoirs", type=int, default=300)
    p.add_argument("--evaporating", type=int, default=None,
                   help="reservoirs with an evaporation station (default: all, at most 180)")
    p.add_argument("--seed", type=int, default=36)
    p.add_argument("--rules", action="store_true",
                   help="also add the reservoir operating rules and their plans")
    args = p.parse_args()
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

    keys = {"Reservoir_Station": "bench.res", "Reservoir_Return": "bench.rrf",
            "Reservoir_Right": "bench.rer", "Evaporation_Monthly": "bench.eva",
            "Reservoir_Target_Monthly": "bench.tam"}
    n_rules = 0
    if args.rules:
        pln, opr = reservoir_rules(rng, res_info, down, instream_nodes(os.path.join(d, "bench.ifs")))
        write("bench.pln", "out-of-priority plans of the reservoirs", pln)
        write("bench.opr", "reservoir operating rules", ["#FileFormatVersion 2"] + opr)
        keys.update({"Plan_Data": "bench.pln", "Operational_Right": "bench.opr"})
        n_rules = sum(1 for l in opr if l[:1] not in ("#", " "))
    with open(os.path.join(d, "bench.rsp")) as f:
        rsp = [l for l in f.read().split("\n") if l and l.split(" = ")[0].strip() not in keys]
    rsp += [f"{key} = {name}" for key, name in keys.items()]
    with open(os.path.join(d, "bench.rsp"), "w") as f:
        f.write("\n".join(rsp) + "\n")
    print(f"{d}: {n_res} reservoirs ({n_evap} with evaporation), "
          f"{sum(1 for l in res if l[12:24].startswith('Account_'))} accounts, "
          f"{len(rer)} storage rights, {len(rrf)} seepage return entries"
          + (f", {n_rules} operating rules" if args.rules else "")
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
