#pragma once

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// A volume that, once the runner passes it, becomes the place the runner returns to; its flag
/// takes `reachedColor` so the player sees it is saved.
class Checkpoint : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> flag;
    engine::Color reachedColor{0.2f, 0.85f, 0.35f, 1};

    static void Describe(engine::Schema<Checkpoint>& schema) {
        schema.Field("flag", &Checkpoint::flag).Field("reachedColor", &Checkpoint::reachedColor);
    }

protected:
    void TriggerEntered(engine::Collider& other) override;
};

}  // namespace game
