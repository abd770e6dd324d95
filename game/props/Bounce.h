#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A bouncer: the runner that touches it is thrown back along the contact normal at `force`
/// and stunned for `stunTime`. Only the first point of a contact pushes.
class Bounce : public engine::Behaviour {
public:
    float force = 10;
    float stunTime = 0.5f;
    /// The normal of the last push.
    engine::Vec3 hitDir;

    static void Describe(engine::Schema<Bounce>& schema) {
        schema.Field("force", &Bounce::force)
            .Field("stunTime", &Bounce::stunTime)
            .Field("hitDir", &Bounce::hitDir);
    }

protected:
    void ContactBegan(const engine::Contact& contact) override;
};

}  // namespace game
