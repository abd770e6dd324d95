#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A volume that sends the runner who enters it back to its last checkpoint.
class KillZone : public engine::Behaviour {
public:
    static void Describe(engine::Schema<KillZone>&) {}

protected:
    void TriggerEntered(engine::Collider& other) override;
};

}  // namespace game
