#pragma once

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, drops `objectToSpawn` onto the ground below, turned to the slope.
class RaycastItemAligner : public engine::Behaviour {
public:
    float raycastDistance = 100;
    const engine::Template* objectToSpawn = nullptr;

    static void Describe(engine::Schema<RaycastItemAligner>& schema) {
        schema.Field("raycastDistance", &RaycastItemAligner::raycastDistance)
            .Field("objectToSpawn", &RaycastItemAligner::objectToSpawn);
    }

protected:
    void Started() override { PositionRaycast(); }

private:
    void PositionRaycast();
};

}  // namespace game
