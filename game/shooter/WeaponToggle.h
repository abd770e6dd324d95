#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Widgets.h"
#include "game/shooter/Shooter.h"

namespace game {

/// The button that switches the character's attack between shots and the kick, and names the
/// weapon in use on its `label`.
class WeaponToggle : public engine::Behaviour {
public:
    engine::Ref<Shooter> shooter;
    engine::Ref<engine::TextLabel> label;

    static void Describe(engine::Schema<WeaponToggle>& schema) {
        schema.Field("shooter", &WeaponToggle::shooter)
            .Field("label", &WeaponToggle::label)
            .Operation("Toggle", &WeaponToggle::Toggle);
    }

    void Toggle();

protected:
    void Started() override { ShowWeapon(); }

private:
    void ShowWeapon();
};

}  // namespace game
