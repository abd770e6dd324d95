#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {
class TextLabel;
}

namespace game {

class LevelGeneratorGame9ParkingJam;

/// Runs a parking level: applies the level default, labels the level, counts the trucks at scene
/// start and each one through a finish gate, and shows the level-complete panel 1.5 s after the
/// count reaches the truck total. The first visit's layout (built while no level is stored) is
/// not level 1: its label is "WARM-UP".
class GameManagerGame9ParkingJam : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> _levelComplete;
    engine::Ref<engine::SceneObject> _levelRestart;
    engine::Ref<engine::TextLabel> levelText;
    /// Which layout was built: the first visit's has a label of its own.
    engine::Ref<LevelGeneratorGame9ParkingJam> levelGenerator;
    std::vector<engine::Ref<engine::SceneObject>> _countTruck;
    int32_t _startcountTruck = 0;
    int32_t _finishcountTruck = 0;

    static void Describe(engine::Schema<GameManagerGame9ParkingJam>& schema);

protected:
    void Enabled() override;
    void Disabled() override;
    void Started() override;

private:
    void LevelCompletePause();
    void LevelComplete();
};

}  // namespace game
