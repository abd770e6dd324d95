/*
 * Turns solid contacts with tagged objects into a running count and into what the player sees and
 * hears. `Started` puts the count and the screen into their opening state; from then on
 * `ContactBegan` drives everything. The delayed steps are scheduled with `CallLater` under the
 * names that `Describe` gives them as operations, so the two spellings have to stay the same.
 */
#include "game/shooter/CharacterHits.h"

#include "engine/physics/Contact.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiRefs.h"

namespace game {

void CharacterHits::Describe(engine::Schema<CharacterHits>& schema) {
    schema.Field("hitTag", &CharacterHits::hitTag)
        .Field("maxHits", &CharacterHits::maxHits)
        .Field("restartDelay", &CharacterHits::restartDelay)
        .Field("hitsText", &CharacterHits::hitsText)
        .Field("flash", &CharacterHits::flash)
        .Field("flashSeconds", &CharacterHits::flashSeconds)
        .Field("caughtPanel", &CharacterHits::caughtPanel)
        .Field("caughtText", &CharacterHits::caughtText)
        .Operation("HideFlash", &CharacterHits::HideFlash)
        .Operation("Restart", &CharacterHits::Restart);
}

void CharacterHits::Started() {
    hits = 0;
    ShowHits();
    HideFlash();
    if (engine::SceneObject* panel = caughtPanel.Get()) panel->SetActive(false);
}

void CharacterHits::ContactBegan(const engine::Contact& contact) {
    // Hits after the last one, while the restart is pending, change nothing.
    if (hits >= maxHits || !contact.OtherObject().HasTag(hitTag)) return;
    ++hits;
    ShowHits();
    SoundManager::Play(FxTypes::TRUCKCRASH);
    if (engine::SceneObject* shown = flash.Get()) {
        shown->SetActive(true);
        CallLater("HideFlash", flashSeconds);
    }
    // With `maxHits` 5 the fifth hit raises `hits` from 4 to 5 and gets here; the check at the top
    // turns a sixth away, so the restart is scheduled once.
    if (hits >= maxHits) {
        ShowCaught();
        CallLater("Restart", restartDelay);
    }
}

void CharacterHits::ShowHits() {
    SetText(hitsText, "Hits " + std::to_string(hits) + " / " + std::to_string(maxHits));
}

void CharacterHits::ShowCaught() {
    SetText(caughtText, "Caught! " + std::to_string(hits) + " hits");
    if (engine::SceneObject* panel = caughtPanel.Get()) panel->SetActive(true);
}

void CharacterHits::HideFlash() {
    if (engine::SceneObject* shown = flash.Get()) shown->SetActive(false);
}

void CharacterHits::Restart() {
    ReloadScene();
}

}  // namespace game
