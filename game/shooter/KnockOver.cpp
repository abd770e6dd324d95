#include "game/shooter/KnockOver.h"

#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooter/Bullet.h"

namespace game {

void KnockOver::ContactBegan(const engine::Contact& contact) {
    auto* body = Object().GetComponent<engine::Rigidbody>();
    if (!body || !contact.OtherObject().GetComponent<Bullet>()) return;
    const engine::ContactPoint& hit = contact.points.front();
    // The normal points from the bullet toward this prop.
    body->AddForceAtPosition(hit.normal * push, hit.point, engine::ForceMode::Impulse);
}

}  // namespace game
