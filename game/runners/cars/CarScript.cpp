/*
 * Each frame copies the wheel colliders' poses onto the visible wheels, then turns the speed
 * body's velocity into a gear, a position within that gear, revolutions and finally a pitch. The
 * gear and the smoothed position carry over between frames, so the sound trails the speed.
 */
#include "game/runners/cars/CarScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {
namespace {

constexpr float kGearSmoothingRate = 5;  // per second
constexpr float kPitchFactor = 0.25f;

}  // namespace

CarScript::CarScript(CarRules rules_) : rules(rules_) {}

void CarScript::Started() {
    r_Rigidbody = Object().GetComponent<engine::Rigidbody>();
    engine::Rigidbody* body = r_Rigidbody.Get();
    // A local position is relative to the marker's parent, so the marker belongs directly under
    // the car's object.
    if (engine::SceneObject* marker = t_CenterOfMass.Get(); body && marker)
        body->SetCenterOfMass(marker->transform.LocalPosition());
}

void CarScript::Frame() {
    UpdateMeshPosition();
    CalculateEngineSound();
}

float CarScript::SpeedFigure() const {
    engine::Rigidbody* body = SpeedBody();
    return body ? body->Velocity().Length() * gearLength : 0;
}

void CarScript::UpdateMeshPosition() {
    // The shorter list sets the count, so lists of unequal length are never read past their end.
    size_t count = std::min(wheelCollider.size(), wheelMesh.size());
    if (rules.wheelSlots > 0) count = std::min(count, rules.wheelSlots);
    for (size_t i = 0; i < count; ++i) {
        engine::WheelCollider* wheel = wheelCollider[i].Get();
        engine::SceneObject* mesh = wheelMesh[i].Get();
        if (!wheel || !mesh) continue;
        engine::Vec3 position;
        engine::Quat rotation;
        wheel->GetWorldPose(position, rotation);
        mesh->transform.SetPosition(position);
        mesh->transform.SetRotation(rotation);
    }
}

void CarScript::CalculateEngineSound() {
    if (!SpeedBody()) return;
    // A gearbox needs one gear at least; fewer would divide by zero and silence the pitch.
    const int gears = std::max(numGears, 1);
    const float speed =
        rules.gearboxOverMaxSpeed ? std::fabs(SpeedFigure() / maxSpeed) : std::fabs(SpeedFigure());
    const float band = 1.0f / static_cast<float>(gears);
    const int gear = currentGear;
    const float low = band * static_cast<float>(gear);
    const float high = band * static_cast<float>(gear + 1);

    // With 5 gears, gear 1 spans 0.2 to 0.4, so a speed of 0.3 gives a target of 0.5.
    const float target = low == high ? 0 : engine::Clamp01((speed - low) / (high - low));
    // The clamp keeps a frame longer than 0.2 s from overshooting the target.
    currentGearPerc += (target - currentGearPerc) * engine::Clamp01(kGearSmoothingRate * FrameTime());
    const float gearShare = static_cast<float>(gear) / static_cast<float>(gears);
    // Gear 1 of 5 at 0.5 gives 0.2 + 0.8 × 0.5 = 0.6; with the default pitches that is 4, and 1
    // after kPitchFactor.
    rpm = gearShare + (1 - gearShare) * engine::Clamp01(currentGearPerc);

    // Both shifts test the band of the gear the frame began in: at most one step a frame.
    if (currentGear > 0 && speed < low) --currentGear;
    if (speed > high && currentGear < gears - 1) ++currentGear;

    const float pitch = lowPitch + (highPitch - lowPitch) * engine::Clamp01(rpm);
    if (engine::AudioSource* source = highAccel.Get())
        source->SetPitch(std::min(pitch, highPitch) * kPitchFactor);
}

}  // namespace game
