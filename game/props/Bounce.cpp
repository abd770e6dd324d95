#include "game/props/Bounce.h"

#include "engine/physics/Contact.h"
#include "game/props/CourseCharacter.h"
#include "game/shell/Tags.h"

namespace game {

void Bounce::ContactBegan(const engine::Contact& contact) {
    engine::SceneObject& other = contact.OtherObject();
    if (!other.HasTag(tags::kPlayer) || contact.points.empty()) return;
    hitDir = contact.points.front().normal;
    // The normal points from the runner toward the bouncer: its opposite throws the runner off.
    if (auto* runner = other.GetComponent<CourseCharacter>()) runner->Push(-hitDir * force, stunTime);
}

}  // namespace game
