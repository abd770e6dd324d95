#pragma once

#include <string_view>

#include "engine/core/StaticEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/parking/MoveCarParking.h"
#include "game/shell/Tags.h"

namespace game {

/// The world axis a lane runs along.
enum class LaneAxis { X, Z };

/// What tells the four lane sensors apart.
struct LaneRule {
    LaneAxis axis;
    /// Added to the guarded truck's coordinate on `axis`, per physics step and per collider inside.
    float nudge;
    /// An exit lane with this tag switches the guarded truck's exit drive on.
    std::string_view exitTag;
};

/// A trigger volume at one end of a parking truck. Every physics step, each truck or barrier inside
/// it raises the sensor's event and nudges the guarded truck away along its axis, and an exit lane
/// inside it switches the truck's exit drive on. Sensors carry a rigid body of their own, so their
/// overlaps are never reported to the truck's behaviours as the truck's; the guarded truck itself
/// is therefore skipped here.
class LaneSensor : public engine::Behaviour {
public:
    engine::Ref<MoveCarParking> moveCarParking;

protected:
    explicit LaneSensor(LaneRule rule_) : rule(rule_) {}

    template <class T>
    static void DescribeSensor(engine::Schema<T>& schema) {
        schema.Field("moveCarParking", &LaneSensor::moveCarParking);
    }

    void Started() override;
    void TriggerEntered(engine::Collider& other) override { Inside(other); }
    void TriggerStayed(engine::Collider& other) override { Inside(other); }

private:
    virtual engine::SceneObject* Guarded() const = 0;
    virtual void RaiseEvent() const = 0;
    void Inside(engine::Collider& other);

    LaneRule rule;
};

class CollisionBackX final : public LaneSensor {
public:
    static constexpr LaneRule kRule{.axis = LaneAxis::X, .nudge = +0.3f, .exitTag = tags::kFinishX};
    static inline engine::StaticEvent<CollisionBackX> OnTriggerBackX;
    engine::Ref<engine::SceneObject> moveCarBack;

    CollisionBackX() : LaneSensor(kRule) {}
    static void Describe(engine::Schema<CollisionBackX>& schema) {
        DescribeSensor(schema);
        schema.Field("moveCarBack", &CollisionBackX::moveCarBack);
    }

private:
    engine::SceneObject* Guarded() const override { return moveCarBack.Get(); }
    void RaiseEvent() const override { OnTriggerBackX.Raise(); }
};

class CollisionForwardX final : public LaneSensor {
public:
    static constexpr LaneRule kRule{.axis = LaneAxis::X, .nudge = -0.3f, .exitTag = tags::kFinishX};
    static inline engine::StaticEvent<CollisionForwardX> OnTriggerForwardX;
    engine::Ref<engine::SceneObject> moveCarForward;

    CollisionForwardX() : LaneSensor(kRule) {}
    static void Describe(engine::Schema<CollisionForwardX>& schema) {
        DescribeSensor(schema);
        schema.Field("moveCarForward", &CollisionForwardX::moveCarForward);
    }

private:
    engine::SceneObject* Guarded() const override { return moveCarForward.Get(); }
    void RaiseEvent() const override { OnTriggerForwardX.Raise(); }
};

class CollisionBackZ final : public LaneSensor {
public:
    static constexpr LaneRule kRule{.axis = LaneAxis::Z, .nudge = +0.3f, .exitTag = tags::kFinishZ};
    static inline engine::StaticEvent<CollisionBackZ> OnTriggerBackZ;
    engine::Ref<engine::SceneObject> moveCarBack;

    CollisionBackZ() : LaneSensor(kRule) {}
    static void Describe(engine::Schema<CollisionBackZ>& schema) {
        DescribeSensor(schema);
        schema.Field("moveCarBack", &CollisionBackZ::moveCarBack);
    }

private:
    engine::SceneObject* Guarded() const override { return moveCarBack.Get(); }
    void RaiseEvent() const override { OnTriggerBackZ.Raise(); }
};

class CollisionForwardZ final : public LaneSensor {
public:
    static constexpr LaneRule kRule{.axis = LaneAxis::Z, .nudge = -0.3f, .exitTag = tags::kFinishZ};
    static inline engine::StaticEvent<CollisionForwardZ> OnTriggerForwardZ;
    engine::Ref<engine::SceneObject> moveCarForward;

    CollisionForwardZ() : LaneSensor(kRule) {}
    static void Describe(engine::Schema<CollisionForwardZ>& schema) {
        DescribeSensor(schema);
        schema.Field("moveCarForward", &CollisionForwardZ::moveCarForward);
    }

private:
    engine::SceneObject* Guarded() const override { return moveCarForward.Get(); }
    void RaiseEvent() const override { OnTriggerForwardZ.Raise(); }
};

}  // namespace game
