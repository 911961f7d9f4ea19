#!/usr/bin/env python3
"""Writes a synthetic data set for timing the data-set input and the yearly time-series reads.

The default scale is the model's limits: 5000 river nodes in a tree (a main stem with tributaries
that join it and each other), 3058 diversions (the most the diversion reader holds), 402 wells
(half of them supplementing a diversion at its node), about 300 stream gauges, 200 instream flow
stations (some with reaches), 40 reservoirs with accounts and climate stations, their water
rights, 60 delay tables and 100 years of monthly series (water years). Every file is written in
the fixed columns its reader expects; flows and demands are acre-feet per month, climate values
feet, targets acre-feet. The same seed gives the same files.

    gen_dataset.py [--nodes N] [--years Y] [--first-year Y0] [--seed S] [--diversions D]
                   [--simulate] [--split-rules] [--reuse-rules] [--compact-rules] [--historic]
                   [--daily] OUTDIR

The data set's response file is OUTDIR/bench.rsp.

With --historic the data set also gets the files a baseflow run (-baseflow) reads: historic gauge
flows, diversions and pumping drawn from the base flows and demands, end-of-month reservoir
contents, and base flow estimates at every tenth plain node that has a gauge below it. They use no
random numbers, so the rest of the data set is the one written without them.

With --simulate the data set is one the simulation can run from end to end: diversions (3000 at
the default scale) with direct flow rights (6500, the most the right reader holds), instream flow
rights (some over a reach), return tables with delay tables, base flows and demands, and no
reservoirs, wells, plans or operating rules.

With --split-rules the data set also gets operating rules that split a direct flow right's decree
(bench.opr): one for every diversion, on its first right, a bypass (type 25) of a share of it to
the nearest diversion below it, or, when every second diversion can reach one, an exchange (type
24) to a diversion whose way down meets its own above the outlet; and a changed water right plan
(type 13, bench.pln) at every twentieth diversion with a second right, credited a share of that
right by a plan credit rule (type 26), with the plan spill rule (type 29) the input asks for,
switched off. The rules draw on their own random numbers, so the rest of the data set is the one
written without them. --split-every N gives them to every N-th diversion only (a plan credit to
every 20 N-th), which leaves the rule table room for the rules of other sets. add_reservoirs.py then adds a flow-reservoir control rule (type 51) for
every reservoir it adds.

With --reuse-rules the data set also gets carriers with reuse (type 31, bench.opr): at every
tenth diversion with two rights or more and two diversions on its way down, its last right
carried through the first of those (the carrier) to the user of the second, in one month of the
irrigation season (the month differs from rule to rule), the destination's returns credited to a reuse plan
(type 4, bench.pln) at the destination's node, with the plan spill rule (type 29) the input asks
for, switched off; after the split rules when there are both, as far as the rule table holds
them. They use no random numbers, so the rest of the data set is the one written without them.

With --compact-rules (with --simulate) the data set also gets the two interstate compact rules
(bench.opr, after the split rules and the carriers with reuse when there are any): a compact of type 17 at the instream flow
station (the state line) with the largest gauge above it whose yearly flows stay below 800000
af, its index; and one of type 18 at another station with the most gauges above it, up to three,
whose yearly flows stay below 800000 af together (of those the largest index). The state-line stations' demand records become the
compacts' season forecasts (the index volume of the season's months of each year, a negative
first month), as the compact rules read them. They draw on no random numbers, so the rest of the
data set is the one written without them.

With --daily the data set is run day by day: the control file's time step is daily, and the data
set gets daily delay tables (bench.dld: the monthly tables spread over 30 days a month) and an
output request file (bench.out, every structure). Every structure keeps the daily ID "0", so
each day takes its month's base flows and demands. Nothing else changes.
"""
import argparse
import math
import os
import random

# Limits of the readers (the counts they hold).
MAX_DIVERSIONS = 3058  # the diversion reader stops at its 3059th station
MAX_DIV_RETURNS = 3920
MAX_DIV_RIGHTS = 6500
MAX_WELLS = 402
MAX_REACH_SLOTS = 1001
MAX_DELAY_VALUES = 240
SIM_DIVERSIONS = 3000  # the diversions of the simulation profile at the default scale

# Month shapes in water-year order (October first).
DAYS = [31, 30, 31, 31, 28, 31, 30, 31, 30, 31, 31, 30]
RUNOFF = [0.45, 0.35, 0.3, 0.28, 0.28, 0.4, 0.8, 1.7, 2.4, 1.3, 0.7, 0.5]
IRRIGATION = [0.3, 0.0, 0.0, 0.0, 0.0, 0.05, 0.4, 0.8, 1.0, 1.0, 0.9, 0.6]
MUNICIPAL = [0.6, 0.5, 0.5, 0.5, 0.5, 0.55, 0.65, 0.8, 0.95, 1.0, 0.95, 0.7]
EVAPORATION = [0.25, 0.12, 0.06, 0.05, 0.08, 0.16, 0.28, 0.38, 0.48, 0.52, 0.46, 0.34]
PRECIPITATION = [0.1, 0.08, 0.07, 0.07, 0.07, 0.09, 0.1, 0.12, 0.08, 0.1, 0.11, 0.09]


# ---- fixed-column fields ------------------------------------------------------------------------

def a(text, width):
    """Text left-justified in `width` columns (cut to fit)."""
    return f"{text:<{width}.{width}}"


def i8(value):
    return f"{value:8d}"


def f8(value, decimals=1):
    """A real in 8 columns, always with its decimal point."""
    s = f"{value:8.{decimals}f}"
    if len(s) > 8 or decimals == 0:
        s = f"{value:7.0f}."
    assert len(s) == 8, value
    return s


def monthly(year, ident, values, decimals=1):
    """The standard monthly record: year, blank, ID, twelve values of 8 columns."""
    return f"{year:4d} {a(ident, 12)}" + "".join(f8(v, decimals) for v in values)


def header(first_year, last_year, units):
    """Time-series header of a water-year file covering first_year to last_year."""
    return f"{10:5d}/{first_year - 1:4d}  -  {9:5d}/{last_year:4d}{units:>5}{'WYR':>5}"


class Writer:
    """Collects the lines of one file of the data set and writes them at once. A file without
    data (its readers would stop on a file of comments only, or of a header only) is not written;
    `written` names the files that are. `fixed` counts the lines that are not data."""

    written = set()

    def __init__(self, outdir, name, title):
        self.name = name
        self.path = os.path.join(outdir, name)
        self.lines = [f"# Synthetic bench data set: {title}"]
        self.fixed = 1

    def add(self, line):
        self.lines.append(line.rstrip())

    def close(self):
        if len(self.lines) <= self.fixed:
            return
        with open(self.path, "w") as f:
            f.write("\n".join(self.lines))
            f.write("\n")
        Writer.written.add(self.name)


# ---- the network --------------------------------------------------------------------------------

def make_network(rng, n):
    """A tree of n nodes; node 0 is the outlet. Returns (down, order, heads): the node below each
    node (-1 below the outlet), the nodes upstream first (outlet last) and the stems' top nodes."""
    down = [-1]
    heads = []

    def stem(length, into):
        first = len(down)
        heads.append(first)
        for k in range(length):
            down.append(first + k + 1 if k < length - 1 else into)

    stem(max(1, min(n - 1, n // 8)), 0)
    while len(down) < n:
        length = min(rng.randint(3, max(6, n // 50)), n - len(down))
        stem(length, rng.randrange(0, len(down)))

    ups = [[] for _ in range(n)]
    for node in range(1, n):
        ups[down[node]].append(node)
    order, stack = [], [(0, False)]
    while stack:
        node, done = stack.pop()
        if done:
            order.append(node)
            continue
        stack.append((node, True))
        stack.extend((u, False) for u in reversed(ups[node]))
    return down, order, heads


def below(down, node, k):
    """Up to k nodes strictly below `node`, the outlet excluded (it cannot receive returns)."""
    out = []
    node = down[node]
    while node > 0 and len(out) < k:
        out.append(node)
        node = down[node]
    return out


# ---- the data set -------------------------------------------------------------------------------

def split_rules(outdir, seed, down, node_id, div_ids, div_nodes, rights, every=1):
    """The operating rules that split a decree: `rights` lists each diversion's rights as (ID,
    administration number) in diversion order; only every `every`-th diversion gets a bypass or
    exchange, and every (20 x `every`)-th a plan credit. Returns the number of rules and plans."""
    rng = random.Random(seed + 24)
    at = {n: k for k, n in enumerate(div_nodes)}

    def way(n):
        """The nodes below n to the outlet, the outlet excluded."""
        out = []
        n = down[n]
        while n > 0:
            out.append(n)
            n = down[n]
        return out

    ways = [way(n) for n in div_nodes]
    card = "{:<12}{:<24}{:<12}{:16.5f}{:8d}{:8d} {:<12}{:8d} {:<12}{:8d} {:<12}{:8d}{:8d} {:<12} {:<12}{:8d}{:8d}"
    limits = " " + " ".join(["999999"] * 13)
    lines = ["#FileFormatVersion 2"]
    plans = []
    n24 = n25 = n26 = 0
    order = list(range(len(div_ids)))
    for k in order:
        if not rights[k] or k % every:
            continue
        ident, adm = rights[k][0]
        pct = rng.choice([20, 25, 30, 40, 50])
        below_k = next((at[n] for n in ways[k] if n in at), None)
        dest, kind = below_k, 25
        if (k // every) % 2 == 1 or below_k is None:
            # An exchange: a diversion off this one's way down whose own way meets it above the
            # outlet (the input's exchange point).
            mine = set(ways[k][:-1]) | {div_nodes[k]}
            for j in rng.sample(order, min(len(order), 40)):
                dn = div_nodes[j]
                if j != k and dn not in ways[k] and mine & set(ways[j][:-1]):
                    dest, kind = j, 24
                    break
        if dest is None:
            continue
        word = "Bypass" if kind == 25 else "Exchange"
        lines.append(card.format(f"O{div_ids[k][1:]}", f"{word} of {ident}", "", adm, 0, 1,
                                 div_ids[dest], 1, ident, pct, "NA", 0, kind, "NA", "Diversion",
                                 0, 0))
        lines.append(limits)
        if kind == 24:
            n24 += 1
        else:
            n25 += 1
    for k in order:
        if k % (20 * every) != 0 or len(rights[k]) < 2:
            continue
        ident, adm = rights[k][1]
        plan = f"P{div_ids[k][1:]}"
        plans.append(f"{plan} 'Changed right {div_ids[k][1:]}' {node_id[div_nodes[k]]} 1 13 0 0 0 0"
                     " NA 0")
        lines.append(card.format(f"C{div_ids[k][1:]}", f"Plan credit of {ident}", "", adm, 0, 1,
                                 plan, 0, ident, rng.choice([20, 30, 40]), "NA", 0, 26, "NA",
                                 "Diversion", 0, 0))
        lines.append(limits)
        lines.append(card.format(f"S{div_ids[k][1:]}", f"Spill of {plan}", "", adm + 0.5, 0, 0,
                                 "-1", 0, plan, 0, "NA", 0, 29, "NA", "Diversion", 0, 0))
        n26 += 1
    w = Writer(outdir, "bench.opr", "operating rules that split a direct flow right's decree")
    for line in lines:
        w.add(line)
    w.close()
    w = Writer(outdir, "bench.pln", "changed water right plans: ID, name, node, switch, type, "
               "efficiency flag, return type, failure switch, value, source, source account")
    for line in plans:
        w.add(line)
    w.close()
    return n24, n25, n26


MAX_RULES = 3701  # operating rules the rule input holds


def reuse_rules(outdir, down, node_id, div_ids, div_nodes, rights):
    """The carriers with reuse of --reuse-rules (see the module's description), appended to
    bench.opr and bench.pln when the split rules wrote them. Returns the number of rules."""
    at = {n: k for k, n in enumerate(div_nodes)}
    opr_path = os.path.join(outdir, "bench.opr")
    cards = 0
    if "bench.opr" in Writer.written:
        with open(opr_path) as f:
            cards = sum(1 for l in f if l[:1] not in ("#", " ") and l.strip())
    card = "{:<12}{:<24}{:<12}{:16.5f}{:8d}{:8d} {:<12}{:8d} {:<12}{:8d} {:<12}{:8d}{:8d} {:<12} {:<12}{:8d}{:8d}"
    lines, plans = [], []
    for k in range(0, len(div_ids), 10):
        if len(rights[k]) < 2:
            continue
        ways, n = [], down[div_nodes[k]]
        while n > 0 and len(ways) < 2:
            if n in at:
                ways.append(at[n])
            n = down[n]
        if len(ways) < 2:
            continue
        if cards + 2 > MAX_RULES:
            break
        carrier, dest = ways
        ident, adm = rights[k][-1]
        tag = div_ids[k][1:]
        plan = f"PR{tag}"
        plans.append(f"{plan} 'Reuse plan {tag}' {node_id[div_nodes[dest]]} 1 4 0 0 0 0 NA 0")
        # A month of the irrigation season, April to September (months 7 to 12 of the water
        # year), when the destination has a demand.
        on = 7 + (k // 10) % 6
        lines.append(card.format(f"CR{tag}", f"Reuse carry {ident}", "", adm, -13, 1,
                                 div_ids[dest], 1, ident, 0, "NA", 0, 31, plan, "Diversion", 0,
                                 0))
        lines.append(" " + " ".join("1" if m == on else "0" for m in range(1, 13)))
        lines.append(" " * 36 + f"{div_ids[carrier]:<12}")
        lines.append(card.format(f"SR{tag}", f"Spill of {plan}", "", adm + 0.5, 0, 0, "-1", 0,
                                 plan, 0, "NA", 0, 29, "NA", "Diversion", 0, 0))
        cards += 2
    for name, title, new in (
            ("bench.opr", "operating rules", ["#FileFormatVersion 2"] + lines),
            ("bench.pln", "plans: ID, name, node, switch, type, efficiency flag, return type, "
             "failure switch, value, source, source account", plans)):
        if not lines:
            break
        if name in Writer.written:
            with open(os.path.join(outdir, name), "a") as f:
                f.write("\n".join(l.rstrip() for l in new if not l.startswith("#File")) + "\n")
        else:
            w = Writer(outdir, name, title)
            for line in new:
                w.add(line)
            w.close()
    return len(plans)
COMPACT_LIMIT = 800000.0  # af a year an index may reach (the compact tables end at 1500000)


def choose_compacts(down, nodes, gauges, gauge_ids, ifs_ids, ifs_nodes, hist_flows, years):
    """The state-line stations and index gauges of the two compact rules (none when no station
    has a gauge above it that fits). A compact's index is the sum of its gauges' flows; its season
    forecast of each year is the index volume of the season's months (4 to 9 of the year)."""
    flows = {}
    for year_index, (_, ident, values) in enumerate(hist_flows):
        flows.setdefault(ident, []).append(values)
    yearly = {g: max(sum(v) for v in flows[g]) for g in gauge_ids}
    above = {n: [] for n in ifs_nodes}
    for g, n in zip(gauge_ids, gauges):
        for m in below(down, n, nodes):
            if m in above:
                above[m].append(g)
    chosen = []
    for kind, count in ((17, 1), (18, 3)):
        # The station with the most gauges that fit (the largest first), of those the one with
        # the largest index.
        best, best_pick, best_total = None, [], 0.0
        for s, n in zip(ifs_ids, ifs_nodes):
            if any(c["station"] == s for c in chosen):
                continue
            pick, total = [], 0.0
            for g in sorted(above[n], key=lambda g: (-yearly[g], g)):
                if len(pick) < count and total + yearly[g] <= COMPACT_LIMIT:
                    pick.append(g)
                    total += yearly[g]
            if (len(pick), total) > (len(best_pick), best_total):
                best, best_pick, best_total = s, pick, total
        if best is None:
            continue
        forecast = [sum(sum(flows[g][y][3:9]) for g in best_pick) for y in range(years)]
        chosen.append({"type": kind, "station": best, "gauges": best_pick, "forecast": forecast})
    return chosen


def compact_rules(outdir, chosen, first_year):
    """The compact rules of type 17 (compact 1: its index gauge, the state line's flow delivered,
    a yearly "CBP" volume of 12000 af, payback from the sixth year) and 18 (compact 2: up to three
    gauges, a second credit of 500 af a month, payback from the first year), appended to
    bench.opr or written as its only rules."""
    card = "{:<12}{:<24}{:<12}{:16.5f}{:8d}{:8d} {:<12}{:8d} {:<12}{:8d} {:<12}{:8d}{:8d}"
    second = "{:64}{:>8}{:>8} {:<12}{:8d} {:<12}{:8d} {:<12}{:8d}"
    lines = []
    for k, c in enumerate(chosen):
        g = c["gauges"] + ["NA"] * (3 - len(c["gauges"]))
        mult = [1 if x != "NA" else 0 for x in g]
        if c["type"] == 17:
            lines.append(card.format("Compact_RG", f"Compact at {c['station']}", "", 30000.5, 0, 1,
                                     c["station"], 1, g[0], 1, g[0], 0, 17))
            lines.append(second.format("", f"{first_year + 5}.", "0.", "NA", 0, "NA", 12000,
                                       "NA", 0))
        else:
            lines.append(card.format("Compact_CR", f"Compact at {c['station']}", "", 30000.6, 0, 1,
                                     c["station"], 1, g[0], mult[0], g[1] if mult[1] else g[0],
                                     mult[1], 18))
            lines.append(second.format("", f"{first_year}.", "0.", g[2] if mult[2] else g[0],
                                       mult[2], "NA", 0, "NA", 500))
    path = os.path.join(outdir, "bench.opr")
    if "bench.opr" in Writer.written:
        with open(path, "a") as f:
            f.write("\n".join(lines) + "\n")
        return
    w = Writer(outdir, "bench.opr", "the interstate compact rules")
    w.add("#FileFormatVersion 2")
    for line in lines:
        w.add(line)
    w.close()


def write_historic(outdir, first_year, last_year, down, nodes, node_id, plain, gauges, gauge_ids,
                   res_ids, res_vol, flows, divs, pumping):
    """The historic files a baseflow run reads, drawn from the series already written (no random
    numbers of their own): gauge flows at 85 % of the base flow totals, diversions and pumping at
    90 % of the demands, end-of-month contents between 50 % and 80 % of each reservoir's volume,
    and base flow estimates at every tenth plain node with a gauge below it (half the gauge's
    flow, and a tenth of it again as a gain term)."""
    def series(name, title, units):
        s = Writer(outdir, name, title)
        s.add(header(first_year, last_year, units))
        s.fixed = 2
        return s

    for name, title, rows, share in (("bench.rih", "historic gauge flows (af per month)", flows,
                                      0.85),
                                     ("bench.ddh", "historic diversions (af per month)", divs, 0.9),
                                     ("bench.weh", "historic pumping (af per month)", pumping, 0.9)):
        w = series(name, title, "ACFT")
        for year, ident, values in rows:
            w.add(monthly(year, ident, [share * v for v in values]))
        w.close()

    w = series("bench.eom", "historic end-of-month contents (af)", "ACFT")
    for year in range(first_year, last_year + 1):
        for r, (dead, vol) in zip(res_ids, res_vol):
            w.add(monthly(year, r, [vol * (0.65 + 0.15 * math.cos(2 * math.pi * m / 12))
                                    for m in range(12)], 0))
    w.close()

    gauge_nodes = set(gauges)
    w = Writer(outdir, "bench.rib", "base flow estimates at ungauged nodes")
    for k, n in enumerate(sorted(plain)):
        if k % 10:
            continue
        g = next((m for m in below(down, n, nodes) if m in gauge_nodes), None)
        if g is None:
            continue
        w.add(a(node_id[n], 12) + " " * 8 + i8(1) + f8(0.5, 2) + " " + a(node_id[g], 12))
        w.add(" " * 12 + f8(1.0, 2) + i8(1) + f8(0.1, 2) + " " + a(node_id[g], 12))
    w.close()


def generate(outdir, nodes, years, first_year, seed, diversions, simulate=False, rules=False,
             historic=False, daily=False, reuse=False, compacts=False, split_every=1):
    rng = random.Random(seed)
    last_year = first_year + years - 1
    os.makedirs(outdir, exist_ok=True)

    down, order, heads = make_network(rng, nodes)
    tops = set(heads)
    others = [n for n in range(1, nodes) if n not in tops]
    rng.shuffle(others)

    # Roles: gauges first at the stems' tops, then one structure a node.
    n_gauges = max(len(heads), round(nodes * 0.06))
    gauges = heads + others[: n_gauges - len(heads)]
    free = others[n_gauges - len(heads):]
    n_res = 0 if simulate else max(1, round(nodes * 0.008))
    n_ifs = max(1, round(nodes * 0.04))
    n_wells = 0 if simulate else min(MAX_WELLS, max(2, round(nodes * 0.0804)))
    n_div = min(diversions, MAX_DIVERSIONS, round(nodes * 0.6116))
    if simulate:
        n_div = min(n_div, round(nodes * SIM_DIVERSIONS / 5000))
    n_sole = n_wells - min(n_wells // 2, n_div)
    n_div = min(n_div, len(free) - n_res - n_ifs - n_sole)
    res_nodes, free = free[:n_res], free[n_res:]
    ifs_nodes, free = free[:n_ifs], free[n_ifs:]
    sole_nodes, free = free[:n_sole], free[n_sole:]
    div_nodes, plain = free[:n_div], free[n_div:]

    node_id = ["OUTLET"] + [""] * (nodes - 1)
    node_name = ["Basin outlet"] + [""] * (nodes - 1)

    def name_nodes(group, prefix, width, label):
        ids = []
        for k, n in enumerate(group, 1):
            node_id[n] = f"{prefix}{k:0{width}d}"
            node_name[n] = f"{label} {k}"
            ids.append(node_id[n])
        return ids

    gauge_ids = name_nodes(gauges, "G", 4, "Gage")
    res_ids = name_nodes(res_nodes, "R", 3, "Reservoir")
    ifs_ids = name_nodes(ifs_nodes, "I", 4, "Instream reach")
    sole_ids = name_nodes(sole_nodes, "W", 4, "Well field")
    div_ids = name_nodes(div_nodes, "D", 4, "Ditch")
    name_nodes(plain, "N", 4, "Node")

    w = Writer(outdir, "bench.rin", "river network, upstream nodes first")
    for n in order:
        w.add(a(node_id[n], 12) + a(node_name[n], 24) + a(node_id[down[n]] if n else "", 12))
    w.close()

    # ---- delay tables (table number, number of values, percents) ----
    n_tables = 60
    w = Writer(outdir, "bench.dly", "delay tables: number, count, percent per month")
    lengths = [1] + [rng.choice([3, 6, 12, 24, 36, 48, 60, 120]) for _ in range(n_tables - 2)]
    lengths.append(MAX_DELAY_VALUES)
    tables = []
    for t, length in enumerate(lengths, 1):
        tau = rng.uniform(0.5, length / 3 + 0.5)
        weights = [math.exp(-i / tau) for i in range(length)]
        total = sum(weights)
        values = [round(100.0 * x / total, 3) for x in weights]
        values[0] = round(values[0] + 100.0 - sum(values), 3)
        tables.append(values)
        items = [f"{t:8d}", f"{length:8d}"] + [f"{v:8.3f}" for v in values]
        for k in range(0, len(items), 12):
            w.add("".join(items[k:k + 12]))
    w.close()
    if daily:
        daily_tables(outdir, tables)

    def delay():
        return rng.randint(1, n_tables)

    def shares(n):
        """Percents of n return entries (at most two), adding up to 100."""
        if n < 2:
            return [100.0] * n
        p = rng.choice([50.0, 60.0, 70.0, 80.0])
        return [p, 100.0 - p]

    # ---- stream gauges ----
    w = Writer(outdir, "bench.ris", "stream gauges")
    for g, n in zip(gauge_ids, gauges):
        w.add(a(g, 12) + a(f"Stream gage {g[1:]}", 24) + a(g, 12) + " " + a("0", 12))
    w.close()

    # ---- diversions ----
    w = Writer(outdir, "bench.dds", "diversion stations")
    div_cap, div_use, returns_left = [], [], MAX_DIV_RETURNS
    for d, n in zip(div_ids, div_nodes):
        cap = round(rng.lognormvariate(2.5, 1.0), 1)
        cap = min(max(cap, 0.5), 400.0)
        div_cap.append(cap)
        div_use.append(MUNICIPAL if rng.random() < 0.1 else IRRIGATION)
        targets = below(down, n, 15)
        nret = rng.choice([0, 1, 1, 1, 1, 1, 2, 2, 2])
        nret = min(nret, len(targets), returns_left)
        returns_left -= nret
        eff = -1.0 if rng.random() < 0.1 else rng.choice([40.0, 50.0, 55.0, 60.0, 70.0])
        w.add(a(d, 12) + a(f"Ditch {d[1:]}", 24) + a(d, 12) + i8(1) + f8(cap) + i8(1) + i8(0)
              + " " + a("0", 12))
        w.add(" " * 13 + a(f"Ditch {d[1:]} users", 24) + " " * 12 + i8(1) + i8(nret)
              + f"{eff:8.2f}" + f8(round(cap * rng.uniform(20, 60))) + i8(1) + i8(1))
        if eff < 0:
            w.add(" ".join(f"{rng.choice([45, 50, 55, 60])}." for _ in range(12)))
        for node, pct in zip(rng.sample(targets, nret), shares(nret)):
            w.add(" " * 36 + a(node_id[node], 12) + f8(pct) + i8(delay()))
    w.close()

    # ---- wells: half supplement a diversion (at its node), half stand alone ----
    w = Writer(outdir, "bench.wes", "well stations")
    tied = rng.sample(range(len(div_ids)), min(n_wells - n_sole, len(div_ids)))
    wells = [(f"WD{div_ids[k][1:]}", div_nodes[k], div_ids[k]) for k in tied]
    wells += [(s, n, "NA") for s, n in zip(sole_ids, sole_nodes)]
    wells.sort()
    well_cap = []
    for ident, n, tie in wells:
        cap = round(rng.uniform(0.5, 8.0), 1)
        well_cap.append(cap)
        rets = [n] + below(down, n, 10)
        nret, ndep = rng.randint(1, 2), rng.randint(1, 2)
        nret, ndep = min(nret, len(rets)), min(ndep, len(rets))
        w.add(a(ident, 12) + a(f"Well {ident}", 24) + a(node_id[n], 12) + i8(1) + f8(cap)
              + " " + a("0", 12))
        w.add(" " * 36 + a(tie, 12) + i8(1) + i8(nret) + i8(ndep) + f8(rng.choice([70, 80, 90]))
              + f8(round(cap * 60)) + i8(1) + f8(1, 0))
        for count in (nret, ndep):
            for node, pct in zip(rng.sample(rets, count), shares(count)):
                w.add(" " * 36 + a(node_id[node], 12) + f8(pct) + i8(delay()))
    w.close()

    # ---- instream flow stations, some covering a reach ----
    w = Writer(outdir, "bench.ifs", "instream flow stations")
    slots = MAX_REACH_SLOTS
    ifs_flow = []
    for k, (s, n) in enumerate(zip(ifs_ids, ifs_nodes)):
        reach = below(down, n, rng.randint(1, 8)) if rng.random() < 0.3 else []
        # Every later station needs one slot of its own.
        reach = reach[: max(0, slots - (n_ifs - k) - 1)]
        slots -= 1 + len(reach)
        end = node_id[reach[-1]] if reach else ""
        ifs_flow.append(round(rng.uniform(5.0, 80.0), 1))
        w.add(a(s, 12) + a(f"Minimum flow {s[1:]}", 24) + a(s, 12) + i8(1) + " " + a(end, 12)
              + " " + a("0", 12) + i8(1))
    w.close()

    # ---- reservoirs, accounts, climate stations, area-capacity tables ----
    n_evap = max(1, n_res // 2) if n_res else 0  # the climate stations serve the reservoirs
    evap_ids = [f"E{k:03d}" for k in range(1, n_evap + 1)]
    prec_ids = [f"P{k:03d}" for k in range(1, n_evap + 1)]
    w = Writer(outdir, "bench.res", "reservoir stations")
    w.add("#FileFormatVersion 1")
    w.fixed = 2
    res_vol = []
    for r in res_ids:
        nacc = rng.randint(1, 4)
        caps = [100 * rng.randint(5, 500 if rng.random() < 0.8 else 5000) for _ in range(nacc)]
        vol = sum(caps)
        dead = round(vol * 0.05)
        res_vol.append((dead, vol))
        rows = rng.randint(5, 12)
        w.add(a(r, 12) + a(f"Reservoir {r[1:]}", 24) + a(r, 12) + i8(1) + f8(11, 0) + " "
              + a("0", 12))
        w.add(" " * 24 + f8(dead, 0) + f8(vol, 0) + f8(round(vol / 50), 0) + f8(0, 0)
              + i8(nacc) + i8(1) + i8(1) + i8(rows))
        for k, c in enumerate(caps, 1):
            w.add(" " * 12 + a(f"Account_{k}", 12) + f8(c, 0) + f8(round(c * 0.6), 0) + f8(0, 0)
                  + i8(1 + k % 2))
        w.add(" " * 24 + a(rng.choice(evap_ids), 12) + f8(100, 0))
        w.add(" " * 24 + a(rng.choice(prec_ids), 12) + f8(100, 0))
        for j in range(rows):
            x = j / (rows - 1)
            w.add(" " * 24 + f8(round(vol * x), 0) + f8(round(vol / 15 * math.sqrt(x), 1))
                  + f8(round(vol * 0.0005 * x, 1)))
    w.close()

    # ---- water rights ----
    def adm():
        return rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0

    def right(ident, name, owner, decree, decimals=2, more=""):
        """A right that is on (switch 1); `more` holds the reservoir right's extra fields."""
        return (a(ident, 12) + a(name, 24) + a(owner, 12) + f"{adm():16.5f}"
                + f8(decree, decimals) + i8(1) + more)

    w = Writer(outdir, "bench.ddr", "direct diversion rights")
    rights_left = MAX_DIV_RIGHTS
    if simulate:
        # As many rights as the reader holds at the default scale (fewer on a smaller basin):
        # one to four a diversion, two and a bit on average.
        counts = [rng.choice([1, 2, 2, 3]) for _ in div_ids]
        goal = min(MAX_DIV_RIGHTS, round(len(div_ids) * MAX_DIV_RIGHTS / SIM_DIVERSIONS))
        while sum(counts) != goal and div_ids:
            k = rng.randrange(len(counts))
            if sum(counts) < goal and counts[k] < 4:
                counts[k] += 1
            elif sum(counts) > goal and counts[k] > 1:
                counts[k] -= 1
    div_rights = []
    for k, (d, cap) in enumerate(zip(div_ids, div_cap)):
        n = counts[k] if simulate else rng.choice([1, 2, 2, 3])
        n = min(n, rights_left - (len(div_ids) - k - 1))
        rights_left -= n
        div_rights.append([])
        for j in range(1, n + 1):
            line = right(f"{d}.{j:02d}", f"Ditch {d[1:]} right {j}", d, round(cap / n, 2))
            div_rights[-1].append((f"{d}.{j:02d}", float(line[48:64])))
            w.add(line)
    n_ddr = len(w.lines) - 1
    w.close()
    w = Writer(outdir, "bench.ifr", "instream flow rights")
    for s, q in zip(ifs_ids, ifs_flow):
        w.add(right(f"{s}.01", f"Minimum flow {s[1:]}", s, q))
    w.close()
    w = Writer(outdir, "bench.rer", "reservoir storage rights")
    for r, (dead, vol) in zip(res_ids, res_vol):
        n = rng.randint(1, 2)
        for j in range(1, n + 1):
            # All accounts (0), a standard right (1), no one-fill switch (0).
            w.add(right(f"{r}.{j:02d}", f"Reservoir {r[1:]} storage {j}", r, round(vol / n),
                        0, i8(0) + i8(1) + i8(0)))
    n_rer = len(w.lines) - 1
    w.close()
    w = Writer(outdir, "bench.wer", "well rights")
    for (ident, _, _), cap in zip(wells, well_cap):
        for j in range(1, rng.randint(1, 2) + 1):
            w.add(right(f"{ident}.{j:02d}", f"Well {ident} right {j}", ident, cap))
    n_wer = len(w.lines) - 1
    w.close()

    n_split = split_rules(outdir, seed, down, node_id, div_ids, div_nodes, div_rights,
                          split_every) if rules else None
    n_reuse = reuse_rules(outdir, down, node_id, div_ids, div_nodes, div_rights) \
        if reuse else 0

    # ---- monthly series ----
    wet = [rng.lognormvariate(0.0, 0.35) for _ in range(years)]

    def series(name, title, units):
        s = Writer(outdir, name, title)
        s.add(header(first_year, last_year, units))
        s.fixed = 2
        return s

    # Base flows: each gauge adds its own runoff; a gauge's total is its own plus the totals of
    # the gauges directly above it, so downstream gauges carry more water.
    position = {n: p for p, n in enumerate(order)}
    hist_flows, hist_divs, hist_pumping = [], [], []
    by_position = sorted(range(len(gauges)), key=lambda g: position[gauges[g]])
    gauge_at = {n: g for g, n in enumerate(gauges)}
    next_down = []
    for n in gauges:
        nxt = next((gauge_at[m] for m in below(down, n, nodes) if m in gauge_at), None)
        next_down.append(nxt)
    runoff = [rng.lognormvariate(8.5, 1.0) / 12.0 for _ in gauges]
    w = series("bench.rim", "base flows, gauge totals (af per month)", "ACFT")
    for y in range(years):
        totals = [[0.0] * 12 for _ in gauges]
        for g in by_position:
            own = [runoff[g] * RUNOFF[m] * wet[y] * rng.uniform(0.8, 1.2) for m in range(12)]
            totals[g] = [t + o for t, o in zip(totals[g], own)]
            if next_down[g] is not None:
                totals[next_down[g]] = [t + o for t, o in zip(totals[next_down[g]], totals[g])]
        for g, ident in enumerate(gauge_ids):
            w.add(monthly(first_year + y, ident, totals[g]))
            hist_flows.append((first_year + y, ident, totals[g]))
    w.close()
    compact = choose_compacts(down, nodes, gauges, gauge_ids, ifs_ids, ifs_nodes, hist_flows,
                              years) if compacts else []

    # Demands stay below the structures' capacities and decree totals.
    af = [d * 1.9835 for d in DAYS]
    w = series("bench.ddm", "diversion demands (af per month)", "ACFT")
    for y in range(years):
        dry = 1.0 / math.sqrt(wet[y])
        for d, cap, use in zip(div_ids, div_cap, div_use):
            level = cap * min(0.9, 0.55 * dry) * rng.uniform(0.85, 1.0)
            values = [level * use[m] * af[m] for m in range(12)]
            w.add(monthly(first_year + y, d, values))
            hist_divs.append((first_year + y, d, values))
    w.close()

    w = series("bench.ifm", "instream flow demands (af per month)", "ACFT")
    forecasts = {c["station"]: c["forecast"] for c in compact}
    for y in range(years):
        for s, q in zip(ifs_ids, ifs_flow):
            if s in forecasts:
                w.add(monthly(first_year + y, s, [-forecasts[s][y]] + [0.0] * 11))
                continue
            w.add(monthly(first_year + y, s, [q * (0.95 if 6 <= m <= 9 else 0.6) * af[m]
                                              for m in range(12)]))
    w.close()

    w = series("bench.wem", "well demands (af per month)", "ACFT")
    for y in range(years):
        for (ident, _, _), cap in zip(wells, well_cap):
            values = [0.7 * cap * IRRIGATION[m] * af[m] for m in range(12)]
            w.add(monthly(first_year + y, ident, values))
            hist_pumping.append((first_year + y, ident, values))
    w.close()

    w = series("bench.tam", "reservoir targets, minimum then maximum (af)", "ACFT")
    for y in range(years):
        for r, (dead, vol) in zip(res_ids, res_vol):
            w.add(monthly(first_year + y, r, [dead] * 12, 0))
            w.add(monthly(first_year + y, r, [vol * (0.85 if 5 <= m <= 7 else 1.0)
                                              for m in range(12)], 0))
    w.close()

    for name, ids, shape, title in (("bench.eva", evap_ids, EVAPORATION, "evaporation (ft)"),
                                    ("bench.pre", prec_ids, PRECIPITATION, "precipitation (ft)")):
        w = series(name, title, "FT")
        for y in range(years):
            for ident in ids:
                w.add(monthly(first_year + y, ident,
                              [shape[m] * rng.uniform(0.7, 1.3) for m in range(12)], 3))
        w.close()

    if compact:
        compact_rules(outdir, compact, first_year)

    if historic:
        write_historic(outdir, first_year, last_year, down, nodes, node_id, plain, gauges,
                       gauge_ids, res_ids, res_vol, hist_flows, hist_divs, hist_pumping)

    # ---- control file (positional form: it also gives every series factor) ----
    w = Writer(outdir, "bench.ctl", "control file, one value a line")
    for value, text in (
        ("Synthetic bench data set", None),
        (f"{nodes} nodes, {len(div_ids)} diversions, {len(wells)} wells, {years} years", None),
        (first_year, "Starting year"), (last_year, "Ending year"),
        (2, "Output units: af"), (0, "Evaporation mode"), (1, "Stream flow type: gauge totals"),
        (0, "Precipitation stations"), (0, "Evaporation stations"),
        (-1, "Delay tables: number and count before the values"),
        ("1.9835", "Acre-feet in a cfs-day"), ("1.9835", "Base flow factor"),
        ("1.9835", "Demand factor"), ("1.9835", "Instream demand factor"),
        ("1.0", "Content factor"), ("1.0", "Evaporation factor"),
        ("1.0", "Precipitation factor"), ("  WYR", "Year type"),
        (1, "Demand type"), (0, "Detailed output"), (0, "Reoperation"),
        (1, "Instream flow reaches"), (0, "Call switch"), ("NA", "Call ID"),
        (1, "Daily time step") if daily else (0, "Monthly time step"),
        (0 if simulate else 1, "Wells on"), ("0.", "Maximum stream loss"),
        (0, "Recovery program"), (0, "Annual time series"), (0, "Variable efficiency"),
        (0, "Sprinklers"), ("0.", "Soil moisture depth"), (0, "Significant figures"),
    ):
        w.add(value if text is None else a(str(value), 12) + text)
    w.close()

    w = Writer(outdir, "bench.rsp", "response file, keyed form")
    for key, suffix in (
        ("Control", "ctl"), ("River_Network", "rin"), ("Reservoir_Station", "res"),
        ("Diversion_Station", "dds"), ("StreamGage_Station", "ris"),
        ("Instreamflow_Station", "ifs"), ("Well_Station", "wes"),
        ("Instreamflow_Right", "ifr"), ("Reservoir_Right", "rer"),
        ("Diversion_Right", "ddr"), ("Well_Right", "wer"), ("Plan_Data", "pln"),
        ("Operational_Right", "opr"),
        ("Precipitation_Monthly", "pre"), ("Evaporation_Monthly", "eva"),
        ("Stream_Base_Monthly", "rim"), ("Diversion_Demand_Monthly", "ddm"),
        ("Instreamflow_Demand_Monthly", "ifm"), ("Well_Demand_Monthly", "wem"),
        ("DelayTable_Monthly", "dly"), ("Reservoir_Target_Monthly", "tam"),
        ("StreamGage_Historic_Monthly", "rih"), ("Diversion_Historic_Monthly", "ddh"),
        ("Well_Historic_Monthly", "weh"), ("Reservoir_Historic_Monthly", "eom"),
        ("StreamEstimate_Coefficients", "rib"),
        ("DelayTable_Daily", "dld"), ("OutputRequest", "out"),
    ):
        if f"bench.{suffix}" in Writer.written:
            w.add(f"{key} = bench.{suffix}")
    w.close()

    print(f"{outdir}: {nodes} nodes, {len(gauge_ids)} gauges, {len(div_ids)} diversions, "
          f"{len(wells)} wells, {len(ifs_ids)} instream stations, {len(res_ids)} reservoirs, "
          f"{years} years ({first_year}-{last_year})")
    print(f"  rights: {n_ddr} direct flow, {len(ifs_ids)} instream flow, {n_rer} reservoir, "
          f"{n_wer} well; {MAX_DIV_RETURNS - returns_left} diversion return entries")
    if n_split:
        print(f"  split rules: {n_split[0]} exchanges, {n_split[1]} bypasses, {n_split[2]} plan "
              "credits with their plans")
    if n_reuse:
        print(f"  reuse rules: {n_reuse} carriers with reuse with their plans")
    for c in compact:
        print(f"  compact rule of type {c['type']} at {c['station']}, index "
              + " + ".join(c["gauges"]))


def daily_tables(outdir, tables):
    """The daily run's files: the delay tables day by day (each month of a monthly table spread
    evenly over 30 days; the longest takes the most days whose returns still reach no further
    than 240 monthly slots, 7170, its tail added to its last day) and an output request file
    that asks for every structure. Nothing here draws on the random numbers, so the rest of the
    data set is the one written without --daily."""
    w = Writer(outdir, "bench.dld", "daily delay tables: number, count, percent per day")
    longest = 239 * 30
    for t, values in enumerate(tables, 1):
        days = [v / 30.0 for v in values for _ in range(30)]
        if len(days) > longest:
            days[longest - 1] += sum(days[longest:])
            del days[longest:]
        items = [f"{t:8d}", f"{len(days):8d}"] + [f"{v:10.6f}" for v in days]
        for k in range(0, len(items), 12):
            w.add("".join(items[k:k + 12]))
    w.close()
    w = Writer(outdir, "bench.out", "output request: every structure")
    for line in ("Diversion", "Total_Supply", "All"):
        w.add(line)
    w.close()


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("outdir")
    p.add_argument("--nodes", type=int, default=5000)
    p.add_argument("--years", type=int, default=100)
    p.add_argument("--first-year", type=int, default=1921)
    p.add_argument("--seed", type=int, default=12)
    p.add_argument("--diversions", type=int, default=MAX_DIVERSIONS,
                   help="at most this many diversions (0: none, so no demand series is read)")
    p.add_argument("--simulate", action="store_true",
                   help="a data set the simulation runs: diversions, instream flows, base flows, "
                   "no reservoirs, wells, plans or operating rules")
    p.add_argument("--split-rules", action="store_true",
                   help="operating rules that split a direct flow right's decree: a bypass or "
                   "an exchange for every diversion and a plan credit for every twentieth")
    p.add_argument("--split-every", type=int, default=1,
                   help="with --split-rules: a bypass or exchange for every N-th diversion only "
                   "(and a plan credit for every 20 N-th), to leave the rule table room for others")
    p.add_argument("--reuse-rules", action="store_true",
                   help="carriers with reuse (type 31) at every tenth diversion, their returns "
                   "credited to a reuse plan")
    p.add_argument("--compact-rules", action="store_true",
                   help="the two interstate compact rules (types 17 and 18) at instream flow "
                   "stations below gauges, their forecasts in the stations' demand records")
    p.add_argument("--historic", action="store_true",
                   help="also the historic files a baseflow run reads (gauge flows, diversions, "
                   "pumping, end-of-month contents) and base flow estimates at ungauged nodes")
    p.add_argument("--daily", action="store_true",
                   help="a daily run of the same data set: the control file's time step daily, "
                   "daily delay tables (bench.dld) and an output request file (bench.out)")
    args = p.parse_args()
    if args.nodes < 20 or args.nodes > 5000:
        p.error("--nodes must be 20 to 5000")
    if args.years < 1:
        p.error("--years must be at least 1")
    if args.split_every < 1:
        p.error("--split-every must be at least 1")
    generate(args.outdir, args.nodes, args.years, args.first_year, args.seed, args.diversions,
             args.simulate, args.split_rules, historic=args.historic, daily=args.daily,
             reuse=args.reuse_rules, compacts=args.compact_rules, split_every=args.split_every)


if __name__ == "__main__":
    main()
