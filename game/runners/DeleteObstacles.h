#pragma once

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// An obstacle that bursts when the player's vehicle (tag "Player") runs into it: a puff where it
/// stood, and the obstacle gone. Anything else bounces off it.
class DeleteObstacles : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> pufEffect;
    const engine::Template* _victoriEffect = nullptr;

    static void Describe(engine::Schema<DeleteObstacles>& schema) {
        schema.Field("pufEffect", &DeleteObstacles::pufEffect)
            .Field("_victoriEffect", &DeleteObstacles::_victoriEffect);
    }

protected:
    void ContactBegan(const engine::Contact& contact) override;
};

}  // namespace game
