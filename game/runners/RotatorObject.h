#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Schema.h"

namespace game {

class RotatorTurns;

/// Spins its object about its own axes; `speedRotation` is in hundreds of degrees per second.
/// Every coin of a track spins, so rotators come by the hundred: they turn in one pass of their
/// own (`RotatorTurns`), right after the frame's Frame() calls, rather than in a call each.
class RotatorObject : public engine::Behaviour {
public:
    engine::Vec3 speedRotation;

    static void Describe(engine::Schema<RotatorObject>& schema) {
        schema.Field("speedRotation", &RotatorObject::speedRotation);
    }

    /// Turns the object by the spin of a frame of `seconds`.
    void Turn(float seconds);

protected:
    // Turning from its start while enabled, as a Frame() of its own would.
    void Enabled() override;
    void Started() override;
    void Disabled() override;

private:
    RotatorTurns* turns = nullptr;
    bool hasStarted = false;
    // The turn of a frame of `turnSeconds` at `turnSpeed`.
    engine::Quat turn;
    float turnSeconds = -1;
    engine::Vec3 turnSpeed;
};

/// The running rotators of a scene, each turned once a frame.
class RotatorTurns : public engine::SceneSystem {
public:
    explicit RotatorTurns(engine::Scene& scene_) : scene(scene_) {}
    void Join(RotatorObject& rotator) { running.push_back(&rotator); }
    void Leave(RotatorObject& rotator) { std::erase(running, &rotator); }

    void Frame() override;

private:
    engine::Scene& scene;
    std::vector<RotatorObject*> running;  // in the order they started
};

}  // namespace game
