"""The truck puzzle's two scenes: "Game1Menu" (three level panels) and "Game1Level" (the level
manager, its backgrounds, progress bar, completion panels, confetti and sound buttons)."""

LEVEL_PANELS = [(1, 8), (9, 18), (19, 24)]  # ButtonManagerMenu._panelMenu, by stored level
PANEL_COLORS = ["#3A86FF", "#8338EC", "#FF006E"]
PARTS_PER_LEVEL = 4  # GameManagerGame1._endPart
# The level view is never narrower than this (world units): the widest truck and the tray, with a margin.
TRUCK_VIEW_WIDTH = 12
# Reference pixels from the top of the screen to the top of a level panel, held upright and turned.
MENU_PANEL_TOP, MENU_PANEL_TOP_LANDSCAPE = 430, 230
BUTTON_SIZE, BUTTON_GAP = (234, 150), (24, 24)
# Four columns upright, five turned: a panel of ten trucks fits a 4:3 screen either way.
COLUMNS, COLUMNS_LANDSCAPE = 4, 5
PAGING_SIZE = (440, 130)


def ui(anchor, position, size, pivot=(0.5, 0.5), anchor_max=None, kind="UiRect"):
    return {"type": kind, "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "position": list(position), "size": list(size)}


def fill_parent():
    return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def label(name, text, font, color="#FFFFFF", rect=None):
    return {"name": name, "components": [rect or fill_parent(), {"type": "TextLabel", "text": text, "fontSize": font, "color": color}]}


def button(name, rect, color, caption, font, bindings, extra=None, children=None):
    node = {"name": name, "components": [rect, {"type": "Image", "color": color}, {"type": "Button", "onClick": bindings}]
            + (extra or []), "children": [label("Label", caption, font)] + (children or [])}
    return node


def call(target, type_name, operation, arg=None):
    binding = {"target": target, "type": type_name, "call": operation}
    if arg is not None:
        binding["arg"] = arg
    return binding


def sprite(name, x, y, z, w, h, color, shape="Square", angle=0):
    node = {"name": name, "position": [x, y, z], "components": [{"type": "SpriteRenderer", "shape": shape, "size": [w, h], "color": color}]}
    if angle:
        node["rotation"] = [0, 0, angle]
    return node


# The level's backdrop reaches this far from the centre, so that the widest (21:9 landscape) and
# the tallest (21:9 portrait) screens show no edge of it.
BACKDROP_HALF_WIDTH, BACKDROP_HALF_HEIGHT = 26, 16


def camera(color, min_width=0):
    """A camera 20 units tall; on a screen too narrow for `min_width` units it shows more height."""
    settings = {"type": "Camera", "main": True, "orthographic": True, "orthographicSize": 10, "backgroundColor": color}
    if min_width:
        settings["orthographicMinWidth"] = min_width
    return {"name": "Main Camera", "position": [0, 0, -10], "components": [settings]}


# Game1Menu ---------------------------------------------------------------------------------------


def badge(name, corner, color, glyph, text_color):
    """A round mark on a level button's top corner, hidden until LevelMarks shows it."""
    x = 1 if corner == "right" else 0
    node = {"name": name, "active": False, "components": [
        ui((x, 1), (-34 if x else 34, -34), (60, 60)), {"type": "Image", "color": color, "shape": 1, "raycastTarget": False}],
        "children": [label("Glyph", glyph, 40, text_color)]}
    return node


def level_button(level, truck_name, color):
    return {"name": f"Level{level}", "components": [
        {"type": "Image", "color": color},
        {"type": "Button", "onClick": [call("Menu", "ButtonManagerMenu", "LevelStart", level)]}],
        "children": [label("Number", str(level), 64, rect=ui((0.5, 1), (0, -40), (222, 70))),
                     label("Name", truck_name, 33, "#FFF3B0", rect=ui((0.5, 0), (0, 42), (234, 76))),
                     badge("Done", "right", "#2DC653", "\u2713", "#FFFFFF"),
                     badge("Current", "left", "#FFD23F", "\u25B6", "#1D3557")]}


def level_button_offset(i, count, columns):
    """The centre of the i-th of `count` buttons from the panel's top centre, reference pixels."""
    (width, height), (gap_x, gap_y) = BUTTON_SIZE, BUTTON_GAP
    row, col = divmod(i, columns)
    in_row = min(columns, count - row * columns)
    return (col - (in_row - 1) / 2) * (width + gap_x), -(height / 2) - row * (height + gap_y)


def paging_from_panel_top(count, columns):
    """The paging buttons' centre: a gap below the last row of level buttons."""
    rows = -(-count // columns)
    return rows * BUTTON_SIZE[1] + (rows - 1) * BUTTON_GAP[1] + 30 + PAGING_SIZE[1] / 2


def both_ways(anchor, upright, turned, size, pivot=(0.5, 0.5)):
    """A UiRect and its LandscapeRect: `upright` and `turned` are the positions."""
    return [ui(anchor, upright, size, pivot), ui(anchor, turned, size, pivot, kind="LandscapeRect")]


def level_panel(index, first, last, names):
    children = []
    count = last - first + 1
    for i, level in enumerate(range(first, last + 1)):
        node = level_button(level, names[level], PANEL_COLORS[index])
        node["components"][0:0] = both_ways((0.5, 1), level_button_offset(i, count, COLUMNS),
                                            level_button_offset(i, count, COLUMNS_LANDSCAPE), BUTTON_SIZE)
        children.append(node)
    paging_y = (-paging_from_panel_top(count, COLUMNS), -paging_from_panel_top(count, COLUMNS_LANDSCAPE))

    def paging_button(name, x, caption, step):
        a, b = LEVEL_PANELS[index + step]
        node = button(name, ui((0.5, 1), (x, paging_y[0]), PAGING_SIZE), "#FFBE0B", caption.format(a, b), 50,
                      [call("Menu", "ButtonManagerMenu", "MenuFinish", index),
                       call("Menu", "ButtonManagerMenu", "MenuStart", index + step)])
        node["components"].insert(1, ui((0.5, 1), (x, paging_y[1]), PAGING_SIZE, kind="LandscapeRect"))
        return node

    paging = []
    if index > 0:
        paging.append(paging_button("Previous", -250, "\u2039 Trucks {}-{}", -1))
    if index < len(LEVEL_PANELS) - 1:
        paging.append(paging_button("Next", 250, "Trucks {}-{} \u203A", 1))
    page = label("Page", f"Trucks {first} to {last}", 52, "#1D3557", rect=ui((0.5, 1), (0, 45), (900, 70)))
    return {"name": f"Panel{index + 1}", "components": [ui((0.5, 1), (0, -MENU_PANEL_TOP), (1000, 820), pivot=(0.5, 1)),
                                                      ui((0.5, 1), (0, -MENU_PANEL_TOP_LANDSCAPE), (1300, 820), pivot=(0.5, 1),
                                                         kind="LandscapeRect")],
            "children": [page] + children + paging}


def steering_wheel():
    """Turns a little while the player holds the screen, like a driver getting ready."""
    spokes = [sprite(f"Spoke{i}", 0, 0, -0.01, 0.16, 1.5, "#495057", angle=a) for i, a in enumerate((0, 60, 120))]
    # High and small enough to stay above the title on the tallest phones.
    return {"name": "Steering wheel", "position": [0, 9.1, 0], "scale": [0.8, 0.8, 1], "components": [
        {"type": "WheelRotate", "speed": 90, "minValue": -40, "maxValue": 40, "target": "Steering wheel",
         "myRotAxis": 2}],
        "children": [sprite("Rim", 0, 0, 0, 1.9, 1.9, "#212529", "Circle"), sprite("Inner", 0, 0, -0.005, 1.5, 1.5, "#8ECAE6", "Circle")]
        + spokes + [sprite("Hub", 0, 0, -0.02, 0.5, 0.5, "#E63946", "Circle")]}


def menu_scene(names):
    panels = [level_panel(i, a, b, names) for i, (a, b) in enumerate(LEVEL_PANELS)]
    return {"objects": [
        camera("#8ECAE6"),
        {"name": "SoundManager", "template": "SoundManager"},
        steering_wheel(),
        {"name": "Menu", "components": [
            {"type": "ButtonManagerMenu", "_panelMenu": [f"Canvas/{p['name']}" for p in panels]},
            {"type": "LevelMarks", "levelButtons": [f"Canvas/Panel{i + 1}/Level{level}" for i, (a, b) in enumerate(LEVEL_PANELS)
                                                    for level in range(a, b + 1)]}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}, {"type": "UiRect"}], "children": [
            # Turned, the title and its line go to the top corners, either side of the steering wheel.
            {"name": "Title", "components": [ui((0.5, 1), (0, -230), (1000, 170)),
                                             ui((0, 1), (40, -30), (560, 130), pivot=(0, 1), kind="LandscapeRect"),
                                             {"type": "TextLabel", "text": "Truck Builder", "fontSize": 130, "color": "#FFFFFF"}]},
            {"name": "Subtitle", "components": [ui((0.5, 1), (0, -330), (1000, 80)),
                                                ui((1, 1), (-40, -50), (560, 90), pivot=(1, 1), kind="LandscapeRect"),
                                                {"type": "TextLabel", "text": "Pick a truck to build", "fontSize": 64, "color": "#1D3557"}]},
            *panels,
            {"name": "Back", "template": "BackButton"},
        ]},
    ]}


# Game1Level --------------------------------------------------------------------------------------


def road(color, dash_color):
    """A road across the whole backdrop, dashes every two units."""
    dashes = [sprite("Dash", x, 0.95, 5.4, 0.9, 0.1, dash_color) for x in range(-BACKDROP_HALF_WIDTH + 1, BACKDROP_HALF_WIDTH, 2)]
    return [sprite("Road", 0, 0.95, 5.5, 2 * BACKDROP_HALF_WIDTH, 0.8, color)] + dashes


def ground(name, color):
    """From the road down to the bottom of the backdrop."""
    top = 0.55
    return sprite(name, 0, (top - BACKDROP_HALF_HEIGHT) / 2, 5.6, 2 * BACKDROP_HALF_WIDTH, top + BACKDROP_HALF_HEIGHT, color)


def sky(color):
    return sprite("Sky", 0, 0, 6, 2 * BACKDROP_HALF_WIDTH, 2 * BACKDROP_HALF_HEIGHT, color)


def day_background():
    return {"name": "Day", "children": [
        sky("#8ECAE6"),
        sprite("Sun", 3.7, 5.6, 5.9, 2.0, 2.0, "#FFD166", "Circle"),
        sprite("Hill", -3.5, 0.8, 5.8, 9, 4, "#95D5B2", "Circle"),
        sprite("Hill", 3.8, 0.6, 5.7, 8, 3.4, "#74C69D", "Circle"),
        sprite("Hill", -11, 0.7, 5.8, 10, 3.6, "#74C69D", "Circle"),
        sprite("Hill", 11.5, 0.8, 5.8, 11, 4, "#95D5B2", "Circle"),
        *road("#6C757D", "#F8F9FA"),
        ground("Grass", "#52B788"),
    ]}


def evening_background():
    heights = (3.2, 4.6, 2.4, 5.4, 3.6, 4.2, 2.8, 4.9)
    # The eight towers of the middle, then the same pattern repeated out to both edges.
    towers = [(-5 + i * 1.45, heights[i % 8]) for i in range(-15, 28) if abs(-5 + i * 1.45) < BACKDROP_HALF_WIDTH]
    skyline = [sprite("Tower", x, 1.4 + h / 2, 5.8, 1.2, h, "#3C096C") for x, h in towers]
    windows = [sprite("Window", x, 1.4 + h - 0.6, 5.7, 0.35, 0.35, "#FFD166") for x, h in towers]
    return {"name": "Evening", "children": [
        sky("#240046"),
        sprite("Moon", -3.8, 6.2, 5.9, 1.6, 1.6, "#F1FAEE", "Circle"),
        *skyline, *windows,
        *road("#495057", "#FFD166"),
        ground("Ground", "#3A0CA3"),
    ]}


def workbench(name, board, line):
    planks = [sprite("Seam", 0, -1.6 - i * 1.7, 3.9, 10.8, 0.06, line) for i in range(5)]
    return {"name": name, "children": [sprite("Board", 0, -5.45, 4, 11.1, 8.9, board)] + planks}


def confetti(name, x, angle):
    return {"name": name, "active": False, "position": [x, -0.5, -1], "rotation": [0, 0, angle], "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "duration": 2.5, "bursts": [[0, 70, 70], [0.6, 40, 40]],
         "lifetime": [2.2, 3.2], "speed": [8, 13], "size": [0.22, 0.36], "gravity": 0.45, "spread": 22,
         "colors": ["#FF006E", "#FFBE0B", "#3A86FF", "#8338EC", "#06D6A0", "#FFFFFF"]}]}


def completion_panel(index, color, title):
    return {"name": f"LevelComplete{index + 1}", "active": False, "components": [
        ui((0.5, 0), (0, 90), (960, 720), pivot=(0.5, 0)), {"type": "Image", "color": color},
        {"type": "NextLevelGame1"}], "children": [
        label("Title", title, 100, rect=ui((0.5, 1), (0, -110), (900, 140))),
        label("Subtitle", "Every part is in place", 56, "#FFF3B0", rect=ui((0.5, 1), (0, -225), (900, 80))),
        button("Next", ui((0.5, 0), (0, 285), (640, 190)), "#06D6A0", "Next truck", 80,
               [call(f"Complete/LevelComplete{index + 1}", "NextLevelGame1", "NextLevel")]),
        button("Menu", ui((0.5, 0), (0, 90), (440, 130)), "#FFBE0B", "Menu", 60, [call(f"Complete/LevelComplete{index + 1}/Menu", "MoveMenu", "MenuStart")],
               extra=[{"type": "MoveMenu", "nameMenu": "Game1Menu"}]),
    ]}


def pause_panel(menu):
    """Stops the level while it shows: resume, play the level afresh, or go to `menu`."""
    def choice(name, caption, color, y, operation):
        return button(name, ui((0.5, 0.5), (0, y), (600, 170)), color, caption, 64, [call("Paused/Pause", "PauseMenu", operation)])
    card = {"name": "Card", "components": [ui((0.5, 0.5), (0, 0), (800, 900)), {"type": "Image", "color": "#1D3557"}], "children": [
        label("Title", "Paused", 110, rect=ui((0.5, 1), (0, -130), (700, 150))),
        choice("Resume", "Resume", "#06D6A0", 60, "Resume"),
        choice("Restart", "Restart", "#3A86FF", -150, "Restart"),
        choice("Menu", "Menu", "#FFBE0B", -360, "Menu"),
    ]}
    panel = {"name": "Panel", "active": False, "components": [fill_parent(), {"type": "Image", "color": "#00000088"}], "children": [card]}
    pause = button("Pause", ui((1, 1), (-110, -110), (180, 150)), "#1D3557CC", "Pause", 44, [call("Paused/Pause", "PauseMenu", "Pause")],
                   extra=[{"type": "PauseMenu", "pausePanel": "Paused/Panel", "nameMenu": menu}])
    return {"name": "Paused", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 20}, {"type": "UiRect"}],
            "children": [pause, panel]}


def level_scene(template_names):
    hud = [
        label("LevelText", "Level 1", 84, rect=ui((0.5, 1), (0, -100), (700, 120))),
        {"name": "Progress", "components": [ui((0.5, 1), (0, -235), (700, 60)), {"type": "Image", "color": "#1D355799", "raycastTarget": False}],
         "children": [{"name": "Fill", "components": [fill_parent(), {"type": "Image", "color": "#06D6A0", "fillMethod": 1, "fillAmount": 0,
                                                                       "raycastTarget": False}]}]},
        label("StartText", "0", 64, rect=ui((0.5, 1), (-430, -235), (120, 90))),
        label("EndText", str(PARTS_PER_LEVEL), 64, rect=ui((0.5, 1), (430, -235), (120, 90))),
        # The level's way back: this button and the phone's Back key alike.
        button("Menu", ui((0, 1), (110, -110), (180, 150)), "#FFBE0B", "Menu", 44, [call("Hud/Menu", "SceneBack", "Back")],
               extra=[{"type": "SceneBack", "nameMenu": "Game1Menu"}]),
        button("ButtonMotor", ui((0.5, 0), (-250, 905), (380, 130)), "#FB8500", "Motor", 64, [call("Hud/ButtonMotor", "SoundButton", "MotorPlay")],
               extra=[{"type": "SoundButton"}]),
        button("ButtonSignal", ui((0.5, 0), (250, 905), (380, 130)), "#3A86FF", "Horn", 64, [call("Hud/ButtonSignal", "SoundButton", "SignalPlay")],
               extra=[{"type": "SoundButton"}]),
    ]
    manager = {"type": "GameManagerGame1", "_buildPoint": "BuildPoint", "_levelGame": template_names,
               "leveText": "Hud/LevelText", "startText": "Hud/StartText", "endText": "Hud/EndText", "uiFillImage": "Hud/Progress/Fill",
               "bgFon": ["Background/Day", "Background/Evening"], "plitaFon": ["Workbench/Day", "Workbench/Evening"],
               "confettiExplosion": ["Confetti/Left", "Confetti/Right"], "buttonMotor": "Hud/ButtonMotor", "buttonSignal": "Hud/ButtonSignal",
               "_endPart": PARTS_PER_LEVEL, "_levelComplete": ["Complete/LevelComplete1", "Complete/LevelComplete2"]}
    return {"objects": [
        camera("#8ECAE6", TRUCK_VIEW_WIDTH),
        {"name": "Sun light", "rotation": [35, 25, 0], "components": [{"type": "DirectionalLight", "intensity": 1.1}]},
        {"name": "SoundManager", "template": "SoundManager"},
        {"name": "Background", "children": [day_background(), evening_background()]},
        {"name": "Workbench", "children": [workbench("Day", "#DDB892", "#B08968"), workbench("Evening", "#8D99AE", "#5C677D")]},
        {"name": "BuildPoint"},
        {"name": "Confetti", "children": [confetti("Left", -4.8, -28), confetti("Right", 4.8, 28)]},
        {"name": "GameManager", "components": [manager]},
        {"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}, {"type": "UiRect"}], "children": hud},
        {"name": "Complete", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 10}, {"type": "UiRect"}],
         "children": [completion_panel(0, "#3A86FF", "Truck complete!"), completion_panel(1, "#7209B7", "Well done!")]},
        pause_panel("Game1Menu"),
    ]}
