#pragma once

#include "engine/content/Template.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A projectile with a lifetime: it moves itself along `shootDir` when `privateMove` is set,
/// counts `destorySec` down every frame and is destroyed in the first frame after it ran out, or
/// at its first solid contact, where it leaves the `exp` burst behind.
class Bullet : public engine::Behaviour {
public:
    bool privateMove = false;
    engine::Vec3 shootDir;
    float moveSpeed = 10;
    float destorySec = 5;
    const engine::Template* exp = nullptr;

    static void Describe(engine::Schema<Bullet>& schema);

    void Setup(engine::Vec3 _shootDir) { shootDir = _shootDir; }
    /// One frame of the lifetime countdown.
    void DestoryCount();

protected:
    void Frame() override;
    void ContactBegan(const engine::Contact& contact) override;
};

}  // namespace game
