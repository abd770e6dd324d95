#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Moves its object along its own forward axis at `moveTrafficSpeed` units per second, for good.
class Traffic : public engine::Behaviour {
public:
    float moveTrafficSpeed = 0;

    static void Describe(engine::Schema<Traffic>& schema) {
        schema.Field("moveTrafficSpeed", &Traffic::moveTrafficSpeed);
    }

protected:
    void PhysicsStep() override;
};

}  // namespace game
