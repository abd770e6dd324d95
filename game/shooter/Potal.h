#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// One end of a portal pair. Whatever solid enters its trigger volume is moved to `linkSpot` (normally
/// the partner's own object), after the partner was told to let that arrival pass: `goingOn` is
/// set on the partner right before the move and cleared when anything leaves the partner. The
/// partner also remembers the arriving object itself, so that another object leaving it in the
/// same step cannot re-arm it in time to send the arrival straight back.
class Potal : public engine::Behaviour {
public:
    engine::Ref<Potal> pt;
    engine::Ref<engine::SceneObject> linkSpot;
    engine::Ref<engine::ParticleSystem> fx;
    bool goingOn = false;

    static void Describe(engine::Schema<Potal>& schema);

protected:
    void Started() override;
    void TriggerEntered(engine::Collider& other) override;
    void TriggerLeft(engine::Collider& other) override;

private:
    void SetBurst(int count);

    engine::Ref<engine::SceneObject> arrival;  // sent here by the partner, not yet arrived
};

}  // namespace game
