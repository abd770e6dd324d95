#include "game/scenery/SetRandomSeed.h"

#include "engine/core/Random.h"
#include "engine/core/TextHash.h"

namespace game {

void SetRandomSeed::Created() {
    if (useStringSeed) seed = static_cast<int32_t>(engine::HashText(stringSeed));
    // Drawn before seeding, from wherever the generator stands, so each visit differs.
    if (randomizeSeed) seed = engine::Random::Range(0, kSeedLimit);
    engine::Random::Seed(static_cast<uint32_t>(seed));
}

}  // namespace game
