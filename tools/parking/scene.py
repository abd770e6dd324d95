"""The parking scene "Game9_ParkingJam": camera, level builder, run manager with its score, the
tutorial hand, scenery, the HUD and the two panels; and the hand's animation clip."""

from assembly.scenes import pause_panel  # the pause every level HUD carries (tools/ is on the path)

REFERENCE = [1080, 1920]
HAND_HEIGHT = 1.4  # world y of the tutorial hand, above the trucks
HUD_LOWEST = 225  # reference pixels from the top to the lowest HUD edge (the moves label's)


def ui(anchor, position, size, pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "position": list(position), "size": list(size)}


def fill_parent():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


# Every text stands on a plate of its own, dark enough for 4.5:1 whatever scenery lies behind.
PLATE = "#1D3557"
PANEL = "#17574F"
GOLD = "#FFBE0B"
ALARM = "#B3242F"


def label(name, text, font, color="#FFFFFF", rect=None, active=True, plate=None):
    node = {"name": name, "components": [rect or fill_parent()] + ([{"type": "Image", "color": plate, "raycastTarget": False}] if plate else []) +
            [{"type": "TextLabel", "text": text, "fontSize": font, "color": color}]}
    if not active:
        node["active"] = False
    return node


def call(target, type_name, operation):
    return {"target": target, "type": type_name, "call": operation}


def button(name, rect, color, caption, font, bindings, extra=(), text="#FFFFFF"):
    return {"name": name, "components": [rect, {"type": "Image", "color": color}, {"type": "Button", "onClick": bindings}, *extra],
            "children": [label("Label", caption, font, text)]}


def canvas(name, children, order=0):
    return {"name": name, "components": [{"type": "Canvas", "referenceResolution": REFERENCE, "sortingOrder": order}, {"type": "UiRect"}],
            "children": children}


def flat(name, x, z, w, d, color, y=-0.05):
    return {"name": name, "position": [x, y, z], "scale": [w, 0.02, d], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": color}]}


def tree(x, z, crown):
    return {"name": "Tree", "position": [x, 0.5, z], "scale": [1.1, 1.1, 1.1], "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": crown}]}


def scenery():
    """Three grounds round the lot; RenderTrackG9 shows one of them."""
    spots = [(-5.2, -7.5), (5.4, -6.8), (-5.6, 6.9), (5.1, 7.6), (-5.5, 0.4), (5.6, -0.6)]
    park = {"name": "Park", "active": False, "children": [flat("Grass", 0, 0, 80, 80, "#6AB04C", y=-0.1)] + [tree(x, z, "#2D6A4F") for x, z in spots]}
    beach = {"name": "Beach", "active": False, "children": [flat("Sand", 0, 0, 80, 80, "#F2C46D", y=-0.1)] + [tree(x, z, "#52B788") for x, z in spots[:3]]}
    city = {"name": "City", "active": False, "children": [flat("Pavement", 0, 0, 80, 80, "#D8C3A5", y=-0.1)] + [
        {"name": "Block", "position": [x, 0.4, z], "scale": [1.6, 0.8, 1.6], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#E76F51"}]}
        for x, z in spots]}
    models = [park, beach, city]
    return {"name": "Scenery", "components": [{"type": "RenderTrackG9", "_trackModel": [f"Scenery/{m['name']}" for m in models]}],
            "children": models}


def hand():
    """A fingertip over the lot; its animation drags the tutorial's first truck out."""
    return {"name": "Hand", "active": False, "position": [0, HAND_HEIGHT, 0], "components": [
        {"type": "HandMove"}, {"type": "Animator", "clips": ["Game9HandDrag"]}], "children": [
        {"name": "Ring", "scale": [0.9, 0.02, 0.9], "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#FFFFFF"}]},
        {"name": "Tip", "position": [0, 0.05, 0], "scale": [0.55, 0.1, 0.55], "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#FFB4A2"}]},
        {"name": "Nail", "position": [0, 0.12, 0.12], "scale": [0.22, 0.04, 0.18], "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#FFFFFF"}]},
        {"name": "Finger", "position": [0, 0.0, -0.55], "scale": [0.5, 0.08, 0.9], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#FFB4A2"}]}]}


def hand_clip(start, end_x):
    """Three slow drags from the truck's middle to the lot's right side, then the hand goes."""
    x, z = start
    times, positions, scales = [], [], []
    for i in range(3):
        t0 = i * 2.2
        for dt, px, s in ((0, x, 1.15), (0.35, x, 0.9), (1.35, end_x, 0.9), (1.7, end_x, 1.15), (2.2, x, 1.15)):
            times.append(round(t0 + dt, 3))
            positions.append([round(px, 4), HAND_HEIGHT, round(z, 4)])
            scales.append([s, s, s])
    return {"type": "AnimationClip", "length": times[-1], "times": times, "positions": positions, "scales": scales,
            "eventTimes": [times[-1]], "eventCalls": ["KillHand"]}


def turned(node, anchor, position, size):
    """`node` with a LandscapeRect: where it sits while the screen is wider than tall."""
    rect = {**node["components"][0], "type": "LandscapeRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "position": list(position), "size": list(size)}
    node["components"].insert(1, rect)
    return node


# Held sideways, Retry joins Pause in the top right corner, Hint, the title and the moves stand in
# a column under them (Hint high, clear of the panels' buttons), and the lot takes the screen's height left of that column.
COLUMN_WIDTH = 500
COLUMN_X = -20 - COLUMN_WIDTH / 2  # from the right edge, as far in as Pause's own margin


def hud():
    return canvas("Hud", [
        turned(label("LevelText", "LEVEL 1", 84, rect=ui((0.5, 1), (0, -95), (560, 120)), plate=PLATE),
               (1, 1), (COLUMN_X, -450), (COLUMN_WIDTH, 120)),
        turned(label("MovesText", "MOVES 0 / PAR 0", 52, "#FFF3B0", rect=ui((0.5, 1), (0, -190), (560, 70)), plate=PLATE),
               (1, 1), (COLUMN_X, -555), (COLUMN_WIDTH, 70)),
        turned(button("Retry", ui((0, 1), (110, -110), (180, 150)), "#1B5FC1", "Retry", 44,
                      [call("Complete/LevelRestart", "RestartLevelGame9ParkingJam", "RestartLevels")]),
               (1, 1), (-320, -110), (180, 150)),
        turned(button("Hint", ui((0.5, 0), (0, 95), (360, 150)), PLATE, "Hint", 56, [call("GameManager", "ParkingHint", "ShowHint")]),
               (1, 1), (COLUMN_X, -290), (360, 150)),
    ])


def hint_arrow():
    """Drawn by ParkingHint from the truck (the ring where to press) to where the finger goes."""
    def piece(name, mesh, scale, position=(0, 0, 0), rotation=None):
        node = {"name": name, "position": list(position), "scale": list(scale),
                "components": [{"type": "MeshRenderer", "mesh": mesh, "color": "#FFD60A"}]}
        if rotation:
            node["rotation"] = rotation
        return node
    return {"name": "HintArrow", "active": False, "children": [
        piece("Tail", "Cylinder", (0.7, 0.02, 0.7)),
        piece("Shaft", "Box", (0.18, 0.04, 1)),
        piece("Head", "Box", (0.42, 0.04, 0.42), rotation=[0, 45, 0])]}


def stars():
    slots = []
    for i, x in enumerate((-200, 0, 200)):
        slots.append(label(f"Slot{i + 1}", "\u2605", 190, "#C8D1DC", rect=ui((0.5, 1), (x, -330), (200, 200))))
        slots.append(label(f"Star{i + 1}", "\u2605", 190, "#FFD166", rect=ui((0.5, 1), (x, -330), (200, 200)), active=False))
    return slots


def panels():
    complete = {"name": "LevelComplete", "active": False, "components": [
        ui((0.5, 0.5), (0, -40), (940, 1000)), {"type": "Image", "color": PANEL}, {"type": "NextLevelGame9ParkingJam"}],
        "children": [label("Title", "ALL PARKED OUT!", 92, rect=ui((0.5, 1), (0, -120), (900, 130))), *stars(),
                     label("ResultText", "", 56, "#FFF3B0", rect=ui((0.5, 1), (0, -540), (900, 150))),
                     button("Next", ui((0.5, 0), (0, 210), (620, 180)), GOLD, "Next level", 76,
                            [call("Complete/LevelComplete", "NextLevelGame9ParkingJam", "NextLevel")], text=PLATE)]}
    restart = {"name": "LevelRestart", "active": False, "components": [
        ui((0.5, 0.5), (0, 0), (900, 600)), {"type": "Image", "color": ALARM}, {"type": "RestartLevelGame9ParkingJam"}],
        "children": [label("Title", "STUCK?", 92, rect=ui((0.5, 1), (0, -130), (900, 130))),
                     button("Retry", ui((0.5, 0), (0, 120), (560, 170)), GOLD, "Try again", 70,
                            [call("Complete/LevelRestart", "RestartLevelGame9ParkingJam", "RestartLevels")], text=PLATE)]}
    return canvas("Complete", [complete, restart], order=10)


def level_scene(template_names, camera_fit):
    manager = {"type": "GameManagerGame9ParkingJam", "_levelComplete": "Complete/LevelComplete",
               "_levelRestart": "Complete/LevelRestart", "levelText": "Hud/LevelText",
               "levelGenerator": "LevelGenerator"}
    score = {"type": "ParkingScore", "levelGenerator": "LevelGenerator", "levelComplete": "Complete/LevelComplete",
             "movesText": "Hud/MovesText", "resultText": "Complete/LevelComplete/ResultText",
             "stars": [f"Complete/LevelComplete/Star{i}" for i in (1, 2, 3)]}
    hint = {"type": "ParkingHint", "levelGenerator": "LevelGenerator", "arrow": "HintArrow"}
    return {"objects": [
        {"name": "Main Camera", "position": [0, 30, 0], "rotation": [90, 0, 0], "components": [
            {"type": "Camera", "main": True, "orthographic": True, "orthographicSize": 6, "nearClipPlane": 1, "farClipPlane": 100,
             "backgroundColor": "#8AC926"},
            {"type": "LotCamera", "levelGenerator": "LevelGenerator", **camera_fit}]},
        {"name": "Sun light", "rotation": [60, 30, 0], "components": [{"type": "DirectionalLight", "intensity": 1.1}]},
        {"name": "SoundManager", "template": "SoundManager"},
        {"name": "Back", "components": [{"type": "SceneBack", "nameMenu": "MainMenu"}]},
        scenery(),
        {"name": "BuildPoint"},
        {"name": "LevelGenerator", "components": [
            {"type": "LevelGeneratorGame9ParkingJam", "_buildPoint": "BuildPoint", "_levelCar": template_names}]},
        # Before the tutorial: the level default is written first, so the hand shows on a first visit.
        {"name": "GameManager", "components": [manager, score, hint]},
        hint_arrow(),
        {"name": "Tutorial", "components": [{"type": "EducationGame9Parking", "_handM": ["Tutorial/Hand"]}], "children": [hand()]},
        hud(),
        panels(),
        pause_panel("MainMenu"),
    ]}
