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
// The first probe stands this far behind where the truck fell or turned over, far enough back
// that a truck fallen into a jump's pit finds the kicker's run-up, not its lip.
constexpr float kRespawnBack = 15;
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
    // Only the first child is tested, so its place in the child list matters as well as its name.
    if (!children.empty() && children.front()->Name() == "FlipDetector") {
        flipDecetor = children.front();
    } else {
        engine::Log("There is no FlipDetector.");
        // Before the start position is recorded: the probes search behind the world origin.
        ReGeneration();
    }
    startPos = GetTransform().Position();
    endPos = startPos;
}

void TouchHoldAccelerate::Frame() {
    if (GetTransform().Position().y < deadHeight) RespawnHere();
    // Once crashed, a finger on the screen (on the restart panel, say) drives nothing.
    move = !crashed && ReadsHold();
    CarControl();
}

bool TouchHoldAccelerate::ReadsHold() const {
    const engine::Input& input = GetInput();
    const auto& touches = input.Touches();
    // A lone touch counts only in its Began phase; with two or more touches PointerHeld alone
    // decides.
    return input.PointerHeld() || (touches.size() == 1 && touches.front().phase == engine::TouchPhase::Began);
}

void TouchHoldAccelerate::CarControl() {
    float heading = KeepOnLane(GetTransform());
    if (heading > kFlippedHeading) RespawnHere();
    LogHeading(heading);
}

void TouchHoldAccelerate::PhysicsStep() {
    engine::Rigidbody* body = rb.Get();
    if (!move || !body) return;
    // With a physics step of 0.02 s this is 2, so the default speed of 20 gives an acceleration of
    // 40.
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
    for (int i = 0; i < kProbes; ++i) {
        Vec3 above{endPos.x, kProbeHeight, endPos.z - kRespawnBack - kProbeSpacing * static_cast<float>(i)};
        if (!engine::Physics::Raycast(GetScene(), {above, Vec3{0, -1, 0}}, hit, maxDist)) continue;
        engine::SceneObject* struck = hit.BodyObject();
        if (!struck || struck->GetComponent<StuntTrap>()) continue;
        body->SetVelocity({});
        body->SetAngularVelocity({});
        // Above the ground where the probe met it: a stretch of road may be a whole tile long.
        body->SetPosition({above.x, hit.point.y + kRespawnRise, above.z});
        body->SetRotation(engine::Quat::Identity());
        return;
    }
}

void TouchHoldAccelerate::RespawnHere() {
    endPos = GetTransform().Position();
    ReGeneration();
}

bool TouchHoldAccelerate::RunOver() const {
    engine::Rigidbody* body = rb.Get();
    return crashed || (body && !body->DetectCollisions());
}

void TouchHoldAccelerate::ContactBegan(const engine::Contact& contact) {
    if (RunOver() || !contact.OtherObject().HasTag(tags::kFinishBox)) return;
    OnGameOver.Raise();
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetKinematic(true);
        body->SetDetectCollisions(false);
    }
}

void TouchHoldAccelerate::TriggerEntered(engine::Collider& other) {
    if (RunOver()) return;
    engine::SceneObject& touched = other.Object();
    // The tag alone tells a hazard from a coin.
    if (touched.HasTag(tags::kContactBox)) {
        crashed = true;
        OnGameRestart.Raise();
    } else if (touched.HasTag(tags::kCoin)) {
        TakeCoin(touched);
    }
}

void TouchHoldAccelerate::TakeCoin(engine::SceneObject& coin) {
    OnCoin.Raise();
    if (_destroyCoinEffect) {
        Vec3 c = coin.transform.Position();
        // The effect takes the coin's x and height but the truck's z: a coin at height 3 gets its
        // effect at 4.2.
        Instantiate(*_destroyCoinEffect, {c.x, c.y + kCoinEffectRise, GetTransform().Position().z},
                    _destroyCoinEffect->RootRotation());
    }
    Destroy(&coin);
}

}  // namespace game
