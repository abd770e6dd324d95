#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// A rigid chase camera: every physics step it sits exactly at the first object tagged "Player"
/// plus `cameraOffset` (world axes), and every frame at the player's drawn pose plus the offset,
/// so that it glides with an interpolated body. It never turns the camera except through
/// CameraMoveRoteit.
class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> CarPlayer;
    engine::Vec3 cameraOffset;

    static void Describe(engine::Schema<CameraFollow>& schema) {
        schema.Field("CarPlayer", &CameraFollow::CarPlayer)
            .Field("cameraOffset", &CameraFollow::cameraOffset)
            .Operation("CameraMoveRoteit", &CameraFollow::CameraMoveRoteit);
    }

    /// Back to the standard chase position, 4 up and 10.5 behind, looking straight ahead.
    void CameraMoveRoteit();

protected:
    void Started() override;
    void PhysicsStep() override;
    void Frame() override;
};

}  // namespace game
