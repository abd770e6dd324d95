#include "game/shooter/KnockOver.h"

#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/SoundManager.h"
#include "game/shooter/Bullet.h"

namespace game {

namespace {
constexpr float kLyingUp = 0.5f;  // its up axis this far from world up or farther: on its side
}

void KnockOver::ContactBegan(const engine::Contact& contact) {
    auto* body = Object().GetComponent<engine::Rigidbody>();
    if (!body || !contact.OtherObject().GetComponent<Bullet>()) return;
    const engine::ContactPoint& hit = contact.points.front();
    // The normal points from the bullet toward this prop.
    body->AddForceAtPosition(hit.normal * push, hit.point, engine::ForceMode::Impulse);
}

void KnockOver::Frame() {
    if (toppled || GetTransform().Up().y > kLyingUp) return;
    toppled = true;
    SoundManager::Play(FxTypes::BOX);
}

}  // namespace game
