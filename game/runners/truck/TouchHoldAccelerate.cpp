#include "game/runners/truck/TouchHoldAccelerate.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/runners/truck/StuntTrap.h"
#include "game/runners/truck/TruckLane.h"
#include "game/shell/Tags.h"

namespace game {

using engine::Vec3;

namespace {
constexpr int kProbes = 10;
constexpr float kProbeSpacing = 5;
// An absolute world height, not one relative to the truck.
constexpr float kProbeHeight = 20;
constexpr float kRespawnRise = 5;
constexpr float kCoinEffectRise = 1.2f;
constexpr float kStepScale = 100;

}  // namespace

void TouchHoldAccelerate::Describe(engine::Schema<TouchHoldAccelerate>& schema) {
    schema.Field("move", &TouchHoldAccelerate::move)
        .Field("isGrounded", &TouchHoldAccelerate::isGrounded)
        .Field("rb", &TouchHoldAccelerate::rb)
        .Field("flipDecetor", &TouchHoldAccelerate::flipDecetor)
        .Field("startPos", &TouchHoldAccelerate::startPos)
        .Field("endPos", &TouchHoldAccelerate::endPos)
        .Field("deadHeight", &TouchHoldAccelerate::deadHeight)
        .Field("speed", &TouchHoldAccelerate::speed)
        .Field("rotationSpeed", &TouchHoldAccelerate::rotationSpeed)
        .Field("maxDist", &TouchHoldAccelerate::maxDist)
        .Field("_destroyCoinEffect", &TouchHoldAccelerate::_destroyCoinEffect);
}

void TouchHoldAccelerate::Started() {
    rb = Object().GetComponent<engine::Rigidbody>();
    if (!rb) engine::Log("The object requires a rigid body.");
    const auto& children = Object().Children();
    if (!children.empty() && children.front()->Name() == "FlipDetector") {
        flipDecetor = children.front();
    } else {
        engine::Log("There is no FlipDetector.");
        // Before the start position is recorded: the probes search around the world origin.
        ReGeneration();
    }
    startPos = GetTransform().Position();
    endPos = startPos;
}

void TouchHoldAccelerate::Frame() {
    if (GetTransform().Position().y < deadHeight) {
        endPos = GetTransform().Position();
        ReGeneration();
    }
    move = ReadsHold();
    CarControl();
}

bool TouchHoldAccelerate::ReadsHold() const {
    const engine::Input& input = GetInput();
    const auto& touches = input.Touches();
    return input.PointerHeld() || (touches.size() == 1 && touches.front().phase == engine::TouchPhase::Began);
}

void TouchHoldAccelerate::CarControl() {
    float heading = KeepOnLane(GetTransform());
    if (heading > kFlippedHeading) ReGeneration();
    LogHeading(heading);
}

void TouchHoldAccelerate::PhysicsStep() {
    engine::Rigidbody* body = rb.Get();
    if (!move || !body) return;
    float step = PhysicsStepTime() * kStepScale;
    if (isGrounded)
        body->AddForce(GetTransform().Forward() * (speed * step), engine::ForceMode::Acceleration);
    else
        // A positive turn about the right axis dips the nose: the minus lifts it.
        body->AddTorque(GetTransform().Right() * (rotationSpeed * -step), engine::ForceMode::Force);
}

void TouchHoldAccelerate::ReGeneration(engine::SceneObject*) {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    engine::SceneObject* ground = nullptr;
    for (int i = 0; i < kProbes && !ground; ++i) {
        engine::Ray probe{{endPos.x - kProbeSpacing * static_cast<float>(i + 1), kProbeHeight, startPos.z},
                          Vec3{0, -1, 0}};
        if (!engine::Physics::Raycast(GetScene(), probe, hit, maxDist)) continue;
        engine::SceneObject* struck = hit.BodyObject();
        if (struck && !struck->GetComponent<StuntTrap>()) ground = struck;
    }
    if (!ground) return;
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // The origin of what was hit, not the hit point.
    Vec3 p = ground->transform.Position();
    body->SetPosition({p.x, p.y + kRespawnRise, p.z + startPos.z});
    body->SetRotation(engine::Quat::Identity());
}

bool TouchHoldAccelerate::Finished() const {
    engine::Rigidbody* body = rb.Get();
    return body && !body->DetectCollisions();
}

void TouchHoldAccelerate::ContactBegan(const engine::Contact& contact) {
    if (Finished() || !contact.OtherObject().HasTag(tags::kFinishBox)) return;
    OnGameOver.Raise();
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetKinematic(true);
        body->SetDetectCollisions(false);
    }
}

void TouchHoldAccelerate::TriggerEntered(engine::Collider& other) {
    if (Finished()) return;
    engine::SceneObject& touched = other.Object();
    // Two independent tests: the tag alone tells a hazard from a coin.
    if (touched.HasTag(tags::kContactBox)) OnGameRestart.Raise();
    if (touched.HasTag(tags::kCoin)) TakeCoin(touched);
}

void TouchHoldAccelerate::TakeCoin(engine::SceneObject& coin) {
    OnCoin.Raise();
    if (_destroyCoinEffect) {
        Vec3 c = coin.transform.Position();
        Instantiate(*_destroyCoinEffect, {c.x, c.y + kCoinEffectRise, GetTransform().Position().z},
                    _destroyCoinEffect->RootRotation());
    }
    Destroy(&coin);
}

}  // namespace game
