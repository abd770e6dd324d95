#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/runners/truck/TouchHoldAccelerate.h"

namespace game {

/// A companion of the Game 3 truck: repeats its lane lock and flip check every frame, and on a
/// flip asks the truck's TouchHoldAccelerate to respawn it.
class CarSelfRighting : public engine::Behaviour {
public:
    engine::Ref<TouchHoldAccelerate> tha;

    static void Describe(engine::Schema<CarSelfRighting>& schema) {
        schema.Field("tha", &CarSelfRighting::tha);
    }

protected:
    void Started() override { tha = Object().GetComponent<TouchHoldAccelerate>(); }
    void Frame() override;
};

}  // namespace game
