#!/usr/bin/env python3
"""Writes the truck assembly puzzle's content: one level template per truck
(content/templates/Game1LevelNN.json), the scenes Game1Menu and Game1Level, and an input script
that plays level 1 from the menu to its completion panel (tests/game/assembly/fixtures/). The output is checked in; run this after changing
trucks.py and commit both. `--check` compares instead of writing and fails on any difference.

Layout, in world units (the level scene's orthographic camera shows x -5.6 to 5.6, y -10 to 10):
the assembled truck's outline stands on the road at y = ROAD, the loose parts lie on the tray
below it at their resting scale, and a dragged part grows to DRAG_SCALE, the size of its outline.
"""

import json
import math
import random
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(1, str(Path(__file__).resolve().parents[1]))  # tools/, for the shared writer

import generated

import playscript
import scenes
from trucks import TRUCKS

DRAG_SCALE = 1.7     # PartBottom.scaleLevel: a part's size on the truck
REST_SCALE = 1.3     # a part's scale on the tray
SNAP_REACH = 1.5     # PartBottom snaps within this distance on each axis
FINGER = 1.05        # smallest touch target, world units (about 100 px, 7 mm on a phone)
ROAD = 1.35          # world y of the road under the assembled truck
VIEW_HALF_WIDTH = 5.625
TRUCK_TOP_LIMIT = 7.0  # the level label and progress bar cover the screen above this
TRAY_TOP, TRAY_BOTTOM = -1.25, -9.7
TRAY_MARGIN = 0.3
PART_GAP = 0.35
OUTLINE_FILL, OUTLINE_EDGE = "#e3ebf2", "#5c7c99"
OUTLINE_BORDER = 0.07  # truck units
PARTS_PER_LEVEL = scenes.PARTS_PER_LEVEL

ROOT = Path(__file__).resolve().parents[2]
TEMPLATES = ROOT / "content" / "templates"
SCENES = ROOT / "content" / "scenes"
FIXTURES = ROOT / "tests" / "game" / "assembly" / "fixtures"


def template_name(level):
    return f"Game1Level{level:02d}"


def rotated_extent(shape):
    """Half extents of a shape's bounding box after its rotation."""
    a = math.radians(shape.angle)
    c, s = abs(math.cos(a)), abs(math.sin(a))
    return (shape.w * c + shape.h * s) / 2, (shape.w * s + shape.h * c) / 2


def bounds(shapes):
    xs0, ys0, xs1, ys1 = [], [], [], []
    for shape in shapes:
        hx, hy = rotated_extent(shape)
        xs0.append(shape.cx - hx)
        xs1.append(shape.cx + hx)
        ys0.append(shape.cy - hy)
        ys1.append(shape.cy + hy)
    return min(xs0), min(ys0), max(xs1), max(ys1)


def r4(value):
    return round(value, 4)


def shape_object(shape, pivot, depth, color=None, grow=0.0):
    """One drawing of `shape` as a child of its part (or outline), in the part's local units."""
    x = (shape.cx - pivot[0]) / DRAG_SCALE
    y = (shape.cy - pivot[1]) / DRAG_SCALE
    w = (shape.w + 2 * grow) / DRAG_SCALE
    h = (shape.h + 2 * grow) / DRAG_SCALE
    color = color or shape.color
    node = {"name": shape.name, "position": [r4(x), r4(y), r4(depth)]}
    if shape.kind in ("tank", "dome") and grow == 0.0 and color == shape.color:
        # Meshes are flattened in depth so they never reach into the layers in front of them.
        if shape.kind == "tank":
            node["rotation"] = [0, 0, 90]
            node["scale"] = [r4(h), r4(w / 2), 0.12]  # the cylinder mesh is two units long
            node["components"] = [{"type": "MeshRenderer", "mesh": "Cylinder", "color": color}]
        else:
            node["scale"] = [r4(w), r4(h), 0.12]
            node["components"] = [{"type": "MeshRenderer", "mesh": "Sphere", "color": color}]
        return node
    sprite = {"rect": "Square", "tank": "Square", "ellipse": "Circle", "dome": "Circle", "tri": "Triangle"}[shape.kind]
    if shape.angle:
        node["rotation"] = [0, 0, r4(shape.angle)]
    node["components"] = [{"type": "SpriteRenderer", "shape": sprite, "size": [r4(w), r4(h)], "color": color}]
    return node


def part_drawing(part, pivot):
    return [shape_object(s, pivot, r4(part.layer - i * 0.003)) for i, s in enumerate(part.shapes)]


def outline_drawing(part, pivot):
    edges = [shape_object(s, pivot, r4(0.9 - i * 0.001), OUTLINE_EDGE, OUTLINE_BORDER) for i, s in enumerate(part.shapes)]
    fills = [shape_object(s, pivot, r4(0.8 - i * 0.001), OUTLINE_FILL) for i, s in enumerate(part.shapes)]
    for node in edges:
        node["name"] += "Edge"
    return edges + fills


def touch_size(part):
    """The part's collider at its resting scale: its drawing, never smaller than a finger."""
    x0, y0, x1, y1 = bounds(part.shapes)
    w = (x1 - x0) / DRAG_SCALE * REST_SCALE
    h = (y1 - y0) / DRAG_SCALE * REST_SCALE
    return max(w, FINGER), max(h, FINGER)


def lay_out_tray(parts, level):
    """Rest positions (world x, y) for the parts: shuffled rows, centred on the tray."""
    order = list(range(len(parts)))
    random.Random(level * 7919 + 17).shuffle(order)
    width_limit = 2 * (VIEW_HALF_WIDTH - TRAY_MARGIN)
    rows, row, row_width = [], [], 0.0
    for index in order:
        w, _ = touch_size(parts[index])
        needed = w if not row else row_width + PART_GAP + w
        if row and needed > width_limit:
            rows.append(row)
            row, needed = [], w
        row.append(index)
        row_width = needed
    rows.append(row)

    heights = [max(touch_size(parts[i])[1] for i in r) for r in rows]
    total = sum(heights) + PART_GAP * 2 * (len(rows) - 1)
    if total > TRAY_TOP - TRAY_BOTTOM:
        raise SystemExit(f"level {level}: the parts do not fit on the tray")
    positions = {}
    top = (TRAY_TOP + TRAY_BOTTOM) / 2 + total / 2
    for r, height in zip(rows, heights):
        widths = [touch_size(parts[i])[0] for i in r]
        free = width_limit - sum(widths)
        gap = min(free / (len(r) + 1), 1.2)
        x = -(sum(widths) + gap * (len(r) - 1)) / 2
        for i, w in zip(r, widths):
            positions[i] = (x + w / 2, top - height / 2)
            x += w + gap
        top -= height + 2 * PART_GAP
    return [positions[i] for i in range(len(parts))]


def build_level(level, truck):
    parts = truck.parts
    if len(parts) != PARTS_PER_LEVEL:
        raise SystemExit(f"{truck.name}: {len(parts)} parts, every level needs {PARTS_PER_LEVEL}")
    names = [p.name for p in parts]
    if len(set(names)) != len(names):
        raise SystemExit(f"{truck.name}: part names repeat")
    x0, _, x1, y1 = bounds([s for p in parts for s in p.shapes])
    shift = -(x0 + x1) / 2
    if (x1 - x0) / 2 > VIEW_HALF_WIDTH - 0.1 or y1 + ROAD > TRUCK_TOP_LIMIT:
        raise SystemExit(f"{truck.name}: the assembled truck does not fit the screen")

    rests = lay_out_tray(parts, level)
    outlines, loose = [], []
    for part, rest in zip(parts, rests):
        px0, py0, px1, py1 = bounds(part.shapes)
        pivot = ((px0 + px1) / 2, (py0 + py1) / 2)
        home = (pivot[0] + shift, pivot[1] + ROAD)
        if abs(home[0] - rest[0]) <= SNAP_REACH and abs(home[1] - rest[1]) <= SNAP_REACH:
            raise SystemExit(f"{truck.name}: {part.name} rests within snapping reach of its outline")
        outlines.append({"name": part.name, "position": [r4(home[0]), r4(home[1]), 0],
                         "scale": [DRAG_SCALE, DRAG_SCALE, 1], "children": outline_drawing(part, pivot)})
        w, h = touch_size(part)
        loose.append({
            "name": part.name,
            "position": [r4(rest[0]), r4(rest[1]), 0],
            "scale": [REST_SCALE, REST_SCALE, 1],
            "components": [
                {"type": "BoxCollider2D", "size": [r4(w / REST_SCALE), r4(h / REST_SCALE)]},
                {"type": "PartBottom", "partTop": f"Outlines/{part.name}", "scaleLevel": DRAG_SCALE},
            ],
            "children": part_drawing(part, pivot),
        })
    name = template_name(level)
    return {
        "name": name,
        "components": [{"type": "LevelManagerGame1", "_partTop": [f"Outlines/{p.name}" for p in parts],
                        "partSum": "LevelVariableGame1"}],
        "children": [{"name": "Outlines", "children": outlines}, {"name": "Parts", "children": loose}],
    }


def render(data):
    return json.dumps(data, indent=1) + "\n"


def render_events(events):
    """One event a line, as input scripts are usually read."""
    return "[\n" + ",\n".join("  " + json.dumps(e) for e in events) + "\n]\n"


def outputs():
    files = {}
    trucks = [make() for make in TRUCKS]
    for level, truck in enumerate(trucks):
        files[TEMPLATES / f"{template_name(level)}.json"] = render(build_level(level, truck))
    files[SCENES / "Game1Menu.json"] = render(scenes.menu_scene([t.name for t in trucks]))
    level_one = build_level(1, trucks[1])
    files[FIXTURES / "Game1LevelOne.input.json"] = render_events(playscript.level_one_script(level_one))
    files[SCENES / "Game1Level.json"] = render(scenes.level_scene([template_name(i) for i in range(len(trucks))]))
    return files


def main():
    return generated.main(__doc__, __file__, ROOT, outputs)


if __name__ == "__main__":
    sys.exit(main())
