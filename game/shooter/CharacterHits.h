#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Widgets.h"

namespace game {

/// Counts the solid hits the character takes from objects tagged `hitTag` and shows them on
/// `hitsText` as "Hits n / maxHits". Each hit sounds and shows `flash` for `flashSeconds`; at
/// `maxHits` it shows `caughtPanel` with "Caught! n hits" on `caughtText`, and the sandbox restarts
/// `restartDelay` seconds later, so that the player sees why first.
class CharacterHits : public engine::Behaviour {
public:
    std::string hitTag = "MobShot";
    int32_t maxHits = 5;
    float restartDelay = 1.5f;
    engine::Ref<engine::TextLabel> hitsText;
    engine::Ref<engine::SceneObject> flash;
    float flashSeconds = 0.2f;
    engine::Ref<engine::SceneObject> caughtPanel;
    engine::Ref<engine::TextLabel> caughtText;
    int32_t hits = 0;

    static void Describe(engine::Schema<CharacterHits>& schema);

protected:
    void Started() override;
    void ContactBegan(const engine::Contact& contact) override;

private:
    void ShowHits();
    void ShowCaught();
    void HideFlash();
    void Restart();
};

}  // namespace game
