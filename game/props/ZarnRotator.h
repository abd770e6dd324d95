#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Turns its object about its own axes by `rotationSpeed` degrees every physics step.
class ZarnRotator : public engine::Behaviour {
public:
    engine::Vec3 rotationSpeed;

    static void Describe(engine::Schema<ZarnRotator>& schema) {
        schema.Field("rotationSpeed", &ZarnRotator::rotationSpeed);
    }

protected:
    void PhysicsStep() override;
};

}  // namespace game
