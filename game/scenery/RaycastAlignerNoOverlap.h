#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Template.h"
#include "engine/math/Quat.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, drops a random candidate onto the ground below, turned to the slope, unless
/// something on `spawnedObjectLayer` already stands within the clearance box there. One attempt.
class RaycastAlignerNoOverlap : public engine::Behaviour {
public:
    std::vector<const engine::Template*> itemsToPickFrom;
    float raycastDistance = 100;
    float overlapTestBoxSize = 1;
    int32_t spawnedObjectLayer = 0;  ///< a layer mask: bit n stands for layer n

    static void Describe(engine::Schema<RaycastAlignerNoOverlap>& schema) {
        schema.Field("itemsToPickFrom", &RaycastAlignerNoOverlap::itemsToPickFrom)
            .Field("raycastDistance", &RaycastAlignerNoOverlap::raycastDistance)
            .Field("overlapTestBoxSize", &RaycastAlignerNoOverlap::overlapTestBoxSize)
            .Field("spawnedObjectLayer", &RaycastAlignerNoOverlap::spawnedObjectLayer);
    }

protected:
    void Started() override { PositionRaycast(); }

private:
    void PositionRaycast();
    void Pick(engine::Vec3 positionToSpawn, engine::Quat rotationToSpawn);
};

}  // namespace game
