#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Swings its object about its local z axis, `limit` degrees either way, once every 2π seconds.
/// With `randomStart` it draws its own phase on creation so that neighbours swing out of step.
class Pendulum : public engine::Behaviour {
public:
    float speed = 1.5f;
    float limit = 75;
    bool randomStart = false;
    float random = 0;

    static void Describe(engine::Schema<Pendulum>& schema) {
        schema.Field("speed", &Pendulum::speed)
            .Field("limit", &Pendulum::limit)
            .Field("randomStart", &Pendulum::randomStart)
            .Field("random", &Pendulum::random);
    }

protected:
    void Created() override;
    void Frame() override;
};

}  // namespace game
