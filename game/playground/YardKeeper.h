#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// Keeps a sandbox car in its yard: once the car has been farther than `halfWidth` along x or
/// `halfDepth` along z from the world origin, or below `lowest`, for `delay` seconds, it is put
/// back at rest where it was created. A car that leaves and comes back in time is left alone.
class YardKeeper : public engine::Behaviour {
public:
    float halfWidth = 34.5f;
    float halfDepth = 34.5f;
    float lowest = -1;
    float delay = 1;

    static void Describe(engine::Schema<YardKeeper>& schema) {
        schema.Field("halfWidth", &YardKeeper::halfWidth)
            .Field("halfDepth", &YardKeeper::halfDepth)
            .Field("lowest", &YardKeeper::lowest)
            .Field("delay", &YardKeeper::delay);
    }

protected:
    void Created() override;
    void Frame() override;

private:
    bool InYard(engine::Vec3 position) const;
    void PutBack();

    engine::Ref<engine::Rigidbody> body;
    engine::Vec3 startPosition;
    engine::Quat startRotation;
    float outside = 0;
};

}  // namespace game
