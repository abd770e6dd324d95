#include "game/playground/ArrowKeyPad.h"

#include "engine/input/Input.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {
namespace {

constexpr const char* kKeys[] = {"Left", "Right", "Down", "Up"};

}  // namespace

void ArrowKeyPad::Frame() {
    engine::FloatingJoystick* pad = stick.Get();
    const float x = pad ? pad->Horizontal() : 0, y = pad ? pad->Vertical() : 0;
    Hold(kLeft, x < -threshold);
    Hold(kRight, x > threshold);
    Hold(kDown, y < -threshold);
    Hold(kUp, y > threshold);
}

void ArrowKeyPad::Disabled() {
    for (int direction = 0; direction < kDirections; ++direction)
        Hold(static_cast<Direction>(direction), false);
}

void ArrowKeyPad::Hold(Direction direction, bool down) {
    // Only changes are sent, so a key held on a keyboard is never let go of by the pad at rest.
    if (held[direction] == down) return;
    held[direction] = down;
    GetInput().QueueKey(kKeys[direction], down);
}

}  // namespace game
