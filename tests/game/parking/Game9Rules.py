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
    expect(problems([lot([("x", 2, +1, 0, 1)])]), "does not push it toward an exit", "wrong side")
    # Straddling the centre line of a 5-wide lot (cells 1-3) is no side at all, even for a truck
    # open at both ends.
    for exit in (+1, 0):
        expect(problems([lot([("x", 3, exit, 1, 1)], cols=5)]), "does not push it toward an exit", f"on the line {exit}")
    # A bollard between the truck and its exit, for good: no way out.
    expect(problems([lot([("x", 2, +1, 2, 1)], cols=5, barriers=[(4, 1)])]), "no drags empty the lot", "walled in")
    same = lot([("x", 2, +1, 2, 1)])
    expect(problems([same, same]), "repeats", "repeat")
    # The ramp: two-move tutorials first, levels 1 to 3 in 2 to 4 moves with a pull among them, no
    # drop of more than 2, side-steps from level 11 on, the most moves at the end.
    def ramp(**changes):
        pars = [2, 2, 3, 4] + [4] * 12 + [game.LAST_FIVE_MOVES] * 4 + [game.LAST_MOVES]
        side_steps = [0] * game.LATE_FROM + [game.LATE_SIDE_STEPS] * (21 - game.LATE_FROM)
        pulls = [0, 0, 1] + [0] * 18
        for level, par in changes.get("pars", {}).items():
            pars[level] = par
        for level, steps in changes.get("side_steps", {}).items():
            side_steps[level] = steps
        pulls = changes.get("pulls", pulls)
        return game.check_ramp([game.Rung(p, p - s, n) for p, s, n in zip(pars, side_steps, pulls)])

    if ramp():
        failures.append(f"the ramp itself is refused: {ramp()}")
    expect(ramp(pars={4: 8, 5: 5}), "drops par from 8 to 5", "a drop")
    expect(ramp(pars={3: 5}), "levels 1 to 3", "a late start")
    expect(ramp(pars={0: 3}), "two-move tutorials", "a long first lot")
    expect(ramp(pulls=[0] * 21), "teach the pull", "no pull")
    expect(ramp(side_steps={12: game.LATE_SIDE_STEPS - 1}), "level 12 needs", "a late lot without side-steps")
    expect(ramp(pars={17: game.LAST_FIVE_MOVES - 1}), f"at least {game.LAST_FIVE_MOVES} moves", "an easy end")
    expect(ramp(pars={20: game.LAST_MOVES - 1}), "the last level needs", "an easy last level")
    if ramp(pars={4: 6, 5: 4}):
        failures.append("a drop of 2 is allowed")
    print(*failures, sep="\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
