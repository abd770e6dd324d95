/*
 * Turns one joystick axis into wheel torque, brake torque and body drag on each physics step.
 * Scene start finds the stick, then each step calls Drive and, for a centred stick, Brake straight
 * after it. That order matters: both write the same three values, and the later write stands.
 */
#include "game/runners/cars/CarScriptKelvo.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/shell/Tags.h"

namespace game {
namespace {

constexpr float kBrakingDrag = 2;

}  // namespace

void CarScriptKelvo::Describe(engine::Schema<CarScriptKelvo>& schema) {
    schema.Field("maxTorque", &CarScriptKelvo::maxTorque);
    DescribeWheels(schema);
    DescribeGearbox(schema);
    schema.Field("m_BrakeTorque", &CarScriptKelvo::m_BrakeTorque)
        .Field("highAccel", &CarScriptKelvo::highAccel)
        .Field("objectJoystick", &CarScriptKelvo::objectJoystick)
        .Field("_joystick", &CarScriptKelvo::_joystick)
        .Field("r_Rigidbody", &CarScriptKelvo::r_Rigidbody);
    DescribeState(schema);
}

void CarScriptKelvo::Started() {
    CarScript::Started();
    // Replaces whatever the scene stored in both joystick fields. Without a tagged object the
    // stick is null and PhysicsStep returns early.
    objectJoystick = FindByTag(tags::kJoystick);
    engine::SceneObject* holder = objectJoystick.Get();
    _joystick = holder ? holder->GetComponent<engine::FloatingJoystick>() : nullptr;
}

void CarScriptKelvo::PhysicsStep() {
    // Without a joystick the car is left as it stands: no torque, brake or drag is touched.
    engine::FloatingJoystick* stick = _joystick.Get();
    if (!stick) return;
    Drive(stick->Horizontal());
    // Only an exactly centred stick brakes; the smallest deflection releases the brakes.
    if (stick->Horizontal() == 0) Brake();
}

void CarScriptKelvo::Drive(float throttle) {
    for (const engine::Ref<engine::WheelCollider>& ref : wheelCollider) {
        if (engine::WheelCollider* wheel = ref.Get()) {
            // The torque goes to each wheel in full, not shared out: with `maxTorque` 500, a stick
            // at -0.5 puts -250 on every wheel.
            wheel->SetMotorTorque(throttle * maxTorque);
            wheel->SetBrakeTorque(0);
        }
    }
    // Clears the drag left by an earlier Brake, which would otherwise keep slowing the driven car.
    if (engine::Rigidbody* body = r_Rigidbody.Get()) body->SetDrag(0);
}

void CarScriptKelvo::Brake() {
    for (const engine::Ref<engine::WheelCollider>& ref : wheelCollider) {
        if (engine::WheelCollider* wheel = ref.Get()) {
            wheel->SetMotorTorque(0);
            wheel->SetBrakeTorque(m_BrakeTorque);
        }
    }
    if (engine::Rigidbody* body = r_Rigidbody.Get()) body->SetDrag(kBrakingDrag);
}

}  // namespace game
