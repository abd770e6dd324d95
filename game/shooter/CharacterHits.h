#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Widgets.h"

namespace game {

/// Counts the solid hits the character takes from objects tagged `hitTag` and shows them on
/// `hitsText` as "Hits n / maxHits"; at `maxHits` the sandbox restarts `restartDelay` seconds
/// later, so the last count is seen first.
class CharacterHits : public engine::Behaviour {
public:
    std::string hitTag = "MobShot";
    int32_t maxHits = 5;
    float restartDelay = 0.6f;
    engine::Ref<engine::TextLabel> hitsText;
    int32_t hits = 0;

    static void Describe(engine::Schema<CharacterHits>& schema);

protected:
    void Started() override;
    void ContactBegan(const engine::Contact& contact) override;

private:
    void ShowHits();
    void Restart();
};

}  // namespace game
