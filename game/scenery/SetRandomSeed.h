#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Seeds the one random generator on creation, before any behaviour of the scene starts, so the
/// seed alone decides the layout: `seed` as set, the hash of `stringSeed`, or a fresh draw. The seed
/// used is written back into `seed`.
class SetRandomSeed : public engine::Behaviour {
public:
    /// Fresh seeds are drawn from [0, kSeedLimit).
    static constexpr int32_t kSeedLimit = 99999;

    std::string stringSeed = "seed string";
    bool useStringSeed = false;
    int32_t seed = 0;
    bool randomizeSeed = false;

    static void Describe(engine::Schema<SetRandomSeed>& schema) {
        schema.Field("stringSeed", &SetRandomSeed::stringSeed)
            .Field("useStringSeed", &SetRandomSeed::useStringSeed)
            .Field("seed", &SetRandomSeed::seed)
            .Field("randomizeSeed", &SetRandomSeed::randomizeSeed);
    }

protected:
    void Created() override;
};

}  // namespace game
