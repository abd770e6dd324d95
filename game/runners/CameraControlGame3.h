#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// An easing chase camera: every physics step it closes `camPositionSpeed` × step time (at most
/// all) of the way to the first object tagged "Player" plus `offset` (world axes).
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
};

}  // namespace game
