#include "game/runners/CameraControlGame3.h"
#include "game/shell/Tags.h"

namespace game {

void CameraControlGame3::Started() {
    loaderPlayer = FindByTag(tags::kPlayer);
}

void CameraControlGame3::PhysicsStep() {
    engine::SceneObject* target = loaderPlayer.Get();
    if (!target) return;
    engine::Vec3 goal = target->transform.Position() + offset;
    engine::Vec3 from = stepped ? stepEnd : GetTransform().Position();
    float t = engine::Clamp01(camPositionSpeed * PhysicsStepTime());
    // A full step lands exactly on the goal, free of rounding.
    stepStart = from;
    stepEnd = t >= 1 ? goal : from + (goal - from) * t;
    stepped = true;
    GetTransform().SetPosition(stepEnd);
}

void CameraControlGame3::Frame() {
    // Carried on by the last step's motion for the part of a step the clock has run past it: the
    // truck it follows is drawn a step behind its physics, so the two glide on together, and at
    // every step the camera stands exactly where its easing put it.
    if (stepped) GetTransform().SetPosition(stepEnd + (stepEnd - stepStart) * FixedStepFraction());
}

}  // namespace game
