#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// Shows one of the scenery models at random at scene start; the others stay as the scene has them.
class RenderTrackG9 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> _trackModel;

    static void Describe(engine::Schema<RenderTrackG9>& schema);

protected:
    void Started() override;
};

}  // namespace game
