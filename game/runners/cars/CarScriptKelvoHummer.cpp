/*
 * Reads two input axes on each physics step and writes them straight to the wheel colliders, where
 * a wheel's index in `wheelCollider` decides whether it steers.
 */
#include "game/runners/cars/CarScriptKelvoHummer.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {
namespace {

constexpr size_t kSteeredWheels = 2;

}  // namespace

void CarScriptKelvoHummer::Describe(engine::Schema<CarScriptKelvoHummer>& schema) {
    schema.Field("maxTorque", &CarScriptKelvoHummer::maxTorque)
        .Field("maxSteerAngle", &CarScriptKelvoHummer::maxSteerAngle);
    DescribeWheels(schema);
    schema.Field("r_Rigidbody", &CarScriptKelvoHummer::r_Rigidbody)
        .Field("highAccel", &CarScriptKelvoHummer::highAccel)
        .Field("rb", &CarScriptKelvoHummer::rb);
    DescribeGearbox(schema);
    DescribeState(schema);
    schema.Field("maxSpeed", &CarScriptKelvoHummer::maxSpeed);
}

void CarScriptKelvoHummer::PhysicsStep() {
    const float steer = GetInput().Axis("Horizontal");
    const float throttle = GetInput().Axis("Vertical");
    // The list is a schema field, so its length may differ from the constructor's 4: a shorter one
    // is walked to its end, and wheels past the fourth are left alone.
    const size_t wheels = std::min<size_t>(wheelCollider.size(), 4);
    for (size_t i = 0; i < wheels; ++i) {
        engine::WheelCollider* wheel = wheelCollider[i].Get();
        if (!wheel) continue;
        // With `maxSteerAngle` 45, an axis at -0.5 gives -22.5.
        if (i < kSteeredWheels) wheel->SetSteerAngle(steer * maxSteerAngle);
        wheel->SetMotorTorque(throttle * maxTorque);
    }
}

}  // namespace game
