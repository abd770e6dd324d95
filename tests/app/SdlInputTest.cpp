// SDL events as the engine sees them: no doubled presses, fingers with small ids, named keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/SdlInput.h"

namespace {

using engine::PlatformEvent;
using engine::PointerAction;
using Kind = PlatformEvent::Kind;

// Mouse positions arrive in points and are scaled by kPixels / kWindow, so 10,20 becomes 20,40.
// Finger positions arrive as fractions of the window and are multiplied by the pixel size, so
// 0.5,0.25 becomes 100,100.
const engine::Vec2 kWindow{100, 200}, kPixels{200, 400};  // a high-DPI window: 2 pixels a point

// Fills the `button` member of the SDL_Event union, so it suits button events but not motion or
// wheel ones. `state` stays zero even for a press, which leaves the event type to tell down from
// up.
SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The touch device id stays zero, so fingers differ by `fingerId` alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The scancode stays zero, so a translation that went by scancodes would fail the rows built here.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Flattens the events into one string, in order, with a semicolon closing each, so a single
// comparison checks kinds, order and count. An empty list gives an empty string, which is how a
// row says that its event yields nothing. Coordinates are cut to whole pixels, and a touch's
// position is left out, so only pointer positions are compared.
std::string Describe(const std::vector<PlatformEvent>& events) {
    std::string text;
    for (const PlatformEvent& e : events) {
        const char* action = e.action == PointerAction::Down ? "down"
                             : e.action == PointerAction::Up ? "up"
                                                             : "move";
        switch (e.kind) {
            case Kind::Pointer:
                text += std::string("pointer ") + action + " " + std::to_string(int(e.position.x)) + "," +
                        std::to_string(int(e.position.y)) + ";";
                break;
            case Kind::Touch:
                text += "touch" + std::to_string(e.touchId) + " " + action + ";";
                break;
            case Kind::Key:
                text += e.key + (e.down ? " down;" : " up;");
                break;
            case Kind::FocusLost:
                text += "focus lost;";
                break;
            case Kind::FocusGained:
                text += "focus gained;";
                break;
            case Kind::Quit:
                text += "quit;";
                break;
        }
    }
    return text;
}

// One SdlInput takes all the steps, so a row depends on those before it. Finger 77 gets id 1 and
// drives the pointer; 88 gets id 2 and leaves the pointer alone. Once 77 lifts, id 1 is free, so
// 99 takes both it and the pointer while 88 is still down. The press marked SDL_TOUCH_MOUSEID is
// SDL's mouse copy of a touch and must yield nothing, or a tap would press twice.
TEST(SdlInput, MouseAndFingersDriveOnePointerWithoutDoubles) {
    engine::SdlInput input;
    struct Step {
        SDL_Event event;
        const char* expected;
    } steps[] = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20), "pointer down 20,40;"},
        {Mouse(SDL_MOUSEBUTTONUP, 0, 10, 20), "pointer up 20,40;"},
        {Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 20), ""},
        {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), "touch1 down;pointer down 100,100;"},
        {Finger(SDL_FINGERDOWN, 88, 0.1f, 0.1f), "touch2 down;"},
        {Finger(SDL_FINGERMOTION, 88, 0.2f, 0.1f), "touch2 move;"},
        {Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), "touch1 move;pointer move 100,200;"},
        {Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), "touch1 up;pointer up 100,200;"},
        {Finger(SDL_FINGERDOWN, 99, 0.25f, 0.25f), "touch1 down;pointer down 50,100;"},
        {Finger(SDL_FINGERUP, 12345, 0.25f, 0.25f), ""},
    };
    for (Step& step : steps) {
        SCOPED_TRACE(step.expected);
        EXPECT_EQ(Describe(input.Translate(step.event, kWindow, kPixels)), step.expected);
    }
}

// The Android Back key shares the name Escape, a held key's repeats are dropped, and a key without
// an engine name, here F1, yields no event at all.
TEST(SdlInput, KeysByTheirEngineNames) {
    engine::SdlInput input;
    struct Step {
        SDL_Event event;
        const char* expected;
    } steps[] = {
        {Key(SDL_KEYDOWN, SDLK_LEFT), "Left down;"},
        {Key(SDL_KEYUP, SDLK_LEFT), "Left up;"},
        {Key(SDL_KEYDOWN, SDLK_w), "W down;"},
        {Key(SDL_KEYDOWN, SDLK_SPACE), "Space down;"},
        {Key(SDL_KEYDOWN, SDLK_SPACE, true), ""},
        {Key(SDL_KEYDOWN, SDLK_ESCAPE), "Escape down;"},
        {Key(SDL_KEYDOWN, SDLK_AC_BACK), "Escape down;"},
        {Key(SDL_KEYDOWN, SDLK_F1), ""},
    };
    for (Step& step : steps) {
        SCOPED_TRACE(step.expected);
        EXPECT_EQ(Describe(input.Translate(step.event, kWindow, kPixels)), step.expected);
    }
    // The player leaving the game in any of the ways a window or a page reports it, and coming back.
    const std::pair<Uint8, const char*> windowEvents[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, "focus lost;"},
        {SDL_WINDOWEVENT_MINIMIZED, "focus lost;"},
        {SDL_WINDOWEVENT_HIDDEN, "focus lost;"},
        {SDL_WINDOWEVENT_FOCUS_GAINED, "focus gained;"},
        {SDL_WINDOWEVENT_RESTORED, "focus gained;"},
        {SDL_WINDOWEVENT_SHOWN, "focus gained;"},
        {SDL_WINDOWEVENT_MOVED, ""},
    };
    // The same input sees three losses in a row and must report each one, so whoever receives
    // these events has to accept a repeated "focus lost".
    for (auto [kind, expected] : windowEvents) {
        SCOPED_TRACE(expected);
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = kind;
        EXPECT_EQ(Describe(input.Translate(window, kWindow, kPixels)), expected);
    }
    // The first pair is spelled out because the list's element type is deduced from it; the braced
    // second entry gives nothing to deduce from.
    for (auto [type, expected] : {std::pair<Uint32, const char*>{SDL_APP_WILLENTERBACKGROUND, "focus lost;"},
                                  {SDL_APP_DIDENTERFOREGROUND, "focus gained;"}}) {
        SDL_Event app{};
        app.type = type;
        EXPECT_EQ(Describe(input.Translate(app, kWindow, kPixels)), expected);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Describe(input.Translate(quit, kWindow, kPixels)), "quit;");
}

}  // namespace
