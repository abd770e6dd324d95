#pragma once

#include "engine/ui/FloatingJoystick.h"
#include "game/runners/cars/CarScript.h"

namespace game {

/// A car driven by the on-screen joystick on the object tagged "Joystick": its horizontal value
/// drives every wheel forward or backward, and a centred stick brakes. It does not steer. Its
/// gearbox reads the speed of its own body as it is, so it reaches the top gear early. Every
/// field is set in the scene; none is open to other code.
class CarScriptKelvo : public CarScript {
public:
    CarScriptKelvo() : CarScript({.wheelSlots = 0, .gearboxOverMaxSpeed = false}) {}

    static void Describe(engine::Schema<CarScriptKelvo>& schema);

protected:
    void Started() override;
    void PhysicsStep() override;
    engine::Rigidbody* SpeedBody() const override { return r_Rigidbody.Get(); }

private:
    void Drive(float throttle);
    void Brake();

    float m_BrakeTorque = 0;
    engine::Ref<engine::SceneObject> objectJoystick;
    engine::Ref<engine::FloatingJoystick> _joystick;
};

}  // namespace game
