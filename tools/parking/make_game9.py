#!/usr/bin/env python3
"""Writes the parking jam's content from the lots in levels.py: one level template per lot
(content/templates/Game9LevelNN.json), the scene Game9_ParkingJam, the tutorial hand's animation,
the shortest plan of every lot (tests/game/parking/fixtures/Game9Plans.json), which a scene test
plays through pointer input, and an input script that plays the first visit's lot through the
real executable. Every lot is proven solvable by the breadth-first solver, free of
dead ends, clear along its exit drives and large enough to grab on a phone; the output is checked
in. `--check` compares instead of writing and fails on any difference or broken lot; `--table`
prints each level's trucks, par, side-steps and the states the solver searched.

World layout (units are cells): the lot lies on the ground (y = 0) centred on the world origin,
row 0 at the bottom of the screen (-z), column 0 at the left (-x); the camera looks straight down
(on a screen held sideways it may turn a quarter round, the world staying as it is).
A wall runs round the lot with an opening in front of each exit of a truck: one on its exit side,
or one at each end of its lane for a truck that may leave either way. Outside each opening lies
its exit lane, then its finish gate, and an exit path runs straight on; a truck open at both ends
carries both paths and drives the one whose start is nearer when it is handed over.
"""

import json
import sys
from collections import namedtuple
import time
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(1, str(Path(__file__).resolve().parents[1]))  # tools/, for the shared writer

import generated

import scene
from levels import LEVELS
from solver import dead_ends, solve_counted

TRUCK_WIDTH = 0.84
TRUCK_GAP = 0.16        # between trucks in one lane; a truck is its cells less this
TRUCK_HEIGHT = 0.5
TRUCK_MASS = 20         # with the drag, a finger near the lot's side slides a truck at ~10 cells/s
TRUCK_DRAG = 3
BOLLARD = 0.7           # a bollard's side, centred in its cell
SENSOR_INSET = 0.12     # lane sensors sit this far inside the truck's ends: only a real overlap counts
SENSOR_DEPTH = 0.2
SENSOR_WIDTH = 0.5
WALL = 0.2              # wall thickness, its inner face on the lot's edge
LANE = (0.12, 0.3)      # the exit lane's span outside the lot's edge
GATE = (0.38, 0.5)      # the finish gate's span outside the lot's edge
PATH_STEPS = (4.0, 40.0)  # the exit path's two waypoints, straight on from the lot's edge
OUTSIDE = 0.55          # ground beyond the edge that the camera keeps on screen

# The HUD bands and the smallest touch target, as the scene's camera sees them.
HUD_TOP, HUD_BOTTOM, CAMERA_MARGIN = 0.14, 0.1, 0.1
PHONE = (720, 1280)
LEAST_TARGET_PX = 96    # 48 dp at 320 dpi (2 px per dp)
# Upright shapes only: held sideways the HUD stands in a column beside the lot and the camera may
# show the lot turned, which the touch-target test checks on the real scene.
ASPECTS = [(9, 16), (9, 18), (9, 19.5), (9, 20)]

COLORS = ["#E63946", "#1D7FE0", "#F4A300", "#2A9D8F", "#8E44AD", "#F28482", "#43AA8B", "#FF7F11", "#4361EE",
          "#B5179E"]

ROOT = Path(__file__).resolve().parents[2]
TEMPLATES = ROOT / "content" / "templates"
SCENES = ROOT / "content" / "scenes"
ASSETS = ROOT / "content" / "assets"
FIXTURES = ROOT / "tests" / "game" / "parking" / "fixtures"


def r4(value):
    return round(value, 4)


def template_name(index):
    return f"Game9Level{index:02d}"


def truck_name(index):
    return f"Truck{index}"


def cell_centre(layout, c, r):
    return c - (layout.cols - 1) / 2, r - (layout.rows - 1) / 2


def edge(layout, axis):
    return (layout.cols if axis == "x" else layout.rows) / 2


def truck_centre(layout, t, start=None):
    start = t.start() if start is None else start
    mid = start + (t.length - 1) / 2
    if t.axis == "x":
        return cell_centre(layout, mid, t.row)
    return cell_centre(layout, t.col, mid)


def exit_sides(layout, t):
    """The lane ends the truck leaves by, the one a press pushes it toward first."""
    if t.exit != 0:
        return [t.exit]
    near = 1 if t.side(layout.lane_length(t.axis)) > 0 else -1
    return [near, -near]


def heading(layout, t):
    """Yaw in degrees that turns an unrotated truck (facing +z) toward its (nearer) exit."""
    return {("z", 1): 0, ("x", 1): 90, ("z", -1): 180, ("x", -1): 270}[(t.axis, exit_sides(layout, t)[0])]


def along(t, distance, lateral):
    """World (x, z) at `distance` along the truck's axis from the lot's centre line, in its lane."""
    return (distance, lateral) if t.axis == "x" else (lateral, distance)


def lane_offset(layout, t):
    """The world coordinate across the truck's axis: its lane's centre."""
    x, z = truck_centre(layout, t)
    return z if t.axis == "x" else x


def box(name, centre, size, color, tag=None, components=(), rotation=None, children=None):
    node = {"name": name, "position": [r4(v) for v in centre]}
    if tag:
        node["tag"] = tag
    if rotation:
        node["rotation"] = rotation
    visual = {"name": "Look", "scale": [r4(v) for v in size], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": color}]}
    node["components"] = list(components)
    node["children"] = [visual] + (children or [])
    return node


# Trucks ------------------------------------------------------------------------------------------


def sensor(name, kind, guard_field, truck_path, offset):
    """A lane sensor with a kinematic body of its own: its overlaps are then never the truck's."""
    return {"name": name, "position": [0, 0, r4(offset)], "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [SENSOR_WIDTH, TRUCK_HEIGHT, SENSOR_DEPTH]},
        {"type": kind, guard_field: truck_path}]}


def truck_model(length, color, both_ends=False):
    """Local +z is the truck's front, toward its exit: the cab sits there. A truck that may leave
    by either end has a cab at each, so it reads as one on sight and turns round unseen."""
    body = length - TRUCK_GAP
    cab = 0.55
    cargo = body - cab * (2 if both_ends else 1) - 0.04 * (2 if both_ends else 1)
    middle = 0 if both_ends else -body / 2 + cargo / 2
    parts = [
        {"name": "Cargo", "position": [0, 0.05, r4(middle)], "scale": [TRUCK_WIDTH, 0.6, r4(cargo)],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": color}]},
        {"name": "Stripe", "position": [0, 0.36, r4(middle)], "scale": [r4(TRUCK_WIDTH * 0.5), 0.02, r4(cargo * 0.8)],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#FFFFFF"}]},
    ]
    for end, suffix in ((1, ""), (-1, "Back")) if both_ends else ((1, ""),):
        parts += [
            {"name": "Cab" + suffix, "position": [0, -0.02, r4(end * (body / 2 - cab / 2))],
             "scale": [r4(TRUCK_WIDTH * 0.92), 0.46, cab],
             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#F1FAEE"}]},
            {"name": "Windscreen" + suffix, "position": [0, 0.22, r4(end * (body / 2 - 0.12))],
             "scale": [r4(TRUCK_WIDTH * 0.8), 0.02, 0.16],
             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#1D3557"}]},
        ]
    return parts


def truck_object(layout, index, t):
    x, z = truck_centre(layout, t)
    body = t.length - TRUCK_GAP
    frozen = {"freezePositionY": True, "freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True,
              "freezePositionZ" if t.axis == "x" else "freezePositionX": True}
    sides = exit_sides(layout, t)
    paths = ["Exits/WaypointsCar_0", "Exits/WaypointsCar_1"] + ([f"Exits/{path_name(index)}"] if index >= 2 else [])
    drive = {"type": "MoveCarParking", "waypoints": paths, "partNum": min(index, 2)}
    if len(sides) == 2:
        paths.append(f"Exits/{path_name(index, end_name(t, sides[1]))}")
        drive["otherEndPartNum"] = len(paths) - 1
    # Back sensors guard the -axis end of the world axis, forward ones the +axis end; the truck's
    # own z points at its (nearer) exit, so its back end is its local -z only when that is +axis.
    ends = {+1: (-1, 1), -1: (1, -1)}[sides[0]]
    inset = body / 2 - SENSOR_INSET - SENSOR_DEPTH / 2
    suffix = t.axis.upper()
    own = f"Trucks/{truck_name(index)}"
    sensors = [sensor("SensorBack", f"CollisionBack{suffix}", "moveCarBack", own, ends[0] * inset),
               sensor("SensorForward", f"CollisionForward{suffix}", "moveCarForward", own, ends[1] * inset)]
    return {
        "name": truck_name(index), "tag": "Truck", "position": [r4(x), TRUCK_HEIGHT / 2 + 0.05, r4(z)],
        "rotation": [0, heading(layout, t), 0],
        "components": [
            {"type": "Rigidbody", "mass": TRUCK_MASS, "drag": TRUCK_DRAG, "useGravity": False, **frozen},
            {"type": "BoxCollider", "size": [TRUCK_WIDTH, TRUCK_HEIGHT, r4(body)]},
            {"type": "DragObjectParking", "enemyType": "MoveX" if t.axis == "x" else "MoveZ"},
            drive,
        ],
        "children": truck_model(t.length, COLORS[index % len(COLORS)], len(sides) == 2) + sensors,
    }


# Walls, exits and bollards -----------------------------------------------------------------------


def path_name(index, other_end=""):
    """The path out of truck `index`'s first exit, or out of the end that `other_end` names."""
    if other_end:
        return f"Path{index}{other_end}"
    return f"WaypointsCar_{index}" if index < 2 else f"Path{index}"


def end_name(t, side):
    """How the objects at the other end of a two-exit truck's lane are told apart."""
    return {("x", 1): "Right", ("x", -1): "Left", ("z", 1): "Top", ("z", -1): "Bottom"}[(t.axis, side)]


def openings(layout):
    """(axis, side, lane) of every opening in the wall."""
    return {(t.axis, side, t.lane()) for t in layout.trucks for side in t.exits()}


def walls(layout):
    """Wall boxes, runs of cells merged, corners included."""
    gaps = openings(layout)
    pieces = []
    for axis, count in (("x", layout.rows), ("z", layout.cols)):
        for side in (1, -1):
            run = []
            for lane in list(range(count)) + [None]:
                if lane is not None and (axis, side, lane) not in gaps:
                    run.append(lane)
                    continue
                if run:
                    pieces.append((axis, side, run[0], run[-1]))
                run = []
    nodes = []
    for i, (axis, side, first, last) in enumerate(pieces):
        across = edge(layout, "z" if axis == "x" else "x")
        lo, hi = first - across, last + 1 - across
        if first == 0:
            lo -= WALL
        if last == (layout.rows if axis == "x" else layout.cols) - 1:
            hi += WALL
        out = side * (edge(layout, axis) + WALL / 2)
        length = hi - lo
        mid = (lo + hi) / 2
        centre = (out, 0.3, mid) if axis == "x" else (mid, 0.3, out)
        size = (WALL, 0.6, length) if axis == "x" else (length, 0.6, WALL)
        nodes.append(box(f"Wall{i}", centre, size, "#ADB5BD", tag="Barrier",
                         components=[{"type": "BoxCollider", "size": [r4(v) for v in size]}]))
    return nodes


def strip_centre(layout, t, side, span):
    out = side * (edge(layout, t.axis) + (span[0] + span[1]) / 2)
    x, z = along(t, out, lane_offset(layout, t))
    return x, z


def strip_size(t, span, width):
    depth = span[1] - span[0]
    return (depth, 0.6, width) if t.axis == "x" else (width, 0.6, depth)


def confetti(name):
    return {"name": name, "active": False, "position": [0, 0.8, 0], "rotation": [-90, 0, 0], "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "duration": 1.4, "bursts": [[0, 70, 70]], "lifetime": [0.9, 1.4],
         "speed": [3, 6], "size": [0.16, 0.28], "gravity": 0.3, "spread": 70,
         "colors": ["#FF006E", "#FFBE0B", "#3A86FF", "#8338EC", "#06D6A0", "#FFFFFF"]}]}


def exit_objects(layout, index, t):
    sides = exit_sides(layout, t)
    return [node for k, side in enumerate(sides) for node in exit_at(layout, index, t, side, k > 0)]


def exit_at(layout, index, t, side, other_end):
    """The exit lane, finish gate and path out of one end of the truck's lane."""
    tag = "FinishX" if t.axis == "x" else "FinishZ"
    suffix = end_name(t, side) if other_end else ""
    lane_x, lane_z = strip_centre(layout, t, side, LANE)
    lane_size = strip_size(t, LANE, 0.6)
    lane = {"name": f"Lane{index}{suffix}", "tag": tag, "position": [r4(lane_x), 0.3, r4(lane_z)],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [r4(v) for v in lane_size]}]}
    gate_x, gate_z = strip_centre(layout, t, side, GATE)
    gate_size = strip_size(t, GATE, 0.9)
    gate = {"name": f"Gate{index}{suffix}", "position": [r4(gate_x), 0.3, r4(gate_z)], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [r4(v) for v in gate_size]},
        {"type": "FinishFx", "confettiExplosion": [f"Exits/Gate{index}{suffix}/Confetti"]}], "children": [
        {"name": "Line", "position": [0, -0.28, 0], "scale": [r4(gate_size[0]), 0.02, r4(gate_size[2])],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#FFFFFF"}]},
        confetti("Confetti")]}
    waypoints = []
    for step, distance in enumerate(PATH_STEPS):
        x, z = along(t, side * (edge(layout, t.axis) + distance), lane_offset(layout, t))
        waypoints.append({"name": f"Waypoint{step}", "position": [r4(x), TRUCK_HEIGHT / 2 + 0.05, r4(z)]})
    path = {"name": path_name(index, suffix), "components": [{"type": "Waypoints"}], "children": waypoints}
    return [lane, gate, path]


def bollard(i, layout, c, r):
    x, z = cell_centre(layout, c, r)
    return {"name": f"Bollard{i}", "tag": "Barrier", "position": [r4(x), 0.3, r4(z)],
            "components": [{"type": "BoxCollider", "size": [BOLLARD, 0.6, BOLLARD]}], "children": [
        {"name": "Base", "scale": [BOLLARD, 0.3, BOLLARD], "position": [0, -0.15, 0], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#6C757D"}]},
        {"name": "Cone", "scale": [0.45, 0.3, 0.45], "position": [0, 0.15, 0], "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#FF7F11"}]}]}


def ground(layout):
    w, h = layout.cols + 2 * WALL, layout.rows + 2 * WALL
    lines = []
    for c in range(1, layout.cols):
        x = c - layout.cols / 2
        lines.append({"name": "Line", "position": [r4(x), 0.005, 0], "scale": [0.03, 0.01, layout.rows],
                      "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#5C6670"}]})
    apron = 2 * (GATE[1] + 0.6)
    return {"name": "Ground", "children": [
        {"name": "Apron", "position": [0, -0.03, 0], "scale": [r4(w + apron), 0.02, r4(h + apron)],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#343A40"}]},
        {"name": "Asphalt", "position": [0, -0.01, 0], "scale": [r4(w), 0.02, r4(h)],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#495057"}]}] + lines}


def lot_size(layout):
    return [r4(layout.cols + 2 * OUTSIDE), r4(layout.rows + 2 * OUTSIDE)]


def lot_component(layout, par):
    """The lot's size and par, and its cells for the game's own solver (the hint)."""
    return {"type": "ParkingLot", "lotSize": lot_size(layout), "par": par, "cols": layout.cols, "rows": layout.rows,
            "barriers": [list(cell) for cell in layout.barriers],
            "trucks": [f"Trucks/{truck_name(i)}" for i in range(len(layout.trucks))],
            "truckCells": [{"axis": t.axis, "length": t.length, "exit": t.exit, "lane": t.lane()} for t in layout.trucks]}


def build_level(index, layout, par):
    trucks = [truck_object(layout, i, t) for i, t in enumerate(layout.trucks)]
    exits = [node for i, t in enumerate(layout.trucks) for node in exit_objects(layout, i, t)]
    bollards = [bollard(i, layout, c, r) for i, (c, r) in enumerate(layout.barriers)]
    return {
        "name": template_name(index),
        "components": [lot_component(layout, par)],
        "children": [ground(layout), {"name": "Walls", "children": walls(layout) + bollards},
                     {"name": "Exits", "children": exits}, {"name": "Trucks", "children": trucks}],
    }


# Checks ------------------------------------------------------------------------------------------


def pixels_per_unit(layout, screen):
    """What the scene's camera (LotCamera) gives on `screen`."""
    w, h = screen
    band = max(0.2, 1 - HUD_TOP - HUD_BOTTOM)
    width, depth = (v + 2 * CAMERA_MARGIN for v in lot_size(layout))
    half_height = max(depth / (2 * band), width / (2 * (w / h)))
    return h / (2 * half_height)


def camera_offset(layout, screen):
    """How far the camera sits above (+z of) the lot's centre, in world units."""
    return screen[1] / (2 * pixels_per_unit(layout, screen)) * (HUD_TOP - HUD_BOTTOM)


def footprint(layout, t, start, grow=0.0):
    """The truck's ground rectangle (x0, z0, x1, z1) at `start`, sensors included (they lie inside)."""
    x, z = truck_centre(layout, t, start)
    half_len, half_w = (t.length - TRUCK_GAP) / 2 + grow, TRUCK_WIDTH / 2 + grow
    return (x - half_len, z - half_w, x + half_len, z + half_w) if t.axis == "x" else (x - half_w, z - half_len, x + half_w, z + half_len)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def drive_clear(layout, state, index, side):
    """The ground a truck covers from its place in `state` out along its exit path on `side`,
    against every truck still parked: a driving truck is a trigger and would nudge their lane
    sensors."""
    t = layout.trucks[index]
    x0, z0, x1, z1 = footprint(layout, t, state[index])
    far = side * (edge(layout, t.axis) + PATH_STEPS[-1])
    if t.axis == "x":
        swept = (min(x0, far), z0, max(x1, far), z1)
    else:
        swept = (x0, min(z0, far), x1, max(z1, far))
    return not any(overlaps(swept, footprint(layout, u, s)) for i, (u, s) in enumerate(zip(layout.trucks, state))
                   if i != index and s is not None)


def check_layout(index, layout, plan):
    problems = []
    if plan is None:
        return [f"{template_name(index)}: no drags empty the lot"]
    if dead_ends(layout):
        problems.append(f"{template_name(index)}: the player can reach a lot that cannot be emptied")
    from lot import Board
    board = Board(layout)
    state = tuple(t.start() for t in layout.trucks)
    for truck, direction in plan:
        end = board.slide(state, truck, direction)
        if end is None and not drive_clear(layout, state, truck, direction):
            problems.append(f"{template_name(index)}: {truck_name(truck)} drives out over a parked truck")
        state = state[:truck] + (end,) + state[truck + 1:]
    for aspect in ASPECTS:
        w, h = 1000 * aspect[0] / max(aspect), 1000 * aspect[1] / max(aspect)
        hud = scene.HUD_LOWEST * min(w / scene.REFERENCE[0], h / scene.REFERENCE[1])
        lot_top = h / 2 - (lot_size(layout)[1] / 2 - camera_offset(layout, (w, h))) * pixels_per_unit(layout, (w, h))
        if hud > lot_top:
            problems.append(f"{template_name(index)}: the HUD covers the lot at {aspect[0]}:{aspect[1]}")
    target = pixels_per_unit(layout, PHONE) * TRUCK_WIDTH
    if target < LEAST_TARGET_PX:
        problems.append(f"{template_name(index)}: trucks are {target:.0f} px wide at {PHONE}, under {LEAST_TARGET_PX}")
    return problems


def check_levels(layouts, plans):
    problems = []
    seen = {}
    for index, (layout, plan) in enumerate(zip(layouts, plans)):
        try:
            layout.validate()
        except ValueError as error:
            problems.append(f"{template_name(index)}: {error}")
            continue
        key = (layout.cols, layout.rows, frozenset(layout.trucks), frozenset(layout.barriers))
        if key in seen:
            problems.append(f"{template_name(index)} repeats {template_name(seen[key])}")
        seen[key] = index
        problems += check_layout(index, layout, plan)
    rungs = [Rung(len(plan), len(layout.trucks), pulls(layout, plan)) if plan else Rung(0, 0, 0)
             for layout, plan in zip(layouts, plans)]
    return problems + check_ramp(rungs)


class Rung(namedtuple("Rung", "par trucks pulls", defaults=(0,))):
    """What a level asks: its par, its trucks and the pulls of its plan."""

    @property
    def side_steps(self):
        return self.par - self.trucks


def pulls(layout, plan):
    """Drags of the plan toward the lane end away from the truck's side of the centre line: the
    finger crosses the line."""
    from lot import Board
    board = Board(layout)
    state = tuple(t.start() for t in layout.trucks)
    count = 0
    for truck, direction in plan:
        t = layout.trucks[truck]
        if t.side(layout.lane_length(t.axis), state[truck]) * direction < 0:
            count += 1
        state = state[:truck] + (board.slide(state, truck, direction),) + state[truck + 1:]
    return count


# The ramp (entry 0 is the first visit's lot, then levels 1 to 20): levels 1 to 3 teach the push
# and the pull in 2 to 4 moves, par never drops by more than 2, the later levels need side-steps
# and the last ones the most moves. The figures below the wished-for 3 side-steps, 15 and 20
# moves are the hardest the lot searches found for lots a finger can play (see levels.py).
LATE_FROM, LATE_SIDE_STEPS = 11, 1
LAST_FIVE_MOVES, LAST_MOVES = 10, 14


def check_ramp(rungs):
    problems = []
    pars = [r.par for r in rungs]
    if pars[0] != 2 or pars[1] != 2:
        problems.append("the first visit's lot and level 1 must be two-move tutorials")
    if not all(2 <= par <= 4 for par in pars[1:4]):
        problems.append("levels 1 to 3 must teach in 2 to 4 moves")
    if not any(r.pulls for r in rungs[1:4]):
        problems.append("levels 1 to 3 must teach the pull: a drag across the centre line")
    for level, (a, b) in enumerate(zip(pars[1:], pars[2:]), start=2):
        if b < a - 2:
            problems.append(f"level {level} drops par from {a} to {b}")
    for level, rung in enumerate(rungs[LATE_FROM:], start=LATE_FROM):
        if rung.side_steps < LATE_SIDE_STEPS:
            problems.append(f"level {level} needs {rung.side_steps} side-steps, under {LATE_SIDE_STEPS}")
    if min(pars[-5:]) < LAST_FIVE_MOVES:
        problems.append(f"the last five levels need at least {LAST_FIVE_MOVES} moves")
    if pars[-1] < LAST_MOVES:
        problems.append(f"the last level needs at least {LAST_MOVES} moves")
    return problems


# Output ------------------------------------------------------------------------------------------


def render(data):
    return json.dumps(data, indent=1) + "\n"


def rest_position(layout, state, index, direction):
    """Where on its axis a truck comes to rest against what stopped it: the wall at its end of the
    lane, or the side of a truck or bollard in the next cell (trucks are shorter than their cells
    and narrower than their lanes, so it goes a little past its cell, never into a cell that
    anything else could reach)."""
    t = layout.trucks[index]
    x, z = truck_centre(layout, t, state[index])
    centre = x if t.axis == "x" else z
    lead = state[index] + (t.length if direction > 0 else -1)
    if lead < 0 or lead >= layout.lane_length(t.axis):
        inside = 0  # the wall stands on the lot's edge
    elif ((lead, t.row) if t.axis == "x" else (t.col, lead)) in layout.barriers:
        inside = (1 - BOLLARD) / 2
    else:
        inside = (1 - TRUCK_WIDTH) / 2  # the side of a truck crossing the lane
    return centre + direction * (TRUCK_GAP / 2 + inside)


def plan_fixture(layouts, plans):
    """Each step names the truck, its axis, the side to drag it to and where on that axis it ends
    (null: it leaves the lot)."""
    from lot import Board
    entries = []
    for index, (layout, plan) in enumerate(zip(layouts, plans)):
        board = Board(layout)
        state = tuple(t.start() for t in layout.trucks)
        steps = []
        for i, d in plan:
            t = layout.trucks[i]
            end = board.slide(state, i, d)
            state = state[:i] + (end,) + state[i + 1:]
            ends = None if end is None else r4(rest_position(layout, state, i, d))
            steps.append({"truck": truck_name(i), "axis": t.axis, "toward": d, "ends": ends})
        entries.append({"template": template_name(index), "par": len(plan), "plan": steps})
    return "[\n" + ",\n".join(" " + json.dumps(e) for e in entries) + "\n]\n"


def outputs(plans):
    files = {}
    for index, (layout, plan) in enumerate(zip(LEVELS, plans)):
        files[TEMPLATES / f"{template_name(index)}.json"] = render(build_level(index, layout, len(plan)))
    first = LEVELS[1]
    files[SCENES / "Game9_ParkingJam.json"] = render(scene.level_scene(
        [template_name(i) for i in range(len(LEVELS))],
        {"hudTop": HUD_TOP, "hudBottom": HUD_BOTTOM, "margin": CAMERA_MARGIN, "hudAbove": "Hud/MovesText",
         "hudBelow": "Hud/Hint", "hudBeside": "Hud/Retry"}))
    files[ASSETS / "Game9HandDrag.json"] = render(scene.hand_clip(truck_centre(first, first.trucks[0]),
                                                                  edge(first, "x") - 0.3))
    files[FIXTURES / "Game9Plans.json"] = plan_fixture(LEVELS, plans)
    import playscript  # it reads this module's geometry
    events, _ = playscript.plan_script(LEVELS[0], plans[0], playscript.SCRIPT_SCREEN)
    files[FIXTURES / "Game9FirstVisit.input.json"] = "[\n" + ",\n".join("  " + json.dumps(e) for e in events) + "\n]\n"
    return files


verbose = "--table" in sys.argv  # prints the levels' table too
if verbose:
    sys.argv.remove("--table")


def solved_outputs():
    """The files, from every lot solved and checked; None when a lot is broken."""
    began = time.perf_counter()
    counted = [solve_counted(layout) for layout in LEVELS]
    plans = [plan for plan, _ in counted]
    solved = time.perf_counter() - began
    problems = check_levels(LEVELS, plans)
    if problems:
        print("broken lots:", *problems, sep="\n  ")
        return None
    longest = max(range(len(plans)), key=lambda i: len(plans[i]))
    print(f"{len(LEVELS)} lots solved in {solved:.2f} s; longest par {len(plans[longest])} ({template_name(longest)})")
    if verbose:
        print("layout  size  trucks  par  side-steps  states searched")
        for index, (layout, (plan, searched)) in enumerate(zip(LEVELS, counted)):
            trucks = len(layout.trucks)
            print(f"{index:6d}  {layout.cols}x{layout.rows}  {trucks:6d}  {len(plan):3d}  {len(plan) - trucks:10d}  {searched:15d}")
    return outputs(plans)


def main():
    return generated.main(__doc__, __file__, ROOT, solved_outputs)


if __name__ == "__main__":
    sys.exit(main())
