#include "game/scenery/SeedPicker.h"

#include <string>

#include "game/shell/UiRefs.h"

namespace game {

std::optional<int32_t> SeedPicker::chosenSeed;

void SeedPicker::ChooseSeed(int32_t seed) {
    int32_t limit = SetRandomSeed::kSeedLimit;
    chosenSeed = ((seed % limit) + limit) % limit;
}

void SeedPicker::Created() {
    // Taken once: leaving and coming back, or a new world, draws a fresh seed again.
    if (!chosenSeed || !seedSource) return;
    seedSource->useStringSeed = false;
    seedSource->randomizeSeed = false;
    seedSource->seed = *chosenSeed;
    chosenSeed.reset();
}

void SeedPicker::Started() {
    if (seedSource) SetText(seedLabel, "Seed " + std::to_string(seedSource->seed));
}

void SeedPicker::NewWorld() {
    chosenSeed.reset();
    ReloadScene();
}

void SeedPicker::Step(int32_t delta) {
    if (!seedSource) return;
    ChooseSeed(seedSource->seed + delta);
    ReloadScene();
}

}  // namespace game
