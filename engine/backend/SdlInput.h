#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

union SDL_Event;

namespace engine {

/// What the app does with one SDL event, in the engine's terms: positions in drawable pixels from
/// the top left, keys by the engine's names.
struct PlatformEvent {
    enum class Kind { Pointer, Touch, Key, Quit, FocusLost, FocusGained } kind = Kind::Quit;
    PointerAction action = PointerAction::Move;
    Vec2 position;
    int touchId = 0;
    std::string key;
    bool down = false;
};

/// Turns SDL events into platform events. Mouse and touch both drive the primary pointer: the
/// first finger down is the pointer until it lifts, and the mouse events SDL makes up from touches
/// are dropped, so no press arrives twice. Arrows, WASD, Space and Escape (and a phone's back
/// key, as Escape) keep their names; other letters and digits are named by their character.
class SdlInput {
public:
    /// Call once before the first event: keeps SDL from making touches out of the mouse.
    static void ConfigureHints();
    /// `windowSize` in points and `pixelSize` in drawable pixels convert coordinates.
    std::vector<PlatformEvent> Translate(const SDL_Event& event, Vec2 windowSize, Vec2 pixelSize);

private:
    int64_t primaryFinger = -1;    // the finger that is the pointer, or −1
    std::vector<int64_t> fingers;  // SDL finger ids, by the engine's touch id (their index + 1)
    int TouchId(int64_t finger, bool add);
    /// A finger's touch event, and its pointer event while it is the primary finger.
    void AddFinger(int64_t finger, PointerAction action, Vec2 at, std::vector<PlatformEvent>& out);
};

}  // namespace engine
