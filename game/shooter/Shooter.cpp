/*
 * Turns presses and held fingers into attacks, and pointer picks into a short pulse of the picked
 * object. `Started` only checks the two words from the scene; `Weapon` and `PushMode` look them up
 * anew at each use, so a change by `SetWeapon` counts from the next attack. `Frame` chooses
 * between `Shoot` and `Kick`, while `ShootBT` and `ClickHitName` are reached as operations. Both
 * pickers go through `ObjectUnderPointer`.
 */
#include "game/shooter/Shooter.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/shooter/Bullet.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float kPickDistance = 100;
constexpr float kPulseScale = 1.2f;
constexpr double kPulseSeconds = 0.5;

constexpr std::array<std::pair<std::string_view, Shooter::WeaponType>, 2> kWeapons{{
    {"bullet", Shooter::WeaponType::bullet},
    {"kick", Shooter::WeaponType::kick},
}};
constexpr std::array<std::pair<std::string_view, engine::ForceMode>, 4> kModes{{
    {"Force", engine::ForceMode::Force},
    {"Impulse", engine::ForceMode::Impulse},
    {"AddVelocity", engine::ForceMode::AddVelocity},
    {"Acceleration", engine::ForceMode::Acceleration},
}};

// Gives the table's own entry, or null for an unknown word. The match is exact, so "Kick" does not
// find "kick". The tables live as long as the program, which keeps the pointer valid for the
// callers.
template <class Table>
const auto* FindWord(const Table& table, std::string_view word) {
    auto it =
        std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == word; });
    return it == table.end() ? nullptr : &*it;
}

// A finger being lifted can still be in the list with phase `Ended` or `Lost`, so the length of
// the list alone would count it as down.
int FingersDown(const engine::Input& input) {
    return static_cast<int>(
        std::count_if(input.Touches().begin(), input.Touches().end(), [](const engine::Touch& t) {
            return t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Lost;
        }));
}
}  // namespace

void Shooter::Describe(engine::Schema<Shooter>& schema) {
    schema.Field("attackType", &Shooter::attackType)
        .Field("projectile", &Shooter::projectile)
        .Field("offfset", &Shooter::offfset)
        .Field("power", &Shooter::power)
        .Field("mode", &Shooter::mode)
        .Operation("Shoot", &Shooter::Shoot)
        .Operation("Kick", &Shooter::Kick)
        .Operation("ShootBT", &Shooter::ShootBT)
        .Operation("ClickHitName", &Shooter::ClickHitName);
}

Shooter::WeaponType Shooter::Weapon() const {
    const auto* found = FindWord(kWeapons, attackType);
    return found ? found->second : WeaponType::bullet;
}

void Shooter::SetWeapon(WeaponType weapon) {
    // The table is read backwards here, from value to word, so a weapon without an entry would
    // leave `attackType` as it was.
    for (const auto& [word, value] : kWeapons)
        if (value == weapon) attackType = word;
}

engine::ForceMode Shooter::PushMode() const {
    const auto* found = FindWord(kModes, mode);
    return found ? found->second : engine::ForceMode::Force;
}

void Shooter::Started() {
    // A misspelt word in the scene would otherwise fall back silently.
    if (!FindWord(kWeapons, attackType))
        engine::Log("Unknown attack type '" + attackType + "'; using bullet.");
    if (!FindWord(kModes, mode)) engine::Log("Unknown force mode '" + mode + "'; using Force.");
}

void Shooter::Frame() {
    const engine::Input& input = GetInput();
    // A held finger attacks in every frame it stays down; a mouse click attacks once.
    if (!input.PointerPressed() && FingersDown(input) != 1) return;
    if (Weapon() == WeaponType::kick)
        Kick();
    else
        Shoot();
}

void Shooter::Shoot() {
    if (!projectile) return;
    const engine::Transform& self = GetTransform();
    Vec3 forward = self.Forward(), up = self.Up();
    engine::SceneObject* shot = Instantiate(*projectile, self.Position() + forward + up, self.Rotation());
    if (!shot) return;
    // With `power` 4, forward (0, 0, 1) and up (0, 1, 0) the push is (0, 4, 4): 45° upward and
    // about 5.66 long, not 4.
    if (auto* body = shot->GetComponent<engine::Rigidbody>())
        body->AddForce(power * (forward + up), PushMode());
}

void Shooter::Kick() {
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->SetTrigger("Kick");
}

void Shooter::ShootBT() {
    if (!projectile) return;
    const engine::Transform& self = GetTransform();
    Vec3 forward = self.Forward();
    engine::SceneObject* shot =
        Instantiate(*projectile, self.Position() + forward * offfset, self.Rotation());
    if (!shot) return;
    // No force is applied here: the bullet gets a direction and moves itself, which needs its
    // `privateMove` set.
    if (auto* bullet = shot->GetComponent<Bullet>()) bullet->Setup(forward);
}

// Null stands for no pointer ray as well as for nothing hit within `kPickDistance`, so callers
// check one result.
engine::SceneObject* Shooter::ObjectUnderPointer() {
    engine::Ray ray;
    if (!engine::Physics::PointerRay(GetScene(), ray)) return nullptr;
    engine::RayHit hit;
    if (!engine::Physics::Raycast(GetScene(), ray, hit, kPickDistance)) return nullptr;
    return hit.Object();
}

std::string Shooter::GetNameTag() {
    engine::SceneObject* picked = ObjectUnderPointer();
    // A name shorter than three characters is its own tag.
    return picked ? picked->Name().substr(0, 3) : std::string();
}

void Shooter::ClickHitName() {
    if (!GetInput().PointerPressed()) return;
    engine::SceneObject* picked = ObjectUnderPointer();
    if (!picked) return;
    StartRoutine(ScaleMe(picked));
    engine::LogDebug("You selected the " + picked->Name());
}

// Holds the object by `Ref` and asks for it again after the wait, since it may be destroyed
// meanwhile. Dividing the current scale instead of restoring a remembered one lets pulses overlap:
// 1, 1.2, 1.44, then back through 1.2 to 1.
engine::Routine Shooter::ScaleMe(engine::Ref<engine::SceneObject> objTr) {
    if (engine::SceneObject* target = objTr.Get())
        target->transform.SetLocalScale(target->transform.LocalScale() * kPulseScale);
    co_await engine::Wait{kPulseSeconds};
    if (engine::SceneObject* target = objTr.Get())
        target->transform.SetLocalScale(target->transform.LocalScale() / kPulseScale);
}

}  // namespace game
