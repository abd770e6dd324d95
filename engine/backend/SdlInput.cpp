/*
 * Translates one SDL event at a time into zero or more engine events. Translate picks the case and
 * converts positions to drawable pixels, and small helpers build the events. A finger can yield
 * two events, its touch and then the pointer, so AddFinger keeps state between calls: which finger
 * is the pointer and which slot each finger holds. Events must therefore arrive in SDL's order
 * through the same SdlInput.
 */
#include "engine/backend/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Returns an empty name for a key the engine doesn't name, and AddKey then drops the event.
std::string KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";
        case SDLK_RETURN:
            return "Return";
        default:
            break;
    }
    // SDL's letter and digit codes are their ASCII characters, so an offset is enough: SDLK_c lies
    // 2 after SDLK_a and gives "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    return {};
}

PlatformEvent Plain(PlatformEvent::Kind kind) {
    PlatformEvent e;
    e.kind = kind;
    return e;
}

PlatformEvent Pointer(PointerAction action, Vec2 at) {
    PlatformEvent e = Plain(PlatformEvent::Kind::Pointer);
    e.action = action;
    e.position = at;
    return e;
}

// Hidden, minimised or out of focus is away; shown, restored or focused again is back.
void AddWindow(Uint8 change, std::vector<PlatformEvent>& out) {
    if (change == SDL_WINDOWEVENT_FOCUS_LOST || change == SDL_WINDOWEVENT_MINIMIZED ||
        change == SDL_WINDOWEVENT_HIDDEN)
        out.push_back(Plain(PlatformEvent::Kind::FocusLost));
    if (change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_RESTORED ||
        change == SDL_WINDOWEVENT_SHOWN)
        out.push_back(Plain(PlatformEvent::Kind::FocusGained));
}

void AddKey(const SDL_KeyboardEvent& event, std::vector<PlatformEvent>& out) {
    // A held key makes SDL send further key-down events; passing them on would look like new
    // presses.
    if (event.repeat) return;
    std::string name = KeyName(event.keysym.sym);
    if (name.empty()) return;
    PlatformEvent key = Plain(PlatformEvent::Kind::Key);
    key.key = name;
    key.down = event.type == SDL_KEYDOWN;
    out.push_back(key);
}

}  // namespace

void SdlInput::ConfigureHints() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without this, Android's back button leaves the app instead of arriving as SDLK_AC_BACK.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

// Returns the finger's slot index plus 1, or 0 when it is unknown and `add` is false. With slots
// 7, −1, 9, finger 9 has id 3, and a new finger takes the free slot and gets id 2.
int SdlInput::TouchId(int64_t finger, bool add) {
    auto it = std::find(fingers.begin(), fingers.end(), finger);
    if (it != fingers.end()) return static_cast<int>(it - fingers.begin()) + 1;
    if (!add) return 0;
    // Reuse a free slot so ids stay small, as on a phone.
    auto free = std::find(fingers.begin(), fingers.end(), int64_t{-1});
    if (free != fingers.end()) {
        *free = finger;
        return static_cast<int>(free - fingers.begin()) + 1;
    }
    fingers.push_back(finger);
    return static_cast<int>(fingers.size());
}

std::vector<PlatformEvent> SdlInput::Translate(const SDL_Event& event, Vec2 windowSize, Vec2 pixelSize) {
    std::vector<PlatformEvent> out;
    // Mouse positions come in points: a window 540 points and 1080 pixels wide gives 2. The
    // horizontal ratio serves both axes, and a window without width falls back to 1.
    float ratio = windowSize.x > 0 ? pixelSize.x / windowSize.x : 1.0f;
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(Plain(PlatformEvent::Kind::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(Plain(PlatformEvent::Kind::FocusLost));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(Plain(PlatformEvent::Kind::FocusGained));
            break;
        case SDL_WINDOWEVENT:
            AddWindow(event.window.event, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse clicks would double them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            out.push_back(Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                {static_cast<float>(event.button.x) * ratio, static_cast<float>(event.button.y) * ratio}));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Motion is passed on whether or not a button is held, so a Move can come without a
            // Down before it.
            out.push_back(Pointer(PointerAction::Move, {static_cast<float>(event.motion.x) * ratio,
                                                        static_cast<float>(event.motion.y) * ratio}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // pixel size and not by `ratio`: 0.5 across 1080 pixels is 540.
            AddFinger(static_cast<int64_t>(event.tfinger.fingerId),
                      event.type == SDL_FINGERDOWN ? PointerAction::Down
                      : event.type == SDL_FINGERUP ? PointerAction::Up
                                                   : PointerAction::Move,
                      {event.tfinger.x * pixelSize.x, event.tfinger.y * pixelSize.y}, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            AddKey(event.key, out);
            break;
        default:
            break;
    }
    return out;
}

void SdlInput::AddFinger(int64_t finger, PointerAction action, Vec2 at, std::vector<PlatformEvent>& out) {
    // A slot is handed out on Down alone; a move or lift of a finger that never went down here
    // gets 0 and is ignored.
    int id = TouchId(finger, action == PointerAction::Down);
    if (id == 0) return;
    PlatformEvent touch = Pointer(action, at);
    touch.kind = PlatformEvent::Kind::Touch;
    touch.touchId = id;
    out.push_back(touch);
    // Chosen before the test below, so that the first finger's Down also becomes a pointer Down.
    // When that finger lifts, the fingers still down aren't promoted; the next Down picks the new
    // pointer.
    if (action == PointerAction::Down && primaryFinger < 0) primaryFinger = finger;
    if (finger == primaryFinger) {
        out.push_back(Pointer(action, at));
        if (action == PointerAction::Up) primaryFinger = -1;
    }
    // The slot is emptied, not erased, because erasing would shift the indices and so change the
    // ids of fingers still down.
    if (action == PointerAction::Up) fingers[static_cast<size_t>(id - 1)] = -1;
}

}  // namespace engine
