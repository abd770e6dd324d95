#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// How a Game 3 truck drives, as its showroom model tells it: its top speed and its grip, each
/// from 0 to 1. It does nothing itself; the showroom's bars read it.
class TruckStats : public engine::Behaviour {
public:
    float speed = 0;
    float grip = 0;

    static void Describe(engine::Schema<TruckStats>& schema) {
        schema.Field("speed", &TruckStats::speed).Field("grip", &TruckStats::grip);
    }
};

}  // namespace game
