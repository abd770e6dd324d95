#pragma once

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A one-shot pickup: whatever enters its volume bursts it into `effPrefab`'s particle effect.
/// Without an effect template it stays.
class DownhillGem : public engine::Behaviour {
public:
    const engine::Template* effPrefab = nullptr;

    static void Describe(engine::Schema<DownhillGem>& schema) {
        schema.Field("effPrefab", &DownhillGem::effPrefab);
    }

protected:
    void TriggerEntered(engine::Collider& other) override;
};

}  // namespace game
