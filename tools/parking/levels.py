"""The shipped lots, entry 0 (the very first visit) and levels 1 to 20. A truck is
(axis, length, exit side, column, row) with column and row of its lowest cell; barriers are the
cells of bollards. Every truck starts with its middle on its exit's side of the lot's centre line,
so that pressing it pushes it toward its exit. Levels 2 to 20 were found with LotSearch.cpp
(toybox_lot_search COLS ROWS TRUCKS BARRIERS SEED CLIMBS) and ordered so that par and truck count
never fall; the two tutorials are drawn by hand so that the tutorial hand fits both."""

from lot import Layout, Truck


def Level(cols, rows, trucks, barriers=()):
    return Layout(cols, rows, tuple(Truck(*t) for t in trucks), tuple(sorted(barriers)))


# The first drag of both tutorials is the same truck at the same place: the hand shows it.
TUTORIAL_FIRST_TRUCK = ("x", 2, +1, 2, 4)

LEVELS = [
    Level(4, 5, [TUTORIAL_FIRST_TRUCK, ("z", 2, +1, 2, 2)]),
    Level(4, 5, [TUTORIAL_FIRST_TRUCK, ("z", 2, +1, 3, 2)]),
    Level(4, 4, [("x", 2, -1, 0, 1), ("x", 2, -1, 0, 3), ("z", 2, +1, 3, 2)]),
    Level(4, 4, [("z", 2, -1, 3, 0), ("x", 3, +1, 1, 2), ("x", 2, -1, 0, 1)], barriers=[(1, 0)]),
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
    Level(5, 6, [("x", 2, -1, 0, 1), ("x", 2, +1, 3, 5), ("x", 2, -1, 0, 0), ("z", 3, -1, 3, 1), ("z", 2, +1, 2, 4),
                 ("x", 2, +1, 3, 4), ("x", 3, -1, 0, 2)], barriers=[(4, 2)]),
    Level(5, 7, [("z", 2, -1, 2, 1), ("z", 2, -1, 3, 1), ("x", 2, -1, 0, 3), ("x", 2, +1, 2, 5), ("z", 2, +1, 1, 5),
                 ("x", 2, +1, 3, 0), ("z", 3, +1, 0, 4)], barriers=[(1, 1)]),
    Level(5, 7, [("x", 2, -1, 0, 6), ("z", 2, -1, 4, 0), ("x", 2, -1, 0, 4), ("x", 2, -1, 0, 0), ("x", 3, +1, 2, 2),
                 ("x", 2, +1, 2, 3), ("z", 2, -1, 3, 0), ("x", 3, -1, 0, 5)], barriers=[(2, 6)]),
    Level(5, 7, [("x", 2, -1, 0, 6), ("z", 2, -1, 3, 0), ("z", 2, -1, 0, 1), ("x", 2, -1, 1, 0), ("x", 2, -1, 1, 4),
                 ("z", 2, -1, 4, 0), ("x", 2, +1, 2, 2), ("z", 3, -1, 1, 1)], barriers=[(2, 5), (0, 5)]),
    Level(5, 7, [("z", 2, -1, 1, 1), ("x", 3, +1, 2, 2), ("z", 2, -1, 3, 0), ("x", 2, +1, 2, 4), ("x", 2, -1, 1, 3),
                 ("z", 3, +1, 4, 3), ("x", 3, -1, 0, 6), ("x", 2, +1, 2, 5)], barriers=[(3, 3), (4, 0)]),
    Level(5, 7, [("x", 2, -1, 1, 6), ("x", 2, -1, 1, 0), ("z", 2, -1, 1, 1), ("x", 2, -1, 0, 5), ("z", 2, +1, 2, 4),
                 ("x", 2, -1, 0, 4), ("z", 3, +1, 4, 3), ("x", 2, +1, 2, 3), ("x", 2, +1, 2, 1)],
          barriers=[(0, 1), (3, 0), (3, 5)]),
    Level(5, 7, [("z", 2, +1, 0, 5), ("x", 2, +1, 2, 3), ("z", 2, +1, 2, 4), ("x", 2, -1, 0, 4), ("z", 2, -1, 4, 2),
                 ("x", 2, -1, 1, 2), ("x", 2, +1, 3, 0), ("z", 2, +1, 3, 4), ("x", 2, +1, 2, 6)], barriers=[(1, 6)]),
    Level(5, 7, [("z", 2, -1, 3, 0), ("x", 2, -1, 1, 1), ("x", 2, -1, 0, 5), ("x", 3, +1, 2, 2), ("z", 2, -1, 0, 1),
                 ("x", 3, -1, 0, 3), ("z", 2, -1, 4, 0), ("x", 2, +1, 3, 4), ("x", 2, -1, 0, 6), ("z", 2, +1, 2, 5)],
          barriers=[(1, 4), (2, 4)]),
    Level(5, 7, [("z", 2, -1, 3, 0), ("x", 2, -1, 1, 1), ("z", 2, -1, 4, 0), ("x", 2, +1, 3, 4), ("z", 3, +1, 2, 4),
                 ("x", 2, +1, 2, 3), ("x", 2, -1, 0, 5), ("z", 2, +1, 1, 3), ("x", 3, -1, 0, 2), ("x", 3, -1, 0, 0)],
          barriers=[(0, 3)]),
    Level(5, 7, [("z", 2, -1, 4, 0), ("z", 2, +1, 1, 3), ("x", 2, +1, 2, 2), ("z", 2, +1, 2, 3), ("x", 3, -1, 0, 5),
                 ("z", 2, +1, 3, 5), ("x", 2, +1, 2, 1), ("x", 2, +1, 3, 3), ("x", 2, +1, 3, 4), ("x", 2, -1, 0, 0)],
          barriers=[(3, 0)]),
]
