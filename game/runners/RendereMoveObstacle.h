#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// A switch over hidden variants: shows one of `outputObject`, drawn at random, at scene start.
class RendereMoveObstacle : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> outputObject;
    int32_t randObject = 0;

    static void Describe(engine::Schema<RendereMoveObstacle>& schema) {
        schema.Field("outputObject", &RendereMoveObstacle::outputObject)
            .Field("randObject", &RendereMoveObstacle::randObject);
    }

protected:
    void Started() override;
};

}  // namespace game
