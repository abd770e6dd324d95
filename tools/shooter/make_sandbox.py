#!/usr/bin/env python3
"""Writes the shooter sandbox's content: the scene ShooterSandbox, its templates (the character's
shot, the mobs' shot, the crate, the bursts) and its animation clips. The output is checked in;
run this after changing it and commit both. `--check` compares instead of writing.

Layout, in world units: the arena is ARENA_W along x by ARENA_D along z around the origin, seen
from straight above (screen up is +z). Everything that walks or flies has its origin 1 unit above
the ground, so that a portal's spot, a mob's aim and the character's shots share one height.
"""

import json
import math
import sys
from pathlib import Path

sys.path.insert(1, str(Path(__file__).resolve().parents[1]))  # tools/, for the shared writer

import generated

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

ARENA_W, ARENA_D = 16, 26
WALL_H, WALL_T = 1.4, 0.6
TOP_BAND, BOTTOM_BAND = 170, 300        # HUD reference pixels at the top and bottom of 1920
# Held sideways, the two bands stand as columns at the left and right, and the arena takes the
# screen's whole height between them: narrow enough to leave the arena its height at 4:3.
COLUMN = 340
VISION = 5.5                            # mob vision radius
MAX_HITS = 5
FX_PLACEPART = 3                        # the game's snap sound (FxTypes), for a shot leaving a barrel

CHARACTER_START = [0, 1, -9]
MOBS = [  # position, heading in degrees
    ([-4.5, 1, 1.5], 90),
    ([4.5, 1, 5.5], 270),
    ([0, 1, 10], 180),
]
PORTALS = [  # name, position, partner, colour
    ("PortalBlueA", [-5.5, 1, -10], "PortalBlueB", "#4CC9F0"),
    ("PortalBlueB", [5.5, 1, 10.5], "PortalBlueA", "#4CC9F0"),
    ("PortalOrangeA", [5.5, 1, -5], "PortalOrangeB", "#FF9F1C"),
    ("PortalOrangeB", [-5.5, 1, 7.5], "PortalOrangeA", "#FF9F1C"),
]
CRATES = [[-2.1, -3], [-0.9, -3], [0.9, -3], [2.1, -3], [-6, 0], [-6, 1], [6, 1.5], [6, -1.5],
          [-1, 5], [1, 5], [0, 6]]


def mesh(name, shape, color, position=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0), children=()):
    node = {"name": name, "position": list(position), "components": [
        {"type": "MeshRenderer", "mesh": shape, "color": color}]}
    if scale != (1, 1, 1):
        node["scale"] = list(scale)
    if rotation != (0, 0, 0):
        node["rotation"] = list(rotation)
    if children:
        node["children"] = list(children)
    return node


def ui(anchor_min, anchor_max, position, size, pivot=(0.5, 0.5), kind="UiRect"):
    return {"type": kind, "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "position": list(position), "size": list(size)}


def turned(node, *rect):
    """`node` with a LandscapeRect (the `ui` arguments): where it sits while the screen is wider than tall."""
    node["components"].insert(1, ui(*rect, kind="LandscapeRect"))
    return node


def label(name, text, size, color="#FFFFFF", rect=None):
    return {"name": name, "components": [rect or ui((0, 0), (1, 1), (0, 0), (0, 0)),
                                         {"type": "TextLabel", "text": text, "fontSize": size, "color": color}]}


def button(name, rect, color, calls, text, font=64, extra=()):
    return {"name": name, "components": [rect, {"type": "Image", "color": color},
                                         {"type": "Button", "onClick": calls}, *extra],
            "children": [label("Label", text, font)]}


def camera():
    return {"name": "Main Camera", "position": [0, 30, 0], "rotation": [90, 0, 0],
            "components": [{"type": "Camera", "main": True, "fieldOfView": 50, "farClipPlane": 200, "backgroundColor": "#27304A"},
                           {"type": "ArenaCamera", # the walls' tops stand nearer the camera than the floor, so the depth
                            # keeps a little more room round them
                            "size": [ARENA_W + 2 * WALL_T + 0.8, ARENA_D + 2 * WALL_T + 1.6],
                            "hudAbove": "Canvas/Top", "hudBelow": "Canvas/Bottom"}]}


def arena():
    floor = {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [ARENA_W, 1, ARENA_D]}],
        "children": [mesh("Surface", "Plane", "#6DBB63", (0, 0.5, 0), (ARENA_W / 10, 1, ARENA_D / 10))]}
    walls = [{"name": name, "position": [x, WALL_H / 2, z], "scale": [w, WALL_H, d], "components": [
        {"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "Box", "color": "#4A5A7F"}]}
        for name, x, z, w, d in [("WallNorth", 0, ARENA_D / 2 + WALL_T / 2, ARENA_W + 2 * WALL_T, WALL_T),
                                 ("WallSouth", 0, -ARENA_D / 2 - WALL_T / 2, ARENA_W + 2 * WALL_T, WALL_T),
                                 ("WallEast", ARENA_W / 2 + WALL_T / 2, 0, WALL_T, ARENA_D),
                                 ("WallWest", -ARENA_W / 2 - WALL_T / 2, 0, WALL_T, ARENA_D)]]
    return [floor, *walls]


def character():
    leg = {"name": "Leg", "position": [0.25, -0.2, 0], "children": [
        mesh("Shin", "Box", "#1D3557", (0, -0.45, 0), (0.3, 0.9, 0.3)),
        mesh("Boot", "Box", "#F72585", (0, -0.85, 0.05), (0.38, 0.25, 0.45))]}
    model = {"name": "Model", "children": [
        mesh("Body", "Capsule", "#3A86FF", scale=(0.9, 0.5, 0.9)),
        mesh("Head", "Sphere", "#FFD6A5", (0, 0.75, 0), (0.6, 0.6, 0.6)),
        mesh("Barrel", "Box", "#FFBE0B", (0, 0.35, 0.55), (0.25, 0.25, 0.7)),
        leg]}
    # Shown for a moment on each hit.
    flash = {**mesh("Flash", "Sphere", [1, 1, 1, 0.75], (0, 0.2, 0), (1.8, 2.2, 1.8)), "active": False}
    return {"name": "Man2", "position": CHARACTER_START, "components": [
        {"type": "Rigidbody", "mass": 1, "freezeRotationX": True, "freezeRotationY": True,
         "freezeRotationZ": True},
        {"type": "CapsuleCollider", "radius": 0.45, "height": 2},
        {"type": "CharacterMove", "joystick": "Canvas/Joystick", "speed": 5},
        {"type": "Animator", "clips": ["Man2_Idle", "Man2_Run", "Man2_Kick"], "bools": ["Run"],
         "triggers": ["Kick"], "transitions": ["Man2_Idle -> Man2_Run if Run", "Man2_Run -> Man2_Idle if !Run",
                                               "Any -> Man2_Kick if Kick", "Man2_Kick -> Man2_Idle on end"]},
        {"type": "AnimationController", "joystick": "Canvas/Joystick"},
        {"type": "Shooter", "attackType": "bullet", "projectile": "ShooterShot", "offfset": 1, "power": 2,
         "mode": "Impulse"},
        {"type": "CharacterHits", "hitTag": "MobShot", "maxHits": MAX_HITS, "hitsText": "Canvas/Top/Hits",
         "flash": "Man2/Flash", "caughtPanel": "Canvas/Caught", "caughtText": "Canvas/Caught/Card/Title"}],
        "children": [model, flash]}


def mob(index, position, heading):
    name = f"Mob{index + 1}"
    cone = round(VISION * 2 * math.sin(math.radians(45)), 3)
    return {"name": name, "position": position, "rotation": [0, heading, 0], "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": VISION},
        {"type": "Animator", "clips": ["Mob_Idle"]},
        {"type": "Mob", "damping": 2.5, "sensor": f"{name}/Sensor", "detectColor": [1, 0.15, 0.1, 0.55],
         "speed": 1.5, "boundary": f"{name}/Boundary", "projectile": "MobShot", "bulletSpeed": 64}],
        "children": [
            {"name": "Hull", "components": [{"type": "CapsuleCollider", "radius": 0.55, "height": 2}]},
            {"name": "Body", "children": [
                mesh("Shell", "Cylinder", "#E63946", scale=(1.1, 0.5, 1.1)),
                mesh("Eye", "Box", "#FFF1D0", (0, 0.45, 0.5), (0.7, 0.25, 0.25))]},
            # Always shown, so that a player sees where a mob looks before it notices anyone.
            {"name": "Cone", "position": [0, -0.965, 0], "rotation": [90, 0, 0], "components": [
                {"type": "SpriteRenderer", "shape": "Cone", "size": [cone, VISION], "color": [1, 1, 1, 0.22]}]},
            {"name": "Sensor", "position": [0, -0.96, 0], "rotation": [90, 0, 0], "components": [
                {"type": "SpriteRenderer", "shape": "Cone", "size": [cone, VISION], "color": [1, 0.9, 0.3, 0.4]}]},
            {"name": "Boundary", "active": False, "position": [0, -0.97, 0], "rotation": [90, 0, 0], "components": [
                {"type": "SpriteRenderer", "shape": "Circle", "size": [2 * VISION, 2 * VISION],
                 "color": [1, 1, 1, 0.1]},
                {"type": "ParticleSystem", "loop": True, "duration": 1, "bursts": [[0, 0, 0]], "rateOverTime": 14,
                 "lifetime": [0.6, 0.9], "speed": [1, 2], "size": [0.12, 0.2], "gravity": 0, "spread": 90,
                 "colors": ["#FFFFFF", "#FFB3B3"], "round": True}]}]}


def portal(name, position, partner, color):
    return {"name": name, "position": position, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 2, 1.6]},
        {"type": "Potal", "linkSpot": partner, "fx": f"{name}/Fx"}],
        "children": [
            mesh("Pad", "Cylinder", color, (0, -0.97, 0), (1.7, 0.03, 1.7)),
            mesh("Core", "Cylinder", "#FFFFFF", (0, -0.95, 0), (1.0, 0.03, 1.0)),
            {"name": "Fx", "position": [0, -0.9, 0], "components": [
                {"type": "ParticleSystem", "loop": True, "duration": 1, "bursts": [[0, 0, 0]], "rateOverTime": 10,
                 "lifetime": [0.5, 0.9], "speed": [1.5, 3], "size": [0.12, 0.22], "gravity": 0.2, "spread": 25,
                 "colors": [color, "#FFFFFF"], "round": True}]}]}


def crates():
    return [{"name": f"Crate{i + 1}", "template": "ShooterCrate", "position": [x, 0.7, z]}
            for i, (x, z) in enumerate(CRATES)]


def canvas():
    back_rect = ui((0, 1), (0, 1), (30, -15), (220, 140), (0, 1))
    # Held sideways: Back and the hits in the left column, the hint and both buttons in the right.
    top = turned({"name": "Top", "components": [ui((0, 1), (1, 1), (0, 0), (0, TOP_BAND), (0.5, 1)),
                                                {"type": "Image", "color": "#1B2238CC", "raycastTarget": False}],
                  "children": [
                      button("Back", back_rect, "#FF5D8F",
                             [{"target": "Canvas/Top/Back", "type": "SceneBack", "call": "Back"}], "Back", 56,
                             [{"type": "SceneBack", "nameMenu": "PlaygroundMenu"}]),
                      turned(label("Hits", f"Hits 0 / {MAX_HITS}", 60, "#FFD166",
                                   rect=ui((1, 1), (1, 1), (-40, -85), (300, 110), (1, 0.5))),
                             (0, 1), (0, 1), (30, -200), (COLUMN - 60, 110), (0, 1))]},
                 (0, 0), (0, 1), (0, 0), (COLUMN, 0), (0, 0.5))
    bottom = turned({"name": "Bottom", "components": [ui((0, 0), (1, 0), (0, 0), (0, BOTTOM_BAND), (0.5, 0)),
                                                      {"type": "Image", "color": "#1B2238CC", "raycastTarget": False}],
                     "children": [
                         turned(button("Weapon", ui((0, 0), (0, 0), (40, 40), (420, 170), (0, 0)), "#8338EC",
                                       [{"target": "Canvas/Bottom/Weapon", "type": "WeaponToggle", "call": "Toggle"}],
                                       "SHOTS", 64,
                                       [{"type": "WeaponToggle", "shooter": "Man2", "label": "Canvas/Bottom/Weapon/Label"}]),
                                (1, 0), (1, 0), (-30, 250), (COLUMN - 60, 170), (1, 0)),
                         turned(button("Fire", ui((1, 0), (1, 0), (-40, 40), (420, 170), (1, 0)), "#FB5607",
                                       [{"target": "Man2", "type": "Shooter", "call": "ShootBT"}], "FIRE", 64),
                                (1, 0), (1, 0), (-30, 40), (COLUMN - 60, 170), (1, 0)),
                         turned(label("Hint", "Drag to run - a held finger attacks", 40, "#E0E6F5",
                                      rect=ui((0.5, 0), (0.5, 0), (0, 250), (1000, 70))),
                                (0.5, 1), (0.5, 1), (0, -40), (COLUMN - 60, 240), (0.5, 1))]},
                    (1, 0), (1, 1), (0, 0), (COLUMN, 0), (1, 0.5))
    # The joystick takes every press that no control takes, clear of the bands; held sideways,
    # everything left of the buttons' column, so the left thumb steers wherever it lands.
    joystick = {"name": "Joystick", "components": [
        ui((0, 0), (1, 1), (0, (BOTTOM_BAND - TOP_BAND) / 2), (0, -(TOP_BAND + BOTTOM_BAND))),
        ui((0, 0), (1, 1), (-COLUMN / 2, 0), (-COLUMN, 0), kind="LandscapeRect"),
        {"type": "FloatingJoystick", "handleRange": 130, "background": "Canvas/Joystick/Base",
         "handle": "Canvas/Joystick/Base/Knob"}],
        "children": [{"name": "Base", "components": [ui((0, 0), (0, 0), (0, 0), (300, 300)),
                                                     {"type": "Image", "color": "#FFFFFF40", "shape": 1,
                                                      "raycastTarget": False}],
                      "children": [{"name": "Knob", "components": [
                          ui((0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140)),
                          {"type": "Image", "color": "#FFFFFFB0", "shape": 1, "raycastTarget": False}]}]}]}
    # Over everything, once the mobs have caught the character; the sandbox restarts by itself
    # a moment later, or at once from its button.
    caught = {"name": "Caught", "active": False, "components": [
        ui((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": "#1B2238B0"}, {"type": "RestartLevel"}],
        "children": [{"name": "Card", "components": [ui((0.5, 0.5), (0.5, 0.5), (0, 0), (820, 520)),
                                                     {"type": "Image", "color": "#FFFFFF"}],
                      "children": [
                          label("Title", f"Caught! {MAX_HITS} hits", 96, "#E63946",
                                rect=ui((0.5, 1), (0.5, 1), (0, -150), (760, 160))),
                          button("Again", ui((0.5, 0), (0.5, 0), (0, 60), (520, 170), (0.5, 0)), "#FB5607",
                                 [{"target": "Canvas/Caught", "type": "RestartLevel", "call": "RestartLevels"}],
                                 "Again", 64)]}]}
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]},
                                             {"type": "UiRect"}],
            "children": [joystick, top, bottom, caught]}


def scene():
    return {"objects": [
        camera(),
        {"name": "Sun", "rotation": [60, 25, 0], "components": [{"type": "DirectionalLight", "intensity": 1.1}]},
        {"name": "SoundManager", "template": "SoundManager"},
        *arena(), *crates(),
        *[portal(*p) for p in PORTALS],
        *[mob(i, pos, heading) for i, (pos, heading) in enumerate(MOBS)],
        character(),
        canvas()]}


def templates():
    burst = {"name": "ShooterBurst", "components": [
        {"type": "ParticleSystem", "duration": 0.2, "bursts": [[0, 14, 18]], "lifetime": [0.25, 0.45],
         "speed": [2, 4], "size": [0.12, 0.22], "gravity": 0.3, "colors": ["#FFE066", "#FF9F1C", "#FFFFFF"],
         "round": True},
        {"type": "DestroyAfter", "seconds": 0.6}]}
    shot = {"name": "ShooterShot", "components": [
        {"type": "Rigidbody", "mass": 0.3, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "MeshRenderer", "mesh": "Sphere", "color": "#FFBE0B"},
        {"type": "Bullet", "privateMove": True, "moveSpeed": 18, "destorySec": 0.5, "exp": "ShooterBurst"},
        {"type": "SoundOnCreated", "fx": FX_PLACEPART}],
        "scale": [0.45, 0.45, 0.45]}
    mob_shot = {"name": "MobShot", "tag": "MobShot", "components": [
        {"type": "Rigidbody", "mass": 1},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "MeshRenderer", "mesh": "Sphere", "color": "#D00000"},
        {"type": "Bullet", "destorySec": 2, "exp": "ShooterBurst"},
        {"type": "SoundOnCreated", "fx": FX_PLACEPART}],
        "scale": [0.5, 0.5, 0.5]}
    crate = {"name": "ShooterCrate", "components": [
        {"type": "Rigidbody", "mass": 0.5},
        {"type": "BoxCollider"},
        {"type": "KnockOver", "push": 1.5},
        {"type": "MeshRenderer", "mesh": "Box", "color": "#C68642"}],
        "scale": [0.8, 1.4, 0.8]}
    return {"ShooterBurst": burst, "ShooterShot": shot, "MobShot": mob_shot, "ShooterCrate": crate}


def clips():
    return {
        "Man2_Idle": {"type": "AnimationClip", "loop": True, "length": 1.6, "target": "Model",
                      "times": [0, 0.8, 1.6], "scales": [[1, 1, 1], [1.04, 0.97, 1.04], [1, 1, 1]]},
        "Man2_Run": {"type": "AnimationClip", "loop": True, "length": 0.4, "target": "Model",
                     "times": [0, 0.1, 0.2, 0.3, 0.4],
                     "positions": [[0, 0, 0], [0, 0.14, 0], [0, 0, 0], [0, 0.14, 0], [0, 0, 0]],
                     "rotations": [[8, 0, 6], [8, 0, 0], [8, 0, -6], [8, 0, 0], [8, 0, 6]]},
        "Man2_Kick": {"type": "AnimationClip", "length": 0.35, "target": "Model/Leg",
                      "times": [0, 0.12, 0.35], "rotations": [[0, 0, 0], [-85, 0, 0], [0, 0, 0]]},
        "Mob_Idle": {"type": "AnimationClip", "loop": True, "length": 1.4, "target": "Body",
                     "times": [0, 0.7, 1.4], "positions": [[0, 0, 0], [0, 0.12, 0], [0, 0, 0]],
                     "scales": [[1, 1, 1], [0.95, 1.06, 0.95], [1, 1, 1]]},
    }


def outputs():
    files = {CONTENT / "scenes" / "ShooterSandbox.json": scene()}
    files.update({CONTENT / "templates" / f"{n}.json": t for n, t in templates().items()})
    files.update({CONTENT / "assets" / f"{n}.json": c for n, c in clips().items()})
    return {path: json.dumps(data, indent=1) + "\n" for path, data in files.items()}


def main():
    return generated.main(__doc__, __file__, ROOT, outputs)

if __name__ == "__main__":
    sys.exit(main())
