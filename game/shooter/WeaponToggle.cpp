/*
 * Flips the shooter's attack between kick and bullet, then reads it back for the label, so the
 * text follows the shooter's own state; without a shooter nothing changes.
 */
#include "game/shooter/WeaponToggle.h"

#include "game/shell/UiRefs.h"

namespace game {

void WeaponToggle::Toggle() {
    Shooter* character = shooter.Get();
    if (!character) return;
    bool kicking = character->Weapon() == Shooter::WeaponType::kick;
    character->SetWeapon(kicking ? Shooter::WeaponType::bullet : Shooter::WeaponType::kick);
    ShowWeapon();
}

void WeaponToggle::ShowWeapon() {
    const Shooter* character = shooter.Get();
    if (!character) return;
    SetText(label, character->Weapon() == Shooter::WeaponType::kick ? "KICK" : "SHOTS");
}

}  // namespace game
