"""Input scripts that play a lot's shortest plan with a finger on a W x H screen, for the headless
app (`toybox --headless --input`): press on each truck, slide to its side of the lot, hold, lift.
The screen points follow the scene's camera (LotCamera): the lot centred between the HUD bands."""

import make_game9 as game

HOLD_FRAMES = 75  # long enough for the longest slide across a lot
SCRIPT_SCREEN = (540, 960)  # the app's default window


def camera(layout, screen):
    w, h = screen
    band = max(0.2, 1 - game.HUD_TOP - game.HUD_BOTTOM)
    width, depth = (v + 2 * game.CAMERA_MARGIN for v in game.lot_size(layout))
    half_height = max(depth / (2 * band), width / (2 * (w / h)))
    return half_height, half_height * (game.HUD_TOP - game.HUD_BOTTOM)


def screen_point(layout, screen, x, z):
    w, h = screen
    half_height, camera_z = camera(layout, screen)
    half_width = half_height * w / h
    return round((x / half_width + 1) / 2 * w, 2), round((1 - (z - camera_z) / half_height) / 2 * h, 2)


def pointer(frame, action, point):
    return {"frame": frame, "pointer": action, "x": point[0], "y": point[1]}


def plan_script(layout, plan, screen, first_frame=10, steps=None):
    """Events for the first `steps` drags of `plan` (all by default) and the frame after the last."""
    from lot import Board
    board = Board(layout)
    state = tuple(t.start() for t in layout.trucks)
    events, frame = [], first_frame
    for index, direction in plan[:steps]:
        t = layout.trucks[index]
        x, z = game.truck_centre(layout, t, state[index])
        w, d = game.lot_size(layout)
        to = (direction * (w / 2 - 0.6), z) if t.axis == "x" else (x, direction * (d / 2 - 0.6))
        events.append(pointer(frame, "down", screen_point(layout, screen, x, z)))
        for i in range(1, 7):
            f = i / 6
            events.append(pointer(frame + i, "move", screen_point(layout, screen, x + (to[0] - x) * f, z + (to[1] - z) * f)))
        frame += 6 + HOLD_FRAMES
        events.append(pointer(frame, "up", screen_point(layout, screen, *to)))
        frame += 20
        state = state[:index] + (board.slide(state, index, direction),) + state[index + 1:]
    return events, frame
