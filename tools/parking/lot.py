"""The parking lot as the game plays it, on a grid of whole cells.

A lot has `cols` x `rows` cells, centred on the world origin: cell (c, r) has its centre at world
x = c - (cols - 1) / 2 and z = r - (rows - 1) / 2 (row 0 at the bottom of the screen). A wall runs
round the lot with an opening at each exit of a truck: the end of its own lane on its exit side,
or both ends of the lane for a truck that may leave either way. Each
truck slides along its axis only, so one lane (a row for an x truck, a column for a z truck) holds
at most one truck of that axis: the game's trucks push a truck of their own axis ahead of them, and
the rule keeps that from ever happening.

A finger pushes a truck toward the side of the lot's centre line that it is on, so every truck
with one exit starts with its middle on its exit's side of that line: pressing it sends it toward
its exit, and only a truck to be backed away from its exit needs the finger dragged across the
line. A truck open at both ends starts off the line, so that a press sends it toward the nearer
opening and a drag across the line toward the other.
"""

from dataclasses import dataclass, field

AXES = ("x", "z")


@dataclass(frozen=True)
class Truck:
    axis: str      # "x": moves along a row; "z": along a column
    length: int    # cells
    exit: int      # +1 or -1: the lot side it leaves by (+x right, +z top); 0: either side
    col: int       # the truck's lowest cell (its -axis end)
    row: int

    def lane(self):
        return self.row if self.axis == "x" else self.col

    def start(self):
        """Offset of the truck's -axis end along its lane."""
        return self.col if self.axis == "x" else self.row

    def exits(self):
        """The lane ends (+1, -1) it may leave by."""
        return (1, -1) if self.exit == 0 else (self.exit,)

    def side(self, span, start=None):
        """The side of the centre line of a lane of `span` cells its middle lies on, at offset
        `start` (its own by default): +1, -1, or 0 on the line."""
        middle = 2 * (self.start() if start is None else start) + self.length - span
        return (middle > 0) - (middle < 0)

    def faces_exit(self, span):
        """A press on it, at its middle in a lane of `span` cells, pushes it toward an exit."""
        side = self.side(span)
        return side != 0 if self.exit == 0 else side == self.exit


@dataclass(frozen=True)
class Layout:
    cols: int
    rows: int
    trucks: tuple
    barriers: tuple = field(default=())  # (col, row) cells that hold a bollard

    def lane_length(self, axis):
        return self.cols if axis == "x" else self.rows

    def cells(self, truck, start):
        if truck.axis == "x":
            return [(start + i, truck.row) for i in range(truck.length)]
        return [(truck.col, start + i) for i in range(truck.length)]

    def validate(self):
        """Raises ValueError when the layout breaks a rule of the lot."""
        seen = set(self.barriers)
        if len(seen) != len(self.barriers):
            raise ValueError("a barrier cell repeats")
        lanes = set()
        for i, t in enumerate(self.trucks):
            if t.axis not in AXES or t.exit not in (1, 0, -1) or t.length < 2:
                raise ValueError(f"truck {i}: bad axis, exit or length")
            if (t.axis, t.lane()) in lanes:
                raise ValueError(f"truck {i}: a second {t.axis} truck in lane {t.lane()}")
            lanes.add((t.axis, t.lane()))
            if not t.faces_exit(self.lane_length(t.axis)):
                raise ValueError(f"truck {i}: a press does not push it toward an exit")
            for c, r in self.cells(t, t.start()):
                if not (0 <= c < self.cols and 0 <= r < self.rows):
                    raise ValueError(f"truck {i}: outside the lot")
                if (c, r) in seen:
                    raise ValueError(f"truck {i}: overlaps at {(c, r)}")
                seen.add((c, r))


def initial_state(layout):
    """A state is a tuple of lane offsets, one per truck, None once the truck has left."""
    return tuple(t.start() for t in layout.trucks)


class Board:
    """The layout's cells as bits (bit r * cols + c), for fast slides."""

    def __init__(self, layout):
        self.layout = layout
        self.walls = 0
        for c, r in layout.barriers:
            self.walls |= self.bit(c, r)
        # masks[i][offset]: the cells of truck i at that offset along its lane
        self.masks = []
        for t in layout.trucks:
            span = layout.lane_length(t.axis)
            self.masks.append([sum(self.bit(c, r) for c, r in layout.cells(t, s)) for s in range(span - t.length + 1)])

    def bit(self, c, r):
        return 1 << (r * self.layout.cols + c)

    def filled(self, state):
        cells = self.walls
        for masks, s in zip(self.masks, state):
            if s is not None:
                cells |= masks[s]
        return cells

    def slide(self, state, index, direction, filled=None):
        """Where truck `index` ends when dragged toward `direction`: its new offset, None when it
        leaves the lot, or its old offset when it cannot move."""
        t = self.layout.trucks[index]
        s = state[index]
        masks = self.masks[index]
        blocked = (self.filled(state) if filled is None else filled) & ~masks[s]
        while True:
            nxt = s + direction
            if nxt < 0 or nxt >= len(masks):
                return None if direction in t.exits() else s
            if masks[nxt] & blocked:
                return s
            s = nxt

    def moves(self, state):
        """Every drag that changes the lot: (truck index, direction, next state)."""
        filled = self.filled(state)
        for i, s in enumerate(state):
            if s is None:
                continue
            for direction in (1, -1):
                end = self.slide(state, i, direction, filled)
                if end != s:
                    yield i, direction, state[:i] + (end,) + state[i + 1:]
