"""An input script that plays level 1 from the Game 1 menu to its completion panel, as a finger
would on a WIDTH x HEIGHT screen: tap the level button, wait for the level, then drag every part
from where it rests onto its outline. Used by the headless app run and by a scene test."""

import scenes

WIDTH, HEIGHT = 540, 960
ORTHO_SIZE = 10  # the level camera's half height in world units
REFERENCE = (1080, 1920)


def ui_point(x, y_from_bottom):
    """A canvas point (reference pixels, origin bottom left) on the screen (origin top left): the
    canvas scales by the shorter sides and fills the screen."""
    scale = min(WIDTH, HEIGHT) / min(REFERENCE)
    return round(x * scale, 2), round(HEIGHT - y_from_bottom * scale, 2)


def world_point(x, y):
    half_height = ORTHO_SIZE
    half_width = ORTHO_SIZE * WIDTH / HEIGHT
    return round((x / half_width + 1) * 0.5 * WIDTH, 2), round((1 - y / half_height) * 0.5 * HEIGHT, 2)


def level_one_button():
    panel_x, panel_top = REFERENCE[0] / 2, REFERENCE[1] - scenes.MENU_PANEL_TOP
    first, last = scenes.LEVEL_PANELS[0]
    x, y = scenes.level_button_offset(0, last - first + 1, scenes.COLUMNS)
    return ui_point(panel_x + x, panel_top + y)


def pointer(frame, action, point):
    return {"frame": frame, "pointer": action, "x": point[0], "y": point[1]}


def level_one_script(template):
    """`template` is the level-1 template as written: its parts rest on the tray and name their outlines."""
    outlines = {o["name"]: o["position"] for o in template["children"][0]["children"]}
    parts = template["children"][1]["children"]
    events = [pointer(5, "down", level_one_button()), pointer(6, "up", level_one_button())]
    frame = 40  # the level has loaded and built by now
    for part in parts:
        start = world_point(*part["position"][:2])
        end = world_point(*outlines[part["name"]][:2])
        events.append(pointer(frame, "down", start))
        for step in range(1, 11):
            t = step / 10
            events.append(pointer(frame + step, "move", (round(start[0] + (end[0] - start[0]) * t, 2),
                                                         round(start[1] + (end[1] - start[1]) * t, 2))))
        events.append(pointer(frame + 11, "up", end))
        frame += 20
    return events
