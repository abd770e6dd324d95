#pragma once

#include <cstdint>

#include "engine/content/Asset.h"
#include "engine/scene/Schema.h"

namespace game {

/// Shared data of the truck puzzle: one content file (assets/LevelVariableGame1.json) loaded once
/// and shared by every level template that names it.
class LevelVariableGame1 : public engine::Asset {
public:
    /// The outline count of the level built last.
    int32_t sumValue = 0;

    static void Describe(engine::Schema<LevelVariableGame1>& schema);
};

}  // namespace game
