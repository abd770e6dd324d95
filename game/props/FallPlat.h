#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Schema.h"

namespace game {

/// A platform that vanishes `fallTime` seconds after the runner first steps into its trigger
/// volume, until the scene is loaded again. Solid contacts do not count.
class FallPlat : public engine::Behaviour {
public:
    float fallTime = 0.5f;

    static void Describe(engine::Schema<FallPlat>& schema) { schema.Field("fallTime", &FallPlat::fallTime); }

protected:
    void TriggerEntered(engine::Collider& other) override;

private:
    engine::Routine Fall(float time);
};

}  // namespace game
