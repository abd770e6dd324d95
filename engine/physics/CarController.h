#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {

class Rigidbody;
class WheelCollider;

enum class SpeedUnit : int32_t { MilesPerHour = 0, KilometresPerHour = 1 };
/// Which wheels the motor drives: the steered ones (front), the others (rear) or all.
enum class DriveType : int32_t { AllWheels = 0, FrontWheels = 1, RearWheels = 2 };

/// Drives a car body on wheel colliders from throttle, brake and steer inputs. A driver behaviour
/// calls Move once in each of its physics steps (a drive step). The controller keeps one
/// process-wide figure, the current top speed (0 when the app starts; the car's maximum speed
/// when a controller starts), changes it each drive step, caps the car's speed at it, and then
/// raises OnDriveStep once.
class CarController : public Behaviour {
public:
    /// Raised after every drive step of any controller, on the main thread.
    static inline StaticEvent<CarController> OnDriveStep;
    /// The process-wide top-speed figure, in the speed unit of the controller that changed it last.
    static float TopSpeed() { return topSpeed; }

    static void Describe(Schema<CarController>& schema);

    /// One drive step: `steer` in [−1, 1] (positive turns right), `throttle` and `brake` in
    /// [0, 1]. Braking while the car runs forward faster than 10 (speed unit) within 50° of its
    /// heading slows it; braking otherwise drives it backward.
    void Move(float steer, float throttle, float brake);
    /// The car's speed in its speed unit.
    float CurrentSpeed() const;
    float MaxSpeed() const { return maxSpeed; }

protected:
    void Started() override;
    void Frame() override;

private:
    /// World units per second to the speed unit.
    float UnitsPerMetre() const;
    bool IsDriven(size_t wheel) const;
    void UpdateTopSpeed(float throttle, bool reversing);

    std::vector<Ref<WheelCollider>> wheels;
    /// Visible wheels, in the order of `wheels`; each follows its wheel's pose every frame.
    std::vector<Ref<SceneObject>> wheelModels;
    /// The first this many wheels steer (the front ones).
    int32_t steeredWheels = 2;
    DriveType driveType = DriveType::AllWheels;
    float maxSteerAngle = 25;
    /// Motor torque at full throttle, shared out over the driven wheels.
    float motorTorque = 2000;
    float reverseTorque = 800;
    /// Per wheel, at full brake.
    float brakeTorque = 3000;
    float maxSpeed = 30;
    SpeedUnit speedUnit = SpeedUnit::MilesPerHour;

    Ref<Rigidbody> body;
    static inline float topSpeed = 0;
};

}  // namespace engine
