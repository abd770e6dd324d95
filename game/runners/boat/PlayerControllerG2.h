#pragma once

#include <vector>

#include "engine/content/Template.h"
#include "engine/core/StaticEvent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {

/// The Game 2 boat. While the screen is held it runs along +z at the square of its boat's speed
/// and the joystick steers it inside [xMin, xMax] × [yMin, yMax], tilting with the stick in
/// proportion to the forward speed; released, it stops dead and levels out. It tells the track's
/// objects apart by tag when its trigger starts overlapping them: "FinishBox" ends the level,
/// "Coin" is taken, "Obstacle" crashes the boat and "Barrier" throws it for 1.3 s; anything that
/// carries an OppContact explodes.
class PlayerControllerG2 : public engine::Behaviour {
public:
    /// Declared for the run managers; nothing raises it.
    static inline engine::StaticEvent<PlayerControllerG2> OnGameObstacle;
    static inline engine::StaticEvent<PlayerControllerG2> OnCoin;
    static inline engine::StaticEvent<PlayerControllerG2> OnGameOver;
    static inline engine::StaticEvent<PlayerControllerG2> OnGameRestart;
    /// While true the boat takes no input; process-wide, cleared by every boat's scene start.
    static inline bool finishStop = false;

    engine::Ref<engine::FloatingJoystick> joystickPlayer;
    float xMin = 0;
    float xMax = 0;
    float yMin = 0;
    float yMax = 0;
    const engine::Template* explosionHome = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> _currentBoat;
    float _xSpeedPlayer = 3;
    float _speedStart = 4;
    float _speedPlayer = 0;
    engine::Ref<engine::SceneObject> explosionHomeClone;
    engine::Ref<engine::Rigidbody> rbPlayer;
    float thrust = 10;
    bool thrown = false;  // between a throw and the landing

    static void Describe(engine::Schema<PlayerControllerG2>& schema);
    /// World units per second that boat `index` runs at while the screen is held; 0 for an index
    /// the speed table does not cover (the boat then keeps the scene's start speed).
    static float HeldSpeedOf(int index);

protected:
    void Started() override;
    void PhysicsStep() override;
    void TriggerEntered(engine::Collider& other) override;

private:
    void SpeedBoat(int sBoat);
    void Movement();
    void StopBarrier();
    void ShowBoat(int index);
    void ReachFinish(engine::Collider& finish);
    void Crash();
    void StopMotor();
    void Throw();
    /// In the air after a throw: the boat keeps to the river's width, as it does on the water.
    void KeepOverTheRiver();
    void SetRotation(engine::Quat rotation);
};

}  // namespace game
