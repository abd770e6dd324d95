#include "game/runners/CameraFollow.h"

#include "engine/physics/Rigidbody.h"
#include "game/shell/Tags.h"

namespace game {

void CameraFollow::Started() {
    // Without a player the target set in the scene stays.
    if (engine::SceneObject* player = FindByTag(tags::kPlayer)) CarPlayer = player;
}

void CameraFollow::PhysicsStep() {
    if (engine::SceneObject* target = CarPlayer.Get())
        GetTransform().SetPosition(target->transform.Position() + cameraOffset);
}

void CameraFollow::Frame() {
    // Drawn at the target's drawn pose, which glides between steps where the stepped one jumps.
    engine::SceneObject* target = CarPlayer.Get();
    if (!target) return;
    const engine::Rigidbody* body = target->GetComponent<engine::Rigidbody>();
    GetTransform().SetPosition((body ? body->DrawnPosition() : target->transform.Position()) + cameraOffset);
}

void CameraFollow::CameraMoveRoteit() {
    cameraOffset = {0, 4, -10.5f};
    GetTransform().SetLocalEulerAngles({0, 0, 0});
}

}  // namespace game
