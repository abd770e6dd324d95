#include "game/runners/RotatorObject.h"

#include "engine/scene/SceneContext.h"
#include "engine/scene/Time.h"

namespace game {

void RotatorObject::Turn(float seconds) {
    // Frames mostly last alike: the turn of one is built once and applied as a quaternion.
    if (seconds != turnSeconds || speedRotation != turnSpeed) {
        turn = engine::Quat::Euler(speedRotation * (seconds / 0.01f));
        turnSeconds = seconds;
        turnSpeed = speedRotation;
    }
    engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * turn);
}

void RotatorObject::Enabled() {
    if (hasStarted) turns->Join(*this);
}

void RotatorObject::Started() {
    hasStarted = true;
    turns = &GetScene().GetSystem<RotatorTurns>();
    turns->Join(*this);
}

void RotatorObject::Disabled() {
    if (hasStarted) turns->Leave(*this);
}

void RotatorTurns::Frame() {
    float seconds = scene.Context().time.FrameTime();
    for (RotatorObject* rotator : running)
        if (!rotator->IsDestroyed()) rotator->Turn(seconds);
}

}  // namespace game
