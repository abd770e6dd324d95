#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// An easing chase camera: every physics step it closes `camPositionSpeed` × step time (at most
/// all) of the way to the first object tagged "Player" plus `offset` (world axes). Between steps
/// it glides on with the last step's motion, so that it does not stand still on frames without one.
class CameraControlGame3 : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> loaderPlayer;
    engine::Vec3 offset;
    float camPositionSpeed = 8;

    static void Describe(engine::Schema<CameraControlGame3>& schema) {
        schema.Field("loaderPlayer", &CameraControlGame3::loaderPlayer)
            .Field("offset", &CameraControlGame3::offset)
            .Field("camPositionSpeed", &CameraControlGame3::camPositionSpeed);
    }

protected:
    void Started() override;
    void PhysicsStep() override;
    void Frame() override;

private:
    // The camera's places before and after the last step; it eases on from the latter.
    bool stepped = false;
    engine::Vec3 stepStart, stepEnd;
};

}  // namespace game
