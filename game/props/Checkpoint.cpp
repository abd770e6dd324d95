/*
 * Gives a player's runner that enters the trigger this object's position as its checkpoint, then
 * recolours the flag.
 */
#include "game/props/Checkpoint.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/CourseCharacter.h"
#include "game/shell/Tags.h"

namespace game {

void Checkpoint::TriggerEntered(engine::Collider& other) {
    if (!other.Object().HasTag(tags::kPlayer)) return;
    auto* runner = other.Object().GetComponent<CourseCharacter>();
    if (!runner) return;
    runner->SetCheckpoint(GetTransform().Position());
    // The flag is optional: the checkpoint is already set by now.
    if (engine::MeshRenderer* renderer = flag.Get()) renderer->color = reachedColor;
}

}  // namespace game
