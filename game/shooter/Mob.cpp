/*
 * A mob that turns toward a character in its trigger area and shoots when that character is within
 * its view cone. The trigger callbacks set and clear `target`; Frame reads it and runs either
 * Watch or Rest. Watch turns the mob, shows the boundary effect, colours the sensor and may call
 * Shoot, while Rest turns it back to its starting rotation and fades the sensor out before hiding
 * the boundary.
 */
#include "game/shooter/Mob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::Vec3;

namespace {
constexpr int kIdlePhases = 70;
// Must stay as long as the tag that GetNameTag cuts, four characters, or no name would match.
constexpr std::string_view kCharacterPrefix = "Man2";

bool IsCharacter(const engine::SceneObject& object) {
    return Mob::GetNameTag(object) == kCharacterPrefix;
}
}  // namespace

void Mob::Describe(engine::Schema<Mob>& schema) {
    schema.Field("target", &Mob::target)
        .Field("damping", &Mob::damping)
        .Field("sensor", &Mob::sensor)
        .Field("detectColor", &Mob::detectColor)
        .Field("normalColor", &Mob::normalColor)
        .Field("speed", &Mob::speed)
        .Field("boundary", &Mob::boundary)
        .Field("projectile", &Mob::projectile)
        .Field("projectilePool", &Mob::projectilePool)
        .Field("bulletSpeed", &Mob::bulletSpeed);
}

// A name shorter than four characters is returned whole, and an empty one stays empty.
std::string Mob::GetNameTag(const engine::SceneObject& hit) {
    return hit.Name().substr(0, 4);
}

float Mob::TargetAngle(const engine::SceneObject& _target) const {
    Vec3 forward = GetTransform().Forward();
    Vec3 toTarget = _target.transform.Position() - GetTransform().Position();
    // In double throughout, so that a target set exactly 45° off reads 45 and not a hair below.
    auto dot = [](Vec3 a, Vec3 b) {
        return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
               static_cast<double>(a.z) * b.z;
    };
    double lengths = std::sqrt(dot(forward, forward) * dot(toTarget, toTarget));
    // Coinciding positions give no direction; the 0 returned counts as straight ahead and avoids a
    // division by zero.
    if (lengths < 1e-15) return 0;
    // Rounding can push the quotient just past 1, where acos would yield NaN.
    double cosine = std::clamp(dot(forward, toTarget) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180 / std::numbers::pi);
}

void Mob::Started() {
    returnRot = GetTransform().Rotation();
    if (engine::SpriteRenderer* sprite = sensor.Get()) {
        // The colour is saved before its alpha is zeroed, so normalColor keeps the sprite's own
        // alpha and replaces any value set through the schema.
        normalColor = sprite->color;
        sprite->color.a = 0;
    }
    // Mobs idle out of step with each other.
    int phase = engine::Random::Range(0, kIdlePhases);
    if (auto* animator = Object().GetComponent<engine::Animator>())
        animator->Play("Mob_Idle", 0, static_cast<float>(phase) / kIdlePhases);
}

void Mob::Frame() {
    // A target awaiting removal counts as none, so the mob goes to rest without waiting for
    // TriggerLeft.
    if (const engine::SceneObject* watched = target.Get(); watched && !watched->IsDestroyed())
        Watch(*watched);
    else
        Rest();
}

void Mob::Watch(const engine::SceneObject& watched) {
    engine::Transform& self = GetTransform();
    Vec3 toTarget = watched.transform.Position() - self.Position();
    // Height is dropped so that the mob turns level and does not tilt toward a higher or lower
    // target.
    engine::Quat heading = engine::Quat::LookRotation({toTarget.x, 0, toTarget.z});
    // Covers a share of the remaining turn: damping 5 in a 0.02 s frame gives a tenth. The cap at
    // 1 stops a long frame from overshooting.
    self.SetRotation(engine::Quat::Slerp(self.Rotation(), heading, std::min(1.0f, FrameTime() * damping)));
    ShowBoundary(true);
    // The cone test uses this frame's facing and the full 3D direction.
    if (TargetAngle(watched) < kConeDegrees) {
        SetSensorColor(detectColor);
        // Shoot stores its shot in projectilePool, so no further shot is fired while that is set.
        if (!projectilePool) Shoot(watched);
    } else {
        SetSensorColor(normalColor);
    }
}

void Mob::Rest() {
    engine::Transform& self = GetTransform();
    self.SetRotation(engine::Quat::Lerp(self.Rotation(), returnRot, std::min(1.0f, FrameTime())));
    // The boundary stays until the fade is done: from alpha 1 at speed 2 that takes about half a
    // second, one step a frame.
    if (engine::SpriteRenderer* sprite = sensor.Get(); sprite && sprite->color.a > 0) {
        sprite->color.a = std::max(0.0f, sprite->color.a - FrameTime() * speed);
        return;
    }
    ShowBoundary(false);
}

void Mob::Shoot(const engine::SceneObject& watched) {
    if (!projectile) return;
    const engine::Transform& self = GetTransform();
    Vec3 position = self.Position(), up = self.Up();
    // The shot starts one unit ahead of the mob and two above it, clear of its origin.
    engine::SceneObject* shot = Instantiate(*projectile, position + self.Forward() + 2 * up, self.Rotation());
    if (!shot) return;
    // The push grows with the distance: every shot takes the same time to arrive.
    if (auto* body = shot->GetComponent<engine::Rigidbody>())
        body->AddForce(bulletSpeed * ((watched.transform.Position() - position) + up),
                       engine::ForceMode::Force);
    if (!projectilePool) projectilePool = shot;
}

void Mob::SetSensorColor(engine::Color color) {
    if (engine::SpriteRenderer* sprite = sensor.Get()) sprite->color = color;
}

void Mob::ShowBoundary(bool shown) {
    engine::ParticleSystem* effect = boundary.Get();
    // Watch and Rest call this frame after frame, so SetActive is reached only when the state
    // changes.
    if (effect && effect->Object().ActiveSelf() != shown) effect->Object().SetActive(shown);
}

void Mob::TriggerEntered(engine::Collider& other) {
    if (IsCharacter(other.Object())) target = &other.Object();
}

void Mob::TriggerLeft(engine::Collider& other) {
    if (IsCharacter(other.Object())) target.Reset();
}

}  // namespace game
