#!/usr/bin/env python3
"""Searches random lots for hard ones: prints the layout with the longest shortest solution found
for a lot size and truck count, as a line to paste into levels.py. Authoring aid only; the game's
layouts are the ones listed in levels.py.

  search.py COLS ROWS TRUCKS [--seed N] [--tries N] [--barriers N]"""

import argparse
import random
import sys

sys.dont_write_bytecode = True

from lot import Layout, Truck
from solver import dead_ends, solve


def random_layout(rng, cols, rows, count, barriers):
    for _ in range(500):
        trucks, cells, lanes = [], set(), set()
        for _ in range(count * 20):
            if len(trucks) == count:
                break
            axis = rng.choice("xz")
            length = rng.choice((2, 2, 3))
            span = cols if axis == "x" else rows
            if length > span - 1:
                continue
            lane = rng.randrange(rows if axis == "x" else cols)
            if (axis, lane) in lanes:
                continue
            start = rng.randrange(span - length + 1)
            t = Truck(axis, length, rng.choice((1, 0, -1)), start if axis == "x" else lane, lane if axis == "x" else start)
            body = [(t.col + i, t.row) if axis == "x" else (t.col, t.row + i) for i in range(length)]
            if any(c in cells for c in body):
                continue
            trucks.append(t)
            cells.update(body)
            lanes.add((axis, lane))
        if len(trucks) < count:
            continue
        free = [(c, r) for c in range(cols) for r in range(rows) if (c, r) not in cells]
        rng.shuffle(free)
        return Layout(cols, rows, tuple(trucks), tuple(sorted(free[:barriers])))
    return None


def mutate(rng, layout, barriers):
    """The layout with one truck replaced, moved or turned round, or None when that breaks a rule."""
    trucks = list(layout.trucks)
    i = rng.randrange(len(trucks))
    kind = rng.random()
    if kind < 0.3:
        t = trucks[i]
        trucks[i] = Truck(t.axis, t.length, -t.exit, t.col, t.row)
    else:
        fresh = random_layout(rng, layout.cols, layout.rows, len(trucks), barriers)
        if fresh is None:
            return None
        trucks[i] = fresh.trucks[rng.randrange(len(fresh.trucks))]
    walls = list(layout.barriers)
    if walls and rng.random() < 0.2:
        walls[rng.randrange(len(walls))] = (rng.randrange(layout.cols), rng.randrange(layout.rows))
    candidate = Layout(layout.cols, layout.rows, tuple(trucks), tuple(sorted(walls)))
    try:
        candidate.validate()
    except ValueError:
        return None
    return candidate


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cols", type=int)
    parser.add_argument("rows", type=int)
    parser.add_argument("trucks", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tries", type=int, default=300)
    parser.add_argument("--barriers", type=int, default=0)
    parser.add_argument("--max-par", type=int, default=99)
    parser.add_argument("--climb", type=int, default=200)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    best = None
    for _ in range(args.tries):
        layout = random_layout(rng, args.cols, args.rows, args.trucks, args.barriers)
        if layout is None:
            continue
        plan = solve(layout)
        if plan is None or len(plan) > args.max_par or dead_ends(layout):
            continue
        if best is None or len(plan) > len(best[1]):
            best = (layout, plan)
    if best is None:
        print("nothing solvable found")
        return 1
    for _ in range(args.climb):
        candidate = mutate(rng, best[0], args.barriers)
        if candidate is None:
            continue
        plan = solve(candidate)
        if plan is None or len(plan) > args.max_par or len(plan) < len(best[1]) or dead_ends(candidate):
            continue
        best = (candidate, plan)
    if best is None:
        return 1
    layout, plan = best
    trucks = ", ".join(f'("{t.axis}", {t.length}, {t.exit:+d}, {t.col}, {t.row})' for t in layout.trucks)
    print(f"par {len(plan)}: Level({layout.cols}, {layout.rows}, [{trucks}], barriers={list(layout.barriers)}),")
    return 0


if __name__ == "__main__":
    sys.exit(main())
