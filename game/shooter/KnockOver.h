#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A prop that bullets knock about: a bullet moves itself by placement, not by momentum, so the
/// prop takes the hit itself, as an impulse of `push` away from the bullet at the point struck
/// (above its middle, that tips it over). The first time it lies down it sounds BOX. Needs a
/// rigid body on its object.
class KnockOver : public engine::Behaviour {
public:
    float push = 1.5f;

    static void Describe(engine::Schema<KnockOver>& schema) { schema.Field("push", &KnockOver::push); }

protected:
    void ContactBegan(const engine::Contact& contact) override;
    void Frame() override;

private:
    bool toppled = false;
};

}  // namespace game
