#include "game/runners/RotatorObject.h"

#include "engine/scene/SceneContext.h"
#include "engine/scene/Time.h"

namespace game {
namespace {

// q · turn for a turn about y alone (every coin and spinner of the tracks): the terms of the full
// product that its zero x and z leave out, so the same rounding for half the work.
engine::Quat TurnedAboutY(engine::Quat q, engine::Quat turn) {
    return {q.x * turn.w - q.z * turn.y, q.w * turn.y + q.y * turn.w, q.x * turn.y + q.z * turn.w,
            q.w * turn.w - q.y * turn.y};
}

}  // namespace

void RotatorObject::Turn(float seconds) {
    // Frames mostly last alike: the turn of one is built once and applied as a quaternion.
    if (seconds != turnSeconds || speedRotation != turnSpeed) {
        turn = engine::Quat::Euler(speedRotation * (seconds / 0.01f));
        turnSeconds = seconds;
        turnSpeed = speedRotation;
    }
    engine::Transform& transform = GetTransform();
    engine::Quat now = transform.LocalRotation();
    transform.SetLocalRotation(turn.x == 0 && turn.z == 0 ? TurnedAboutY(now, turn) : now * turn);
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
