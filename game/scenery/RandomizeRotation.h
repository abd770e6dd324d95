#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, turns its object by a random amount of up to `randomRotationRange` degrees
/// about each world axis.
class RandomizeRotation : public engine::Behaviour {
public:
    engine::Vec3 randomRotationRange;

    static void Describe(engine::Schema<RandomizeRotation>& schema) {
        schema.Field("randomRotationRange", &RandomizeRotation::randomRotationRange);
    }

    /// One random turn: each angle of the world rotation changes by a draw in [−c, c].
    void RandomizeByAxis(engine::Vec3 randomRotationConstraints);

protected:
    void Started() override { RandomizeByAxis(randomRotationRange); }
};

}  // namespace game
