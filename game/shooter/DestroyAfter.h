#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Removes its object `seconds` after scene start or instantiation: for burst effects that
/// nothing else cleans up.
class DestroyAfter : public engine::Behaviour {
public:
    float seconds = 1;

    static void Describe(engine::Schema<DestroyAfter>& schema) {
        schema.Field("seconds", &DestroyAfter::seconds);
    }

protected:
    void Started() override { Destroy(&Object(), seconds); }
};

}  // namespace game
