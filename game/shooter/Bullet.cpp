/*
 * Moves a projectile, ages it and ends it by timeout or by contact; only a contact spawns `exp`.
 */
#include "game/shooter/Bullet.h"

#include "engine/physics/Contact.h"

namespace game {

void Bullet::Describe(engine::Schema<Bullet>& schema) {
    schema.Field("privateMove", &Bullet::privateMove)
        .Field("shootDir", &Bullet::shootDir)
        .Field("moveSpeed", &Bullet::moveSpeed)
        .Field("destorySec", &Bullet::destorySec)
        .Field("exp", &Bullet::exp)
        .Operation("DestoryCount", &Bullet::DestoryCount);
}

void Bullet::Frame() {
    if (privateMove) {
        engine::Transform& self = GetTransform();
        // `shootDir` is not normalized here, so its length scales the speed: at length 1 and speed
        // 10, a 0.02 s frame moves 0.2 units.
        self.SetPosition(self.Position() + shootDir * (moveSpeed * FrameTime()));
    }
    DestoryCount();
}

void Bullet::DestoryCount() {
    // The test precedes the subtraction: 0.01 left in a 0.02 s frame becomes -0.01, and the next
    // call destroys the object.
    if (destorySec > 0)
        destorySec -= FrameTime();
    else
        Destroy(&Object());
}

void Bullet::ContactBegan(const engine::Contact&) {
    // A second contact in the same step must not leave a second burst.
    if (IsDestroyed()) return;
    if (exp) Instantiate(*exp, GetTransform().Position(), engine::Quat::Identity());
    Destroy(&Object());
}

}  // namespace game
