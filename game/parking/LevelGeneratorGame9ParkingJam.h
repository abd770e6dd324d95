#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// Builds the stored parking level on creation, before any scene start: `_levelCar` is indexed by
/// the stored number itself, so entry 0 is the lot of the very first visit, when nothing is stored.
class LevelGeneratorGame9ParkingJam : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> _buildPoint;
    engine::Ref<engine::SceneObject> newlevelCar;
    std::vector<const engine::Template*> _levelCar;
    /// The index of the layout built, or -1 when none was.
    int32_t builtLevel = -1;

    static void Describe(engine::Schema<LevelGeneratorGame9ParkingJam>& schema);

protected:
    void Created() override;
};

}  // namespace game
