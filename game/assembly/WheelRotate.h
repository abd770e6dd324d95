#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Turns `target` about one of its own axes while the primary pointer is held anywhere on the
/// screen, between `minValue` and `maxValue` degrees; letting go holds the angle.
class WheelRotate : public engine::Behaviour {
public:
    enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

    float speed = 0;  ///< degrees per second; negative turns the other way
    float minValue = 0;
    float maxValue = 0;
    engine::Vec3 myRotation;  ///< the target's local angles as this behaviour keeps them
    engine::Ref<engine::SceneObject> target;
    RotAxis myRotAxis = RotAxis::XAxis;

    static void Describe(engine::Schema<WheelRotate>& schema);

protected:
    void Started() override;
    void Frame() override;

private:
    /// The component of `myRotation` that `myRotAxis` selects, or null for an unknown axis.
    float* TurnedAngle();
};

}  // namespace game
