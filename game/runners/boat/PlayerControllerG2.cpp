/*
 * Drives the boat through a run: physics steps steer it while `finishStop` is false, and trigger
 * contacts decide what ends or interrupts that. Finish and obstacle contacts set `finishStop`,
 * make the body kinematic, silence the motor and raise the event for the end of the run. A barrier
 * sets `thrown` as well, which leaves the flight to physics until the delayed `StopBarrier` clears
 * both flags and steering resumes. The boat index comes from the settings store and selects both
 * the model and the speed.
 */
#include "game/runners/boat/PlayerControllerG2.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/store/SettingsStore.h"
#include "game/runners/OppContact.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Tags.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {
// Start speed by boat index; the boat runs at the square of it while the screen is held.
constexpr std::array<float, 10> kBoatSpeeds{6.0f, 5.0f, 6.0f, 4.5f, 5.0f, 4.5f, 6.0f, 4.5f, 5.0f, 5.0f};
// Time from the barrier's push to the moment `StopBarrier` sets the boat back on the water.
constexpr float kThrowSeconds = 1.3f;
constexpr float kWaterHeight = 0.6f;
constexpr float kThrowPitch = -15;  // nose up
constexpr Vec3 kFinishEffectRise{0, 5, 0};
}  // namespace

// `StopBarrier` is registered as an operation under the same string that `Throw` hands to
// `CallLater`; rename them together.
void PlayerControllerG2::Describe(engine::Schema<PlayerControllerG2>& schema) {
    schema.Field("joystickPlayer", &PlayerControllerG2::joystickPlayer)
        .Field("xMin", &PlayerControllerG2::xMin)
        .Field("xMax", &PlayerControllerG2::xMax)
        .Field("yMin", &PlayerControllerG2::yMin)
        .Field("yMax", &PlayerControllerG2::yMax)
        .Field("explosionHome", &PlayerControllerG2::explosionHome)
        .Field("_currentBoat", &PlayerControllerG2::_currentBoat)
        .Field("_xSpeedPlayer", &PlayerControllerG2::_xSpeedPlayer)
        .Field("_speedStart", &PlayerControllerG2::_speedStart)
        .Field("_speedPlayer", &PlayerControllerG2::_speedPlayer)
        .Field("explosionHomeClone", &PlayerControllerG2::explosionHomeClone)
        .Field("rbPlayer", &PlayerControllerG2::rbPlayer)
        .Field("thrust", &PlayerControllerG2::thrust)
        .Operation("StopBarrier", &PlayerControllerG2::StopBarrier);
}

void PlayerControllerG2::Started() {
    _speedPlayer = 0;
    rbPlayer = Object().GetComponent<engine::Rigidbody>();
    finishStop = false;
    ShowBoat(Settings().GetInt(keys::CurrentBoat));
    SpeedBoat(Settings().GetInt(keys::CurrentBoat));
}

// Only switches a model on and hides none, so the others have to be inactive already.
void PlayerControllerG2::ShowBoat(int index) {
    if (_currentBoat.empty()) return;
    // A stored index beyond the models (the showroom grew, or a bad store) shows the first boat.
    size_t shown =
        index >= 0 && static_cast<size_t>(index) < _currentBoat.size() ? static_cast<size_t>(index) : 0;
    if (engine::SceneObject* model = _currentBoat[shown].Get()) model->SetActive(true);
}

// Gives the forward speed `Movement` reaches while the screen is held: a start speed of 6 becomes
// 36. An index outside the table gives 0, which the boat menu takes as nothing to show.
float PlayerControllerG2::HeldSpeedOf(int index) {
    if (index < 0 || static_cast<size_t>(index) >= kBoatSpeeds.size()) return 0;
    float speed = kBoatSpeeds[static_cast<size_t>(index)];
    return speed * speed;
}

// An index outside the table leaves `_speedStart` at the value it already has.
void PlayerControllerG2::SpeedBoat(int sBoat) {
    if (sBoat >= 0 && static_cast<size_t>(sBoat) < kBoatSpeeds.size())
        _speedStart = kBoatSpeeds[static_cast<size_t>(sBoat)];
}

// After a finish or crash without a throw neither branch runs, so the boat gets no more steering.
void PlayerControllerG2::PhysicsStep() {
    if (!finishStop)
        Movement();
    else if (thrown)
        KeepOverTheRiver();
}

void PlayerControllerG2::KeepOverTheRiver() {
    // The sideways speed of the steering outlasts the throw: unchecked it carried the boat over the
    // bank, and the landing snapped it back across the grass.
    engine::Rigidbody* body = rbPlayer.Get();
    if (!body) return;
    Vec3 position = body->Position();
    float x = engine::Clamp(position.x, xMin, xMax);
    // Inside the banks nothing is touched, and the sideways drift of the throw goes on.
    if (x == position.x) return;
    body->SetPosition({x, position.y, position.z});
    Vec3 velocity = body->Velocity();
    // Only the sideways part is cleared; height and forward speed carry on, so the arc of the
    // throw is kept.
    body->SetVelocity({0, velocity.y, velocity.z});
}

// Replaces the body's whole velocity each step, which is why it must not run during a throw: the
// impulse would be lost at once.
void PlayerControllerG2::Movement() {
    engine::Rigidbody* body = rbPlayer.Get();
    if (finishStop || !body) return;
    if (GetInput().PointerHeld()) {
        _speedPlayer = _speedStart;
    } else {
        _speedPlayer = 0;
        body->SetVelocity({});
    }
    engine::FloatingJoystick* stick = joystickPlayer.Get();
    float h = stick ? stick->Horizontal() : 0;
    float v = stick ? stick->Vertical() : 0;
    float s = _speedPlayer;
    // Sideways and vertical speed grow with `s`, forward speed with its square. At `s` = 6 and
    // half stick, that is 3 times `_xSpeedPlayer` sideways and 36 forward; with the screen
    // released all three are 0.
    body->SetVelocity({h * _xSpeedPlayer * s, v * _xSpeedPlayer * s, s * s});

    Vec3 position = body->Position();
    float z = GetTransform().Position().z;
    // x and y are held to the river's limits, while z passes through unclamped so the boat can
    // advance.
    Vec3 clamped{engine::Clamp(position.x, xMin, xMax), engine::Clamp(position.y, yMin, yMax), z};
    // Tilted with the speed just set; placed and turned in one move.
    float vz = body->Velocity().z;
    // The tilt angles are stick times forward speed: `h` = 0.5 at 36 gives a yaw of 18 and a roll
    // of -18 degrees. At rest they are all 0 and the boat lies level.
    body->SetPose(clamped, Quat::Euler(-v * vz, h * vz, -h * vz));
}

void PlayerControllerG2::TriggerEntered(engine::Collider& other) {
    // Five independent checks, in this order: one object may match several.
    engine::SceneObject& touched = other.Object();
    if (touched.HasTag(tags::kFinishBox)) ReachFinish(other);
    if (auto* exploding = touched.GetComponent<OppContact>()) exploding->ExplosionShot();
    if (touched.HasTag(tags::kCoin)) {
        OnCoin.Raise();
        Destroy(&touched);
    }
    if (touched.HasTag(tags::kObstacle)) Crash();
    if (touched.HasTag(tags::kBarrier)) Throw();
}

void PlayerControllerG2::ReachFinish(engine::Collider& finish) {
    // Without its collider the finish box cannot be entered a second time.
    Destroy(&finish);
    // Ends steering, since `PhysicsStep` calls `Movement` only while this is false.
    finishStop = true;
    _speedPlayer = 0;
    if (engine::Rigidbody* body = rbPlayer.Get()) {
        body->SetKinematic(true);
        body->SetVelocity({});
    }
    SetRotation(Quat::Identity());
    if (explosionHome)
        explosionHomeClone = Instantiate(
            *explosionHome, finish.Object().transform.Position() + kFinishEffectRise, Quat::Identity());
    OnGameOver.Raise();
    StopMotor();
}

// Ends the run on an obstacle. `OnGameRestart` is raised last, when the boat is already stopped
// and silent, so listeners find it at rest.
void PlayerControllerG2::Crash() {
    finishStop = true;
    engine::Rigidbody* body = rbPlayer.Get();
    if (body) body->SetVelocity({});
    _speedPlayer = 0;
    if (body) body->SetKinematic(true);
    // The run is over: the motor's loop goes quiet with it, as at the finish.
    StopMotor();
    SoundManager::Play(FxTypes::TRUCKCRASH);
    OnGameRestart.Raise();
}

void PlayerControllerG2::StopMotor() {
    if (auto* engineSound = Object().GetComponent<engine::AudioSource>()) engineSound->SetEnabled(false);
}

// Sets both flags so that `PhysicsStep` swaps steering for the bank check, then pushes up and
// forward with equal strength.
void PlayerControllerG2::Throw() {
    finishStop = true;
    thrown = true;
    if (engine::Rigidbody* body = rbPlayer.Get())
        body->AddForce({0, thrust, thrust}, engine::ForceMode::Impulse);
    SetRotation(Quat::Euler(kThrowPitch, 0, 0));
    // Control comes back only through this call, as nothing else clears `finishStop` after the
    // scene has started.
    CallLater("StopBarrier", kThrowSeconds);
}

// Ends the throw by time, not by contact: wherever the boat is after the delay, it is put at water
// height and levelled, keeping its x and z.
void PlayerControllerG2::StopBarrier() {
    Vec3 position = GetTransform().Position();
    if (engine::Rigidbody* body = rbPlayer.Get())
        body->SetPosition({position.x, kWaterHeight, position.z});
    else
        GetTransform().SetPosition({position.x, kWaterHeight, position.z});
    SetRotation(Quat::Identity());
    finishStop = false;
    thrown = false;
}

// Turns through the body when there is one, and through the transform otherwise, as `StopBarrier`
// does for the position.
void PlayerControllerG2::SetRotation(Quat rotation) {
    if (engine::Rigidbody* body = rbPlayer.Get())
        body->SetRotation(rotation);
    else
        GetTransform().SetRotation(rotation);
}

}  // namespace game
