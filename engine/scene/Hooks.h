#pragma once

namespace engine {

/// Which of the hooks that the scene calls on every behaviour a class overrides, worked out
/// from the class at compile time: a behaviour joins only the passes it has a hook for.
struct BehaviourHooks {
    bool frame = true;
    bool physicsStep = true;
    /// A contact or trigger hook (see Behaviour::HearsPhysicsEvents).
    bool physicsEvents = true;
    /// A pointer hook (see Behaviour::HearsPointer).
    bool pointer = true;
};

}  // namespace engine
