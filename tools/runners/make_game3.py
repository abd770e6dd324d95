"""Writes the Game 3 truck runner's content: the truck models and their drivable twins, the track
tiles, the pickups and hazards, and the two scenes ("Game3Menu", "Game3Level").

Run from anywhere:  python3 tools/runners/make_game3.py  (--check: compare with the checked-in files)

Track geometry. The game's tile generator lays tiles end to end along +z; start and middle tiles
stand at world x = -50 and 2 units above their template's height, the finish tile at x = 26.6
without the rise. So every tile draws its road at local x = -(its world x), and the templates'
heights are chosen so that every road starts and ends at world height 0: the lane at world x = 0
runs unbroken from the start to the finish. Start and middle tiles are 54 long, the finish tile
24. These numbers are read from the generator's source (game/runners/TileGenerator.cpp), the one
place they are written.
"""

import json
import math
import re
import sys
from pathlib import Path

sys.path.insert(1, str(Path(__file__).resolve().parents[1]))  # tools/, for the shared writer

import generated

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

LAYOUT_SOURCE = ROOT / "game" / "runners" / "TileGenerator.cpp"


def track_layout():
    """The truck track's layout as the game lays it, read from the tile generator's own source
    (kTruckTrack and kTileRaise), so that the tiles and the game never disagree."""
    text = LAYOUT_SOURCE.read_text()
    layout = re.search(r"kTruckTrack\s*\{([^}]*)\}", text)
    raise_ = re.search(r"kTileRaise\s*=\s*(-?[\d.]+)f?\s*;", text)
    if not layout or not raise_:
        sys.exit(f"{LAYOUT_SOURCE}: kTruckTrack or kTileRaise not found")
    fields = {name: float(value) for name, value in re.findall(r"\.(\w+)\s*=\s*(-?[\d.]+)f?", layout.group(1))}
    return fields, float(raise_.group(1))


_LAYOUT, TILE_RAISE = track_layout()
TILE_X, FINISH_X = _LAYOUT["tileX"], _LAYOUT["finishX"]
START_LENGTH, TILE_LENGTH, FINISH_LENGTH = _LAYOUT["startLength"], _LAYOUT["middleLength"], _LAYOUT["finishLength"]
# The height of the start and middle templates, which puts their roads at world height 0.
TILE_Y = -int(TILE_RAISE) if TILE_RAISE.is_integer() else -TILE_RAISE
ROAD_WIDTH, BANK_WIDTH, BANK_DEPTH = 7.0, 12.0, 9.0
ROAD, BANK, STRIPE = "#5A5F66", "#6DBE4F", "#F4F4F0"
DEAD_HEIGHT = -8.0

# ---------------------------------------------------------------------------------------------
# Object helpers


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    node = {"name": name}
    node.update(extra)
    if position is not None:
        node["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        node["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        node["scale"] = [round(v, 4) for v in scale]
    if components:
        node["components"] = components
    if children:
        node["children"] = children
    return node


def mesh(kind, color):
    return {"type": "MeshRenderer", "mesh": kind, "color": color}


def box(name, centre, size, color, rotation=None, collider=False):
    comps = [mesh("Box", color)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, centre, rotation, size, comps)


def cylinder(name, centre, diameter, length, color, axis="y", rotation=None):
    """A cylinder `length` long along `axis`; the renderer's cylinder is 2 units tall."""
    rot = rotation or {"x": [0, 0, 90], "y": None, "z": [90, 0, 0]}[axis]
    return obj(name, centre, rot, [diameter, length / 2, diameter], [mesh("Cylinder", color)])


def sphere(name, centre, diameter, color):
    return obj(name, centre, None, [diameter] * 3, [mesh("Sphere", color)])




# ---------------------------------------------------------------------------------------------
# Trucks. Model space: ground at y = 0, the truck faces +z. Each truck is a list of body shapes
# and a list of wheels (x, z, radius, width); the showroom model draws the wheels fixed, the
# drivable truck hangs them on wheel colliders.

TYRE, RIM, GLASS, LIGHT, CHROME = "#23262C", "#C3CBD3", "#A8DCF0", "#FFE066", "#9AA3AD"


def cab(z, y, w, h, d, color, glass=True):
    parts = [box("Cab", [0, y + h / 2, z], [w, h, d], color)]
    if glass:
        parts.append(box("Windscreen", [0, y + h * 0.62, z + d / 2 + 0.01], [w * 0.84, h * 0.42, 0.04], GLASS))
        parts.append(box("SideWindow", [0, y + h * 0.62, z], [w + 0.02, h * 0.38, d * 0.6], GLASS))
    return parts


def lights(z, y, half_x):
    return [sphere("LightL", [-half_x, y, z], 0.28, LIGHT), sphere("LightR", [half_x, y, z], 0.28, LIGHT)]


def four_wheels(front, rear, r, w, half_track):
    return [(-half_track, front, r, w), (half_track, front, r, w), (-half_track, rear, r, w), (half_track, rear, r, w)]


def truck_bigfoot():
    r = 0.85
    body = [
        box("Frame", [0, 1.05, 0], [1.3, 0.35, 3.6], "#3A3F47"),
        box("Tub", [0, 1.75, -0.2], [2.0, 0.7, 3.4], "#E63B2E"),
        *cab(0.1, 2.1, 1.7, 0.9, 1.5, "#E63B2E"),
        box("Flame", [0, 1.78, 1.2], [2.02, 0.25, 0.9], "#FFD23F"),
        box("RollBar", [0, 3.15, -0.75], [1.6, 0.15, 0.15], CHROME),
        *lights(1.5, 1.8, 0.6),
    ]
    return body, four_wheels(1.35, -1.35, r, 0.8, 1.25)


def truck_pickup():
    r = 0.45
    body = [
        box("Chassis", [0, 0.75, 0], [1.9, 0.55, 4.4], "#2F80ED"),
        *cab(0.55, 1.0, 1.8, 0.85, 1.5, "#2F80ED"),
        box("Bed", [0, 1.15, -1.25], [1.9, 0.35, 1.9], "#1E5FB8"),
        box("Tailgate", [0, 1.25, -2.18], [1.9, 0.55, 0.08], "#2F80ED"),
        box("Bumper", [0, 0.6, 2.22], [2.0, 0.25, 0.12], CHROME),
        *lights(2.2, 0.9, 0.7),
    ]
    return body, four_wheels(1.45, -1.4, r, 0.35, 0.95)


def truck_tractor():
    body = [
        box("Hood", [0, 1.25, 0.9], [1.1, 0.8, 1.8], "#3CB44B"),
        *cab(-0.6, 1.0, 1.5, 1.5, 1.3, "#3CB44B"),
        box("Roof", [0, 2.55, -0.6], [1.7, 0.1, 1.5], "#F4F4F0"),
        cylinder("Exhaust", [0.35, 2.3, 1.4], 0.14, 1.0, "#3A3F47"),
        box("Seat", [0, 1.2, -0.6], [0.9, 0.3, 0.8], "#3A3F47"),
        *lights(1.8, 1.4, 0.35),
    ]
    wheels = [(-0.9, 1.3, 0.45, 0.35), (0.9, 1.3, 0.45, 0.35), (-1.0, -0.9, 0.85, 0.6), (1.0, -0.9, 0.85, 0.6)]
    return body, wheels


def truck_dumper():
    body = [
        box("Frame", [0, 0.85, 0], [1.7, 0.4, 4.6], "#3A3F47"),
        *cab(1.55, 1.05, 2.0, 1.25, 1.3, "#FF8A24"),
        box("Dump", [0, 1.9, -0.75], [2.2, 1.3, 2.8], "#FFD23F", rotation=[-8, 0, 0]),
        box("DumpLip", [0, 2.6, 0.6], [2.2, 0.15, 0.35], "#E0B020"),
        *lights(2.22, 1.35, 0.75),
    ]
    wheels = [(-1.0, 1.55, 0.55, 0.45), (1.0, 1.55, 0.55, 0.45), (-1.0, -1.2, 0.55, 0.45), (1.0, -1.2, 0.55, 0.45)]
    return body, wheels


def truck_firetruck():
    body = [
        box("Body", [0, 1.35, -0.45], [2.0, 1.35, 3.7], "#D7263D"),
        *cab(1.75, 0.75, 2.0, 1.45, 1.2, "#D7263D"),
        box("Stripe", [0, 1.15, 0], [2.04, 0.16, 4.9], STRIPE),
        box("Ladder", [0, 2.15, -0.5], [0.7, 0.12, 3.9], CHROME),
        box("LadderRungs", [0, 2.24, -0.5], [0.5, 0.05, 3.7], "#C3CBD3"),
        sphere("Siren", [0, 2.3, 1.9], 0.35, "#3CB4E6"),
        box("Bumper", [0, 0.6, 2.4], [2.1, 0.25, 0.12], CHROME),
        *lights(2.37, 1.0, 0.75),
    ]
    return body, four_wheels(1.6, -1.5, 0.5, 0.45, 1.0)


def truck_towtruck():
    body = [
        box("Chassis", [0, 0.75, -0.2], [1.8, 0.45, 4.4], "#3A3F47"),
        *cab(1.0, 0.95, 1.9, 1.15, 1.5, "#F2C94C"),
        box("Deck", [0, 1.05, -1.2], [1.8, 0.2, 2.2], "#5B6470"),
        box("Boom", [0, 1.9, -1.5], [0.25, 0.25, 2.2], "#FF8A24", rotation=[-30, 0, 0]),
        cylinder("Hook", [0, 1.5, -2.5], 0.12, 0.7, CHROME),
        box("Beacon", [0, 2.2, 1.0], [1.0, 0.16, 0.3], "#FF8A24"),
        *lights(2.0, 1.15, 0.7),
    ]
    return body, four_wheels(1.45, -1.35, 0.5, 0.4, 0.95)


def truck_mixer():
    body = [
        box("Frame", [0, 0.85, 0], [1.6, 0.4, 4.8], "#3A3F47"),
        *cab(1.75, 1.05, 2.0, 1.2, 1.2, "#F4F4F0"),
        cylinder("Drum", [0, 2.0, -0.6], 1.7, 2.9, "#FF8A24", rotation=[-78, 0, 0]),
        cylinder("DrumBand", [0, 2.0, -0.6], 1.76, 0.3, "#F4F4F0", rotation=[-78, 0, 0]),
        box("Chute", [0, 1.4, -2.4], [0.4, 0.15, 0.9], CHROME, rotation=[30, 0, 0]),
        *lights(2.36, 1.35, 0.75),
    ]
    wheels = [(-1.0, 1.7, 0.55, 0.45), (1.0, 1.7, 0.55, 0.45), (-1.0, -1.4, 0.55, 0.45), (1.0, -1.4, 0.55, 0.45)]
    return body, wheels


def truck_icecream():
    body = [
        box("Van", [0, 1.55, -0.3], [2.0, 1.9, 3.8], "#FFB3D1"),
        box("Nose", [0, 1.05, 1.95], [2.0, 0.9, 0.9], "#FFB3D1"),
        box("Windscreen", [0, 1.95, 1.62], [1.7, 0.7, 0.04], GLASS, rotation=[-20, 0, 0]),
        box("Hatch", [1.01, 1.7, -0.5], [0.04, 0.8, 1.8], "#7FD6F5"),
        cylinder("Cone", [0, 2.95, -0.4], 0.5, 0.9, "#E8B06A"),
        sphere("Scoop", [0, 3.5, -0.4], 0.75, "#FFF6F0"),
        sphere("Cherry", [0, 3.9, -0.4], 0.22, "#E63B2E"),
        *lights(2.41, 1.15, 0.72),
    ]
    return body, four_wheels(1.5, -1.5, 0.45, 0.4, 0.95)


TRUCKS = [
    ("Bigfoot", truck_bigfoot),
    ("Pickup", truck_pickup),
    ("Tractor", truck_tractor),
    ("Dumper", truck_dumper),
    ("Firetruck", truck_firetruck),
    ("Towtruck", truck_towtruck),
    ("Mixer", truck_mixer),
    ("Icecream", truck_icecream),
]

# How each truck drives: its top speed (miles per hour, the car controller's unit) and its grip
# (0 to 1: how hard its wheels brake once the screen is let go, and how well they hold). Within
# these bounds every truck clears every jump held and, let go 2 s short of a trap, halts before it.
SPEED_RANGE, GRIP_RANGE = (28, 34), (0.3, 1.0)
FEEL = {
    "Bigfoot": (33, 0.8), "Pickup": (34, 0.4), "Tractor": (28, 1.0), "Dumper": (29, 0.7),
    "Firetruck": (32, 0.5), "Towtruck": (31, 0.6), "Mixer": (28, 0.9), "Icecream": (30, 0.3),
}
# Let go, a truck slows with its top-speed figure (about 9 m/s/s) or harder, by its grip: at least
# 10 m/s/s, and 10 more at full grip.
BRAKING, GRIP_BRAKING = 10.0, 10.0
BASE_FRICTION = 1.6  # the wheels' friction at no grip; full grip adds 1


def feel(name):
    top, grip = FEEL[name]
    assert SPEED_RANGE[0] <= top <= SPEED_RANGE[1] and GRIP_RANGE[0] <= grip <= GRIP_RANGE[1], name
    return top, grip


def truck_stats(name):
    """What the showroom's bars show of a truck: its top speed and grip, each from 0 to 1 on a
    scale a little wider than the trucks' range, so that even the slowest shows a bar."""
    top, grip = feel(name)
    return {"type": "TruckStats", "speed": round((top - 20) / (SPEED_RANGE[1] - 20), 3), "grip": grip}


def tyre(name, x, y, z, r, w):
    return obj(name, [x, y, z], children=[
        cylinder("Tyre", [0, 0, 0], 2 * r, w, TYRE, axis="x"),
        cylinder("Hub", [0.02 if x > 0 else -0.02, 0, 0], r, w + 0.02, RIM, axis="x"),
    ])


def showroom_model(name, body, wheels):
    parts = list(body)
    for i, (x, z, r, w) in enumerate(wheels):
        parts.append(tyre(f"Wheel{i}", x, r, z, r, w))
    return obj(name, components=[truck_stats(name)], children=parts)


# Every truck shares one body mass and suspension, so every truck lands alike; the wheels' size and
# place follow the model, and its top speed and grip its feel.
TRUCK_MASS = 2.0
SUSPENSION = 0.25
SPRING = 110.0  # N/m: about 8 cm of sag under the truck's 2 kg on four wheels
DAMPER = 18.0   # above critical for that spring and mass: the truck settles without bouncing


def body_bounds(body):
    """The box around a model's body shapes (their scales, rotations ignored): what collides."""
    lo, hi = [1e9] * 3, [-1e9] * 3
    for part in body:
        for child in [part] + part.get("children", []):
            if "scale" not in child:
                continue
            size = list(child["scale"])
            kind = child["components"][0]["mesh"]
            if kind == "Cylinder":
                size = [size[0], size[1] * 2, size[2]]
                if child.get("rotation") == [0, 0, 90]:
                    size = [size[1], size[0], size[2]]
                elif child.get("rotation"):
                    size = [size[0], size[2], size[1]]
            for i in range(3):
                lo[i] = min(lo[i], child["position"][i] - size[i] / 2)
                hi[i] = max(hi[i], child["position"][i] + size[i] / 2)
    return [(a + b) / 2 for a, b in zip(lo, hi)], [b - a for a, b in zip(lo, hi)]


def drivable_truck(name, body, wheels):
    lowest = min(r for _, _, r, _ in wheels)
    centre, size = body_bounds(body)
    top, grip = feel(name)
    wheel_objects, mesh_objects = [], []
    for i, (x, z, r, w) in enumerate(wheels):
        wheel_objects.append(obj(f"Wheel{i}", [x, r + SUSPENSION * 0.8, z], components=[
            {"type": "WheelCollider", "radius": r, "suspensionDistance": SUSPENSION,
             "suspensionSpring": SPRING, "suspensionDamper": DAMPER, "friction": round(BASE_FRICTION + grip, 3)}]))
        mesh_objects.append(tyre(f"WheelMesh{i}", x, r, z, r, w))
    return obj(
        f"G3Drive{name}", tag="Player",
        components=[
            {"type": "Rigidbody", "mass": TRUCK_MASS, "angularDrag": 0.05, "centerOfMass": [0, lowest, 0],
             "freezeRotationY": True, "freezeRotationZ": True, "interpolate": True},
            {"type": "BoxCollider", "size": [round(v, 3) for v in size], "center": [0, round(centre[1], 3), round(centre[2], 3)]},
            {"type": "CarController", "wheels": [f"Wheel{i}" for i in range(len(wheels))],
             "wheelModels": [f"WheelMesh{i}" for i in range(len(wheels))],
             "motorTorque": 0, "maxSpeed": top},
            {"type": "HoldDrive", "car": ".", "wheels": [f"Wheel{i}" for i in range(len(wheels))],
             "releaseBraking": round(BRAKING + GRIP_BRAKING * grip, 3)},
            {"type": "TouchHoldAccelerate", "isGrounded": True, "deadHeight": DEAD_HEIGHT,
             "_destroyCoinEffect": "G3CoinBurst"},
            {"type": "CarSelfRighting"},
            {"type": "AudioSource", "clip": "motor", "loop": True, "playOnAwake": True, "volume": 0.3},
        ],
        children=[obj("FlipDetector", [0, 2.5, 0]), obj("Body", children=list(body)), *wheel_objects, *mesh_objects],
    )


# ---------------------------------------------------------------------------------------------
# Track. A road profile is a list of (z, y) points in world-relative tile coordinates: z from
# -L/2 to L/2, y the road's top. Each stretch between two points is one tilted box (the road,
# solid) on a deep bank (solid as well, so a truck that drops into a gap meets its walls).


def road(profile, x_offset, name="Road", width=ROAD_WIDTH, bank=True, bare=()):
    """`bare` lists the stretches (by index) that get no bank under them."""
    parts = []
    for i in range(len(profile) - 1):
        (z0, y0), (z1, y1) = profile[i], profile[i + 1]
        if z1 - z0 <= 0:
            continue
        length = math.hypot(z1 - z0, y1 - y0)
        pitch = -math.degrees(math.atan2(y1 - y0, z1 - z0))
        up = (math.cos(math.radians(pitch)), math.sin(math.radians(pitch)))  # (y, z) of the box's up
        mid_z, mid_y = (z0 + z1) / 2, (y0 + y1) / 2
        t = 0.5
        parts.append(box(f"{name}{i}", [x_offset, mid_y - up[0] * t / 2, mid_z - up[1] * t / 2],
                         [width, t, length + 0.02], ROAD, rotation=[pitch, 0, 0], collider=True))
        if bank and i not in bare:
            parts.append(box(f"Bank{i}", [x_offset, mid_y - up[0] * (t + BANK_DEPTH / 2), mid_z - up[1] * (t + BANK_DEPTH / 2)],
                             [BANK_WIDTH, BANK_DEPTH, length], BANK, rotation=[pitch, 0, 0], collider=True))
    return parts


def curve(z0, z1, f, step=2.0):
    n = max(1, int(round((z1 - z0) / step)))
    return [(z0 + (z1 - z0) * i / n, f(i / n)) for i in range(n + 1)]


def bump(height):
    return lambda s: height * (1 - math.cos(2 * math.pi * s)) / 2


def coin(name, x, y, z):
    return {"name": name, "template": "G3Coin", "position": [x, y, z]}


def coins_along(prefix, x, points):
    return [coin(f"{prefix}{i}", x, y + 1.4, z) for i, (z, y) in enumerate(points)]


def height_at(profile, z):
    for (z0, y0), (z1, y1) in zip(profile, profile[1:]):
        if z0 <= z <= z1 and z1 > z0:
            return y0 + (y1 - y0) * (z - z0) / (z1 - z0)
    return 0.0


def scenery(x_offset, seed, length=TILE_LENGTH):
    """Trees and rocks off the road on both sides, drawn only."""
    parts = []
    for i in range(6):
        side = -1 if i % 2 == 0 else 1
        z = -length / 2 + 4 + (i * 8.3 + seed * 3.7) % (length - 8)
        x = x_offset + side * (9 + (i * 5.1 + seed * 2.3) % 9)
        y = -2.0
        parts.append(obj(f"Tree{i}", [x, y, z], children=[
            cylinder("Trunk", [0, 1.2, 0], 0.5, 2.4, "#7A4E2D"),
            sphere("Crown", [0, 3.2, 0], 2.8, "#3F8F3A" if i % 3 else "#4FA94A"),
        ]))
    return parts


def middle_tile(name, profile, extras, seed):
    x = -TILE_X
    children = road(profile, x) + scenery(x, seed) + extras
    return obj(name, [0, TILE_Y, 0], children=children)


def tile_hills():
    half = TILE_LENGTH / 2
    prof = [(-half, 0)] + curve(-half + 2, -half + 24, bump(2.6))[0:] + curve(-half + 26, half - 2, bump(1.8)) + [(half, 0)]
    prof = dedupe(prof)
    x = -TILE_X
    crest_a, crest_b = -half + 13, -half + 40
    extras = coins_along("Coin", x, [(crest_a - 3, height_at(prof, crest_a - 3)), (crest_a, 2.6), (crest_a + 3, height_at(prof, crest_a + 3)),
                                    (crest_b - 2, height_at(prof, crest_b - 2)), (crest_b + 2, height_at(prof, crest_b + 2))])
    extras.append({"name": "Cones", "position": [x, 0.5, -half + 26.5], "components": [
        {"type": "ObstacleRendering", "_obstacle": ["G3Cone", "G3Barrel", "G3Fence"]}]})
    return middle_tile("G3TileHills", prof, extras, 1)


def dedupe(points):
    out = []
    for p in points:
        if not out or p[0] > out[-1][0] + 1e-6:
            out.append(p)
    return out


def tile_jump():
    """A kicker, a gap and a landing slope: held all the way the truck clears it. The last two
    stretches of the kicker and the first two of the landing are bare slabs with no bank under
    them, so below the road the pit is three times as wide as the gap and its walls are steep: a
    truck that drops in finds nothing to wedge between or rest on, and falls through below the
    dead height to be respawned."""
    half = TILE_LENGTH / 2
    x = -TILE_X
    up = dedupe([(-half, 0)] + curve(-half + 8, -half + 18, lambda s: 2.2 * s, 2.5))
    landing = dedupe(curve(-half + 24, -half + 40, lambda s: 2.2 * (1 - s), 4.0) + [(half, 0)])
    children = road(up, x, "Kicker", bare={len(up) - 2, len(up) - 3}) + road(landing, x, "Landing", bare={0, 1}) + scenery(x, 2)
    children += [coin("Coin0", x, 4.6, -half + 20), coin("Coin1", x, 4.9, -half + 22), coin("Coin2", x, 4.6, -half + 24)]
    children += [gem("Gem0", x, 1.4 + 1.2, -half + 30), gem("Gem1", x, 0.6 + 1.2, -half + 36)]
    children += [box("ArrowL", [x - 3.2, 1.5, -half + 17.5], [0.3, 1.6, 0.3], "#FFD23F"),
                 box("ArrowR", [x + 3.2, 1.5, -half + 17.5], [0.3, 1.6, 0.3], "#FFD23F")]
    return obj("G3TileJump", [0, TILE_Y, 0], children=children)


def tile_dip():
    half = TILE_LENGTH / 2
    x = -TILE_X
    prof = dedupe([(-half, 0)] + curve(-half + 4, half - 4, lambda s: -3.2 * (1 - math.cos(2 * math.pi * s)) / 2) + [(half, 0)])
    extras = [gem("Gem0", x, height_at(prof, -half + 12) + 1.2, -half + 12),
              gem("Gem1", x, height_at(prof, -half + 18) + 1.2, -half + 18)]
    extras += coins_along("Coin", x, [(z, height_at(prof, z)) for z in (-2, 0, 2)])
    extras.append({"name": "Knock", "position": [x, height_at(prof, 5) + 0.5, 5], "components": [
        {"type": "ObstacleRendering", "_obstacle": ["G3Cone", "G3Barrel", "G3Fence"]}]})
    return middle_tile("G3TileDip", prof, extras, 3)


def tile_windmill():
    half = TILE_LENGTH / 2
    x = -TILE_X
    prof = [(-half, 0), (half, 0)]
    extras = [{"name": "Windmill", "template": "G3Windmill", "position": [x, 0, 4]}]
    extras += [coin(f"Coin{i}", x, 1.4, z) for i, z in enumerate((-18, -14, -10, 14, 18))]
    return middle_tile("G3TileWindmill", prof, extras, 4)


def tile_boom():
    half = TILE_LENGTH / 2
    x = -TILE_X
    prof = dedupe([(-half, 0)] + curve(-half + 2, -half + 20, bump(1.4)) + [(half, 0)])
    extras = [{"name": "Boom", "template": "G3Boom", "position": [x - 5.5, 0, 10]}]
    extras.append({"name": "Barrels", "position": [x, 0.6, 22], "components": [
        {"type": "ObstacleRendering", "_obstacle": ["G3Barrel", "G3Cone"]}]})
    extras += coins_along("Coin", x, [(z, height_at(prof, z)) for z in (-20, -16, -12)])
    return middle_tile("G3TileBoom", prof, extras, 5)


def tile_traffic():
    """A flat stretch beside a motorway: cars run along the side lanes, the truck's lane is free."""
    half = TILE_LENGTH / 2
    x = -TILE_X
    prof = [(-half, 0), (half, 0)]
    extras = road([(-half, 0), (half, 0)], x + 9, "SideLane", width=6, bank=False)
    cars = []
    for i, (dz, color) in enumerate(((-20, "#3CB4E6"), (-2, "#FFD23F"), (16, "#7CE07C"))):
        cars.append(obj(f"Car{i}", [x + 9, 0, dz], components=[{"type": "Traffic", "moveTrafficSpeed": 7 + 2 * i}],
                        children=[box("Body", [0, 0.7, 0], [1.8, 0.8, 3.6], color),
                                  box("Top", [0, 1.35, -0.2], [1.6, 0.6, 1.8], GLASS),
                                  *[cylinder(f"W{j}", [sx * 0.9, 0.35, sz * 1.2], 0.7, 0.3, TYRE, axis="x")
                                    for j, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1)))]]))
    extras += cars
    extras.append({"name": "Gate", "position": [x, 0.5, 0], "components": [
        {"type": "ObstacleRendering", "_obstacle": ["G3Fence", "G3Cone"]}]})
    extras += [coin(f"Coin{i}", x, 1.4, z) for i, z in enumerate((-12, -8, 8, 12, 20))]
    return middle_tile("G3TileTraffic", prof, extras, 6)


def tile_start():
    x = -TILE_X
    # A wide start plaza.
    children = [box("Ground", [x, -0.5, 0], [16, 1, START_LENGTH], ROAD, collider=True),
                box("Bank", [x, -5.5, 0], [BANK_WIDTH + 4, BANK_DEPTH, START_LENGTH], BANK, collider=True)]
    children += [box("StartLine", [x, 0.01, -10], [7, 0.02, 0.6], STRIPE)]
    children += [box("PostL", [x - 4.5, 2.5, -10], [0.5, 5, 0.5], "#2B6EA8"), box("PostR", [x + 4.5, 2.5, -10], [0.5, 5, 0.5], "#2B6EA8"),
                 box("Banner", [x, 5.2, -10], [9.5, 1.0, 0.3], "#FFD23F")]
    children += [coin(f"Coin{i}", x, 1.4, z) for i, z in enumerate((14, 18, 22))]
    children += scenery(x, 0)
    return obj("G3TileStart", [0, TILE_Y, 0], children=children)


def tile_finish():
    half = FINISH_LENGTH / 2
    x = -FINISH_X
    children = road([(-half, 0), (half, 0)], x)
    children += [box("Checker" + str(i), [x - 3 + i, 0.01, -2], [1, 0.02, 1], "#111111" if i % 2 else STRIPE) for i in range(7)]
    children += [box("PostL", [x - 4.2, 4, 0], [0.6, 8, 0.6], "#E63B2E"), box("PostR", [x + 4.2, 4, 0], [0.6, 8, 0.6], "#E63B2E")]
    # The solid finish: a tall wall of light the truck drives into, too tall to be jumped.
    children.append(obj("FinishWall", [x, 4, 0.6], scale=[8, 8, 0.4], tag="FinishBox", components=[
        mesh("Box", "#FFF6A8"), {"type": "BoxCollider"}]))
    children.append(obj("FinishCube", [x, 8.4, 0.6], scale=[9, 0.9, 0.6], components=[mesh("Box", "#3CB44B")]))
    children += scenery(x, 7, FINISH_LENGTH)[:2]
    return obj("G3TileFinish", [0, 0, 0], children=children)


def gem(name, x, y, z):
    return {"name": name, "template": "G3Gem", "position": [x, y, z]}


# ---------------------------------------------------------------------------------------------
# Pickups and hazards


def pickups_and_hazards():
    out = {}
    out["G3Coin"] = obj("G3Coin", tag="Coin", components=[
        {"type": "SphereCollider", "radius": 0.9, "isTrigger": True}, {"type": "CoinContact"}], children=[
        obj("Spin", components=[{"type": "RotatorObject", "speedRotation": [0, 1.8, 0]}], children=[
            cylinder("Face", [0, 0, 0], 1.1, 0.18, "#FFD23F", axis="z"),
            cylinder("Rim", [0, 0, 0], 0.7, 0.2, "#F2B01E", axis="z")])])
    out["G3CoinBurst"] = obj("G3CoinBurst", components=[
        {"type": "ParticleSystem", "duration": 0.6, "bursts": [[0, 18, 24]], "lifetime": [0.4, 0.7], "speed": [2, 4],
         "size": [0.15, 0.25], "gravity": 0.6, "colors": ["#FFD23F", "#FFF6A8"], "round": True}])
    out["G3Gem"] = obj("G3Gem", components=[
        {"type": "SphereCollider", "radius": 0.8, "isTrigger": True}, {"type": "DownhillGem", "effPrefab": "G3GemBurst"}],
        children=[obj("Spin", components=[{"type": "RotatorObject", "speedRotation": [0, 2.4, 0]}], children=[
            obj("Stone", rotation=[45, 0, 45], scale=[0.7, 0.7, 0.7], components=[mesh("Box", "#B05CFF")])])])
    out["G3GemBurst"] = obj("G3GemBurst", components=[
        {"type": "ParticleSystem", "playOnAwake": False, "duration": 0.8, "bursts": [[0, 30, 40]], "lifetime": [0.5, 0.9],
         "speed": [3, 6], "size": [0.15, 0.3], "gravity": 0.4, "colors": ["#B05CFF", "#E3B8FF", "#FFFFFF"]}])
    out["G3Puff"] = obj("G3Puff", components=[
        {"type": "ParticleSystem", "duration": 0.6, "bursts": [[0, 20, 26]], "lifetime": [0.5, 0.8], "speed": [2, 4],
         "size": [0.25, 0.4], "gravity": 0.2, "colors": ["#E8D39A", "#FFFFFF"], "round": True}])
    # Knock-down obstacles: the truck drives through their volume and they drop away.
    knock = lambda name, parts, size: obj(name, components=[
        {"type": "Rigidbody", "mass": 0.5}, {"type": "BoxCollider", "size": size, "isTrigger": True},
        {"type": "TrekObstrContakt"}], children=parts)
    out["G3Cone"] = knock("G3Cone", [cylinder("Cone", [-1.2, 0.0, 0], 0.6, 1.0, "#FF8A24"), cylinder("Cone2", [1.2, 0.0, 0], 0.6, 1.0, "#FF8A24"),
                                     box("Tape", [0, 0.3, 0], [2.4, 0.12, 0.05], STRIPE)], [3.4, 1.0, 0.8])
    out["G3Fence"] = knock("G3Fence", [box("Rail", [0, 0.2, 0], [5, 0.25, 0.15], "#E63B2E"), box("Rail2", [0, -0.3, 0], [5, 0.25, 0.15], STRIPE),
                                       box("PostL", [-2.4, -0.1, 0], [0.2, 1.0, 0.2], "#3A3F47"), box("PostR", [2.4, -0.1, 0], [0.2, 1.0, 0.2], "#3A3F47")], [5, 1.0, 0.6])
    # Bursting barrels: light bodies the truck shoves, then they burst.
    out["G3Barrel"] = obj("G3Barrel", components=[
        {"type": "Rigidbody", "mass": 0.15}, {"type": "BoxCollider", "size": [0.9, 1.1, 0.9]},
        {"type": "DeleteObstacles", "_victoriEffect": "G3Puff"}], children=[
        cylinder("Drum", [0, 0, 0], 0.9, 1.1, "#2B6EA8"), cylinder("Band", [0, 0, 0], 0.94, 0.12, "#FFD23F")])
    # The moving traps. Their volumes ask for a restart; they turn, so a player who lets go and
    # waits gets through. Each volume is the size of what is drawn of it. A truck let go 2 s short
    # of a trap at full speed halts some 18 units short of it; from there it needs about 2.2 s to
    # be through once an arm has swept past, so each trap leaves the lane free for longer: the
    # windmill's blades pass 4.5 s apart (one turn in 9 s) and are low over the lane for about 1 s.
    out["G3Windmill"] = obj("G3Windmill", children=[
        box("TowerL", [-4.6, 4.5, 0], [0.6, 9, 0.6], "#8A55D8"), box("TowerR", [4.6, 4.5, 0], [0.6, 9, 0.6], "#8A55D8"),
        box("Beam", [0, 8.9, 0], [9.8, 0.6, 0.6], "#8A55D8"),
        obj("Rotor", [0, 8.6, 0], components=[{"type": "RotatorObject", "speedRotation": [0, 0, 0.4]}], children=[
            obj(f"Blade{i}", rotation=[0, 0, i * 180], tag="ContactBox", components=[
                {"type": "BoxCollider", "size": [1.0, 7.2, 0.6], "center": [0, -3.6, 0], "isTrigger": True}, {"type": "StuntTrap"}],
                children=[box("Paddle", [0, -3.6, 0], [1.0, 7.2, 0.5], "#E63B2E" if i == 0 else "#FFD23F")]) for i in range(2)]),
        sphere("Hub", [0, 8.6, -0.4], 1.0, STRIPE)])
    # The boom turns once in 6 s and lies across the lane for 1.5 s of it: a truck waiting short of
    # its sweep crosses in under 2 s once the arm has passed.
    out["G3Boom"] = obj("G3Boom", children=[
        cylinder("Post", [0, 1.0, 0], 0.9, 2.0, "#3A3F47"),
        obj("Arm", [0, 1.3, 0], tag="ContactBox", components=[
            {"type": "RotatorObject", "speedRotation": [0, 0.6, 0]},
            {"type": "BoxCollider", "size": [7.9, 0.8, 0.8], "center": [3.95, 0, 0], "isTrigger": True}, {"type": "StuntTrap"}],
            children=[box("Beam", [3.75, 0, 0], [7.5, 0.5, 0.5], "#E63B2E"),
                      box("StripeA", [2.5, 0, 0], [0.9, 0.54, 0.54], STRIPE), box("StripeB", [5.5, 0, 0], [0.9, 0.54, 0.54], STRIPE),
                      sphere("Tip", [7.5, 0, 0], 0.8, "#FFD23F")])])
    return out


# ---------------------------------------------------------------------------------------------
# Scenes


def ui(name, anchor_min, anchor_max, position, size, pivot=None, components=None, children=None, active=None):
    rect = {"type": "UiRect", "anchorMin": anchor_min, "anchorMax": anchor_max, "position": position, "size": size}
    if pivot:
        rect["pivot"] = pivot
    node = {"name": name}
    if active is not None:
        node["active"] = active
    node["components"] = [rect] + (components or [])
    if children:
        node["children"] = children
    return node


def label(name, text, size, color="#FFFFFF", anchor_min=(0, 0), anchor_max=(1, 1), position=(0, 0), rect=(0, 0)):
    return ui(name, list(anchor_min), list(anchor_max), list(position), list(rect), [0.5, 0.5],
              [{"type": "TextLabel", "text": text, "fontSize": size, "color": color}])


def image(color, shape=None, raycast=False):
    c = {"type": "Image", "color": color}
    if shape is not None:
        c["shape"] = shape
    if not raycast:
        c["raycastTarget"] = False
    return c


def button(name, anchor, position, size, color, text, text_size, binding, extra=None):
    comps = [{"type": "Image", "color": color}, {"type": "Button", "onClick": [binding]}] + (extra or [])
    return ui(name, anchor, anchor, position, size, [0.5, 0.5], comps, [label("Label", text, text_size)])


def turned(node, position, size, anchor=None, pivot=None):
    """`node` with a LandscapeRect: where it sits while the screen is wider than tall."""
    rect = {**node["components"][0], "type": "LandscapeRect", "position": list(position), "size": list(size)}
    if anchor:
        rect["anchorMin"] = rect["anchorMax"] = list(anchor)
    if pivot:
        rect["pivot"] = list(pivot)
    node["components"].insert(1, rect)
    return node


def badge(name, anchor, pivot, position, caption, value_name, value):
    return ui(name, anchor, anchor, position, [360, 130], pivot, [image("#00000055")], [
        label("Caption", caption, 52, anchor_max=(0.62, 1)),
        label(value_name, value, 76, anchor_min=(0.62, 0))])


def coin_badge():
    return ui("Coins", [0, 1], [0, 1], [40, -60], [360, 130], [0, 1], [image("#00000055")], [
        ui("Icon", [0, 0.5], [0, 0.5], [70, 0], [90, 90], [0.5, 0.5], [image("#FFD23F", 1)]),
        ui("Count", [0, 0], [1, 1], [50, 0], [-100, 0], [0.5, 0.5], [{"type": "TextLabel", "text": "0", "fontSize": 76, "color": "#FFFFFF"}])])


def stat_bar(name, caption, y, color):
    """A caption and a bar under the truck's name; the showroom fills the bar."""
    return ui(name, [0.5, 0], [0.5, 0], [0, y], [560, 64], [0.5, 0.5], [image("#00000055")], [
        label("Caption", caption, 48, anchor_max=(0.3, 1)),
        ui("Bar", [0.32, 0.25], [0.97, 0.75], [0, 0], [0, 0], [0.5, 0.5], [image("#FFFFFF44")], [
            ui("Fill", [0, 0], [1, 1], [0, 0], [0, 0], [0.5, 0.5],
               [{"type": "Image", "color": color, "fillMethod": 1, "fillAmount": 0, "raycastTarget": False}])])])


def menu_scene():
    objects = [
        # Far enough back that the longest truck, seen from its front corner, fits a 9:21 phone.
        # Looking down a little more than at the truck, so that it stands above the middle, clear of
        # the buttons below it; on a tall phone it keeps a margin to either side.
        obj("Main Camera", [9.6, 5.7, 13.0], [20, 216, 0], components=[
            {"type": "Camera", "main": True, "fieldOfView": 50, "minHorizontalFieldOfView": 36, "backgroundColor": "#9BD7F0"}]),
        obj("Sun", rotation=[50, 150, 0], components=[{"type": "DirectionalLight", "intensity": 1.1}]),
        obj("RenderSettings", components=[{"type": "RenderSettings", "fog": True, "fogColor": "#CDEBF5", "fogMode": "Linear",
                                           "fogStartDistance": 25, "fogEndDistance": 90, "ambientColor": "#8A97A8"}]),
        {"name": "SoundManager", "template": "SoundManager"},
        obj("Grass", [0, -0.05, 10], scale=[10, 1, 10], components=[mesh("Plane", "#7CC35A")]),
        obj("Stand", [0, -1, 0], children=[
            cylinder("Turntable", [0, 0.6, 0], 7.0, 0.5, "#F1F3F5"),
            cylinder("Rim", [0, 0.4, 0], 7.6, 0.4, "#E63B2E")]),
        obj("Garage", [0, 0, -7], children=[
            box("Wall", [0, 3, 0], [18, 6, 0.4], "#F4F4F0"), box("Door", [0, 2.2, 0.25], [7, 4.4, 0.1], "#9AA3AD"),
            box("Roof", [0, 6.2, 0.6], [19, 0.5, 2], "#E63B2E")]),
        obj("ConeLeft", [-5.5, 0.5, 1.5], scale=[0.7, 0.5, 0.7], components=[mesh("Cylinder", "#FF8A24")]),
        obj("ConeRight", [5.5, 0.5, 2.5], scale=[0.7, 0.5, 0.7], components=[mesh("Cylinder", "#FF8A24")]),
        obj("Showroom", components=[{"type": "ButtonManagerMenu3", "coinText": "Canvas/Coins/Count", "levelCaunt": "Canvas/Level/Number",
                                     "carName": "Canvas/TruckName", "_buildPoint": "Stand",
                                     "_levelMenuGame3": [n for n, _ in TRUCKS],
                                     "_buttonRight": "Canvas/ButtonRight", "_buttonLeft": "Canvas/ButtonLeft",
                                     "speedBar": "Canvas/Speed/Bar/Fill", "gripBar": "Canvas/Grip/Bar/Fill"}]),
        obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1080, 1920]}, {"type": "UiRect"}], children=[
            turned(label("Title", "Truck Run", 130, anchor_min=(0.5, 1), anchor_max=(0.5, 1), position=(0, -330), rect=(1000, 180)),
                   position=(0, -110), size=(600, 180)),
            coin_badge(),
            badge("Level", [1, 1], [1, 1], [-40, -60], "LEVEL", "Number", "1"),
            # Upright, the name, the bars and the arrows sit below the truck; turned, the arrows go to
            # its sides and DRIVE to the bottom right corner.
            turned(label("TruckName", "", 96, anchor_min=(0.5, 0), anchor_max=(0.5, 0), position=(0, 760), rect=(560, 140)),
                   position=(0, 440), size=(700, 120)),
            turned(stat_bar("Speed", "SPEED", 650, "#FFD23F"), position=(0, 320), size=(560, 64)),
            turned(stat_bar("Grip", "GRIP", 585, "#3CB44B"), position=(0, 250), size=(560, 64)),
            turned(button("ButtonLeft", [0, 0], [130, 700], [200, 200], "#2B6EA8", "<", 120,
                          {"target": "Showroom", "type": "ButtonManagerMenu3", "call": "LeftMenuArena"}),
                   position=(130, 540), size=(200, 200)),
            turned(button("ButtonRight", [1, 0], [-130, 700], [200, 200], "#2B6EA8", ">", 120,
                          {"target": "Showroom", "type": "ButtonManagerMenu3", "call": "RightMenuArena"}),
                   position=(-130, 540), size=(200, 200)),
            turned(button("ButtonStart", [0.5, 0], [0, 440], [640, 200], "#3CB44B", "DRIVE", 110,
                          {"target": "Showroom", "type": "ButtonManagerMenu3", "call": "StartLevelGame3"}),
                   position=(-40, 40), size=(560, 180), anchor=(1, 0), pivot=(1, 0)),
            {"name": "Back", "template": "BackButton"},
        ]),
    ]
    return {"objects": objects}


def panel(name, behaviour, title, title_color, main_name, main_text, main_color, main_call):
    return ui(name, [0, 0], [1, 1], [0, 0], [0, 0], None, [{"type": "Image", "color": "#00000099"}, {"type": behaviour}], [
        ui("Card", [0.5, 0.5], [0.5, 0.5], [0, 0], [860, 900], [0.5, 0.5], [{"type": "Image", "color": "#FFFFFF"}], [
            label("Title", title, 104, title_color, (0.5, 1), (0.5, 1), (0, -150), (800, 160)),
            button(main_name, [0.5, 0.5], [0, -20], [600, 200], main_color, main_text, 90,
                   {"target": f"Canvas/{name}", "type": behaviour, "call": main_call}),
            button("ButtonMenu", [0.5, 0], [0, 150], [600, 170], "#2B6EA8", "MENU", 80,
                   {"target": f"Canvas/{name}/Card/ButtonMenu", "type": "MoveMenu", "call": "MenuStart"},
                   [{"type": "MoveMenu", "nameMenu": "Game3Menu"}]),
        ])], active=False)


def pause_canvas():
    """The pause button and its panel, as every level has them: Pause stops the run; the panel
    resumes it, plays the level afresh or goes to the showroom. Drawn over the run's own panels."""
    def choice(name, caption, color, y):
        return button(name, [0.5, 0.5], [0, y], [600, 170], color, caption, 72,
                      {"target": "Paused/Pause", "type": "PauseMenu", "call": name})
    pause = button("Pause", [1, 1], [-140, -125], [200, 130], "#1D3557CC", "II", 72,
                   {"target": "Paused/Pause", "type": "PauseMenu", "call": "Pause"},
                   [{"type": "PauseMenu", "pausePanel": "Paused/Panel", "nameMenu": "Game3Menu"}])
    card = ui("Card", [0.5, 0.5], [0.5, 0.5], [0, 0], [800, 900], [0.5, 0.5], [{"type": "Image", "color": "#1D3557"}], [
        label("Title", "PAUSED", 110, anchor_min=(0.5, 1), anchor_max=(0.5, 1), position=(0, -130), rect=(700, 150)),
        choice("Resume", "RESUME", "#3CB44B", 60),
        choice("Restart", "RESTART", "#2B6EA8", -150),
        choice("Menu", "MENU", "#FF8A24", -360)])
    panel = ui("Panel", [0, 0], [1, 1], [0, 0], [0, 0], None, [{"type": "Image", "color": "#00000088"}], [card], active=False)
    return obj("Paused", components=[{"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 20},
                                     {"type": "UiRect"}], children=[pause, panel])


def level_scene():
    objects = [
        # Behind the truck and to its right, turned so the truck stands a little left of the middle
        # and low on a 9:21 phone, with the road ahead (and what swings over it) in view.
        obj("Main Camera", [5, 9, -16], [22, -14, 0], components=[
            {"type": "Camera", "main": True, "fieldOfView": 60, "farClipPlane": 260, "backgroundColor": "#9BD7F0"},
            {"type": "CameraControlGame3", "offset": [5, 9, -16], "camPositionSpeed": 8}]),
        obj("Sun", rotation=[50, -30, 0], components=[{"type": "DirectionalLight", "intensity": 1.1}]),
        obj("RenderSettings", components=[{"type": "RenderSettings", "fog": True, "fogColor": "#CDEBF5", "fogMode": "Linear",
                                           "fogStartDistance": 90, "fogEndDistance": 230, "ambientColor": "#8A97A8"}]),
        {"name": "SoundManager", "template": "SoundManager"},
        {"name": "Back", "components": [{"type": "SceneBack", "nameMenu": "Game3Menu"}]},
        obj("Meadow", [0, -10.5, 380], scale=[60, 1, 90], components=[mesh("Plane", "#7CC35A")]),
        obj("Track", components=[{"type": "TileGeneratorGame3",
                                  "tilePrefabs": ["G3TileHills", "G3TileJump", "G3TileDip", "G3TileWindmill", "G3TileBoom", "G3TileTraffic"],
                                  "tileStart": "G3TileStart", "tileFinish": "G3TileFinish"}]),
        obj("TruckPoint", [0, 0.05, 0]),
        obj("Garage", components=[{"type": "CarGeneratorGame3", "_buildPoint": "TruckPoint",
                                   "_levelCar": [f"G3Drive{n}" for n, _ in TRUCKS]}]),
        obj("GameManager", components=[{"type": "GameManagerGame3", "_levelComplete": "Canvas/LevelComplete",
                                        "_levelRestart": "Canvas/LevelRestart", "coinText": "Canvas/Coins/Count",
                                        "speedCaunt": "Canvas/Speed/Value"}]),
        obj("Canvas", components=[{"type": "Canvas", "referenceResolution": [1080, 1920]}, {"type": "UiRect"}], children=[
            coin_badge(),
            badge("Speed", [1, 1], [1, 1], [-270, -60], "SPEED", "Value", "0"),
            ui("Progress", [0.5, 1], [0.5, 1], [0, -250], [640, 44], None, [
                image("#00000066"),
                {"type": "LevelProgressUIGame3", "uiFillImage": "Canvas/Progress/Fill", "uiStartText": "Canvas/Progress/From",
                 "uiEndText": "Canvas/Progress/To"}], [
                ui("Fill", [0, 0], [1, 1], [0, 0], [0, 0], [0.5, 0.5], [{"type": "Image", "color": "#FFD23F", "fillMethod": 1,
                                                                          "fillAmount": 0, "raycastTarget": False}]),
                label("From", "1", 56, anchor_min=(0, 0.5), anchor_max=(0, 0.5), position=(-70, 0), rect=(120, 80)),
                label("To", "2", 56, anchor_min=(1, 0.5), anchor_max=(1, 0.5), position=(70, 0), rect=(120, 80))]),
            label("Hint", "Hold to drive, let go to wait", 54, "#FFFFFFCC", (0.5, 0), (0.5, 0), (0, 140), (1000, 90)),
            panel("LevelComplete", "NextLevelGame3", "LEVEL COMPLETE!", "#3CB44B", "ButtonNext", "NEXT", "#3CB44B", "NextLevel"),
            panel("LevelRestart", "RestartLevelGame3", "CRASHED!", "#E63B2E", "ButtonRestart", "TRY AGAIN", "#FF8A24", "RestartLevels"),
        ]),
        pause_canvas(),
    ]
    return {"objects": objects}


def outputs():
    """Every file the generator writes, by its path below content/, with its text."""
    files = {}
    for name, make in TRUCKS:
        body, wheels = make()
        files[f"templates/{name}.json"] = showroom_model(name, body, wheels)
        files[f"templates/G3Drive{name}.json"] = drivable_truck(name, body, wheels)
    for name, data in pickups_and_hazards().items():
        files[f"templates/{name}.json"] = data
    for tile in (tile_start(), tile_hills(), tile_jump(), tile_dip(), tile_windmill(), tile_boom(), tile_traffic(), tile_finish()):
        files[f"templates/{tile['name']}.json"] = tile
    files["scenes/Game3Menu.json"] = menu_scene()
    files["scenes/Game3Level.json"] = level_scene()
    return {CONTENT / relative: json.dumps(data, indent=1) + "\n" for relative, data in files.items()}


def main():
    return generated.main(__doc__, __file__, ROOT, outputs)

if __name__ == "__main__":
    sys.exit(main())
