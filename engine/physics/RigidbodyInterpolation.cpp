// The drawn pose of an interpolated body: frames come at their own rate and physics steps at a
// fixed one, so a body drawn where the last step left it would stand still on frames without a
// step. Drawing it between the step's start and end, by the part of a step the clock has run past,
// shows an even motion one step behind the simulation, which itself never sees the drawn pose.
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace engine {

void Rigidbody::RecordStepPoses(Vec3 startPosition, Quat startRotation) {
    stepStartPosition = startPosition;
    stepStartRotation = startRotation;
    stepEndPosition = GetTransform().Position();
    stepEndRotation = GetTransform().Rotation();
    hasStepPoses = true;
}

bool Rigidbody::DrawsBetweenSteps() const {
    // A behaviour that placed the object since the step (a teleport, a respawn) is drawn there;
    // a nudge every frame (a lane lock rounding the truck back onto its line) is not a placing.
    constexpr float kNudge = 0.05f;          // world units
    constexpr float kTurnNudge = 1 - 1e-6f;  // |cos(half the angle)| of about 0.16 degrees
    if (!interpolate || !hasStepPoses) return false;
    const Transform& t = GetTransform();
    return (t.Position() - stepEndPosition).Length() <= kNudge &&
           std::fabs(t.Rotation().Dot(stepEndRotation)) >= kTurnNudge;
}

Vec3 Rigidbody::DrawnPosition() const {
    if (!DrawsBetweenSteps()) return GetTransform().Position();
    return stepStartPosition + (stepEndPosition - stepStartPosition) * FixedStepFraction();
}

Quat Rigidbody::DrawnRotation() const {
    if (!DrawsBetweenSteps()) return GetTransform().Rotation();
    return Quat::Slerp(stepStartRotation, stepEndRotation, FixedStepFraction());
}

Affine Rigidbody::DrawnCorrection() const {
    if (!DrawsBetweenSteps()) return {};
    Quat turn = DrawnRotation() * GetTransform().Rotation().Inverse();
    return Affine::Trs(DrawnPosition() - turn * GetTransform().Position(), turn, Vec3::One());
}

}  // namespace engine
