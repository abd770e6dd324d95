/*
 * Acts only when the entering collider's own object has the player tag; without a CourseCharacter
 * there, nothing happens.
 */
#include "game/props/KillZone.h"

#include "engine/physics/Collider.h"
#include "game/props/CourseCharacter.h"
#include "game/shell/Tags.h"

namespace game {

void KillZone::TriggerEntered(engine::Collider& other) {
    if (!other.Object().HasTag(tags::kPlayer)) return;
    if (auto* runner = other.Object().GetComponent<CourseCharacter>()) runner->ReturnToCheckpoint();
}

}  // namespace game
