"""The shipped lots, entry 0 (the very first visit) and levels 1 to 20. A truck is
(axis, length, exit side, column, row) with column and row of its lowest cell; exit side 0 opens
its lane at both ends. Barriers are the cells of bollards. Every truck with one exit starts with
its middle on its exit's side of the lot's centre line, so that pressing it pushes it toward its
exit; a truck open at both ends starts off the line.

The two tutorials are drawn by hand so that the tutorial hand fits both; levels 2 and 3 teach the
pull (a truck whose nearer opening a bollard shuts leaves by the other end, the finger dragged
across the centre line); levels 4 to 10 were found with toybox_lot_search (LotSearch.cpp) when
every truck had one exit. From level 11 on every lot needs a side-step: a truck moved out of the
way, not out of the lot. They grow round one knot of four trucks and three bollards: three trucks
open at both ends, each held by a bollard on one side and a crossing truck on the other, and a
fourth, at column 1, that must step up out of the way before any of them can leave. The lot
search climbed from that knot (`START`), filling the lot with more trucks; some levels show its
result mirrored, which changes no par. Over some 1.2 million lots from 4 x 4 to 5 x 7, trucks open
at one end or both, it found none that needs two side-steps, and none of 5 x 6 or smaller that
needs one, even with trucks sharing a lane. The depth search (toybox_lot_depth, LotDepth.cpp)
solves every position of a truck set backwards from the empty lot and keeps the set's deepest
start; climbing on sets from level 20's old set, it found the lot now at level 20, which needs two
side-steps. Over some 1.3 million sets (28 billion positions) from 4 x 5 to 5 x 7 it found
no other lot needing more than one, and none of 5 x 6 or smaller needing one. With one truck a
lane, a 5 x 7 lot holds at most 12 trucks, so par is 12 plus the side-steps. Positions needing more
side-steps do occur (up to 8 in 5 x 7), but those found had most trucks backed away from their
exits, which no lot starts with."""

from lot import Layout, Truck


def Level(cols, rows, trucks, barriers=()):
    return Layout(cols, rows, tuple(Truck(*t) for t in trucks), tuple(sorted(barriers)))


def mirrored(layout, across_x=False, across_z=False):
    """The lot turned over left to right (`across_x`) or top to bottom (`across_z`)."""
    trucks = []
    for t in layout.trucks:
        col, row, exit = t.col, t.row, t.exit
        if across_x:
            col = layout.cols - col - (t.length if t.axis == "x" else 1)
            exit = -exit if t.axis == "x" else exit
        if across_z:
            row = layout.rows - row - (t.length if t.axis == "z" else 1)
            exit = -exit if t.axis == "z" else exit
        trucks.append((t.axis, t.length, exit, col, row))
    barriers = [(layout.cols - 1 - c if across_x else c, layout.rows - 1 - r if across_z else r)
                for c, r in layout.barriers]
    return Level(layout.cols, layout.rows, trucks, barriers)


# The first drag of both tutorials is the same truck at the same place: the hand shows it.
TUTORIAL_FIRST_TRUCK = ("x", 2, +1, 2, 4)

# The knot (see above).
KNOT = [("x", 2, 0, 1, 1), ("z", 2, 0, 3, 1), ("x", 2, 0, 2, 3), ("z", 2, -1, 1, 2)]
KNOT_BOLLARDS = [(0, 1), (3, 0), (4, 3)]


def Knotted(rows, trucks, barriers=()):
    return Level(5, rows, KNOT + trucks, KNOT_BOLLARDS + list(barriers))


LEVELS = [
    Level(4, 5, [TUTORIAL_FIRST_TRUCK, ("z", 2, +1, 2, 2)]),
    Level(4, 5, [TUTORIAL_FIRST_TRUCK, ("z", 2, +1, 3, 2)]),
    # The pull: the truck open at both ends cannot go right past the bollard.
    Level(5, 5, [("x", 2, 0, 2, 2), ("z", 2, +1, 1, 2), ("x", 2, -1, 0, 0)], barriers=[(4, 2)]),
    Level(5, 5, [("x", 2, 0, 2, 2), ("z", 2, -1, 1, 1), ("x", 2, -1, 0, 0), ("z", 2, +1, 3, 3)], barriers=[(4, 2)]),
    Level(4, 5, [("z", 2, +1, 3, 2), ("z", 2, +1, 2, 3), ("z", 2, +1, 1, 3), ("x", 2, -1, 0, 0)], barriers=[(2, 0)]),
    Level(4, 5, [("x", 2, +1, 2, 4), ("z", 3, -1, 3, 0), ("x", 2, -1, 0, 3), ("x", 3, -1, 0, 2)]),
    Level(4, 5, [("x", 3, +1, 1, 1), ("z", 2, +1, 1, 3), ("x", 2, -1, 0, 0), ("x", 2, -1, 0, 2), ("x", 2, +1, 2, 4)]),
    Level(5, 5, [("x", 3, +1, 2, 4), ("x", 2, +1, 2, 3), ("x", 2, -1, 1, 2), ("x", 2, +1, 2, 1), ("z", 2, -1, 0, 0)],
          barriers=[(1, 4)]),
    Level(5, 5, [("z", 2, +1, 2, 2), ("z", 2, +1, 0, 3), ("x", 2, -1, 1, 4), ("z", 2, -1, 4, 1), ("x", 2, -1, 0, 1),
                 ("x", 2, +1, 3, 3)]),
    Level(5, 6, [("z", 3, -1, 2, 1), ("x", 2, +1, 3, 1), ("x", 3, +1, 2, 0), ("x", 2, +1, 3, 4), ("x", 2, +1, 2, 5),
                 ("z", 2, +1, 0, 3)], barriers=[(1, 1)]),
    Level(5, 6, [("x", 2, +1, 3, 2), ("x", 2, +1, 2, 1), ("x", 2, -1, 0, 3), ("x", 3, +1, 2, 0), ("x", 2, +1, 2, 5),
                 ("z", 2, -1, 1, 0), ("x", 2, +1, 3, 4)]),
    Knotted(7, [("z", 2, +1, 4, 5), ("z", 2, +1, 2, 4), ("x", 2, +1, 2, 6)]),
    mirrored(Knotted(7, [("z", 2, 0, 0, 4), ("x", 2, -1, 1, 4), ("x", 2, -1, 0, 6)]), across_x=True),
    Knotted(7, [("z", 3, +1, 0, 3), ("x", 2, -1, 1, 4), ("x", 2, -1, 0, 6), ("x", 2, -1, 1, 5)]),
    mirrored(Knotted(7, [("z", 3, 0, 4, 4), ("z", 3, +1, 0, 4), ("x", 2, -1, 1, 6), ("z", 2, +1, 2, 4)]), across_z=True),
    Knotted(7, [("z", 2, +1, 0, 4), ("z", 2, 0, 4, 4), ("x", 2, 0, 2, 4), ("x", 2, +1, 2, 5), ("x", 2, +1, 3, 6)]),
    mirrored(Knotted(7, [("z", 2, 0, 0, 4), ("x", 2, 0, 1, 5), ("x", 2, -1, 1, 4), ("x", 3, -1, 0, 6), ("z", 3, +1, 4, 4)]), across_x=True),
    Knotted(7, [("x", 2, +1, 2, 4), ("x", 2, -1, 1, 0), ("z", 2, 0, 4, 4), ("z", 2, 0, 0, 3), ("x", 3, 0, 2, 6), ("x", 3, 0, 0, 5)]),
    mirrored(Knotted(7, [("z", 2, 0, 2, 5), ("z", 2, 0, 0, 3), ("z", 2, 0, 4, 0), ("x", 2, -1, 1, 4), ("x", 2, 0, 0, 5),
                         ("x", 2, +1, 3, 6), ("x", 2, -1, 1, 0)]), across_z=True),
    Knotted(7, [("z", 2, +1, 4, 4), ("x", 2, -1, 0, 4), ("z", 2, 0, 2, 4), ("x", 3, +1, 2, 6), ("x", 2, 0, 0, 5),
                ("z", 2, 0, 0, 2), ("x", 3, -1, 0, 0)]),
    # The knot grown by the depth search to twelve trucks and two side-steps: the knot's truck at
    # column 1 steps up, and later the one at column 3, held below by a bollard and above by a
    # truck that a bollard and the first one hold, steps up out of the way of the truck in row 1.
    Level(5, 7, [("x", 2, 0, 1, 1), ("z", 2, 0, 3, 1), ("x", 2, 0, 2, 3), ("z", 2, 0, 1, 3), ("z", 3, 0, 4, 0),
                 ("x", 2, 0, 2, 4), ("x", 2, +1, 3, 6), ("z", 2, 0, 0, 2), ("x", 2, +1, 3, 5), ("z", 2, 0, 2, 5),
                 ("x", 2, -1, 0, 0), ("x", 2, -1, 1, 2)], barriers=[(0, 1), (3, 0), (4, 3), (1, 6), (4, 4)]),
]
