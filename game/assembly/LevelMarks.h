#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/store/SettingsStore.h"

namespace game {

/// Marks the Game 1 menu's level buttons: each button's child "Done" shows on a level the player
/// has finished, its child "Current" on the stored level, the one the level scene opens next.
class LevelMarks : public engine::Behaviour {
public:
    /// The level buttons: item 0 is level 1.
    std::vector<engine::Ref<engine::SceneObject>> levelButtons;

    static void Describe(engine::Schema<LevelMarks>& schema) {
        schema.Field("levelButtons", &LevelMarks::levelButtons);
    }

    /// Remembers that `level` has been finished (levels 1 to 31; others are not remembered).
    static void MarkFinished(engine::SettingsStore& store, int32_t level);
    static bool IsFinished(const engine::SettingsStore& store, int32_t level);

protected:
    void Started() override;
};

}  // namespace game
