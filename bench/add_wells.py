#!/usr/bin/env python3
"""Adds sole-source wells with rights to a simulation data set written by gen_dataset.py.

usage: add_wells.py DATADIR [--wells N] [--seed S]

Reads DATADIR/bench.rin (the network), bench.ctl (the study years and the well switch, one value
a line) and bench.dly (the number of delay tables), then writes bench.wes (N wells, default 400,
at distinct river nodes other than the outlet, capacity 0.5 to 8 cfs, efficiency 70, 80 or 90 %,
one or two return and one or two depletion entries at the well's node or up to ten nodes below
it, any delay table), bench.wer (one or two rights a well, each of the well's capacity),
bench.wem (the well demands of every study year, acre-feet per month, in the irrigation season),
names them in bench.rsp and turns the wells on in bench.ctl. The same seed gives the same files.
"""
import argparse
import os
import random

IRRIGATION = [0.3, 0.0, 0.0, 0.0, 0.0, 0.05, 0.4, 0.8, 1.0, 1.0, 0.9, 0.6]  # Oct .. Sep
DAYS = [31, 30, 31, 31, 28, 31, 30, 31, 30, 31, 31, 30]


def a(text, width):
    return f"{text:<{width}.{width}}"


def f8(value, decimals=1):
    s = f"{value:8.{decimals}f}"
    if len(s) > 8 or decimals == 0:
        s = f"{value:7.0f}."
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


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("datadir")
    p.add_argument("--wells", type=int, default=400)
    p.add_argument("--seed", type=int, default=24)
    args = p.parse_args()
    d = args.datadir
    rng = random.Random(args.seed)

    ids, down = read_network(os.path.join(d, "bench.rin"))
    with open(os.path.join(d, "bench.ctl")) as f:
        ctl = f.read().split("\n")
    first = next(int(l.split()[0]) for l in ctl if "Starting year" in l)
    last = next(int(l.split()[0]) for l in ctl if "Ending year" in l)
    with open(os.path.join(d, "bench.dly")) as f:
        tables = sum(1 for l in f if l[:8].strip() and not l.startswith("#")
                     and len(l) > 16 and l[8:16].strip().isdigit())

    # Up to k nodes below `node`, the outlet excluded: the network's last node cannot receive a
    # return or a depletion.
    def below(node, k):
        out = []
        while len(out) < k and down.get(node) and down.get(down[node]):
            node = down[node]
            out.append(node)
        return out

    nodes = rng.sample([n for n in ids if down.get(n)], args.wells)
    wes, wer, caps, names = [], [], [], []
    for k, node in enumerate(nodes, 1):
        ident = f"W{k:04d}"
        cap = round(rng.uniform(0.5, 8.0), 1)
        names.append(ident)
        caps.append(cap)
        targets = [node] + below(node, 10)
        nret = min(rng.randint(1, 2), len(targets))
        ndep = min(rng.randint(1, 2), len(targets))
        wes.append(a(ident, 12) + a(f"Well {k}", 24) + a(node, 12) + f"{1:8d}" + f8(cap)
                   + " " + a("0", 12))
        wes.append(" " * 36 + a("NA", 12) + f"{1:8d}{nret:8d}{ndep:8d}"
                   + f8(rng.choice([70, 80, 90])) + f8(round(cap * 60)) + f"{1:8d}" + f8(1, 0))
        for count in (nret, ndep):
            pcts = [100.0] if count == 1 else [60.0, 40.0]
            for tgt, pct in zip(rng.sample(targets, count), pcts):
                wes.append(" " * 36 + a(tgt, 12) + f8(pct) + f"{rng.randint(1, tables):8d}")
        for j in range(1, rng.randint(1, 2) + 1):
            adm = rng.randint(8000, 60000) + rng.randint(0, 99999) / 100000.0
            wer.append(a(f"{ident}.{j:02d}", 12) + a(f"Well {k} right {j}", 24) + a(ident, 12)
                       + f"{adm:16.5f}" + f8(cap, 2) + f"{1:8d}")

    with open(os.path.join(d, "bench.wes"), "w") as f:
        f.write("# Added wells: well stations\n" + "\n".join(wes) + "\n")
    with open(os.path.join(d, "bench.wer"), "w") as f:
        f.write("# Added wells: well rights\n" + "\n".join(wer) + "\n")
    with open(os.path.join(d, "bench.wem"), "w") as f:
        f.write("# Added wells: well demands (af per month)\n")
        f.write(f"   10/{first - 1}  -      9/{last} ACFT  WYR\n")
        for y in range(first, last + 1):
            for ident, cap in zip(names, caps):
                vals = [0.7 * cap * IRRIGATION[m] * DAYS[m] * 1.9835 for m in range(12)]
                f.write(f"{y:4d} {a(ident, 12)}" + "".join(f8(v) for v in vals) + "\n")

    ctl = [("1           Wells on" if l.endswith("Wells on") else l) for l in ctl]
    with open(os.path.join(d, "bench.ctl"), "w") as f:
        f.write("\n".join(ctl))
    with open(os.path.join(d, "bench.rsp")) as f:
        rsp = [l for l in f.read().split("\n") if l and not l.startswith("Well_")]
    rsp += ["Well_Station = bench.wes", "Well_Right = bench.wer", "Well_Demand_Monthly = bench.wem"]
    with open(os.path.join(d, "bench.rsp"), "w") as f:
        f.write("\n".join(rsp) + "\n")
    print(f"{d}: {len(names)} wells, {len(wer)} well rights")


if __name__ == "__main__":
    main()
