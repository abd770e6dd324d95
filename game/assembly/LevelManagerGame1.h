#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"
#include "game/assembly/LevelVariableGame1.h"

namespace game {

/// Sits on the root of each truck level template and publishes its outline count.
class LevelManagerGame1 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> _partTop;
    engine::Ref<LevelVariableGame1> partSum;

    static void Describe(engine::Schema<LevelManagerGame1>& schema);

protected:
    void Created() override;
};

}  // namespace game
