#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Widgets.h"
#include "game/scenery/SetRandomSeed.h"

namespace game {

/// The sandbox's seed controls: shows the seed the world was built from, builds a new world from
/// a fresh seed, or steps to the next or previous fixed seed. A chosen seed lives in a static
/// field across the reload and is handed to `seedSource` on creation; the scene must therefore
/// list this object before the seed's, so its Created() runs first.
class SeedPicker : public engine::Behaviour {
public:
    engine::Ref<SetRandomSeed> seedSource;
    engine::Ref<engine::TextLabel> seedLabel;

    static void Describe(engine::Schema<SeedPicker>& schema) {
        schema.Field("seedSource", &SeedPicker::seedSource)
            .Field("seedLabel", &SeedPicker::seedLabel)
            .Operation("NewWorld", &SeedPicker::NewWorld)
            .Operation("NextSeed", &SeedPicker::NextSeed)
            .Operation("PreviousSeed", &SeedPicker::PreviousSeed);
    }

    /// The next load of the scene builds the world of `seed` (wrapped into the seed range).
    static void ChooseSeed(int32_t seed);

    void NewWorld();
    void NextSeed() { Step(1); }
    void PreviousSeed() { Step(-1); }

protected:
    void Created() override;
    void Started() override;

private:
    void Step(int32_t delta);

    static std::optional<int32_t> chosenSeed;
};

}  // namespace game
