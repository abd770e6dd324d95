#pragma once

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// An obstacle that blows up when the boat runs into it: a bang, an explosion 8 units above it
/// that clears itself after 1.5 s, and the obstacle gone.
class OppContact : public engine::Behaviour {
public:
    const engine::Template* explosionShot = nullptr;
    engine::Ref<engine::SceneObject> cloneexplosionShot;

    static void Describe(engine::Schema<OppContact>& schema) {
        schema.Field("explosionShot", &OppContact::explosionShot)
            .Field("cloneexplosionShot", &OppContact::cloneexplosionShot)
            .Operation("ExplosionShot", &OppContact::ExplosionShot);
    }

    void ExplosionShot();
};

}  // namespace game
