#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/shell/FxTypes.h"
#include "game/shell/SoundManager.h"

namespace game {

/// Plays the sound effect `fx` (a FxTypes value) when its object is created, as a shot leaving
/// the barrel. It stays quiet when the same effect was played this way in the same scene less
/// than `minGap` seconds before, since a held finger fires in every frame.
class SoundOnCreated : public engine::Behaviour {
public:
    int32_t fx = static_cast<int32_t>(FxTypes::PLACEPART);
    float minGap = 0.1f;

    static void Describe(engine::Schema<SoundOnCreated>& schema) {
        schema.Field("fx", &SoundOnCreated::fx).Field("minGap", &SoundOnCreated::minGap);
    }

protected:
    void Created() override;

private:
    /// When each effect was last played this way, and through which scene's sound manager.
    static std::array<float, kFxTypesCount> lastPlayed;
    static engine::Ref<SoundManager> playedThrough;
};

}  // namespace game
