#pragma once

#include <string>

#include "engine/content/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// A stationary guard. The character (a name beginning "Man2") entering its trigger volume
/// becomes its target: it turns toward it about the vertical axis, shows its `boundary`, colours
/// its vision `sensor` `detectColor` while the target lies within 45° of its facing and then
/// fires `projectile`, one in flight at a time. Without a target it eases back to `returnRot`,
/// fades the sensor out and then hides the boundary.
class Mob : public engine::Behaviour {
public:
    static constexpr float kConeDegrees = 45;

    engine::Ref<engine::SceneObject> target;
    float damping = 1;
    engine::Ref<engine::SpriteRenderer> sensor;
    engine::Color detectColor{1, 1, 1, 1};
    engine::Color normalColor;
    float speed = 1;
    engine::Ref<engine::ParticleSystem> boundary;
    const engine::Template* projectile = nullptr;
    engine::Ref<engine::SceneObject> projectilePool;
    float bulletSpeed = 1;
    /// Taken at scene start.
    engine::Quat returnRot;

    static void Describe(engine::Schema<Mob>& schema);

    /// Degrees between the mob's facing and the direction to `_target`, in three dimensions.
    float TargetAngle(const engine::SceneObject& _target) const;
    /// The first four characters of `hit`'s name.
    static std::string GetNameTag(const engine::SceneObject& hit);

protected:
    void Started() override;
    void Frame() override;
    void TriggerEntered(engine::Collider& other) override;
    void TriggerLeft(engine::Collider& other) override;

private:
    void Watch(const engine::SceneObject& watched);
    void Rest();
    void Shoot(const engine::SceneObject& watched);
    void SetSensorColor(engine::Color color);
    void ShowBoundary(bool shown);
};

}  // namespace game
