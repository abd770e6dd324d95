#pragma once

#include "game/runners/cars/CarScript.h"

namespace game {

/// A car driven by the input axes: "Horizontal" steers the front wheels 0 and 1, "Vertical" drives
/// all four. It has no brake. Its gearbox reads the speed of `rb` as a share of `maxSpeed`.
class CarScriptKelvoHummer : public CarScript {
public:
    CarScriptKelvoHummer() : CarScript({.wheelSlots = 4, .gearboxOverMaxSpeed = true}) {
        wheelMesh.resize(4);
        wheelCollider.resize(4);
    }

    using CarScript::currentGear;
    using CarScript::currentGearPerc;
    using CarScript::gearLength;
    using CarScript::highAccel;
    using CarScript::highPitch;
    using CarScript::lowPitch;
    using CarScript::maxSpeed;
    using CarScript::maxTorque;
    using CarScript::numGears;
    using CarScript::r_Rigidbody;
    using CarScript::rpm;
    using CarScript::t_CenterOfMass;
    using CarScript::wheelCollider;
    using CarScript::wheelMesh;

    float maxSteerAngle = 45;
    /// The body whose velocity gives the speed.
    engine::Ref<engine::Rigidbody> rb;

    static void Describe(engine::Schema<CarScriptKelvoHummer>& schema);

    /// The speed body's velocity magnitude × `gearLength`.
    float currentSpeed() const { return SpeedFigure(); }

protected:
    void PhysicsStep() override;
    engine::Rigidbody* SpeedBody() const override { return rb.Get(); }
};

}  // namespace game
