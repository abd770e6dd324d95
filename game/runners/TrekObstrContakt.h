#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// An obstacle held in place (kinematic, colliding) until the player's vehicle (tag "Player")
/// drives into its trigger; then it drops away under physics and collides with nothing.
class TrekObstrContakt : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> _rigidbodyTrek;

    static void Describe(engine::Schema<TrekObstrContakt>& schema) {
        schema.Field("_rigidbodyTrek", &TrekObstrContakt::_rigidbodyTrek);
    }

protected:
    void Started() override;
    void TriggerEntered(engine::Collider& other) override;

private:
    void EnableRagdoll();
    void DisableRagdoll();
};

}  // namespace game
