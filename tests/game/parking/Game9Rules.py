#!/usr/bin/env python3
"""The level tool's checks refuse what they must: a truck that a press would push away from its
exit, an unsolvable lot, a repeat, and a level order outside the ramp."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "parking"))

import make_game9 as game  # noqa: E402
from lot import Layout, Truck  # noqa: E402
from solver import solve  # noqa: E402


def lot(trucks, cols=4, rows=4, barriers=()):
    return Layout(cols, rows, tuple(Truck(*t) for t in trucks), tuple(barriers))


def problems(layouts):
    return game.check_levels(layouts, [solve(layout) for layout in layouts])


def main():
    failures = []

    def expect(found, words, case):
        if not any(words in line for line in found):
            failures.append(f"{case}: no '{words}' in {found}")

    # Middle on the wrong side of the centre line: cols 0-1 of 4, leaving by the right.
    expect(problems([lot([("x", 2, +1, 0, 1)])]), "pushes it away from its exit", "wrong side")
    # Straddling the centre line of a 5-wide lot (cells 1-3) is no side at all.
    expect(problems([lot([("x", 3, +1, 1, 1)], cols=5)]), "pushes it away from its exit", "on the line")
    # A bollard between the truck and its exit, for good: no way out.
    expect(problems([lot([("x", 2, +1, 2, 1)], cols=5, barriers=[(4, 1)])]), "no drags empty the lot", "walled in")
    same = lot([("x", 2, +1, 2, 1)])
    expect(problems([same, same]), "repeats", "repeat")
    # The ramp: two-move tutorials first, levels 1 to 3 in 2 to 4 moves, no drop of more than 2.
    expect(game.check_ramp([2, 2, 3, 4, 8, 5, 10, 10, 10]), "drops par from 8 to 5", "a drop")
    expect(game.check_ramp([2, 2, 3, 5, 10, 10, 10]), "levels 1 to 3", "a late start")
    expect(game.check_ramp([2, 3, 3, 4, 10, 10, 10]), "two-move tutorials", "a long first lot")
    expect(game.check_ramp([2, 2, 3, 4, 6, 9, 9]), "at least 10 moves", "an easy end")
    if game.check_ramp([2, 2, 3, 4, 6, 4, 10, 10, 10]):
        failures.append("a drop of 2 is allowed")
    print(*failures, sep="\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
