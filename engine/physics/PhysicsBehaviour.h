#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {
class WorldImpl;
}

/// Base of the behaviours that take part in their scene's physics world (colliders, rigid bodies,
/// wheels): in it while enabled and active, out of it once disabled or destroyed. The world is
/// the scene's, found when the behaviour is created.
class PhysicsBehaviour : public Behaviour {
protected:
    PhysicsBehaviour() = default;

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    /// Each joining class calls this from its destructor: Leave() is its own, which the base's
    /// destructor can no longer reach.
    void LeaveOnDestruction();

    PhysicsWorld* world = nullptr;

private:
    virtual void Join(physics_detail::WorldImpl& impl) = 0;
    /// `onDestruction`: the behaviour is going away rather than being disabled.
    virtual void Leave(physics_detail::WorldImpl& impl, bool onDestruction) = 0;
};

}  // namespace engine
