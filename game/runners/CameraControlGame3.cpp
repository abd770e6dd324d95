#include "game/runners/CameraControlGame3.h"

namespace game {

void CameraControlGame3::Started() {
    loaderPlayer = FindWithTag("Player");
}

void CameraControlGame3::PhysicsStep() {
    engine::SceneObject* target = loaderPlayer.Get();
    if (!target) return;
    engine::Vec3 goal = target->transform.Position() + offset;
    engine::Vec3 from = GetTransform().Position();
    float t = engine::Clamp01(camPositionSpeed * PhysicsStepTime());
    // A full step lands exactly on the goal, free of rounding.
    GetTransform().SetPosition(t >= 1 ? goal : from + (goal - from) * t);
}

}  // namespace game
