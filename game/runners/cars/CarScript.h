#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// What tells the two wheel-collider drivers apart, besides their input.
struct CarRules {
    /// Wheels handled by the mesh update; 0: as many as `wheelCollider` holds.
    size_t wheelSlots;
    /// Whether the gearbox reads the speed as a fraction of `maxSpeed` (or as it is).
    bool gearboxOverMaxSpeed;
};

/// The shared body of the wheel-collider drivers: the centre of mass at scene start, the visible
/// wheels on their colliders' poses and a simulated gearbox whose revolutions set the pitch of
/// the looping engine sound, every frame. A driver adds its drive step and its speed body.
class CarScript : public engine::Behaviour {
public:
    /// One frame of the gearbox and the engine pitch.
    void CalculateEngineSound();
    /// Puts every visible wheel on its wheel collider's pose.
    void UpdateMeshPosition();

protected:
    explicit CarScript(CarRules rules_);

    // The common fields, in groups that both drivers declare in the same order around their own.
    template <class T>
    static void DescribeWheels(engine::Schema<T>& schema) {
        schema.Field("t_CenterOfMass", &CarScript::t_CenterOfMass)
            .Field("wheelMesh", &CarScript::wheelMesh)
            .Field("wheelCollider", &CarScript::wheelCollider);
    }
    template <class T>
    static void DescribeGearbox(engine::Schema<T>& schema) {
        schema.Field("gearLength", &CarScript::gearLength)
            .Field("lowPitch", &CarScript::lowPitch)
            .Field("highPitch", &CarScript::highPitch)
            .Field("numGears", &CarScript::numGears);
    }
    template <class T>
    static void DescribeState(engine::Schema<T>& schema) {
        schema.Field("rpm", &CarScript::rpm)
            .Field("currentGear", &CarScript::currentGear)
            .Field("currentGearPerc", &CarScript::currentGearPerc)
            .Operation("CalculateEngineSound", &CarScript::CalculateEngineSound)
            .Operation("UpdateMeshPosition", &CarScript::UpdateMeshPosition);
    }

    void Started() override;
    void Frame() override;

    /// The body whose velocity makes the speed; null when there is none.
    virtual engine::Rigidbody* SpeedBody() const = 0;
    /// The velocity magnitude of the speed body × `gearLength`.
    float SpeedFigure() const;

    float maxTorque = 500;
    engine::Ref<engine::SceneObject> t_CenterOfMass;
    std::vector<engine::Ref<engine::SceneObject>> wheelMesh;
    std::vector<engine::Ref<engine::WheelCollider>> wheelCollider;
    engine::Ref<engine::Rigidbody> r_Rigidbody;
    engine::Ref<engine::AudioSource> highAccel;
    float gearLength = 3;
    float lowPitch = 1;
    float highPitch = 6;
    int32_t numGears = 5;
    /// The speed at the top of the last gear band, for drivers whose rules divide by it.
    float maxSpeed = 200;
    float rpm = 0;
    int32_t currentGear = 1;
    float currentGearPerc = 0;

private:
    CarRules rules;
};

}  // namespace game
