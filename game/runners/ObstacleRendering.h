#pragma once

#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// A spawn point that puts one obstacle, drawn at random from `_obstacle`, at its own place at
/// scene start. Game 3 names it `ObstacleRendering`, Game 2 `ObstacleRenderingG2`.
class ObstacleRendering : public engine::Behaviour {
public:
    std::vector<const engine::Template*> _obstacle;
    engine::Ref<engine::SceneObject> _obstacleObject;

    static void Describe(engine::Schema<ObstacleRendering>& schema) { DescribeFields(schema); }
    template <class T>
    static void DescribeFields(engine::Schema<T>& schema) {
        schema.Field("_obstacle", &T::_obstacle).Field("_obstacleObject", &T::_obstacleObject);
    }

protected:
    void Started() override;
};

class ObstacleRenderingG2 : public ObstacleRendering {
public:
    static void Describe(engine::Schema<ObstacleRenderingG2>& schema) { DescribeFields(schema); }
};

}  // namespace game
