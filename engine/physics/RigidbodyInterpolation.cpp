// The drawn pose of an interpolated body: frames come at their own rate and physics steps at a
// fixed one, so a body drawn where the last step left it would stand still on frames without a
// step. Drawing it between the step's start and end, by the part of a step the clock has run past,
// shows an even motion one step behind the simulation, which itself never sees the drawn pose.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Time.h"

namespace engine {

void Rigidbody::RecordStepPoses(Vec3 startPosition, Quat startRotation) {
    stepStartPosition = startPosition;
    stepStartRotation = startRotation;
    stepEndPosition = GetTransform().Position();
    stepEndRotation = GetTransform().Rotation();
    hasStepPoses = true;
}

bool Rigidbody::DrawsBetweenSteps() const {
    // A behaviour that placed the object since the step (a teleport, a respawn) is drawn there.
    return interpolate && hasStepPoses && GetTransform().Position() == stepEndPosition &&
           GetTransform().Rotation() == stepEndRotation;
}

float Rigidbody::StepFraction() const {
    return GetScene().Context().time.FixedStepFraction();
}

Vec3 Rigidbody::DrawnPosition() const {
    if (!DrawsBetweenSteps()) return GetTransform().Position();
    return stepStartPosition + (stepEndPosition - stepStartPosition) * StepFraction();
}

Quat Rigidbody::DrawnRotation() const {
    if (!DrawsBetweenSteps()) return GetTransform().Rotation();
    return Quat::Slerp(stepStartRotation, stepEndRotation, StepFraction());
}

Affine Rigidbody::DrawnCorrection() const {
    if (!DrawsBetweenSteps()) return {};
    Quat turn = DrawnRotation() * GetTransform().Rotation().Inverse();
    return Affine::Trs(DrawnPosition() - turn * GetTransform().Position(), turn, Vec3::One());
}

}  // namespace engine
