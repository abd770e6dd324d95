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
A wall runs round the lot with one opening per truck, in front of it on its exit side; outside
each opening lies the truck's exit lane, then its finish gate, and its exit path runs straight on.
"""

import json
import sys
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


def heading(t):
    """Yaw in degrees that turns an unrotated truck (facing +z) toward its exit."""
    return {("z", 1): 0, ("x", 1): 90, ("z", -1): 180, ("x", -1): 270}[(t.axis, t.exit)]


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


def truck_model(length, color):
    """Local +z is the truck's front, toward its exit: the cab sits there."""
    body = length - TRUCK_GAP
    cab = 0.55
    cargo = body - cab - 0.04
    return [
        {"name": "Cargo", "position": [0, 0.05, r4(-body / 2 + cargo / 2)], "scale": [TRUCK_WIDTH, 0.6, r4(cargo)],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": color}]},
        {"name": "Stripe", "position": [0, 0.36, r4(-body / 2 + cargo / 2)], "scale": [r4(TRUCK_WIDTH * 0.5), 0.02, r4(cargo * 0.8)],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#FFFFFF"}]},
        {"name": "Cab", "position": [0, -0.02, r4(body / 2 - cab / 2)], "scale": [r4(TRUCK_WIDTH * 0.92), 0.46, cab],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#F1FAEE"}]},
        {"name": "Windscreen", "position": [0, 0.22, r4(body / 2 - 0.12)], "scale": [r4(TRUCK_WIDTH * 0.8), 0.02, 0.16],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#1D3557"}]},
    ]


def truck_object(layout, index, t):
    x, z = truck_centre(layout, t)
    body = t.length - TRUCK_GAP
    frozen = {"freezePositionY": True, "freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True,
              "freezePositionZ" if t.axis == "x" else "freezePositionX": True}
    paths = ["Exits/WaypointsCar_0", "Exits/WaypointsCar_1"] + ([f"Exits/{path_name(index)}"] if index >= 2 else [])
    # Back sensors guard the -axis end of the world axis, forward ones the +axis end; the truck's
    # own z points at its exit, so its back end is its local -z only when it leaves toward +axis.
    ends = {+1: (-1, 1), -1: (1, -1)}[t.exit]
    inset = body / 2 - SENSOR_INSET - SENSOR_DEPTH / 2
    suffix = t.axis.upper()
    own = f"Trucks/{truck_name(index)}"
    sensors = [sensor("SensorBack", f"CollisionBack{suffix}", "moveCarBack", own, ends[0] * inset),
               sensor("SensorForward", f"CollisionForward{suffix}", "moveCarForward", own, ends[1] * inset)]
    return {
        "name": truck_name(index), "tag": "Truck", "position": [r4(x), TRUCK_HEIGHT / 2 + 0.05, r4(z)],
        "rotation": [0, heading(t), 0],
        "components": [
            {"type": "Rigidbody", "mass": TRUCK_MASS, "drag": TRUCK_DRAG, "useGravity": False, **frozen},
            {"type": "BoxCollider", "size": [TRUCK_WIDTH, TRUCK_HEIGHT, r4(body)]},
            {"type": "DragObjectParking", "enemyType": "MoveX" if t.axis == "x" else "MoveZ"},
            {"type": "MoveCarParking", "waypoints": paths, "partNum": min(index, 2)},
        ],
        "children": truck_model(t.length, COLORS[index % len(COLORS)]) + sensors,
    }


# Walls, exits and bollards -----------------------------------------------------------------------


def path_name(index):
    return f"WaypointsCar_{index}" if index < 2 else f"Path{index}"


def openings(layout):
    """(axis, side, lane) of every opening in the wall."""
    return {(t.axis, t.exit, t.lane()) for t in layout.trucks}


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


def strip_centre(layout, t, span):
    out = t.exit * (edge(layout, t.axis) + (span[0] + span[1]) / 2)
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
    tag = "FinishX" if t.axis == "x" else "FinishZ"
    lane_x, lane_z = strip_centre(layout, t, LANE)
    lane_size = strip_size(t, LANE, 0.6)
    lane = {"name": f"Lane{index}", "tag": tag, "position": [r4(lane_x), 0.3, r4(lane_z)],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [r4(v) for v in lane_size]}]}
    gate_x, gate_z = strip_centre(layout, t, GATE)
    gate_size = strip_size(t, GATE, 0.9)
    gate = {"name": f"Gate{index}", "position": [r4(gate_x), 0.3, r4(gate_z)], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [r4(v) for v in gate_size]},
        {"type": "FinishFx", "confettiExplosion": [f"Exits/Gate{index}/Confetti"]}], "children": [
        {"name": "Line", "position": [0, -0.28, 0], "scale": [r4(gate_size[0]), 0.02, r4(gate_size[2])],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#FFFFFF"}]},
        confetti("Confetti")]}
    waypoints = []
    for step, distance in enumerate(PATH_STEPS):
        x, z = along(t, t.exit * (edge(layout, t.axis) + distance), lane_offset(layout, t))
        waypoints.append({"name": f"Waypoint{step}", "position": [r4(x), TRUCK_HEIGHT / 2 + 0.05, r4(z)]})
    path = {"name": path_name(index), "components": [{"type": "Waypoints"}], "children": waypoints}
    return [lane, gate, path]


def bollard(i, layout, c, r):
    x, z = cell_centre(layout, c, r)
    return {"name": f"Bollard{i}", "tag": "Barrier", "position": [r4(x), 0.3, r4(z)],
            "components": [{"type": "BoxCollider", "size": [0.7, 0.6, 0.7]}], "children": [
        {"name": "Base", "scale": [0.7, 0.3, 0.7], "position": [0, -0.15, 0], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#6C757D"}]},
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


def drive_clear(layout, state, index):
    """The ground a truck covers from its place in `state` out along its exit path, against every
    truck still parked: a driving truck is a trigger and would nudge their lane sensors."""
    t = layout.trucks[index]
    x0, z0, x1, z1 = footprint(layout, t, state[index])
    far = t.exit * (edge(layout, t.axis) + PATH_STEPS[-1])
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
        if end is None and not drive_clear(layout, state, truck):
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
    return problems + check_ramp([len(p) if p else 0 for p in plans])


def check_ramp(pars):
    """The order of the levels (entry 0 is the first visit's lot): a gentle start, no drops."""
    problems = []
    if pars[0] != 2 or pars[1] != 2:
        problems.append("the first visit's lot and level 1 must be two-move tutorials")
    if not all(2 <= par <= 4 for par in pars[1:4]):
        problems.append("levels 1 to 3 must teach in 2 to 4 moves")
    for level, (a, b) in enumerate(zip(pars[1:], pars[2:]), start=2):
        if b < a - 2:
            problems.append(f"level {level} drops par from {a} to {b}")
    if min(pars[-3:]) < 10:
        problems.append("the last levels need at least 10 moves")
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
    at_wall = lead < 0 or lead >= layout.lane_length(t.axis)
    return centre + direction * (TRUCK_GAP / 2 + (0 if at_wall else (1 - TRUCK_WIDTH) / 2))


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
