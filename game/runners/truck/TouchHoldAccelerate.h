#pragma once

#include "engine/content/Template.h"
#include "engine/core/StaticEvent.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// The Game 3 truck, driven by holding the screen. While held it is pushed forward when
/// `isGrounded` is set and pitched nose-up otherwise. Every frame it is held on the lane at world
/// x = 0 with its roll removed; when it drops below `deadHeight` or its heading reads above 160°
/// (turned over), it is put back on the track a little behind that place. It tells the track
/// apart by tag: a solid "FinishBox" ends the level and freezes the truck, a "ContactBox" volume
/// asks for a restart and ends the run (the hold no longer drives, the truck rolls to a halt and
/// meets nothing more), a "Coin" volume is taken.
class TouchHoldAccelerate : public engine::Behaviour {
public:
    static inline engine::StaticEvent<TouchHoldAccelerate> OnGameOver;
    static inline engine::StaticEvent<TouchHoldAccelerate> OnGameRestart;
    static inline engine::StaticEvent<TouchHoldAccelerate> OnCoin;

    bool move = false;
    bool isGrounded = false;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::SceneObject> flipDecetor;
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    float deadHeight = 0;
    float speed = 20;
    float rotationSpeed = 2;
    engine::RayHit hit;
    float maxDist = 100;
    const engine::Template* _destroyCoinEffect = nullptr;

    static void Describe(engine::Schema<TouchHoldAccelerate>& schema);

    /// Puts the truck back on the track a little behind `endPos`, at rest and square to the axes:
    /// 5 units above the first of ten downward probes, stepping back along the lane 5 units apart
    /// from 15 behind `endPos`, that meets something other than a stunt trap. With no such probe
    /// nothing changes. The argument is ignored.
    void ReGeneration(engine::SceneObject* ignored = nullptr);
    /// Respawns behind where the truck stands now (it fell, or turned over).
    void RespawnHere();

protected:
    void Started() override;
    void Frame() override;
    void PhysicsStep() override;
    void ContactBegan(const engine::Contact& contact) override;
    void TriggerEntered(engine::Collider& other) override;

private:
    void CarControl();
    bool ReadsHold() const;
    /// After the finish or a crash the truck takes part in no contact or overlap.
    bool RunOver() const;
    void TakeCoin(engine::SceneObject& coin);

    /// A hazard asked for a restart: the restart panel is up and the run is over.
    bool crashed = false;
};

}  // namespace game
