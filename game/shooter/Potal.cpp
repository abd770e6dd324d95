#include "game/shooter/Potal.h"

#include "engine/physics/Collider.h"

namespace game {

namespace {
constexpr int kArrivalBurst = 100;
}

void Potal::Describe(engine::Schema<Potal>& schema) {
    schema.Field("pt", &Potal::pt)
        .Field("linkSpot", &Potal::linkSpot)
        .Field("fx", &Potal::fx)
        .Field("goingOn", &Potal::goingOn);
}

void Potal::Started() {
    if (engine::SceneObject* spot = linkSpot.Get()) pt = spot->GetComponent<Potal>();
}

void Potal::TriggerEntered(engine::Collider& other) {
    // Only bodies pass through; another volume (a mob's vision range, say) is no traveller.
    if (other.IsTrigger()) return;
    if (engine::ParticleSystem* effect = fx.Get()) {
        // Hiding and showing the effect restarts it with the full burst.
        effect->Object().SetActive(false);
        SetBurst(kArrivalBurst);
        effect->Object().SetActive(true);
    }
    // The whole body moves, not just the part whose collider touched the portal.
    engine::SceneObject& entering = other.BodyObject();
    if (arrival.Get() == &entering) {
        arrival.Reset();
        return;
    }
    if (goingOn) return;  // while receiving, whatever enters stays here
    Potal* partner = pt.Get();
    engine::SceneObject* spot = linkSpot.Get();
    if (!partner || !spot) return;
    partner->goingOn = true;
    partner->arrival = &entering;
    entering.transform.SetPosition(spot->transform.Position());
}

void Potal::TriggerLeft(engine::Collider& other) {
    if (other.IsTrigger()) return;
    goingOn = false;
    if (arrival.Get() == &other.BodyObject()) arrival.Reset();
    SetBurst(0);
}

void Potal::SetBurst(int count) {
    engine::ParticleSystem* effect = fx.Get();
    if (!effect) return;
    engine::ParticleBurst first = effect->GetBurst(0);
    first.minCount = count;
    first.maxCount = count;
    effect->SetBurst(0, first);
}

}  // namespace game
