#pragma once

#include <cstdint>
#include <string>

#include "engine/content/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Schema.h"

namespace game {

/// The sandbox character's attack. Every fresh press, and every frame while exactly one finger
/// is on the screen, it attacks with `attackType`: a lobbed physics projectile (`bullet`) or the
/// kick animation (`kick`). `ShootBT` spawns a self-moving Bullet ahead of the character for a
/// screen button; GetNameTag and ClickHitName pick what lies under the pointer.
class Shooter : public engine::Behaviour {
public:
    enum class WeaponType : int32_t { bullet = 0, kick = 1 };

    // Content names the weapon and the push mode in words; Weapon() and PushMode() read them.
    std::string attackType = "bullet";
    const engine::Template* projectile = nullptr;
    float offfset = 0;
    float power = 1;
    std::string mode = "Force";

    static void Describe(engine::Schema<Shooter>& schema);

    WeaponType Weapon() const;
    void SetWeapon(WeaponType weapon);
    engine::ForceMode PushMode() const;

    /// The tap shot: one unit ahead and one up, pushed by `power` × (forward + up).
    void Shoot();
    void Kick();
    void ShootBT();
    /// The first three characters of the name of the object under the pointer; "" over nothing.
    std::string GetNameTag();
    /// On a fresh press, pulses the object under the pointer and logs its name.
    void ClickHitName();

protected:
    void Started() override;
    void Frame() override;

private:
    engine::Routine ScaleMe(engine::Ref<engine::SceneObject> objTr);
    engine::SceneObject* ObjectUnderPointer();
};

}  // namespace game
