#include "game/runners/RotatorObject.h"

namespace game {

void RotatorObject::Frame() {
    // Frames mostly last alike: the turn of one is built once and applied as a quaternion.
    float seconds = FrameTime();
    if (seconds != turnSeconds || speedRotation != turnSpeed) {
        turn = engine::Quat::Euler(speedRotation * (seconds / 0.01f));
        turnSeconds = seconds;
        turnSpeed = speedRotation;
    }
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * turn);
}

}  // namespace game
