/*
 * Turns steer, throttle and brake inputs into wheel torques, then limits the body's speed. Each
 * Move classifies the motion from the body's velocity, sets every present wheel, adjusts the
 * shared top speed, applies it as a cap and raises the event. Started must have found the body
 * first, or speed reads as zero and no cap is applied. Frame separately copies wheel poses to the
 * visible models.
 */
#include "engine/physics/CarController.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

constexpr float kMilesPerHourPerMetre = 2.23693629f;
constexpr float kKilometresPerHourPerMetre = 3.6f;
// Braking slows a car that runs forward faster than this (speed unit) within this angle of its
// heading; any other brake input drives it backward.
constexpr float kReverseBelowSpeed = 10;
constexpr float kForwardWithinDegrees = 50;
constexpr float kTopSpeedGain = 0.5f;
constexpr float kTopSpeedLoss = 0.1f;

}  // namespace

void CarController::Describe(Schema<CarController>& schema) {
    schema.Field("wheels", &CarController::wheels)
        .Field("wheelModels", &CarController::wheelModels)
        .Field("steeredWheels", &CarController::steeredWheels)
        .Field("driveType", &CarController::driveType)
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("motorTorque", &CarController::motorTorque)
        .Field("reverseTorque", &CarController::reverseTorque)
        .Field("brakeTorque", &CarController::brakeTorque)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("speedUnit", &CarController::speedUnit);
}

void CarController::Started() {
    body = Object().GetComponent<Rigidbody>();
    // The figure is static, so the controller that starts last resets it for all of them.
    topSpeed = maxSpeed;
}

float CarController::UnitsPerMetre() const {
    return speedUnit == SpeedUnit::KilometresPerHour ? kKilometresPerHourPerMetre : kMilesPerHourPerMetre;
}

float CarController::CurrentSpeed() const {
    Rigidbody* rigidbody = body.Get();
    return rigidbody ? rigidbody->Velocity().Length() * UnitsPerMetre() : 0.0f;
}

bool CarController::IsDriven(size_t wheel) const {
    // The count is floored at 0 before the cast; a negative one would become a huge size_t and
    // mark every wheel as steered.
    bool steered = wheel < static_cast<size_t>(std::max(steeredWheels, 0));
    switch (driveType) {
        case DriveType::FrontWheels:
            return steered;
        case DriveType::RearWheels:
            return !steered;
        case DriveType::AllWheels:
            break;
    }
    return true;
}

void CarController::Move(float steer, float throttle, float brake) {
    steer = Clamp(steer, -1, 1);
    throttle = Clamp01(throttle);
    brake = Clamp01(brake);
    Rigidbody* rigidbody = body.Get();
    Vec3 velocity = rigidbody ? rigidbody->Velocity() : Vec3{};
    float speed = velocity.Length() * UnitsPerMetre();
    // Rounding can push the dot product past 1, where acos gives NaN, hence the clamp. A standing
    // car has a zero direction, so its heading reads 90 degrees and it does not count as running
    // forward.
    float heading = std::acos(Clamp(GetTransform().Forward().Dot(velocity.Normalized()), -1, 1)) * kRadToDeg;
    bool runningForward = speed > kReverseBelowSpeed && heading < kForwardWithinDegrees;
    bool reversing = brake > 0 && !runningForward;

    // Driven wheels are counted first so that the torque can be split: 2000 over four wheels is
    // 500 each. Empty entries are not counted, so the others take up their share.
    size_t driven = 0;
    for (size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i] && IsDriven(i)) ++driven;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wheel = wheels[i].Get();
        if (!wheel) continue;
        if (i < static_cast<size_t>(std::max(steeredWheels, 0))) wheel->SetSteerAngle(steer * maxSteerAngle);
        float share = IsDriven(i) && driven > 0 ? 1.0f / static_cast<float>(driven) : 0.0f;
        // Each branch writes both torques, replacing whatever the previous step set. Braking acts
        // on every wheel in full, while drive and reverse torque are shared among driven wheels
        // only.
        if (brake > 0 && runningForward) {
            wheel->SetMotorTorque(0);
            wheel->SetBrakeTorque(brakeTorque * brake);
        } else if (reversing) {
            wheel->SetBrakeTorque(0);
            wheel->SetMotorTorque(-reverseTorque * brake * share);
        } else {
            wheel->SetBrakeTorque(0);
            wheel->SetMotorTorque(motorTorque * throttle * share);
        }
    }
    // Runs before the cap, so this step's change already counts in it.
    UpdateTopSpeed(throttle, reversing);

    // The loss step can carry the figure just below zero, for instance from 0.05 to -0.05, so the
    // cap is floored. Scaling the unit velocity keeps the direction of travel.
    float cap = std::max(topSpeed, 0.0f);
    if (rigidbody && speed > cap) rigidbody->SetVelocity(velocity.Normalized() * (cap / UnitsPerMetre()));
    OnDriveStep.Raise();
}

void CarController::UpdateTopSpeed(float throttle, bool reversing) {
    // Once per wheel and rule, in wheel order, each test against the figure as it stands then.
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (!wheel) continue;
        // Only exactly full or zero throttle changes the figure; anything between holds it. With
        // four wheels below the maximum, full throttle adds up to 2 per step and zero throttle
        // takes off up to 0.4.
        if (throttle == 1 && topSpeed < maxSpeed)
            topSpeed += kTopSpeedGain;
        else if (throttle == 0 && topSpeed > 0)
            topSpeed -= kTopSpeedLoss;
    }
    // Reversing adds a second pass on top of the first: from 10 at zero throttle, four wheels go
    // to 9.6 and then 11.6.
    if (!reversing) return;
    for (const Ref<WheelCollider>& wheel : wheels)
        if (wheel && topSpeed < maxSpeed) topSpeed += kTopSpeedGain;
}

void CarController::Frame() {
    for (size_t i = 0; i < wheels.size() && i < wheelModels.size(); ++i) {
        WheelCollider* wheel = wheels[i].Get();
        SceneObject* model = wheelModels[i].Get();
        if (!wheel || !model) continue;
        Vec3 position;
        Quat rotation;
        wheel->GetWorldPose(position, rotation);
        model->transform.SetPosition(position);
        model->transform.SetRotation(rotation);
    }
}

}  // namespace engine
