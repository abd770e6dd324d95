#include "game/shooter/CharacterHits.h"

#include "engine/physics/Contact.h"
#include "game/shell/UiRefs.h"

namespace game {

void CharacterHits::Describe(engine::Schema<CharacterHits>& schema) {
    schema.Field("hitTag", &CharacterHits::hitTag)
        .Field("maxHits", &CharacterHits::maxHits)
        .Field("restartDelay", &CharacterHits::restartDelay)
        .Field("hitsText", &CharacterHits::hitsText)
        .Operation("Restart", &CharacterHits::Restart);
}

void CharacterHits::Started() {
    hits = 0;
    ShowHits();
}

void CharacterHits::ContactBegan(const engine::Contact& contact) {
    // Hits after the last one, while the restart is pending, change nothing.
    if (hits >= maxHits || !contact.OtherObject().HasTag(hitTag)) return;
    ++hits;
    ShowHits();
    if (hits >= maxHits) CallLater("Restart", restartDelay);
}

void CharacterHits::ShowHits() {
    SetText(hitsText, "Hits " + std::to_string(hits) + " / " + std::to_string(maxHits));
}

void CharacterHits::Restart() {
    ReloadScene();
}

}  // namespace game
